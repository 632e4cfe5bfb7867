"""The Windows window end to end, under Wine, as a user drives it.

The bundle that `cmake --install` makes (the programs with their DLLs and
plugins) runs from a folder of its own in a Wine prefix of its own, on an Xvfb
display with openbox. Wine's windows are X windows, so the test finds them by
title and drives them with xdotool (clicks and keys); AT-SPI does not reach
into Wine, so what they show is read from the disk and from screenshots. The
steps: the First Run box, the main window in the Windows style with its
drive box on c:, two folders selected, the map names settled, the output
folder typed into its box, Rename and its report, the output folder opened in
Wine's Explorer, Ctrl+Z, its question and its report, Exit. The screenshots go to
windows-screenshots/ in the build folder.

usage: test_window.py BUILD CMAKE PREFIX_SCRIPT
"""

import os
import shutil
import subprocess
import sys
import tempfile
import time
from pathlib import Path

# pixels of a twip at 96 dots to the inch, as the windows are laid out
TWIP = 96 / 1440


class Desktop:
    def __init__(self, work, build, shots):
        self.work = work
        self.shots = shots
        self.procs = []
        self.env = dict(os.environ)
        for name in list(self.env):
            if name.startswith(("QT_", "WINEQT_")):
                del self.env[name]
        self.env.update(WINEPREFIX=str(work / "prefix"), WINEDEBUG="-all",
                        WINEDLLOVERRIDES="mscoree,mshtml=;winemenubuilder.exe=d",
                        LC_ALL="C.UTF-8", LANGUAGE="",
                        # Wine's server socket in the prefix, as prefix.sh keeps it.
                        TMPDIR=str(work / "prefix" / ".tmp"))
        (work / "prefix" / ".tmp").mkdir(parents=True)
        read, write = os.pipe()
        xvfb = subprocess.Popen(["Xvfb", "-displayfd", str(write), "-screen", "0", "1024x768x24",
                                 "-nolisten", "tcp"], pass_fds=[write],
                                stdout=subprocess.DEVNULL, stderr=subprocess.DEVNULL)
        os.close(write)
        self.procs.append(xvfb)
        with os.fdopen(read) as f:
            self.env["DISPLAY"] = ":" + f.readline().strip()
        self.procs.append(subprocess.Popen(["openbox"], env=self.env, stdout=subprocess.DEVNULL,
                                           stderr=subprocess.DEVNULL))

    def run(self, *command, check=True, timeout=60):
        return subprocess.run(command, env=self.env, check=check, timeout=timeout,
                              capture_output=True, text=True)

    def start(self, *command, cwd=None):
        proc = subprocess.Popen(command, env=self.env, cwd=cwd, stdout=subprocess.PIPE,
                                stderr=subprocess.STDOUT)
        self.procs.append(proc)
        return proc

    def close(self):
        subprocess.run(["wineserver", "-k"], env=self.env, check=False)
        for proc in reversed(self.procs):
            if proc.poll() is None:
                proc.terminate()
                try:
                    proc.wait(10)
                except subprocess.TimeoutExpired:
                    proc.kill()
                    proc.wait()

    def wait(self, check, what, timeout=30):
        end = time.monotonic() + timeout
        while time.monotonic() < end:
            got = check()
            if got:
                return got
            time.sleep(0.2)
        self.screenshot("failure")
        raise AssertionError(f"timed out waiting for {what}")

    def window(self, title, timeout=30):
        """The X window of a Wine window whose title is exactly title."""
        def look():
            found = self.run("xdotool", "search", "--onlyvisible", "--name", f"^{title}$",
                             check=False)
            ids = found.stdout.split()
            return ids[-1] if ids else None
        return self.wait(look, f"the window {title!r}", timeout)

    def windows(self, title):
        found = self.run("xdotool", "search", "--onlyvisible", "--name", f"^{title}$",
                         check=False)
        return found.stdout.split()

    def other_window(self, title, but, timeout=30):
        """A window titled title other than but (a box of the main window,
        which bears the program's name too)."""
        return self.wait(lambda: next((w for w in self.windows(title) if w != but), None),
                         f"a window {title!r} besides {but}", timeout)

    def gone(self, title, timeout=30):
        self.wait(lambda: not self.run("xdotool", "search", "--onlyvisible", "--name",
                                       f"^{title}$", check=False).stdout.split(),
                  f"the window {title!r} to close", timeout)

    def focus(self, wid):
        self.run("xdotool", "windowactivate", "--sync", wid, check=False)
        self.run("xdotool", "windowfocus", "--sync", wid, check=False)
        time.sleep(0.3)

    def key(self, wid, *keys):
        self.focus(wid)
        for key in keys:
            self.run("xdotool", "key", "--clearmodifiers", key)
            time.sleep(0.2)

    def type(self, wid, text):
        self.focus(wid)
        self.run("xdotool", "type", "--delay", "30", text)

    def click_twips(self, wid, left, top, width, height):
        """Clicks the middle of a control placed at those twips in the window."""
        x = int((left + width / 2) * TWIP)
        y = int((top + height / 2) * TWIP)
        self.focus(wid)
        self.run("xdotool", "mousemove", "--window", wid, str(x), str(y), "click", "1")
        time.sleep(0.3)

    def screenshot(self, name):
        folder = self.shots
        folder.mkdir(parents=True, exist_ok=True)
        self.run("import", "-window", "root", str(folder / f"{name}.png"), check=False)


def files(folder):
    return sorted(p.name for p in folder.iterdir()) if folder.is_dir() else []


def main():
    build, cmake, prefix_script = Path(sys.argv[1]), sys.argv[2], sys.argv[3]
    work = Path(tempfile.mkdtemp(prefix="sorvind-window-", dir=os.environ.get("TMPDIR")))
    desktop = None
    try:
        bundle = work / "Sorvind"
        subprocess.run([cmake, "--install", str(build), "--prefix", str(bundle)], check=True,
                       stdout=subprocess.DEVNULL)
        desktop = Desktop(work, build, build / "windows-screenshots")
        desktop.run(prefix_script, "make", str(work / "prefix"), timeout=120)

        # Two folders of shots and an output folder, on drive Z: as Wine
        # shows this machine's files.
        a, b, out = work / "shots" / "A", work / "shots" / "B", work / "out"
        a.mkdir(parents=True)
        b.mkdir()
        sources = {a / "harbor0003.jpg": b"A harbor 3", a / "harbor0007.jpg": b"A harbor 7",
                   b / "harbor0003.jpg": b"B harbor 3", b / "mill0001.jpg": b"B mill 1"}
        for path, data in sources.items():
            path.write_bytes(data)

        def windows_path(path):
            return "Z:" + str(path).replace("/", "\\")

        def typed_path(path):
            # Without its drive: the path box moves the browser at every
            # change, and "Z:" alone is the current folder of drive Z:, which
            # the box would then show in front of the rest.
            return str(path).replace("/", "\\")

        proc = desktop.start("wine", str(bundle / "sorvind.exe"), cwd=str(work))
        greeting = desktop.window("First Run", timeout=60)
        time.sleep(1)
        desktop.screenshot("first-run")
        desktop.key(greeting, "Return")
        desktop.gone("First Run")
        main_window = desktop.window("Sorvind")
        time.sleep(1)
        desktop.screenshot("main-window")

        # Select A and B: each typed into the path box, then Select (Alt+S).
        for folder in (a, b):
            desktop.click_twips(main_window, 600, 2880, 3975, 375)
            desktop.key(main_window, "ctrl+a")
            desktop.type(main_window, typed_path(folder))
            time.sleep(1)
            desktop.key(main_window, "alt+s")
            time.sleep(1)
        desktop.screenshot("two-folders")

        # Set mapnames: mill deleted, Finished.
        desktop.key(main_window, "alt+m")
        names = desktop.window("Select map names")
        time.sleep(1)
        desktop.screenshot("map-names")
        # lstMaps: row 0 the header, then harbor, mill; the last row is mill.
        desktop.key(names, "End", "Delete")
        time.sleep(0.5)
        desktop.key(names, "alt+f")
        main_window = desktop.window("Sorvind")

        # Set output path: the input box, the folder typed in, Return.
        desktop.key(main_window, "alt+o")
        time.sleep(1)
        ask = desktop.run("xdotool", "getactivewindow").stdout.strip()
        desktop.key(ask, "ctrl+a", "BackSpace")
        desktop.type(ask, windows_path(out))
        desktop.key(ask, "Return")
        time.sleep(1)

        # Rename, and its report.
        desktop.key(main_window, "alt+r")
        report = desktop.window("Operation completed!", timeout=60)
        time.sleep(1)
        desktop.screenshot("report")
        desktop.key(report, "Return")
        desktop.gone("Operation completed!")
        # The run opens the output folder in the file browser (Wine's
        # Explorer); it is closed again, so that it takes no keys meant for
        # Sorvind.
        browser = desktop.window("out", timeout=60)
        desktop.key(browser, "alt+F4")
        desktop.gone("out")
        made = files(out)
        assert made == ["harbor0000.jpg", "harbor0001.jpg", "harbor0002.jpg"], made
        assert (out / "harbor0000.jpg").read_bytes() == b"A harbor 3"
        assert (out / "harbor0002.jpg").read_bytes() == b"B harbor 3"
        for path, data in sources.items():
            assert path.read_bytes() == data, path

        # Ctrl+Z: asked, Yes, and the copies go with the folder the gathering made.
        # (From the list of folders: in the path box Ctrl+Z would undo typing.)
        main_window = desktop.window("Sorvind")
        desktop.click_twips(main_window, 4680, 120, 5175, 1455)
        desktop.key(main_window, "ctrl+z")
        question = desktop.other_window("Sorvind", main_window)
        time.sleep(1)
        desktop.screenshot("undo-question")
        desktop.key(question, "alt+y")
        desktop.wait(lambda: question not in desktop.windows("Sorvind"), "the question to close")
        told = desktop.other_window("Sorvind", main_window)
        time.sleep(1)
        desktop.screenshot("undo-report")
        desktop.key(told, "Return")
        desktop.wait(lambda: not out.exists(), "Ctrl+Z to take the gathering back")

        # Exit: the program ends.
        main_window = desktop.window("Sorvind")
        desktop.key(main_window, "alt+x")
        desktop.wait(lambda: proc.poll() is not None, "the program to end")
        print("the window started, gathered 3 shots and took them back under Wine;"
              f" screenshots in {desktop.shots}")
        return 0
    finally:
        if desktop:
            desktop.close()
        shutil.rmtree(work, ignore_errors=True)


if __name__ == "__main__":
    sys.exit(main())
