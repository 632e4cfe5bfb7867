#!/usr/bin/env python3
"""Type-checks every product source of a built tree as Windows code, and
compiles the Windows resource files.

No Qt for Windows can be had here, so nothing is linked: each source of the
libraries and programs is compiled with -fsyntax-only by Debian's MinGW-w64
cross compiler, with the flags the tree's compile_commands.json gives it, less
what only the Linux build needs, plus what a Windows build defines, against
Qt's own (Linux) headers. The compiler defines _WIN32, so Qt sets Q_OS_WIN and
every Windows branch is read; the POSIX files of a system-specific pair are
left out and their Windows files put in (cmake/SystemSources.cmake records
them). The .rc files go through windres, and the version resource each one
makes is read back and compared with the version CMake set.

macOS is not checked: Debian has no macOS SDK, and without one clang's
-target x86_64-apple-darwin finds neither a C library nor the
<TargetConditionals.h> that Qt's headers include on Apple systems, so the
Q_OS_DARWIN branches (struct stat's st_mtimespec, for one) cannot be
type-checked here; lending it the Linux C library would check them against the
wrong declarations.

Exit status: 0 when everything passes, 1 on the first run that finds an
error (every error is printed with its file), 77 when the cross tools are
missing (ctest shows the test as skipped, with the reason).
"""

import argparse
import concurrent.futures
import json
import os
import re
import shlex
import shutil
import subprocess
import sys
import tempfile
from pathlib import Path

SKIP = 77
CROSS = "x86_64-w64-mingw32"
INSTALL_HINT = "scripts/setup.sh --test installs g++-mingw-w64-x86-64-posix"

# What Qt's win32-g++ mkspec and its CMake files define for a 64-bit MinGW
# build; the compiler itself defines _WIN32 and _WIN64.
WINDOWS_DEFINES = ["-DUNICODE", "-D_UNICODE", "-DWIN32", "-DWIN64", "-DMINGW_HAS_SECURE_API=1"]
# Flags of the Linux build that a Windows build does not have (MinGW code is
# position independent anyway, and the sanitizers are the asan tree's).
DROPPED = {"-fPIC", "-fpic", "-fPIE", "-fpie", "-c", "-MD", "-MMD"}
DROPPED_PREFIXES = ("-fsanitize", "-fno-sanitize")
# Flags whose next argument belongs to them and goes too.
DROPPED_WITH_VALUE = {"-o", "-MF", "-MT", "-MQ"}
# The folders that hold the libraries and programs; each must have sources
# in the tree, or the check would pass on a tree that lacks them.
PRODUCT_FOLDERS = ["platform", "settings", "core", "ui", "cli", "uninstall"]
# Sources of these build folders are no product.
NOT_PRODUCT = {"tests", "bench"}


def find_tool(*names):
    for name in names:
        path = shutil.which(name)
        if path:
            return path
    return None


def arguments_of(entry):
    if "arguments" in entry:
        return list(entry["arguments"])
    return shlex.split(entry["command"])


def output_of(args):
    for i, arg in enumerate(args[:-1]):
        if arg == "-o":
            return args[i + 1]
    return ""


def target_of(output):
    match = re.search(r"CMakeFiles/([^/]+)\.dir/", output)
    return match.group(1) if match else None


def windows_flags(args, source):
    """The Linux command's flags as a Windows build would pass them."""
    flags = []
    skip_next = False
    for arg in args[1:]:
        if skip_next:
            skip_next = False
            continue
        if arg in DROPPED_WITH_VALUE:
            skip_next = True
            continue
        if arg in DROPPED or arg.startswith(DROPPED_PREFIXES):
            continue
        if os.path.normpath(arg) == os.path.normpath(source):
            continue
        if Path(arg).parent.name == "mkspecs":
            # Qt's folder for the Linux compiler: its MinGW one instead.
            arg = str(Path(arg).parent / "win32-g++")
        flags.append(arg)
    return flags + WINDOWS_DEFINES


def read_system_sources(path):
    """{path: (target, 'windows' | 'not-windows')} from the manifest CMake wrote."""
    result = {}
    for line in Path(path).read_text().splitlines():
        if line.strip():
            target, kind, file = line.split("|", 2)
            result[os.path.normpath(file)] = (target, kind)
    return result


def build_folder(build, directory, output):
    """The folder of the tree (platform, tests, ...) whose target compiles a file."""
    if not output:
        return ""
    return Path(os.path.relpath(os.path.join(directory, output), build)).parts[0]


def collect(build, manifest):
    """Every product C++ source as (file, directory, flags, folder), and each
    target's (directory, flags, folder)."""
    commands = json.loads((build / "compile_commands.json").read_text())
    sources = []
    target_flags = {}
    for entry in commands:
        args = arguments_of(entry)
        file = os.path.normpath(os.path.join(entry["directory"], entry["file"]))
        output = output_of(args)
        folder = build_folder(build, entry["directory"], output)
        if folder in NOT_PRODUCT or manifest.get(file, ("", ""))[1] == "not-windows":
            continue
        flags = windows_flags(args, entry["file"])
        target = target_of(output)
        if target:
            target_flags.setdefault(target, (entry["directory"], flags, folder))
        sources.append((file, entry["directory"], flags, folder))
    for file, (target, kind) in sorted(manifest.items()):
        if kind != "windows" or file.endswith(".rc"):
            continue
        if target not in target_flags:
            raise SystemExit(f"{file}: its target {target} has no sources in compile_commands.json")
        directory, flags, folder = target_flags[target]
        sources.append((file, directory, flags, folder))
    return sources, target_flags


def syntax_check(cxx, file, directory, flags, host_headers):
    command = [cxx, "-fsyntax-only", *flags, "-isystem", host_headers, file]
    done = subprocess.run(command, cwd=directory, capture_output=True, text=True)
    return file, done.returncode, (done.stdout + done.stderr).strip()


def version_numbers(version):
    """A VERSIONINFO's four numbers for a MAJOR.MINOR version."""
    major, minor = version.split(".")
    return [int(major), int(minor), 0, 0]


def compile_resource(windres, rc, directory, flags, expected, scratch):
    """Compiles one .rc; returns the problems found (empty when it is sound)."""
    includes = [f for f in flags if f.startswith(("-I", "-D"))]
    res = scratch / (Path(rc).stem + ".o")
    done = subprocess.run(
        [windres, *includes, "-O", "coff", "-i", rc, "-o", str(res)],
        cwd=directory, capture_output=True, text=True)
    if done.returncode != 0:
        return [(done.stdout + done.stderr).strip() or f"windres ended with {done.returncode}"]
    back = subprocess.run([windres, "-J", "coff", "-O", "rc", "-i", str(res)],
                          capture_output=True, text=True)
    if back.returncode != 0:
        return [f"the compiled resource cannot be read back: {back.stderr.strip()}"]
    text = back.stdout
    problems = []
    if "RT_GROUP_ICON" not in text or "RT_ICON" not in text:
        problems.append("it holds no icon")
    numbers = version_numbers(expected)
    pattern = r",\s*".join(str(n) for n in numbers)  # windres writes them back spaced
    for key in ("FILEVERSION", "PRODUCTVERSION"):
        if not re.search(rf"^\s*{key}\s+{pattern}\s*$", text, re.M):
            problems.append(f"{key} is not {','.join(str(n) for n in numbers)}")
    for key in ("FileVersion", "ProductVersion"):
        if not re.search(rf'VALUE "{key}", "{re.escape(expected)}"', text):
            problems.append(f'"{key}" is not "{expected}"')
    return problems


def main():
    parser = argparse.ArgumentParser(description=__doc__.splitlines()[0])
    parser.add_argument("--build", required=True, type=Path, help="the built tree")
    parser.add_argument("--system-sources", required=True, help="cmake/SystemSources.cmake's list")
    parser.add_argument("--host-header", action="append", default=[],
                        help="a header of the host's include folder the sources need")
    parser.add_argument("--version", action="append", default=[], metavar="TARGET=VERSION",
                        help="the version each program's resource file must carry")
    parser.add_argument("--jobs", type=int, default=4)
    options = parser.parse_args()

    cxx = find_tool(f"{CROSS}-g++-posix", f"{CROSS}-g++")
    gcc = find_tool(f"{CROSS}-gcc")  # windres's preprocessor
    windres = find_tool(f"{CROSS}-windres")
    missing = [name for name, tool in (("g++", cxx), ("gcc", gcc), ("windres", windres)) if not tool]
    if missing:
        print(f"SKIP: no MinGW-w64 {', '.join(missing)} ({CROSS}-*) on PATH; {INSTALL_HINT}")
        return SKIP

    manifest = read_system_sources(options.system_sources)
    sources, target_flags = collect(options.build, manifest)
    failures = []
    absent = [f for f in PRODUCT_FOLDERS if not any(s[3] == f for s in sources)]
    if absent:
        failures.append(("compile_commands.json", f"no sources of {', '.join(absent)}"))

    with tempfile.TemporaryDirectory(prefix="sorvind-portability-") as scratch_name:
        scratch = Path(scratch_name)
        # Headers of the host's include folder, copied alone: the cross
        # compiler must not search that folder, which holds another C library.
        host_headers = scratch / "include"
        host_headers.mkdir()
        for header in options.host_header:
            shutil.copy(header, host_headers)

        with concurrent.futures.ThreadPoolExecutor(max_workers=max(options.jobs, 1)) as pool:
            checks = [pool.submit(syntax_check, cxx, file, directory, flags, str(host_headers))
                      for file, directory, flags, _ in sources]
            for check in checks:
                file, status, text = check.result()
                if status != 0:
                    failures.append((file, text or f"the compiler ended with {status}"))
                elif text:
                    print(f"{file}:\n{text}")

        expected = dict(v.split("=", 1) for v in options.version)
        resources = {t: f for f, (t, kind) in manifest.items() if kind == "windows" and f.endswith(".rc")}
        for target, version in sorted(expected.items()):
            rc = resources.get(target)
            if rc is None:
                failures.append((target, "no .rc file for this program"))
                continue
            directory, flags, _ = target_flags.get(target, (str(options.build), [], ""))
            for problem in compile_resource(windres, rc, directory, flags, version, scratch):
                failures.append((rc, problem))

    for file, text in failures:
        print(f"FAILED {file}\n{text}\n")
    if failures:
        print(f"Windows: {len(failures)} failures in {len(sources)} sources and "
              f"{len(expected)} resource files")
        return 1
    print(f"Windows: {len(sources)} sources type-check, {len(expected)} resource files compile "
          f"({', '.join(f'{t} {v}' for t, v in sorted(expected.items()))})")
    return 0


if __name__ == "__main__":
    sys.exit(main())
