"""Sorvind on a German desktop: each program started with LANG=de_DE.UTF-8
speaks German. The main window, the map-name window and the message boxes
show German texts, and none of the English texts that the German catalog
translates is left in them; Uninstall's box and sorvind-cli's messages are
German too.

The English texts and their German translations are read from
translations/sorvind_de.ts, so that every text of a window is checked, not a
chosen few.
"""

import html
import re
import subprocess
from pathlib import Path

import harness

GERMAN = {"LANG": "de_DE.UTF-8"}
TS_FILE = Path(__file__).resolve().parents[2] / "translations" / "sorvind_de.ts"


def catalog():
    """(English source, German translations) of every message of the .ts file."""
    text = TS_FILE.read_text(encoding="utf-8")

    def decode(raw):
        raw = re.sub(r'<byte value="x([0-9a-fA-F]+)"/>', lambda m: chr(int(m.group(1), 16)), raw)
        return html.unescape(raw)

    pairs = []
    for message in re.findall(r"<message[^>]*>(.*?)</message>", text, re.S):
        source = decode(re.search(r"<source>(.*?)</source>", message, re.S).group(1))
        translation = re.search(r"<translation[^>]*>(.*?)</translation>", message, re.S).group(1)
        forms = re.findall(r"<numerusform>(.*?)</numerusform>", translation, re.S) or [translation]
        pairs.append((source, [decode(f) for f in forms]))
    return pairs


def pattern(source):
    """A regex for what a window shows of source: without the access key's
    ampersand, its line ends as the window's, and a place holder standing for
    any text."""
    shown = re.sub(r"\r\n?", "\n", source.replace("&", ""))
    parts = re.split(r"(%n|%\d)", shown)
    return re.compile("".join(".*" if re.fullmatch(r"%n|%\d", p) else re.escape(p) for p in parts),
                      re.S)


class TestGerman(harness.TestCase):
    def setUp(self):
        # Texts that stay English in German are no sign of an English program.
        self.english = [(source, pattern(source)) for source, forms in catalog()
                        if all(f.replace("&", "") != source.replace("&", "") for f in forms)
                        and re.search(r"[a-z]{3}", source)]

    def assert_german(self, texts, expected, where):
        for want in expected:
            self.assertTrue(any(want in t for t in texts), f"{where}: no {want!r} in {texts}")
        for shown in texts:
            for source, regex in self.english:
                self.assertIsNone(regex.fullmatch(shown),
                                  f"{where} shows the English {shown!r} (from {source!r})")

    def test_german(self):
        with harness.Session("german") as s:
            self.s = s
            self.german()

    def german(self):
        s = self.s
        shots = s.home / "Bilder"
        for name in ["harbor0001.jpg", "mill0001.jpg"]:
            harness.write_file(shots / name, name.encode())

        proc = s.start("sorvind", env=GERMAN)
        greeting = s.wait_window("Erster Start", pid=proc.pid)
        self.assert_german(s.texts(greeting), ["Dieses Programm wird zum ersten Mal ausgeführt."],
                           "the first-run box")
        s.click(s.button(greeting, "OK"))

        main = s.wait_window("Sorvind", pid=proc.pid)
        s.retype(s.find(main, role="text", name="Pfad"), shots)
        s.click(s.button(main, "Auswählen"))
        s.wait_until(lambda: "Anzahl Screenshots: 2" in s.texts(main), 10, "the count in German")
        options = [s.text(r) for r in s.find_all(main, role="radio button")]
        self.assert_german(
            s.texts(main) + options,
            ["Umbenennen", "Beenden", "Anleitung", "Auswählen", "Entfernen", "Leeren",
             "Ausgabeordner", "Kartennamen", "Pfad:", "Ausgabeordner:", ".bmp und .jpg", "nur .bmp",
             "nur .jpg"],
            "the main window")
        self.assertEqual(s.rows(s.find(main, role="list", name="Ausgewählte Ordner")),
                         ["Ausgewählte Ordner:", str(shots)])
        s.window_shot(main, "frmVorn")

        # The map-name window, and the box of its Add.
        s.click(s.button(main, "Kartennamen"))
        names = s.wait_window("Kartennamen wählen", pid=proc.pid)
        maps = s.find(names, role="list")
        s.wait_until(lambda: s.rows(maps) == ["Gefundene Karten:", "harbor", "mill"], 10,
                     "the scanned map names")
        self.assert_german(
            s.texts(names) + s.rows(maps),
            ["Neu", "Löschen", "Fertig", "Hilfe", "Derzeit 2 Karten aufgeführt."],
            "the map-name window")
        s.screenshot("frmMapNames")  # xdotool finds no window by a title with an umlaut
        s.click(s.button(names, "Neu"))
        ask = s.wait_window("Karte hinzufügen", pid=proc.pid)
        self.assert_german(s.texts(ask), ["Geben Sie den Namen der Karte ein:", "Abbrechen"],
                           "the input box")
        s.click(s.find(ask, role="text"))
        s.type("harbor")
        s.key("Return")
        refusal = s.wait_window("Fehler", pid=proc.pid)
        self.assert_german(s.texts(refusal), ["harbor steht schon auf der Liste."], "the refusal")
        s.click(s.button(refusal, "OK"))
        s.wait_until(lambda: not s.showing(refusal), 10, "the refusal to close")
        # One map left: the count's singular.
        s.click(s.find(maps, role="list item", name="mill"))
        s.key("Delete")
        s.wait_until(lambda: "Derzeit 1 Karte aufgeführt." in s.texts(names), 10,
                     "the count of one map")
        s.click(s.button(names, "Fertig"))
        main = s.wait_window("Sorvind", pid=proc.pid)
        s.click(s.button(main, "Beenden"))
        self.assertEqual(s.wait_exit(proc), 0)

        # Uninstall's box.
        proc = s.start("uninstall", env=GERMAN)
        box = s.wait_window("Deinstallation", pid=proc.pid)
        self.assert_german(s.texts(box), ["Registrierungseinstellungen entfernt!"], "Uninstall's box")
        s.click(s.button(box, "OK"))
        self.assertEqual(s.wait_exit(proc), 0)

        # sorvind-cli: its refusal and its report.
        cli = s.build_dir / "cli" / "sorvind-cli"
        env = dict(s.env, **GERMAN)
        refused = subprocess.run([cli, "--maps", "harbor", "--output", str(shots), str(shots)],
                                 env=env, capture_output=True, text=True, timeout=60)
        self.assertEqual(refused.returncode, 1)
        self.assertEqual(refused.stderr,
                         f"sorvind-cli: kann nicht nach {shots}/ sammeln: er ist zugleich einer der "
                         f"Ordner, aus denen gesammelt wird: {shots}\n")
        done = subprocess.run([cli, "--maps", "harbor", "--output", str(s.home / "out"), str(shots)],
                              env=env, capture_output=True, text=True, timeout=60)
        self.assertEqual(done.returncode, 0, done.stderr)
        self.assertEqual(done.stdout,
                         f"1/2 Dateien erfolgreich umbenannt und kopiert nach: {s.home / 'out'}/\n")

        # Ctrl+Z in the window, with no output folder set, offers that
        # gathering back: the question and the report in German. Uninstall
        # above removed the setting, so the window greets a first run again.
        proc = s.start("sorvind", env=GERMAN)
        s.click(s.button(s.wait_window("Erster Start", pid=proc.pid), "OK"))
        main = s.wait_window("Sorvind", pid=proc.pid)
        s.activate(s.wait_x_window("Sorvind", pid=proc.pid))
        s.key("ctrl+z")

        def box_with(button):
            for window in s.windows(proc.pid):
                if s.find_all(window, role="push button", name=button):
                    return window
            return None

        ask = s.wait_until(lambda: box_with("Ja"), 30, "the question whether to take it back")
        self.assert_german(
            s.texts(ask) + [s.text(b) for b in s.find_all(ask, role="push button")],
            [f"Den letzten Sammellauf nach {s.home / 'out'} zurücknehmen (1 Kopie)?", "Nein"],
            "the question of Ctrl+Z")
        s.screenshot("undo-question")
        s.click(s.button(ask, "Ja"))
        done = s.wait_until(lambda: box_with("OK"), 30, "the report of the gathering taken back")
        self.assert_german(s.texts(done), ["wurde zurückgenommen: die eine Kopie"],
                           "the report of Ctrl+Z")
        s.screenshot("undo-report")
        s.click(s.button(done, "OK"))
        s.wait_until(lambda: not s.showing(done), 10, "the report to close")
        self.assertFalse((s.home / "out").exists())
        s.click(s.button(main, "Beenden"))
        self.assertEqual(s.wait_exit(proc), 0)


if __name__ == "__main__":
    harness.main()
