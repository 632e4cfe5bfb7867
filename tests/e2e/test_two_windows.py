"""Two Sorvind windows open at once, as a user: each started from a folder of
its own, each settles a different map list, and each Rename gathers its own
list; one window's Exit leaves the other one's list. A window killed outright
leaves its hand-off folder behind, and the next window to start removes it;
the close box takes a window's folder with it, and so does a signal that
ends the program.

Folder A and folder B each hold harbor0001.jpg and mill0002.jpg. Window 1
keeps harbor, window 2 keeps mill.
"""

import os
import signal
import stat

import harness


class TestTwoWindows(harness.TestCase):
    def front(self, proc, title="Sorvind"):
        """Raises the process's window so that clicks and keys reach it; returns it."""
        s = self.s
        s.activate(s.wait_x_window(title, pid=proc.pid))
        return s.wait_window(title, pid=proc.pid)

    def folder_of(self, proc):
        """The window's own hand-off folder, once it is there."""
        s = self.s
        found = s.wait_until(
            lambda: [p for p in (s.runtime / "sorvind").glob(f"window-{proc.pid}-*")
                     if p.is_dir()], 10, f"the hand-off folder of {proc.pid}")
        self.assertEqual(len(found), 1, found)
        return found[0]

    def settle(self, proc, folder, keep, out):
        """Selects folder, keeps only the map keep, Finished, sets the output path."""
        s = self.s
        main = self.front(proc)
        box = s.find(main, role="text", name="Path")
        s.click(box)
        s.key("ctrl+a", "BackSpace")
        s.type(str(folder))
        s.wait_until(lambda: s.text(box) == str(folder), 10,
                     f"the path box to show {folder}")
        s.click(s.button(main, "Select"))
        s.wait_until(lambda: "# of screenshots: 2" in s.texts(main), 10, "the count 2")

        s.click(s.button(main, "Set mapnames"))
        names = self.front(proc, "Select map names")
        maps = s.find(names, role="list")
        s.wait_until(lambda: s.rows(maps) == ["Maps found:", "harbor", "mill"], 10,
                     "the scanned map names")
        drop = "mill" if keep == "harbor" else "harbor"
        s.click(s.find(maps, role="list item", name=drop))
        s.click(s.button(names, "Delete"))
        s.wait_until(lambda: s.rows(maps) == ["Maps found:", keep], 10, f"{drop} deleted")
        s.click(s.button(names, "Finished"))

        main = s.wait_window("Sorvind", pid=proc.pid)
        s.wait_until(lambda: s.enabled(s.button(main, "Rename")), 10, "Rename to be enabled")
        main = self.front(proc)
        s.click(s.button(main, "Set output path"))
        prompt = self.front(proc, "Enter output directory")
        s.click(s.find(prompt, role="text"))
        s.key("ctrl+a", "BackSpace")
        s.type(str(out))
        s.key("Return")
        s.wait_until(lambda: str(out) in s.texts(main), 10, "the output folder shown")

    def rename(self, proc, out, expected):
        s = self.s
        main = self.front(proc)
        s.click(s.button(main, "Rename"))
        report = s.wait_window("Operation completed!", pid=proc.pid, timeout=30)
        s.click(s.button(report, "OK"))
        self.assertEqual(sorted(p.name for p in out.iterdir()), expected)

    def test_two_windows(self):
        with harness.Session("two-windows") as s:
            self.s = s
            self.two_windows()

    def two_windows(self):
        s = self.s
        a, b = s.home / "A", s.home / "B"
        for folder in (a, b):
            harness.write_file(folder / "harbor0001.jpg", f"{folder.name} harbor".encode())
            harness.write_file(folder / "mill0002.jpg", f"{folder.name} mill".encode())
        # A stored folder, so that no first-run greeting comes; the file
        # browser the run opens is a stub that does nothing.
        harness.write_file(s.config_home / "Vantrel.conf", f"[Data]\nLastPath={a}\n".encode())
        stub_bin = s.home / "stub-bin"
        harness.write_file(stub_bin / "xdg-open", b"#!/bin/sh\nexit 0\n")
        (stub_bin / "xdg-open").chmod(0o755)
        env = {"PATH": f"{stub_bin}:{os.environ['PATH']}"}
        out1, out2 = s.home / "out1", s.home / "out2"

        first = s.start("sorvind", cwd=a, env=env)
        s.wait_window("Sorvind", pid=first.pid)
        second = s.start("sorvind", cwd=b, env=env)
        s.wait_window("Sorvind", pid=second.pid)
        folder1, folder2 = self.folder_of(first), self.folder_of(second)
        self.assertNotEqual(folder1, folder2)
        for folder in (folder1, folder2):
            self.assertEqual(stat.S_IMODE(folder.stat().st_mode), 0o700)

        self.settle(first, a, "harbor", out1)
        self.settle(second, b, "mill", out2)
        self.assertEqual((folder1 / "temp.dat").read_bytes(), b" 1 \r\nharbor\r\n")
        self.assertEqual((folder2 / "temp.dat").read_bytes(), b" 1 \r\nmill\r\n")

        self.rename(first, out1, ["harbor0000.jpg"])
        self.assertEqual((out1 / "harbor0000.jpg").read_bytes(), b"A harbor")

        # The first window's Exit takes its folder, and only its own.
        s.click(s.button(self.front(first), "Exit"))
        self.assertEqual(s.wait_exit(first), 0)
        self.assertFalse(folder1.exists())
        self.assertFalse(folder1.with_name(folder1.name + ".lock").exists())
        self.assertEqual((folder2 / "temp.dat").read_bytes(), b" 1 \r\nmill\r\n")
        self.rename(second, out2, ["mill0000.jpg"])
        self.assertEqual((out2 / "mill0000.jpg").read_bytes(), b"B mill")

        # Killed outright, the second window leaves its folder; the next
        # window to start removes it.
        second.send_signal(signal.SIGKILL)
        s.wait_exit(second)
        self.assertTrue((folder2 / "temp.dat").exists())
        third = s.start("sorvind", cwd=b, env=env)
        s.wait_window("Sorvind", pid=third.pid)
        folder3 = self.folder_of(third)
        s.wait_until(lambda: not folder2.exists(), 10, "the dead window's folder to go")
        self.assertEqual(sorted(p.name for p in (s.runtime / "sorvind").iterdir()),
                         [folder3.name, folder3.name + ".lock"])

        # The close box: the window ends and takes its folder with it.
        self.front(third)
        s.key("alt+F4")
        self.assertEqual(s.wait_exit(third), 0)
        self.assertEqual(list((s.runtime / "sorvind").iterdir()), [])

        # A signal from outside (a logout, kill) ends an idle window as Exit
        # does, its folder taken, and the program ends by that signal.
        for sig in (signal.SIGTERM, signal.SIGHUP, signal.SIGUSR1):
            window = s.start("sorvind", cwd=b, env=env)
            s.wait_window("Sorvind", pid=window.pid)
            self.folder_of(window)
            window.send_signal(sig)
            self.assertEqual(s.wait_exit(window), -sig, sig.name)
            self.assertEqual(list((s.runtime / "sorvind").iterdir()), [], sig.name)


if __name__ == "__main__":
    harness.main()
