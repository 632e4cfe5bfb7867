"""The whole workflow from the windows, as a user: select two folders, settle
the map names, set the output folder, rename, exit.

Folder A holds harbor0003.jpg and harbor0007.jpg, folder B harbor0003.jpg and
mill0001.jpg. With mill deleted from the map list, the run copies A's two
harbor shots and B's one as harbor0000.jpg to harbor0002.jpg and reports 3 of
the 4 counted files. The file browser that the run opens at its end is a stub
xdg-open that only writes down what it was asked to open.
"""

import os
import stat
from pathlib import Path
from urllib.parse import unquote, urlparse

import harness


def snapshot(folder):
    return {p.name: p.read_bytes() for p in sorted(folder.iterdir())}


class TestWorkflow(harness.TestCase):
    def path_box(self, window):
        """The main window's path box: its one text field that is not read-only."""
        s = self.s

        def look():
            for acc in s.find_all(window, role="text"):
                if not acc.getState().contains(s._atspi.STATE_READ_ONLY):
                    return acc
            return None

        return s.wait_until(look, 10, "the path box")

    def select_folder(self, main, folder):
        s = self.s
        box = self.path_box(main)
        s.click(box)
        s.key("ctrl+a", "BackSpace")
        s.type(str(folder))
        s.wait_until(lambda: s.text(self.path_box(main)) == str(folder), 10,
                     f"the path box to show {folder}")
        s.click(self.s.button(main, "Select"))

    def test_workflow(self):
        with harness.Session("workflow") as s:
            self.s = s
            self.workflow()

    def workflow(self):
        s = self.s
        # Started from a folder that holds a temp.dat of the user's own: the
        # hand-off file lives in the window's folder in the runtime folder instead.
        cwd = s.home / "work"
        cwd.mkdir()
        notes = cwd / "temp.dat"
        notes.write_bytes(b"my notes\n")
        shots = s.home / "shots"
        a, b, out = shots / "A", shots / "B", s.home / "out"
        sources = {
            a / "harbor0003.jpg": b"A harbor 3",
            a / "harbor0007.jpg": b"A harbor 7",
            b / "harbor0003.jpg": b"B harbor 3",
            b / "mill0001.jpg": b"B mill 1",
        }
        for path, data in sources.items():
            harness.write_file(path, data)

        # The file browser: a stub that records the folder it is asked to show.
        stub_bin = s.home / "stub-bin"
        stub_bin.mkdir()
        opened_log = s.home / "opened.txt"
        stub = stub_bin / "xdg-open"
        stub.write_text(f'#!/bin/sh\nprintf "%s\\n" "$@" >> "{opened_log}"\n')
        stub.chmod(stub.stat().st_mode | stat.S_IXUSR)
        env = {"PATH": f"{stub_bin}:{os.environ['PATH']}"}

        proc = s.start("sorvind", cwd=cwd, env=env)
        folders = s.wait_until(
            lambda: [p for p in (s.runtime / "sorvind").glob(f"window-{proc.pid}-*")
                     if p.is_dir()], 10, "the window's hand-off folder")
        self.assertEqual(len(folders), 1, folders)
        hand_off = folders[0] / "temp.dat"

        # First start with an empty store: the greeting comes first.
        greeting = s.wait_window("First Run", pid=proc.pid)
        s.click(self.s.button(greeting, "OK"))

        main = s.wait_window("Sorvind", pid=proc.pid)
        self.select_folder(main, a)
        s.wait_until(lambda: "# of screenshots: 2" in s.texts(main), 10,
                     "the screenshot count 2")
        self.select_folder(main, b)
        s.wait_until(lambda: "# of screenshots: 4" in s.texts(main), 10,
                     "the screenshot count 4")

        # Set mapnames, by its access key: the map-name window replaces the main window.
        main_at = s.extents(main)[:2]
        s.activate(s.wait_x_window("Sorvind"))
        s.key("alt+m")
        names = s.wait_window("Select map names", pid=proc.pid)
        maps = s.find(names, role="list")
        s.wait_until(lambda: s.rows(maps) == ["Maps found:", "harbor", "mill"], 10,
                     "the scanned map names")
        self.assertIn("Currently 2 maps listed.", s.texts(names))
        s.wait_until(lambda: not s.showing(main), 10, "the main window to hide")
        # A dialog of the main window (no taskbar button of its own), fixed in size.
        props = s.xprop(s.wait_x_window("Select map names"), "WM_TRANSIENT_FOR",
                        "_NET_WM_WINDOW_TYPE", "WM_NORMAL_HINTS")
        self.assertIn("WM_TRANSIENT_FOR(WINDOW): window id", props)
        self.assertIn("_NET_WM_WINDOW_TYPE_DIALOG", props)
        _, _, width, height = s.extents(names)
        self.assertIn(f"minimum size: {width} by {height}", props)
        self.assertIn(f"maximum size: {width} by {height}", props)

        # The Delete key deletes the highlighted map as the button does.
        s.click(s.find(maps, role="list item", name="mill"))
        s.key("Delete")
        s.wait_until(lambda: s.rows(maps) == ["Maps found:", "harbor"], 10, "mill deleted")
        s.wait_until(lambda: "Currently 1 map listed." in s.texts(names), 10, "the count 1")
        # Delete leaves no row selected: a second Delete takes nothing.
        s.click(self.s.button(names, "Delete"))
        self.assertEqual(s.rows(maps), ["Maps found:", "harbor"])
        s.window_shot(names, "frmMapNames")

        # Add refuses a name already listed; closing its box (with the main
        # window hidden) leaves the program running with this window open.
        s.click(self.s.button(names, "Add"))
        ask = s.wait_window("Add a map", pid=proc.pid)
        s.click(s.find(ask, role="text"))
        s.type("harbor")
        s.key("Return")
        refusal = s.wait_window("Error", pid=proc.pid)
        self.assertIn("harbor is already on the list.", s.texts(refusal))
        s.click(self.s.button(refusal, "OK"))
        s.wait_until(lambda: not s.showing(refusal), 10, "the refusal to close")
        self.assertIsNone(proc.poll(), "the program ended when the box closed")
        self.assertEqual(s.rows(maps), ["Maps found:", "harbor"])

        # Help (its access key), then Back: the map-name window is disabled meanwhile.
        s.key("alt+h")
        help_window = s.wait_window("Help", pid=proc.pid)
        # A window of its own, with its own taskbar button.
        props = s.xprop(s.wait_x_window("Help"), "WM_TRANSIENT_FOR", "_NET_WM_WINDOW_TYPE")
        self.assertIn("_NET_WM_WINDOW_TYPE_NORMAL", props)
        self.assertNotIn("window id", props)
        help_text = s.find(help_window, role="text")
        self.assertIn("harbor0010.jpg", s.text(help_text))
        back = self.s.button(help_window, "Back")
        self.assertTrue(s.enabled(back))
        s.wait_until(lambda: not s.enabled(self.s.button(names, "Finished")), 10,
                     "the map-name window to be disabled")
        s.window_shot(help_window, "frmMapHelp")
        s.click(back)
        s.wait_until(lambda: s.enabled(self.s.button(names, "Finished")), 10,
                     "the map-name window to be enabled again")
        s.wait_until(lambda: not s.showing(help_window), 10, "the help window to close")

        # Finished: the main window returns with Rename enabled.
        s.click(self.s.button(names, "Finished"))
        main = s.wait_window("Sorvind", pid=proc.pid)
        rename = self.s.button(main, "Rename")
        s.wait_until(lambda: s.enabled(rename), 10, "Rename to be enabled")
        s.wait_until(lambda: s.extents(main)[:2] == main_at, 10, "the main window at its place")
        self.assertEqual(hand_off.read_bytes(), b" 1 \r\nharbor\r\n")
        self.assertEqual(stat.S_IMODE(hand_off.parent.stat().st_mode), 0o700)

        # Set output path: type the folder into the input box.
        s.set_output_path(main, proc.pid, out)

        # Rename, and the report.
        s.click(rename)
        report = s.wait_window("Operation completed!", pid=proc.pid, timeout=30)
        self.assertIn(f"3/4 files renamed successfully and copied to: {out}/", s.texts(report))
        s.click(self.s.button(report, "OK"))

        self.assertEqual(sorted(p.name for p in out.iterdir()),
                         ["harbor0000.jpg", "harbor0001.jpg", "harbor0002.jpg"])
        self.assertEqual((out / "harbor0000.jpg").read_bytes(), sources[a / "harbor0003.jpg"])
        self.assertEqual((out / "harbor0001.jpg").read_bytes(), sources[a / "harbor0007.jpg"])
        self.assertEqual((out / "harbor0002.jpg").read_bytes(), sources[b / "harbor0003.jpg"])
        for path, data in sources.items():
            self.assertEqual(path.read_bytes(), data)
        self.assertEqual(snapshot(a).keys(), {"harbor0003.jpg", "harbor0007.jpg"})
        self.assertEqual(snapshot(b).keys(), {"harbor0003.jpg", "mill0001.jpg"})

        opened = s.wait_until(lambda: opened_log.exists() and opened_log.read_text().split(), 10,
                              "the file browser to be asked for the output folder")
        self.assertEqual(len(opened), 1)
        url = urlparse(opened[0])
        self.assertEqual(url.scheme, "file")
        self.assertEqual(Path(unquote(url.path)), out)

        # The same gathering again, into the same folder, where the user has
        # put a file of their own: every shot is there already, and the
        # window says so instead of copying anything.
        harness.write_file(out / "fox.jpg", b"the user's fox")
        before = snapshot(out)
        all_there = f"All 3 chosen shots are already in the collection {out}/; nothing was copied."

        def all_there_box():
            for window in s.windows(proc.pid):
                if all_there in s.texts(window):
                    return window
            return None

        s.click(rename)
        told = s.wait_until(all_there_box, 30, "the box saying every shot is there")
        s.click(self.s.button(told, "OK"))
        s.wait_until(lambda: not s.showing(told), 10, "the box to close")
        self.assertEqual(snapshot(out), before)

        # A new shot in A since: the window asks whether to number it on.
        # No copies nothing; Yes numbers it on after harbor0002.jpg.
        harness.write_file(a / "harbor0009.jpg", b"A harbor 9")
        sources[a / "harbor0009.jpg"] = b"A harbor 9"

        def question():
            for window in s.windows(proc.pid):
                if s.find_all(window, role="push button", name="Yes"):
                    return window
            return None

        s.click(rename)
        ask = s.wait_until(question, 30, "the question whether to number on")
        self.assertIn("3 of the 4 chosen shots are already in the collection and are left out; "
                      "number the other one on after the shots already there (harbor from "
                      "0003)?", s.texts(ask))
        s.click(self.s.button(ask, "No"))
        s.wait_until(lambda: question() is None, 10, "the question to close")
        self.assertEqual(snapshot(out), before)

        s.click(rename)
        ask = s.wait_until(question, 30, "the question whether to number on")
        s.click(self.s.button(ask, "Yes"))
        report = s.wait_window("Operation completed!", pid=proc.pid, timeout=30)
        self.assertIn(f"1 new shot copied to {out}/; 3 already in the collection were left out.",
                      s.texts(report))
        s.click(self.s.button(report, "OK"))
        after = snapshot(out)
        self.assertEqual(after.pop("harbor0003.jpg"), sources[a / "harbor0009.jpg"])
        self.assertEqual(after, before)

        # Ctrl+Z takes that last gathering back: asked first, then its one
        # copy goes, and the folder is as it was before it.
        s.activate(s.wait_x_window("Sorvind", pid=proc.pid))
        s.key("ctrl+z")
        ask = s.wait_until(question, 30, "the question whether to take the gathering back")
        self.assertIn(f"Take back the last gathering into {out} (1 copy)?", s.texts(ask))
        s.screenshot("undo-question")
        s.click(self.s.button(ask, "Yes"))

        def told():
            for window in s.windows(proc.pid):
                if any("was taken back" in text for text in s.texts(window)):
                    return window
            return None

        done = s.wait_until(told, 30, "the report of the gathering taken back")
        s.screenshot("undo-report")
        s.click(self.s.button(done, "OK"))
        self.assertEqual(snapshot(out), before)

        # Ctrl+G gathers the same again: asked first, then only the new shot
        # is copied, numbered on, without a second question.
        s.wait_until(lambda: not s.showing(done), 10, "the report to close")
        s.activate(s.wait_x_window("Sorvind", pid=proc.pid))
        s.key("ctrl+g")
        ask = s.wait_until(question, 30, "the question whether to gather again")
        self.assertTrue(any(text.startswith(f"Gather again into {out} from the same ")
                            for text in s.texts(ask)), s.texts(ask))
        s.screenshot("again-question")
        s.click(self.s.button(ask, "Yes"))
        report = s.wait_window("Operation completed!", pid=proc.pid, timeout=30)
        self.assertIn(f"1 new shot copied to {out}/; 3 already in the collection were left out.",
                      s.texts(report))
        s.click(self.s.button(report, "OK"))
        after = snapshot(out)
        self.assertEqual(after.pop("harbor0003.jpg"), sources[a / "harbor0009.jpg"])
        self.assertEqual(after, before)

        # Exit: the hand-off file goes, the output folder is the last folder.
        s.click(self.s.button(main, "Exit"))
        self.assertEqual(s.wait_exit(proc), 0)
        self.assertFalse(hand_off.parent.exists())
        self.assertEqual(list((s.runtime / "sorvind").iterdir()), [])
        self.assertEqual([p.name for p in cwd.iterdir()], ["temp.dat"])
        self.assertEqual(notes.read_bytes(), b"my notes\n")
        self.assertEqual(s.stored_last_path(), str(out))


if __name__ == "__main__":
    harness.main()
