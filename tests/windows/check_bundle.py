#!/usr/bin/env python3
"""Checks what `cmake --install` puts into the Windows programs' folder.

Installs the Windows tree into a temporary folder, then reads the import table
of every program and DLL there (`objdump -p`): every DLL one of them imports
must be in the folder or be one of Windows' own, so that a DLL missing from
the bundle fails this test instead of a user's start. The other way round,
every DLL beside the programs must be imported by something there (the
plugins in their folders are loaded by Qt by name): nothing ships unused.
Last, the programs, the plugins and the catalogs must be where the programs
look for them.

usage: check_bundle.py --build DIR --cmake CMAKE --objdump OBJDUMP
"""

import argparse
import re
import subprocess
import sys
import tempfile
from pathlib import Path

# The DLLs of Windows itself that the programs and Qt may import: part of
# every Windows 10 and 11 (and of Wine), never shipped. A DLL not named here
# and not in the bundle fails the test; add one here only when it is Windows'
# own.
SYSTEM_DLLS = {
    "advapi32.dll", "authz.dll", "bcrypt.dll", "comctl32.dll", "comdlg32.dll",
    "crypt32.dll", "d3d11.dll", "d3d12.dll", "d3d9.dll", "dcomp.dll",
    "dwmapi.dll", "dwrite.dll", "dxgi.dll", "gdi32.dll", "imm32.dll",
    "kernel32.dll", "mpr.dll", "msvcrt.dll", "netapi32.dll", "ntdll.dll",
    "ole32.dll", "oleaut32.dll", "opengl32.dll", "d2d1.dll", "rpcrt4.dll",
    "setupapi.dll", "shcore.dll", "shell32.dll", "shlwapi.dll", "user32.dll",
    "userenv.dll", "uxtheme.dll", "version.dll", "winmm.dll", "ws2_32.dll",
    "wtsapi32.dll", "secur32.dll",
}
# api-ms-win-* and ext-ms-win-* are Windows' API sets, resolved by the loader.
API_SET = re.compile(r"^(api|ext)-ms-win-.*\.dll$")

# What the folder must hold, beside the DLLs.
EXPECTED = [
    "sorvind.exe",
    "sorvind-cli.exe",
    "Uninstall.exe",
    "platforms/qwindows.dll",
    "styles/qwindowsvistastyle.dll",
    "translations/sorvind_de.qm",
    "translations/qtbase_de.qm",
]


def imports(objdump, binary):
    out = subprocess.run([objdump, "-p", str(binary)], check=True, capture_output=True,
                         text=True).stdout
    return [m.group(1) for m in re.finditer(r"^\s*DLL Name: (\S+)", out, re.MULTILINE)]


def main():
    parser = argparse.ArgumentParser()
    parser.add_argument("--build", required=True)
    parser.add_argument("--cmake", required=True)
    parser.add_argument("--objdump", required=True)
    args = parser.parse_args()

    with tempfile.TemporaryDirectory(prefix="sorvind-bundle-") as tmp:
        folder = Path(tmp) / "Sorvind"
        subprocess.run([args.cmake, "--install", args.build, "--prefix", str(folder)],
                       check=True, stdout=subprocess.DEVNULL)
        problems = []
        for name in EXPECTED:
            if not (folder / name).is_file():
                problems.append(f"{name} is not installed")

        binaries = sorted(p for p in folder.rglob("*") if p.suffix.lower() in (".exe", ".dll"))
        bundled = {p.name.lower(): p for p in binaries if p.parent == folder and
                   p.suffix.lower() == ".dll"}
        used = set()
        for binary in binaries:
            shown = binary.relative_to(folder).as_posix()
            for dll in imports(args.objdump, binary):
                key = dll.lower()
                if key in bundled:
                    used.add(key)
                elif key not in SYSTEM_DLLS and not API_SET.match(key):
                    problems.append(f"{shown} imports {dll}, which is neither in the bundle "
                                    "nor a Windows DLL")
        for key, path in sorted(bundled.items()):
            if key not in used:
                problems.append(f"{path.name} is installed but nothing imports it")

        print(f"{len(binaries)} programs and DLLs in the bundle:")
        for binary in binaries:
            print(f"  {binary.relative_to(folder).as_posix()}")
        if problems:
            print("\n".join(problems), file=sys.stderr)
            return 1
        print("every import is in the bundle or Windows' own, and every DLL is used")
        return 0


if __name__ == "__main__":
    sys.exit(main())
