"""Uninstall as a user meets it: one box that says whether Sorvind's setting
was there, and the program ends when the box is closed."""

import hashlib

import harness

STORE = "Vantrel.conf"
REMOVED = "Registry settings removed!"
NOTHING = "Registry setting does not exist."


class TestUninstall(harness.SessionTestCase):
    def run_uninstall(self, expected_text, close_keys):
        """Runs Uninstall, checks its one box, closes it with close_keys (None:
        a click on OK) and returns the exit code."""
        s = self.session
        proc = s.start("uninstall")
        box = s.wait_window("Uninstaller", pid=proc.pid)
        self.assertEqual(s.texts(box), [expected_text, "OK"])
        self.assertEqual([s.text(w) for w in s.windows(proc.pid)], ["Uninstaller"])
        windows = s.x_windows(pid=proc.pid)
        self.assertEqual([s.x_title(w) for w in windows], ["Uninstaller"])
        shot = s.screenshot("removed" if expected_text == REMOVED else "nothing")
        self.assertTrue(shot.exists())

        if close_keys is None:
            s.click(s.find(box, role="push button", name="OK"))
        else:
            s.activate(windows[0])
            s.key(*close_keys)
        return s.wait_exit(proc)

    def test_removes_stored_setting_then_finds_nothing(self):
        s = self.session
        store = s.config_home / STORE
        # Written as the settings store writes it; a neighbour's settings and
        # Sorvind's hand-off file in its runtime folder must stay untouched.
        store.write_text("[Data]\nLastPath=/home/player/Games/Shots\n")
        neighbour = s.config_home / "Other.conf"
        neighbour.write_text("[Data]\nLastPath=/keep\n")
        hand_off = s.runtime / "sorvind" / "temp.dat"
        hand_off.parent.mkdir(mode=0o700)
        hand_off.write_bytes(b"harbor\r\ndocks\r\n")
        hand_off_digest = hashlib.sha256(hand_off.read_bytes()).hexdigest()

        self.assertEqual(self.run_uninstall(REMOVED, close_keys=None), 0)
        self.assertFalse(store.exists())
        self.assertEqual(sorted(p.name for p in s.config_home.iterdir() if p.name.startswith("Vantrel")), [])

        # A second run right after the first finds nothing; Enter closes the box.
        self.assertEqual(self.run_uninstall(NOTHING, close_keys=["Return"]), 0)
        self.assertFalse(store.exists())

        self.assertEqual(neighbour.read_text(), "[Data]\nLastPath=/keep\n")
        self.assertEqual(hashlib.sha256(hand_off.read_bytes()).hexdigest(), hand_off_digest)

    def test_store_that_cannot_be_changed_is_reported(self):
        """A lock that stays and a garbled store each end in one error box that
        names the file, within seconds; the store stays byte for byte."""
        s = self.session
        store = s.config_home / STORE
        lock = s.config_home / (STORE + ".lock")
        cases = [
            ("lock folder", b"[Data]\nLastPath=/games/shots\n", True, "could not be taken"),
            ("garbled", b"[Data\nLastPath=/games/shots\n\xff", False, "not in the settings format"),
        ]
        for name, contents, lock_folder, says in cases:
            with self.subTest(name):
                store.write_bytes(contents)
                if lock_folder:
                    lock.mkdir()
                proc = s.start("uninstall")
                box = s.wait_window("Uninstaller", pid=proc.pid, timeout=30)
                text = s.texts(box)[0]
                self.assertTrue(text.startswith("Registry settings could not be removed."), text)
                self.assertIn(str(store), text)
                self.assertIn(says, text)
                s.click(s.find(box, role="push button", name="OK"))
                self.assertEqual(s.wait_exit(proc), 0)
                self.assertEqual(store.read_bytes(), contents)
                if lock_folder:
                    lock.rmdir()
                store.unlink()

    def test_ends_when_box_closed_from_title_bar(self):
        # openbox closes the active window on Alt+F4, as the title bar's close does.
        self.assertEqual(self.run_uninstall(NOTHING, close_keys=["alt+F4"]), 0)
        self.assertFalse((self.session.config_home / STORE).exists())


if __name__ == "__main__":
    harness.main()
