"""sorvind-cli.exe's messages in a console, under Wine.

Run from a terminal, Wine gives a program a real console (GetConsoleMode
succeeds on its handles) and shows what is written to it on the terminal in
the terminal's encoding, UTF-8 here. What the program writes as bytes there is
read in the console's code page; what it writes as characters (WriteConsoleW)
arrives as it is. So a German message with umlauts and quotes, and a folder
whose name is outside the ANSI code page (Cyrillic), must reach the terminal
intact: both on standard error (a message) and on standard output (a dry
run's plan, written in large blocks). The same command with its output in a
pipe gets the bytes of the ANSI code page (1252 for German), where the
Cyrillic name cannot be written. And --help shows its example paths with
backslashes, in both languages.

What this does not show: a console of Windows itself (conhost), whose OEM code
page (850 for German) is the one the bytes were read in before; Wine's console
on a terminal reads them in a code page of its own.

usage: test_console.py BUILD
"""

import fcntl
import os
import pty
import re
import struct
import subprocess
import sys
import tempfile
import termios
from pathlib import Path

GERMAN = {"LC_ALL": "C.UTF-8", "LANG": "de_DE.UTF-8", "LANGUAGE": ""}
ENGLISH = {"LC_ALL": "C.UTF-8", "LANG": "C.UTF-8", "LANGUAGE": ""}


def in_terminal(command, env, cwd):
    """What command writes to a terminal of 250 columns (so that the console
    wraps no line), its cursor codes and Wine's own warnings left out."""
    pid, fd = pty.fork()
    if pid == 0:
        os.chdir(cwd)
        os.execve(command[0], command, env)
    fcntl.ioctl(fd, termios.TIOCSWINSZ, struct.pack("HHHH", 50, 250, 0, 0))
    out = b""
    while True:
        try:
            data = os.read(fd, 65536)
        except OSError:  # the terminal's other end closed
            break
        if not data:
            break
        out += data
    os.close(fd)
    _, status = os.waitpid(pid, 0)
    text = re.sub(r"\x1b\[[0-9;?]*[A-Za-z]", "", out.decode("utf-8", "replace"))
    text = text.replace("\r\r\n", "\n").replace("\r\n", "\n")
    lines = [line for line in text.split("\n") if not line.startswith("wine: ")]
    return os.waitstatus_to_exitcode(status), "\n".join(lines)


def main():
    build = Path(sys.argv[1])
    run = [str(build / "wine-run.sh"), str(build / "cli" / "sorvind-cli.exe")]
    failures = []

    def check(what, condition, shown):
        if not condition:
            failures.append(f"{what}:\n{shown}")

    with tempfile.TemporaryDirectory(prefix="console-") as work:
        work = Path(work)
        (work / "A").mkdir()
        (work / "A" / "harbor0001.jpg").write_bytes(b"shot")
        base = dict(os.environ)
        german = {**base, **GERMAN}
        english = {**base, **ENGLISH}
        folder = "Z:" + str(work).replace("/", "\\")

        # A message on standard error.
        code, shown = in_terminal(run + ["-m", "harbor", "-o", "OUT", "Fehlt-Карты"], german,
                                  work)
        check("a missing folder's message in the console", code == 1 and
              "sorvind-cli: kann den Ordner Fehlt-Карты nicht öffnen" in shown, shown)

        # A dry run's plan on standard output, into a folder named in Cyrillic.
        plan = ["-n", "-m", "harbor", "-o", folder + "\\Вывод", "A"]
        code, shown = in_terminal(run + plan, german, work)
        check("a dry run's plan in the console", code == 0 and
              f"{folder}\\A\\harbor0001.jpg -> {folder}\\Вывод\\harbor0000.jpg\n" in shown and
              f"Probelauf: 1 von 1 Dateien würde nach {folder}\\Вывод\\ kopiert" in shown, shown)

        # The same into a pipe: the ANSI code page's bytes, as before.
        piped = subprocess.run(run + plan, env=german, cwd=work, capture_output=True,
                               timeout=120)
        expected = f"{folder}\\A\\harbor0001.jpg -> {folder}\\?????\\harbor0000.jpg\r\n"
        check("a dry run's plan in a pipe", piped.returncode == 0 and
              piped.stdout == expected.encode("cp1252") and
              "würde".encode("cp1252") in piped.stderr, repr(piped.stdout + piped.stderr))

        # The help: the German text as it is, its examples with backslashes.
        for name, env, example in (
                ("English", english, "lists the gatherings into shots\\all, newest first"),
                ("German", german, "listet die Sammelläufe nach shots\\all auf")):
            code, shown = in_terminal(run + ["--help"], env, work)
            check(f"the {name} help", code == 0 and example in shown and
                  "DIR\\harbor0003.jpg" in shown and "OUT\\harbor0000.jpg" in shown and
                  "shots/" not in shown and "DIR/" not in shown, shown)
        check("the German help's quotes", "„DIR\\harbor0003.jpg" in shown, shown)

    for failure in failures:
        print("FAIL:", failure)
    return 1 if failures else 0


if __name__ == "__main__":
    sys.exit(main())
