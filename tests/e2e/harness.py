"""End-to-end harness: the real programs in a private desktop, driven as a user.

A Session gives a test its own desktop: a temporary HOME (and XDG_CONFIG_HOME,
XDG_STATE_HOME and the rest, so no test touches the real user's settings or
journals), an Xvfb display picked free by
the server itself (so parallel tests never collide), openbox as the window
manager (windows take focus as on a desktop), a private D-Bus session and the
AT-SPI accessibility bus. Programs started through the session run in that
environment with Qt's accessibility switched on, so the test reads what the
windows show through AT-SPI (as a screen reader does) and acts with xdotool
(real pointer clicks and key presses). Every wait polls with a timeout; every
process the session started, and anything those started in turn, is ended by
its PID when the session closes, whether the test passed or failed. A failing
session takes a screenshot "<name>-failure.png" and prints the programs'
output.

Open one Session per test process (the AT-SPI client binds to its bus once;
the tests of a script share it through SessionTestCase). Run scripts with
Debian's /usr/bin/python3, as sorvind_add_e2e does. A test script:

    import harness

    class TestSomething(harness.SessionTestCase):
        def test_it(self):
            s = self.session
            proc = s.start("uninstall")
            box = s.wait_window("Uninstaller", pid=proc.pid)
            self.assertIn("Registry setting does not exist.", s.texts(box))
            s.click(s.find(box, role="push button", name="OK"))
            self.assertEqual(s.wait_exit(proc), 0)

    if __name__ == "__main__":
        harness.main()

or, without unittest's classes, `with harness.Session("name") as s: ...`.

Session(name, screen="1280x1024x24")       context manager; name prefixes screenshots
  .home, .config_home                      pathlib.Path of the temporary home and ~/.config
  .runtime                                 pathlib.Path of the runtime folder (XDG_RUNTIME_DIR)
  .build_dir                               the build folder (SORVIND_TEST_BIN)
  .version                                 the programs' version, as the build made them
  .screenshot_dir                          build/e2e-screenshots
  .env                                     the environment programs get (a dict copy)
  .program(name)                           "sorvind" -> build/ui/sorvind,
                                           "uninstall" -> build/uninstall/sorvind-uninstall
  .start(program, *args, cwd=None, env=None)
                                           starts a program (name as above, or a path);
                                           returns its subprocess.Popen; cwd defaults to home
  .end(proc)                               ends one program (and its helpers) now
  .output(proc)                            what the program wrote to stdout and stderr so far
  .wait_exit(proc, timeout=10)             waits for the end, returns the exit code
  .wait_until(check, timeout=10, what="")  polls check() until it returns something true,
                                           returns that; raises TimeoutError naming `what`
Windows (X11, through xdotool):
  .x_windows(pid=None, name=None, visible=True)
                                           X window ids (of pid; title matching the regex name)
  .x_title(wid)                            a window's title
  .wait_x_window(name, pid=None, timeout=10)
                                           first visible X window whose title matches
                                           (exactly, unless regex=True); returns its id
  .activate(wid)                           raises and focuses a window, waits until done
Reading (AT-SPI, pyatspi Accessible objects):
  .app(pid, timeout=10)                    the accessible application of a process
  .windows(pid)                            its top-level windows that are showing
  .wait_window(title, pid=None, timeout=10)
                                           showing top-level window with that exact title
                                           (a QMessageBox: its title; texts() holds its text)
  .find(root, role=None, name=None, timeout=10, showing=True)
                                           waits for the first descendant matching role
                                           ("push button", "label", "list", "list item",
                                           "text", "check box", "radio button", "combo box",
                                           "table cell", ...) and/or exact name. The name
                                           is what a screen reader reads (a button's or
                                           label's text, a field's accessibleName), not
                                           the objectName: give unnamed fields an
                                           accessibleName or take them by order
  .find_all(root, role=None, name=None, showing=True)
                                           every such descendant now, in tree order
  .text(acc)                               what a widget shows: its text, else its name
  .texts(root)                             the non-empty text() of every showing label, text
                                           field and button below root, in tree order
  .rows(acc)                               texts of the rows of a list or table
  .enabled(acc), .showing(acc), .focused(acc), .checked(acc), .selected(acc)
  .extents(acc)                            (x, y, width, height) on the screen
  .dump(root)                              the tree as indented text (role, name, states), for
                                           writing and debugging tests
Acting (xdotool):
  .click(target, button=1, double=False)   target: an Accessible (clicks its centre) or (x, y)
  .type(text)                              types text into the focused widget
  .key(*keys)                              presses keys: "Return", "Escape", "Tab", "ctrl+a"
  .button(window, name)                    the push button captioned name
  .retype(field, text)                     clicks a text field, types text in place of
                                           what it holds, waits until it shows text
  .set_output_path(main, pid, folder)      Set output path, folder typed into its prompt,
                                           until the main window shows it
Pictures and properties:
  .screenshot(name)                        the whole screen as screenshot_dir/<session>-<name>.png
  .window_shot(window, name)               one window with its frame, <session>-<name>.png
  .xprop(wid, *props)                      what xprop prints of an X window's properties
Files:
  .stored_last_path()                      Sorvind's stored last folder, or None
  write_file(path, data)                   (module) writes bytes, making the folders

SessionTestCase: a unittest.TestCase whose test methods share one Session as
self.session (opened in setUpClass); a failing test gets a screenshot
"<class>-<test>.png" and the programs' output printed, and the programs each
test started are ended after it. TestCase is unittest.TestCase; main() runs
the script's tests and exits with their result.
"""

import configparser
import ctypes
import os
import re
import shutil
import signal
import subprocess
import sys
import tempfile
import time
import unittest
import warnings
from pathlib import Path

TestCase = unittest.TestCase


class SessionTestCase(unittest.TestCase):
    """Test methods sharing one Session (self.session), opened once per class.

    A failing test takes a screenshot "<class>-<test>.png" and prints the
    output of the programs it started; after every test, the programs it
    started are ended.
    """

    session_name = None  # defaults to the class name
    session = None

    @classmethod
    def setUpClass(cls):
        session = Session(cls.session_name or cls.__name__)
        cls.session = session.__enter__()
        cls.addClassCleanup(session.__exit__, None, None, None)

    def setUp(self):
        self._first_program = len(self.session._programs)

    def tearDown(self):
        started = self.session._programs[self._first_program :]
        if self._failed():
            self.session._report_failure(self._testMethodName, started)
        for proc in started:
            self.session.end(proc)

    def _failed(self):
        # unittest records a failure as soon as the test method raises.
        result = getattr(getattr(self, "_outcome", None), "result", None)
        problems = getattr(result, "failures", []) + getattr(result, "errors", [])
        return any(test is self or getattr(test, "test_case", None) is self for test, _ in problems)

_PROGRAMS = {
    "sorvind": "ui/sorvind",
    "uninstall": "uninstall/sorvind-uninstall",
}
_POLL = 0.05  # seconds between two looks while waiting
_session_open = False


def main():
    """Runs the unittest tests of the calling script and exits with the result."""
    unittest.main(module="__main__", verbosity=2)


def _tool(name):
    path = shutil.which(name) or (Path("/usr/libexec") / name if name.startswith("at-spi") else None)
    if not path or not Path(path).exists():
        raise RuntimeError(f"{name} is missing: run scripts/setup.sh --test to install the test tools")
    return str(path)


def _become_subreaper():
    # Orphans of the programs (double-forked helpers, D-Bus activated services)
    # then become our children, so cleanup can find and end every one.
    if sys.platform.startswith("linux"):
        PR_SET_CHILD_SUBREAPER = 36
        ctypes.CDLL(None, use_errno=True).prctl(PR_SET_CHILD_SUBREAPER, 1, 0, 0, 0)


def _children_of(pid):
    found = []
    for entry in Path("/proc").iterdir():
        if not entry.name.isdigit():
            continue
        try:
            stat = (entry / "stat").read_text()
        except OSError:
            continue
        # The name in parentheses may hold blanks; the fields after it do not.
        fields = stat[stat.rindex(")") + 2 :].split()
        if int(fields[1]) == pid:
            found.append(int(entry.name))
    return found


def _read_line(fd, timeout, what):
    deadline = time.monotonic() + timeout
    data = b""
    os.set_blocking(fd, False)
    while b"\n" not in data:
        if time.monotonic() > deadline:
            raise TimeoutError(f"{what} did not start within {timeout} s")
        try:
            chunk = os.read(fd, 256)
        except BlockingIOError:
            time.sleep(_POLL)
            continue
        if not chunk:
            raise RuntimeError(f"{what} ended before it was ready")
        data += chunk
    os.close(fd)
    return data.decode().strip()


class Session:
    def __init__(self, name, screen="1280x1024x24"):
        self.name = name
        self.screen = screen
        self.build_dir = Path(os.environ.get("SORVIND_TEST_BIN", Path(__file__).resolve().parents[2] / "build"))
        self.screenshot_dir = Path(os.environ.get("SORVIND_E2E_SCREENSHOTS", self.build_dir / "e2e-screenshots"))
        # The version from the header the build generates, where it is set once.
        header = (self.build_dir / "generated" / "version.h").read_text()
        self.version = re.search(r'#define SORVIND_VERSION "([^"]+)"', header).group(1)
        self._infra = []  # (what, Popen) of the desktop's own processes
        self._programs = []  # Popen of the programs under test
        self._logs = {}
        self._atspi = None

    # --- the desktop -----------------------------------------------------

    def __enter__(self):
        global _session_open
        if _session_open:
            raise RuntimeError("one Session per process: AT-SPI binds to the first session's bus")
        _session_open = True
        try:
            self._open()
        except BaseException:
            self._close()
            raise
        return self

    def __exit__(self, exc_type, exc, tb):
        try:
            if exc_type is not None:
                self._report_failure("failure", self._programs)
        finally:
            self._close()
        return False

    def _open(self):
        _become_subreaper()
        # A short path: socket names under it must stay below 108 bytes.
        self._dir = Path(tempfile.mkdtemp(prefix="sorvind-e2e-"))
        self.home = self._dir / "home"
        self.config_home = self.home / ".config"
        self.runtime = runtime = self._dir / "runtime"
        for folder in (self.config_home, self.home / ".local/share", self.home / ".local/state",
                       self.home / ".cache", runtime):
            folder.mkdir(parents=True)
        runtime.chmod(0o700)
        self.screenshot_dir.mkdir(parents=True, exist_ok=True)

        env = {k: v for k, v in os.environ.items() if not k.startswith(_DROPPED_PREFIXES) and k not in _DROPPED}
        env.update(
            HOME=str(self.home),
            XDG_CONFIG_HOME=str(self.config_home),
            XDG_DATA_HOME=str(self.home / ".local/share"),
            XDG_CACHE_HOME=str(self.home / ".cache"),
            XDG_STATE_HOME=str(self.home / ".local/state"),
            XDG_RUNTIME_DIR=str(runtime),
            # English, whatever the machine's language: the tests read the
            # programs' texts. A test of a translation sets LANG for its program.
            LANG="C.UTF-8",
        )
        for name in ("LANGUAGE", "LC_ALL", "LC_MESSAGES"):
            env.pop(name, None)

        # X server on a display it picks itself. Without -noreset it starts
        # afresh whenever its last client leaves: a helper that looks at the
        # display and goes (at-spi-bus-launcher does) would then make
        # openbox's connection, made at that moment, fail.
        read_fd, write_fd = os.pipe()
        self._spawn_infra(
            "Xvfb",
            [_tool("Xvfb"), "-displayfd", str(write_fd), "-screen", "0", self.screen, "-nolisten", "tcp",
             "-noreset"],
            env,
            pass_fds=(write_fd,),
        )
        os.close(write_fd)
        display = ":" + _read_line(read_fd, 20, "Xvfb")
        self.display = display
        env["DISPLAY"] = display

        # Private session bus.
        read_fd, write_fd = os.pipe()
        self._spawn_infra(
            "dbus-daemon",
            [_tool("dbus-daemon"), "--session", "--nofork", "--nopidfile", f"--print-address={write_fd}"],
            env,
            pass_fds=(write_fd,),
        )
        os.close(write_fd)
        env["DBUS_SESSION_BUS_ADDRESS"] = _read_line(read_fd, 20, "dbus-daemon")

        self._spawn_infra("openbox", [_tool("openbox"), "--sm-disable"], env)
        self._spawn_infra("at-spi-bus-launcher", [_tool("at-spi-bus-launcher"), "--launch-immediately"], env)

        # Programs: X11 with accessibility on, whatever the caller's session is.
        self.env = dict(env, QT_QPA_PLATFORM="xcb", QT_LINUX_ACCESSIBILITY_ALWAYS_ON="1", QT_ACCESSIBILITY="1")
        self._tool_env = dict(env)

        self.wait_until(self._wm_ready, 20, "openbox to manage the screen")
        self.wait_until(self._a11y_bus_ready, 20, "the AT-SPI bus")

        # The AT-SPI client reads the bus from the environment when it starts.
        os.environ["DISPLAY"] = display
        os.environ["DBUS_SESSION_BUS_ADDRESS"] = env["DBUS_SESSION_BUS_ADDRESS"]
        os.environ["XDG_RUNTIME_DIR"] = env["XDG_RUNTIME_DIR"]
        # Set here, as unittest's runner resets the filters when it starts:
        # pyatspi calls libatspi's deprecated names, and gi's importer is old.
        warnings.filterwarnings("ignore", category=DeprecationWarning, module=r"pyatspi\.")
        warnings.filterwarnings("ignore", category=ImportWarning)
        try:
            import pyatspi  # needs the environment above
            from gi.repository import GLib
        except ImportError as error:
            raise RuntimeError(
                f"{error}: run the tests with Debian's /usr/bin/python3 and python3-pyatspi installed"
            ) from None

        self._atspi = pyatspi
        self._glib = GLib

    def _spawn_infra(self, what, argv, env, pass_fds=()):
        log = open(self._dir / f"{what}.log", "wb")
        proc = subprocess.Popen(
            argv, env=env, stdin=subprocess.DEVNULL, stdout=log, stderr=subprocess.STDOUT,
            pass_fds=pass_fds, start_new_session=True,
        )
        log.close()
        self._infra.append((what, proc))
        return proc

    def _check_infra(self):
        for what, proc in self._infra:
            if proc.poll() is not None:
                log = (self._dir / f"{what}.log").read_text(errors="replace")
                raise RuntimeError(f"{what} ended (exit code {proc.returncode}):\n{log}")

    def _wm_ready(self):
        self._check_infra()
        out = self._run_tool(["xprop", "-root", "_NET_SUPPORTING_WM_CHECK"], check=False)
        return "window id" in out

    def _a11y_bus_ready(self):
        self._check_infra()
        out = self._run_tool(
            ["dbus-send", "--session", "--print-reply", "--dest=org.freedesktop.DBus", "/org/freedesktop/DBus",
             "org.freedesktop.DBus.NameHasOwner", "string:org.a11y.Bus"],
            check=False,
        )
        return "boolean true" in out

    def _run_tool(self, argv, check=True):
        result = subprocess.run(
            [_tool(argv[0])] + argv[1:], env=self._tool_env, stdin=subprocess.DEVNULL,
            capture_output=True, text=True, timeout=30,
        )
        if check and result.returncode != 0:
            raise RuntimeError(f"{' '.join(argv)} failed: {result.stderr.strip()}")
        return result.stdout

    def _report_failure(self, name, programs):
        try:
            print(f"screenshot: {self.screenshot(name)}", file=sys.stderr)
        except Exception as error:  # the report must not hide the test's own failure
            print(f"no screenshot: {error}", file=sys.stderr)
        for proc in programs:
            print(f"--- output of {' '.join(map(str, proc.args))} (pid {proc.pid}) ---", file=sys.stderr)
            print(self.output(proc), file=sys.stderr)

    def _close(self):
        global _session_open
        # The programs first, then the desktop in the reverse order of its start.
        for proc in list(reversed(self._programs)) + [p for _, p in reversed(self._infra)]:
            _end(proc)
        # Whatever they left: our children now, as we are their subreaper.
        for _ in range(20):
            orphans = _children_of(os.getpid())
            if not orphans:
                break
            for pid in orphans:
                _end_pid(pid)
        if getattr(self, "_dir", None) and not os.environ.get("SORVIND_E2E_KEEP"):
            shutil.rmtree(self._dir, ignore_errors=True)
        _session_open = False

    # --- programs --------------------------------------------------------

    def program(self, name):
        path = self.build_dir / _PROGRAMS[name]
        if not path.exists():
            raise RuntimeError(f"{path} is not built")
        return path

    def start(self, program, *args, cwd=None, env=None):
        path = self.program(program) if program in _PROGRAMS else Path(program)
        log_path = self._dir / f"program-{len(self._programs)}.log"
        log = open(log_path, "wb")
        proc = subprocess.Popen(
            [str(path), *map(str, args)], cwd=str(cwd or self.home), env=dict(self.env, **(env or {})),
            stdin=subprocess.DEVNULL, stdout=log, stderr=subprocess.STDOUT, start_new_session=True,
        )
        log.close()
        self._logs[proc.pid] = log_path
        self._programs.append(proc)
        return proc

    def end(self, proc):
        """Ends a program started with start() (and its helpers), by its PID."""
        _end(proc)

    def output(self, proc):
        return Path(self._logs[proc.pid]).read_text(errors="replace")

    def wait_exit(self, proc, timeout=10):
        try:
            return proc.wait(timeout)
        except subprocess.TimeoutExpired:
            raise TimeoutError(f"{proc.args[0]} (pid {proc.pid}) did not end within {timeout} s") from None

    def wait_until(self, check, timeout=10, what="the condition"):
        deadline = time.monotonic() + timeout
        while True:
            self._pump()
            value = check()
            if value:
                return value
            if time.monotonic() > deadline:
                raise TimeoutError(f"timed out after {timeout} s waiting for {what}")
            time.sleep(_POLL)

    # --- X windows -------------------------------------------------------

    def x_windows(self, pid=None, name=None, visible=True):
        # --all: a window must match every condition given, not any one of them.
        argv = ["xdotool", "search", "--all"]
        if visible:
            argv.append("--onlyvisible")
        if pid is not None:
            argv += ["--pid", str(pid)]
        if name is not None or pid is None:
            argv += ["--name", name if name is not None else ".*"]
        # xdotool exits with 1 when it finds nothing.
        return [int(w) for w in self._run_tool(argv, check=False).split()]

    def x_title(self, wid):
        return self._run_tool(["xdotool", "getwindowname", str(wid)]).rstrip("\n")

    def wait_x_window(self, name, pid=None, timeout=10, regex=False):
        pattern = name if regex else "^" + re.escape(name) + "$"

        def look():
            return next(iter(self.x_windows(pid=pid, name=pattern)), None)

        return self.wait_until(look, timeout, f"a window titled {name!r}")

    def activate(self, wid):
        self._run_tool(["xdotool", "windowactivate", "--sync", str(wid)])

    # --- AT-SPI ----------------------------------------------------------

    def _pump(self):
        # Lets the AT-SPI client take in the events that keep its view current.
        if self._atspi is not None:
            context = self._glib.MainContext.default()
            while context.pending():
                context.iteration(False)

    def _desktop(self):
        return self._atspi.Registry.getDesktop(0)

    def app(self, pid, timeout=10):
        def look():
            for app in _children(self._desktop()):
                try:
                    if app.get_process_id() == pid:
                        # Ask the program every time rather than trust a cache.
                        app.set_cache_mask(0)
                        return app
                except Exception:  # an application that has just ended
                    continue
            return None

        return self.wait_until(look, timeout, f"the accessible application of pid {pid}")

    def windows(self, pid):
        app = self.app(pid)
        return [w for w in _children(app) if self.showing(w)]

    def wait_window(self, title, pid=None, timeout=10):
        def look():
            pids = [pid] if pid is not None else [p.pid for p in self._programs if p.poll() is None]
            for p in pids:
                try:
                    app = self.app(p, timeout=0)
                except TimeoutError:
                    continue
                for window in _children(app):
                    if _name(window) == title and self.showing(window):
                        return window
            return None

        return self.wait_until(look, timeout, f"a window titled {title!r}")

    def find_all(self, root, role=None, name=None, showing=True):
        found = []

        def visit(acc):
            for child in _children(acc):
                if (role is None or _role(child) == role) and (name is None or _name(child) == name):
                    if not showing or self.showing(child):
                        found.append(child)
                visit(child)

        visit(root)
        return found

    def find(self, root, role=None, name=None, timeout=10, showing=True):
        what = " ".join(filter(None, [role or "widget", f"named {name!r}" if name is not None else ""]))
        return self.wait_until(
            lambda: next(iter(self.find_all(root, role, name, showing)), None), timeout, what
        )

    def text(self, acc):
        try:
            return acc.queryText().getText(0, -1)
        except Exception:  # no text interface: a button, a window
            return _name(acc)

    def texts(self, root):
        roles = {"label", "text", "static", "push button", "entry", "paragraph"}
        return [t for t in (self.text(a) for a in self.find_all(root) if _role(a) in roles) if t]

    def rows(self, acc):
        rows = [c for c in self.find_all(acc) if _role(c) in ("list item", "table cell", "tree item")]
        return [self.text(r) for r in rows]

    def _state(self, acc, state):
        try:
            return acc.getState().contains(state)
        except Exception:  # the widget went away while we looked
            return False

    def enabled(self, acc):
        return self._state(acc, self._atspi.STATE_ENABLED)

    def showing(self, acc):
        return self._state(acc, self._atspi.STATE_SHOWING)

    def focused(self, acc):
        return self._state(acc, self._atspi.STATE_FOCUSED)

    def checked(self, acc):
        return self._state(acc, self._atspi.STATE_CHECKED)

    def selected(self, acc):
        return self._state(acc, self._atspi.STATE_SELECTED)

    def extents(self, acc):
        box = acc.queryComponent().getExtents(self._atspi.DESKTOP_COORDS)
        return box.x, box.y, box.width, box.height

    def dump(self, root, depth=0):
        try:
            states = [s.value_nick for s in root.getState().get_states()]
        except Exception:
            states = []
        lines = ["  " * depth + f"{_role(root)} {_name(root)!r} {' '.join(states)}".rstrip()]
        for child in _children(root):
            lines.append(self.dump(child, depth + 1))
        return "\n".join(lines)

    # --- acting ----------------------------------------------------------

    def click(self, target, button=1, double=False):
        if isinstance(target, tuple):
            x, y = target
        else:
            left, top, width, height = self.extents(target)
            if width <= 0 or height <= 0:
                raise RuntimeError(f"{_role(target)} {_name(target)!r} has no area on the screen")
            x, y = left + width // 2, top + height // 2
        # mousemove --sync waits for the pointer to move, which it never does
        # when it already stands there.
        here = self._run_tool(["xdotool", "getmouselocation", "--shell"]).split()
        if f"X={x}" in here and f"Y={y}" in here:
            argv = ["xdotool", "click"]
        else:
            argv = ["xdotool", "mousemove", "--sync", str(x), str(y), "click"]
        if double:
            argv += ["--repeat", "2"]
        self._run_tool(argv + [str(button)])

    def type(self, text):
        self._run_tool(["xdotool", "type", "--delay", "20", "--", text])

    def key(self, *keys):
        self._run_tool(["xdotool", "key", "--delay", "50", "--", *keys])

    def screenshot(self, name):
        path = self.screenshot_dir / f"{self.name}-{name}.png"
        self._run_tool(["import", "-window", "root", str(path)])
        return path

    def button(self, window, name):
        """The push button of window whose caption reads name (no "&")."""
        return self.find(window, role="push button", name=name)

    def retype(self, field, text):
        """Clicks the text field, types text in place of what it holds, and
        waits until it shows text."""
        self.click(field)
        self.key("ctrl+a", "BackSpace")
        self.type(str(text))
        self.wait_until(lambda: self.text(field) == str(text), 10, f"the field to show {text}")

    def set_output_path(self, main, pid, folder):
        """Clicks Set output path in the main window of pid, types folder into the
        prompt in place of what it offers, and waits until the main window shows it."""
        self.click(self.button(main, "Set output path"))
        prompt = self.wait_window("Enter output directory", pid=pid)
        self.click(self.find(prompt, role="text"))
        self.key("ctrl+a", "BackSpace")
        self.type(str(folder))
        self.key("Return")
        self.wait_until(lambda: str(folder) in self.texts(main), 10, "the output folder shown")

    def stored_last_path(self):
        """Sorvind's stored last folder in this session's settings store, or None."""
        store = configparser.ConfigParser(interpolation=None)
        store.read(self.config_home / "Vantrel.conf")
        return store.get("Data", "LastPath", fallback=None)

    def xprop(self, wid, *props):
        """What xprop prints of the X window wid's properties props."""
        return self._run_tool(["xprop", "-id", str(wid), *props])

    def window_shot(self, window, name):
        """A screenshot of one window (an AT-SPI frame), its frame included:
        <session>-<name>.png beside the screenshot of the whole screen."""
        shot = self.screenshot(f"screen-{name}")
        out = self.xprop(self.wait_x_window(self.text(window)), "_NET_FRAME_EXTENTS")
        try:
            left, right, top, bottom = (int(v) for v in out.split("=")[1].split(","))
        except (IndexError, ValueError):
            left = right = top = bottom = 0
        x, y, w, h = self.extents(window)
        target = self.screenshot_dir / f"{self.name}-{name}.png"
        self._run_tool(["convert", str(shot), "-crop",
                        f"{w + left + right}x{h + top + bottom}+{x - left}+{y - top}",
                        "+repage", str(target)])
        return target


_DROPPED = {"WAYLAND_DISPLAY", "DISPLAY", "XAUTHORITY", "SESSION_MANAGER", "DBUS_SESSION_BUS_ADDRESS",
            "AT_SPI_BUS_ADDRESS", "QT_QPA_PLATFORM", "QT_QPA_PLATFORMTHEME", "QT_SCALE_FACTOR",
            "QT_SCREEN_SCALE_FACTORS", "QT_AUTO_SCREEN_SCALE_FACTOR", "DESKTOP_SESSION"}
_DROPPED_PREFIXES = ("XDG_SESSION_", "XDG_CURRENT_", "GNOME_", "KDE_")


def write_file(path, data):
    """Writes bytes data to path, making its folders."""
    path.parent.mkdir(parents=True, exist_ok=True)
    path.write_bytes(data)


def _children(acc):
    try:
        return [c for c in (acc.getChildAtIndex(i) for i in range(acc.childCount)) if c is not None]
    except Exception:  # the widget went away while we looked
        return []


def _name(acc):
    try:
        return acc.name or ""
    except Exception:
        return ""


def _role(acc):
    try:
        return acc.getRoleName()
    except Exception:
        return ""


def _end(proc, grace=3):
    """Ends a process we started (its process group, which it leads), by PID."""
    if proc.poll() is None:
        for sig, wait in ((signal.SIGTERM, grace), (signal.SIGKILL, grace)):
            try:
                os.killpg(proc.pid, sig)
            except ProcessLookupError:
                break
            try:
                proc.wait(wait)
                break
            except subprocess.TimeoutExpired:
                continue
    else:
        # Its helpers may still run in its group.
        try:
            os.killpg(proc.pid, signal.SIGKILL)
        except (ProcessLookupError, PermissionError):
            pass


def _end_pid(pid):
    for sig in (signal.SIGTERM, signal.SIGKILL):
        try:
            os.kill(pid, sig)
        except ProcessLookupError:
            return
        deadline = time.monotonic() + 2
        while time.monotonic() < deadline:
            try:
                done, _ = os.waitpid(pid, os.WNOHANG)
            except ChildProcessError:
                return
            if done:
                return
            time.sleep(_POLL)


# A CTest timeout sends SIGTERM: end the way an exception does, so every
# session still closes and ends its processes.
signal.signal(signal.SIGTERM, lambda *_: sys.exit(128 + signal.SIGTERM))
