"""Stop, as a user: Escape during a long run asks whether to stop; No lets the
run go on, Yes takes back every copy it made and the window stays open, as
before the run.

Folder A holds 2,000 harbor shots of 512 KiB (1 GiB), enough for a run that
lasts while the user presses Escape; the output folder does not exist before
the run.
"""

import os
import stat

import harness

SHOTS = 2000


class TestStop(harness.TestCase):
    def test_stop(self):
        with harness.Session("stop") as s:
            self.s = s
            self.stop()

    def question(self, proc):
        for window in self.s.windows(proc.pid):
            if self.s.find_all(window, role="push button", name="Yes"):
                return window
        return None

    def caption(self, proc):
        return self.s.x_title(self.s.wait_x_window("Sorvind.*", pid=proc.pid, regex=True))

    def stop(self):
        s = self.s
        a, out = s.home / "A", s.home / "out"
        data = os.urandom(512 * 1024)
        for n in range(SHOTS):
            harness.write_file(a / f"harbor{n:04d}.jpg", data)

        # The file browser the run opens at its end: a stub that does nothing.
        stub_bin = s.home / "stub-bin"
        stub_bin.mkdir()
        stub = stub_bin / "xdg-open"
        stub.write_text("#!/bin/sh\nexit 0\n")
        stub.chmod(stub.stat().st_mode | stat.S_IXUSR)
        proc = s.start("sorvind", env={"PATH": f"{stub_bin}:{os.environ['PATH']}"})
        greeting = s.wait_window("First Run", pid=proc.pid)
        s.click(s.button(greeting, "OK"))

        main = s.wait_window("Sorvind", pid=proc.pid)
        box = s.find(main, role="text", name="Path")
        s.click(box)
        s.key("ctrl+a", "BackSpace")
        s.type(str(a))
        s.wait_until(lambda: s.text(s.find(main, role="text", name="Path")) == str(a), 10,
                     "the path box at A")
        s.click(s.button(main, "Select"))
        s.wait_until(lambda: f"# of screenshots: {SHOTS}" in s.texts(main), 30, "the count")
        s.click(s.button(main, "Set mapnames"))
        names = s.wait_window("Select map names", pid=proc.pid, timeout=30)
        s.click(s.button(names, "Finished"))
        main = s.wait_window("Sorvind", pid=proc.pid)
        s.wait_until(lambda: s.enabled(s.button(main, "Rename")), 10, "Rename enabled")
        s.set_output_path(main, proc.pid, out)

        for answer in ("No", "Yes"):
            s.click(s.button(main, "Rename"))
            s.wait_until(lambda: "Working" in self.caption(proc), 30, "the run to start")
            s.key("Escape")
            ask = s.wait_until(lambda: self.question(proc), 10, "the question whether to stop")
            self.assertIn("Stop the gathering? The copies made so far are taken back.",
                          s.texts(ask))
            self.assertIn("Working", self.caption(proc))
            s.window_shot(ask, f"stop-question-{answer}")
            if answer == "No":
                # The question's own Escape answers No; the run goes on.
                s.key("Escape")
                report = s.wait_window("Operation completed!", pid=proc.pid, timeout=60)
                s.click(s.button(report, "OK"))
                s.wait_until(lambda: not s.showing(report), 10, "the report to close")
                self.assertEqual(len(list(out.iterdir())), SHOTS)
                for f in out.iterdir():
                    f.unlink()
                out.rmdir()
            else:
                s.click(s.button(ask, "Yes"))
                told = s.wait_until(
                    lambda: next((w for w in s.windows(proc.pid)
                                  if any("The gathering was stopped." in t for t in s.texts(w))),
                                 None), 60, "the box that says the run was stopped")
                s.window_shot(told, "stopped")
                s.click(s.button(told, "OK"))
                s.wait_until(lambda: not s.showing(told), 10, "the box to close")
                # The folder the run made is gone again; the program goes on.
                self.assertFalse(out.exists())
                self.assertIsNone(proc.poll(), "the program ended after a stop")
                self.assertEqual(self.caption(proc), "Sorvind")
                self.assertTrue(s.enabled(s.button(main, "Rename")))

        s.click(s.button(main, "Exit"))
        self.assertEqual(s.wait_exit(proc), 0)


if __name__ == "__main__":
    harness.main()
