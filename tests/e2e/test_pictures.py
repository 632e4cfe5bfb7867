"""The README's pictures are what scripts/screenshots.sh makes today: the
script makes every picture again from the real programs, and each must match
the committed one in docs/screenshots pixel by pixel. A pixel may differ by a
little (FUZZ) and a few may differ more (SHARE), as drawing is not promised
to the last bit; the bytes of the files are not compared, as two PNG files of
one picture need not be the same. On a mismatch the new pictures are kept
beside the other tests' screenshots: look at them, and commit them with
scripts/screenshots.sh once they show what the README says.
"""

import os
import shutil
import subprocess
import tempfile
import unittest
from pathlib import Path

TOP = Path(__file__).resolve().parents[2]
COMMITTED = TOP / "docs" / "screenshots"
FUZZ = "10%"
SHARE = 1 / 5000  # of a picture's pixels; a stale underlined letter is 250 of 180,000


def size(picture):
    out = subprocess.run(["identify", "-format", "%w %h", str(picture)], check=True,
                         capture_output=True, text=True).stdout
    width, height = (int(v) for v in out.split())
    return width, height


def differing_pixels(a, b):
    # compare prints the count on standard error and exits 1 when the
    # pictures differ, 2 on an error.
    run = subprocess.run(["compare", "-metric", "AE", "-fuzz", FUZZ, str(a), str(b), "null:"],
                         capture_output=True, text=True)
    if run.returncode > 1:
        raise RuntimeError(f"compare {a} {b}: {run.stderr}")
    return int(float(run.stderr.split()[0]))


class TestPictures(unittest.TestCase):
    def test_committed_pictures_are_what_the_script_makes(self):
        committed = sorted(p.name for p in COMMITTED.glob("*.png"))
        self.assertTrue(committed)
        with tempfile.TemporaryDirectory() as made:
            made = Path(made)
            env = dict(os.environ, SORVIND_BUILD_DIR=os.environ["SORVIND_TEST_BIN"])
            run = subprocess.run([str(TOP / "scripts" / "screenshots.sh"), str(made)], env=env,
                                 capture_output=True, text=True, timeout=240)
            self.assertEqual(run.returncode, 0, run.stdout + run.stderr)
            self.assertEqual(sorted(p.name for p in made.glob("*.png")), committed)
            stale = []
            for name in committed:
                old, new = COMMITTED / name, made / name
                if size(old) != size(new):
                    stale.append(f"{name}: {size(old)} committed, {size(new)} made")
                    continue
                width, height = size(new)
                differing = differing_pixels(old, new)
                if differing > SHARE * width * height:
                    stale.append(f"{name}: {differing} of {width * height} pixels differ")
            if stale:
                keep = Path(os.environ.get("SORVIND_E2E_SCREENSHOTS", tempfile.gettempdir()))
                keep = keep / "pictures-made"
                shutil.rmtree(keep, ignore_errors=True)
                shutil.copytree(made, keep)
                self.fail("the committed pictures are not what scripts/screenshots.sh makes "
                          f"(the new ones are in {keep}):\n" + "\n".join(stale))


if __name__ == "__main__":
    unittest.main(verbosity=2)
