"""Pictures of every window during a typical run, for the README and the
AppStream metainfo: the real programs under Xvfb, driven by the end-to-end
harness (tests/e2e/harness.py) as a user would drive them.

Run through scripts/screenshots.sh, which passes the build folder and where
the pictures go.
"""

import os
import shutil
import stat
import subprocess
import sys
from pathlib import Path

import harness

# The tour's shots: two days of play on three maps, numbered from 0000 in each.
DAYS = {
    "day1": ["harbor0000.jpg", "harbor0001.jpg", "harbor0002.jpg", "mill0000.jpg", "dunes0000.bmp"],
    "day2": ["harbor0000.jpg", "harbor0001.jpg", "mill0000.jpg", "mill0001.jpg"],
}


def path_box(s, window):
    """The main window's path box."""
    return s.find(window, role="text", name="Path")


def select_folder(s, main, folder):
    box = path_box(s, main)
    s.click(box)
    s.key("ctrl+a", "BackSpace")
    s.type(str(folder))
    s.wait_until(lambda: s.text(path_box(s, main)) == str(folder), 10, f"the path box at {folder}")
    s.click(s.button(main, "Select"))


def tour(s, top, shots_dir):
    pictures = {}

    def shot(window, name):
        pictures[name] = s.window_shot(window, name)

    shots = top / "Shots"
    for day, names in DAYS.items():
        for name in names:
            harness.write_file(shots / day / name, f"{day}/{name}".encode())
    collection = top / "Collection"

    # The file browser the run opens at its end: a stub that does nothing.
    stub_bin = top / "bin"
    stub_bin.mkdir()
    stub = stub_bin / "xdg-open"
    stub.write_text("#!/bin/sh\nexit 0\n")
    stub.chmod(stub.stat().st_mode | stat.S_IXUSR)
    env = {"PATH": f"{stub_bin}:{os.environ['PATH']}"}

    proc = s.start("sorvind", cwd=top, env=env)
    greeting = s.wait_window("First Run", pid=proc.pid)
    s.click(s.button(greeting, "OK"))
    main = s.wait_window("Sorvind", pid=proc.pid)

    for count, day in ((5, "day1"), (9, "day2")):
        select_folder(s, main, shots / day)
        s.wait_until(lambda: f"# of screenshots: {count}" in s.texts(main), 10, f"the count {count}")

    s.click(s.button(main, "Instructions"))
    help_window = s.wait_window("Help", pid=proc.pid)
    shot(help_window, "main-help")
    s.click(s.button(help_window, "Back"))
    s.wait_until(lambda: s.enabled(s.button(main, "Exit")), 10, "the main window back")

    s.click(s.button(main, "Set mapnames"))
    names = s.wait_window("Select map names", pid=proc.pid)
    maps = s.find(names, role="list")
    s.wait_until(lambda: s.rows(maps) == ["Maps found:", "dunes", "harbor", "mill"], 10, "the maps")
    s.click(s.find(maps, role="list item", name="dunes"))
    s.click(s.button(names, "Delete"))
    s.wait_until(lambda: s.rows(maps) == ["Maps found:", "harbor", "mill"], 10, "dunes deleted")
    shot(names, "map-names")

    s.click(s.button(names, "Help"))
    map_help = s.wait_window("Help", pid=proc.pid)
    shot(map_help, "map-help")
    s.click(s.button(map_help, "Back"))
    s.wait_until(lambda: s.enabled(s.button(names, "Finished")), 10, "the map-name window back")
    s.click(s.button(names, "Finished"))

    main = s.wait_window("Sorvind", pid=proc.pid)
    s.wait_until(lambda: s.enabled(s.button(main, "Rename")), 10, "Rename enabled")
    s.click(s.button(main, "Set output path"))
    prompt = s.wait_window("Enter output directory", pid=proc.pid)
    field = s.find(prompt, role="text")
    s.click(field)
    s.key("ctrl+a", "BackSpace")
    s.type(str(collection))
    shot(prompt, "output-path")
    s.key("Return")
    s.wait_until(lambda: str(collection) in s.texts(main), 10, "the output folder shown")
    s.activate(s.wait_x_window("Sorvind"))
    shot(main, "main-window")

    s.click(s.button(main, "Rename"))
    report = s.wait_window("Operation completed!", pid=proc.pid, timeout=30)
    shot(report, "report")
    s.click(s.button(report, "OK"))

    # A new shot of each map since, and the same folders gathered again into
    # the same collection: the window leaves out the shots already there and
    # asks whether to number the new ones on after them.
    s.wait_until(lambda: not s.showing(report), 10, "the report to close")
    for name in ("harbor0002.jpg", "mill0002.jpg"):
        harness.write_file(shots / "day2" / name, f"day2/{name}".encode())
    s.click(s.button(main, "Rename"))

    def question():
        for window in s.windows(proc.pid):
            if s.find_all(window, role="push button", name="Yes"):
                return window
        return None

    ask = s.wait_until(question, 30, "the question whether to number on")
    shot(ask, "number-on")
    s.click(s.button(ask, "Yes"))
    report = s.wait_window("Operation completed!", pid=proc.pid, timeout=30)
    s.click(s.button(report, "OK"))

    # A month later: one key gathers the same again, only the new shot.
    s.wait_until(lambda: not s.showing(report), 10, "the report to close")
    harness.write_file(shots / "day1" / "harbor0003.jpg", b"day1/harbor0003.jpg")
    s.activate(s.wait_x_window("Sorvind"))
    s.key("ctrl+g")
    ask = s.wait_until(question, 30, "the question whether to gather again")
    shot(ask, "gather-again")
    s.click(s.button(ask, "Yes"))
    report = s.wait_window("Operation completed!", pid=proc.pid, timeout=30)
    s.click(s.button(report, "OK"))
    s.click(s.button(main, "Exit"))
    s.wait_exit(proc)

    # The history the collection keeps, as sorvind-cli --history lists it,
    # drawn as a terminal shows it.
    listed = subprocess.run([str(s.build_dir / "cli" / "sorvind-cli"), "--history", str(collection)],
                            env=s.env, capture_output=True, text=True, check=True).stdout
    # The times of the day the pictures were made say nothing: a fixed one.
    listed = "\n".join("2027-01-31 20:15:00" + line[19:] for line in listed.splitlines())
    text = f"$ sorvind-cli --history {collection}\n{listed}"
    pictures["history"] = top / "history-drawn.png"
    subprocess.run(["convert", "-background", "#1e1e1e", "-fill", "#e0e0e0", "-font",
                    "DejaVu-Sans-Mono", "-pointsize", "13", "-border", "12", "-bordercolor",
                    "#1e1e1e", "label:" + text.replace("%", "%%"), str(pictures["history"])],
                   check=True)

    for name, path in pictures.items():
        # Without the time stamps ImageMagick writes, an unchanged window
        # gives an unchanged file.
        subprocess.run(["convert", str(path), "-strip", str(shots_dir / f"{name}.png")], check=True)
        print(shots_dir / f"{name}.png")


def main():
    shots_dir = Path(sys.argv[1]).resolve()
    shots_dir.mkdir(parents=True, exist_ok=True)
    # The folders shown in the pictures: a short path that reads well, the
    # same on every machine (scripts/screenshots.sh gives it a /tmp of its own).
    top = Path("/tmp/sorvind-tour")
    if top.exists():
        sys.exit(f"{top} already exists: remove it first")
    top.mkdir()
    try:
        with harness.Session("tour", screen="1024x768x24") as s:
            tour(s, top, shots_dir)
    finally:
        shutil.rmtree(top, ignore_errors=True)


if __name__ == "__main__":
    main()
