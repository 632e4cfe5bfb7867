"""The main window as a user meets it: the first-run greeting, browsing by
typing a folder into the path box, Select with its count, a folder clicked once
and selected, then opened by a double click, the output folder
typed into the input box, the instructions and back, Exit storing the folder,
and a second start that opens there without the greeting.

Screenshots of the main window and of its help window are kept in the build
folder (e2e-screenshots/main-window-frmVorn.png and -frmVornMainHelp.png).
"""


import harness


class TestMainWindow(harness.TestCase):
    def assert_fixed_border(self, wid, window):
        props = self.s.xprop(wid, "WM_NORMAL_HINTS", "_MOTIF_WM_HINTS")
        _, _, width, height = self.s.extents(window)
        self.assertIn(f"minimum size: {width} by {height}", props)
        self.assertIn(f"maximum size: {width} by {height}", props)
        # flags, functions, decorations: no minimise (8, 32) or maximise (16, 64).
        hints = [int(v, 16) for v in props.split("_MOTIF_WM_HINTS) = ")[1].split(",")]
        self.assertTrue(hints[0] & 1 and hints[0] & 2, props)
        self.assertFalse(hints[1] & (1 | 8 | 16), props)
        self.assertFalse(hints[2] & (1 | 32 | 64), props)

    def folder_row(self, folders, name):
        """The browser's row of the folder name, scrolled into view by the wheel."""
        s = self.s

        def look():
            row = next((r for r in s.find_all(folders, showing=False) if s.text(r) == name), None)
            if row is not None and s.showing(row):
                return row
            s.click(folders, button=5)  # the wheel, which highlights nothing
            return None

        return s.wait_until(look, 10, f"the folder {name} in the browser")

    def test_main_window(self):
        with harness.Session("main-window") as s:
            self.s = s
            self.main_window()

    def main_window(self):
        s = self.s
        cwd = s.home / "work"
        cwd.mkdir()
        shots = s.home / "Shots"
        out = s.home / "out"
        for name in ["harbor0001.jpg", "harbor0002.jpg", "mill0001.bmp", "notes.txt"]:
            harness.write_file(shots / name, name.encode())
        more = s.home / "More"
        for name in ["harbor0003.jpg", "quarry0001.jpg", "readme.txt"]:
            harness.write_file(more / name, name.encode())

        proc = s.start("sorvind", cwd=cwd)

        # First start: the greeting, before the main window.
        greeting = s.wait_window("First Run", pid=proc.pid)
        texts = s.texts(greeting)
        self.assertTrue(any("This is the first time this program has been run. Before you try to"
                            "\nrename any files, it is recommended to read the instructions "
                            "provided." in t for t in texts), texts)
        s.click(self.s.button(greeting, "OK"))
        main = s.wait_window("Sorvind", pid=proc.pid)
        self.assertNotIn("First Run", [s.text(w) for w in s.windows(proc.pid)])

        # Typing a folder into the path box moves the browser and the file list there.
        path_box = s.find(main, role="text", name="Path")
        s.click(path_box)
        s.key("ctrl+a", "BackSpace")
        s.type(str(shots))
        s.wait_until(lambda: s.text(path_box) == str(shots), 10, "the path box to show the folder")
        files = s.find(main, role="list", name="Files")
        s.wait_until(lambda: s.rows(files) == ["harbor0001.jpg", "harbor0002.jpg", "mill0001.bmp"],
                     10, "the file list to show the folder's screenshots")
        folders = s.find(main, name="Folders")
        s.wait_until(lambda: "Shots" in s.rows(folders), 10, "the browser to show the folder")

        # Select adds it with its count.
        s.click(self.s.button(main, "Select"))
        s.wait_until(lambda: "# of screenshots: 3" in s.texts(main), 10, "the screenshot count 3")
        selected = s.find(main, role="list", name="Selected directories")
        self.assertEqual(s.rows(selected), ["Selected directories:", str(shots)])
        self.assertTrue(s.enabled(self.s.button(main, "Set mapnames")))
        self.assertFalse(s.enabled(self.s.button(main, "Rename")))

        # From the folder above, a single click on a folder puts it in the
        # path box and its files in the file list, so Select adds it; a double
        # click opens one.
        s.retype(path_box, s.home)
        s.wait_until(lambda: s.rows(files) == [], 10, "the file list to show the home folder")
        s.click(self.folder_row(folders, "More"))
        s.wait_until(lambda: s.text(path_box) == str(more), 10, "the clicked folder in the path box")
        s.wait_until(lambda: s.rows(files) == ["harbor0003.jpg", "quarry0001.jpg"],
                     10, "the file list to show the clicked folder")
        s.click(self.s.button(main, "Select"))
        s.wait_until(lambda: "# of screenshots: 5" in s.texts(main), 10, "the screenshot count 5")
        self.assertEqual(s.rows(selected), ["Selected directories:", str(shots), str(more)])
        s.click(self.folder_row(folders, "Shots"), double=True)
        s.wait_until(lambda: s.rows(folders)[-1] != "work", 10, "the browser to open the folder")
        self.assertEqual(s.text(path_box), str(shots))

        # Set output path: the input box offers a folder below the path; the user types another.
        s.click(self.s.button(main, "Set output path"))
        prompt = s.wait_window("Enter output directory", pid=proc.pid)
        field = s.find(prompt, role="text")
        self.assertEqual(s.text(field), f"{shots}/screenshots")
        s.click(field)
        s.key("ctrl+a", "BackSpace")
        s.type(str(out))
        s.key("Return")
        out_box = s.find(main, role="text", name="Output directory")
        s.wait_until(lambda: s.text(out_box) == str(out), 10, "the output folder in its box")
        self.assertFalse(out.exists())  # only the run makes it

        # A fixed dialog border: neither resizable nor with maximise or minimise
        # functions (whether the window manager draws the buttons is its own choice).
        self.assert_fixed_border(s.wait_x_window("Sorvind"), main)
        s.activate(s.wait_x_window("Sorvind"))
        s.window_shot(main, "frmVorn")

        # Instructions: the help window opens and the main window waits disabled.
        s.click(self.s.button(main, "Instructions"))
        help_window = s.wait_window("Help", pid=proc.pid)
        help_text = s.find(help_window, role="text", name="Help text")
        title = f"Sorvind v{s.version} Helpfile"
        self.assertTrue(s.text(help_text).startswith(title + "\n" + "=" * 27))
        back = self.s.button(help_window, "Back")
        self.assertTrue(s.enabled(back))
        s.wait_until(lambda: not s.enabled(self.s.button(main, "Exit")), 10,
                     "the main window to be disabled")
        # A dialog of the main window: no taskbar button, fixed size.
        wid = s.wait_x_window("Help")
        self.assertIn("WM_TRANSIENT_FOR(WINDOW): window id", self.s.xprop(wid, "WM_TRANSIENT_FOR"))
        self.assert_fixed_border(wid, help_window)
        s.window_shot(help_window, "frmVornMainHelp")
        s.click(back)
        s.wait_until(lambda: s.enabled(self.s.button(main, "Exit")), 10,
                     "the main window to be enabled again")
        s.wait_until(lambda: "Help" not in [s.text(w) for w in s.windows(proc.pid)], 10,
                     "the help window to close")

        # Again by its access key, and closed from its title bar: the main window
        # is enabled again all the same.
        s.activate(s.wait_x_window("Sorvind"))
        s.key("alt+i")
        help_window = s.wait_window("Help", pid=proc.pid)
        s.wait_until(lambda: not s.enabled(self.s.button(main, "Exit")), 10,
                     "the main window to be disabled")
        s.activate(s.wait_x_window("Help"))
        s.key("alt+F4")
        s.wait_until(lambda: s.enabled(self.s.button(main, "Exit")), 10,
                     "the main window to be enabled after closing the help")

        # Exit stores the folder shown.
        s.click(self.s.button(main, "Exit"))
        self.assertEqual(s.wait_exit(proc), 0)
        self.assertEqual(self.s.stored_last_path(), str(shots))
        self.assertFalse((cwd / "temp.dat").exists())

        # The next start opens there, without the greeting.
        proc = s.start("sorvind", cwd=cwd)
        main = s.wait_window("Sorvind", pid=proc.pid)
        path_box = s.find(main, role="text", name="Path")
        s.wait_until(lambda: s.text(path_box) == str(shots), 10, "the stored folder in the path box")
        files = s.find(main, role="list", name="Files")
        self.assertEqual(s.rows(files), ["harbor0001.jpg", "harbor0002.jpg", "mill0001.bmp"])
        self.assertEqual([s.text(w) for w in s.windows(proc.pid)], ["Sorvind"])
        self.assertIn("# of screenshots:", s.texts(main))

        # Closing from the title bar ends the program too.
        s.activate(s.wait_x_window("Sorvind"))
        s.key("alt+F4")
        self.assertEqual(s.wait_exit(proc), 0)
        self.assertEqual(self.s.stored_last_path(), str(shots))


if __name__ == "__main__":
    harness.main()
