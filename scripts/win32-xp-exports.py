#!/usr/bin/env python3
"""Writes the functions that Windows XP SP3's KERNEL32, USER32, GDI32 and msvcrt export,
as far as the program's import check needs them, from what this machine's MinGW-w64 says:

    scripts/win32-xp-exports.py > resources/win32/xp-sp3-exports.txt

A function is listed for a DLL when its import library (/usr/i686-w64-mingw32/lib) has it
and the MinGW-w64 headers declare it with _WIN32_WINNT and WINVER at 0x0501 (XP) and the
C runtime at __MSVCRT_VERSION__ 0x0700 (XP's msvcrt.dll): the headers guard what came
later (GetTickCount64, SetProcessDPIAware: 0x0600). The headers declare the runtime's
secure functions (strcpy_s and the like) whatever the version; they came with
Visual C++ 2005 and reached the system's msvcrt.dll in Vista, so names ending in _s
are left out. The runtime's start-up entries, which no header declares, are named below.
"""
import re
import subprocess
import sys
import tempfile
from pathlib import Path

TRIPLE = "i686-w64-mingw32"
LIBS = Path(f"/usr/{TRIPLE}/lib")
DLLS = {"KERNEL32.dll": "kernel32", "USER32.dll": "user32", "GDI32.dll": "gdi32",
        "msvcrt.dll": "msvcrt"}
HEADERS = """windows.h stdio.h stdlib.h string.h wchar.h locale.h signal.h time.h math.h
errno.h ctype.h wctype.h io.h process.h malloc.h setjmp.h fcntl.h sys/stat.h stdarg.h
float.h conio.h direct.h mbstring.h mbctype.h search.h sys/timeb.h sys/utime.h share.h
excpt.h new.h""".split()
# What MinGW-w64's start-up code and its stdio call in msvcrt.dll, there since Windows 2000.
STARTUP = """__getmainargs __wgetmainargs __initenv __winitenv __mb_cur_max __p__acmdln
__p__wcmdln __p__commode __p__fmode __set_app_type __setusermatherr __dllonexit _amsg_exit
_initterm _iob _lock _unlock _onexit _XcptFilter""".split()


def declared():
    with tempfile.TemporaryDirectory() as tmp:
        source, aux = Path(tmp) / "xp.c", Path(tmp) / "xp.aux"
        source.write_text("".join(f"#include <{h}>\n" for h in HEADERS))
        subprocess.run([f"{TRIPLE}-gcc-win32", "-D_WIN32_WINNT=0x0501", "-DWINVER=0x0501",
                        "-DNTDDI_VERSION=0x05010300", "-D__MSVCRT_VERSION__=0x0700",
                        "-c", str(source), "-o", str(Path(tmp) / "xp.o"), "-aux-info",
                        str(aux)], check=True)
        names = set()
        for line in aux.read_text().splitlines():
            m = re.search(r"\*/ (?:extern|static) [^(]*?\b([A-Za-z_]\w*) \(", line)
            if m:
                names.add(m.group(1))
        return names


def exported(lib):
    out = subprocess.run([f"{TRIPLE}-nm", str(LIBS / f"lib{lib}.a")], check=True,
                         capture_output=True, text=True).stdout
    # __imp__Name@8 for WINAPI, __imp__name for cdecl.
    return {m.group(1) for m in re.finditer(r" I __imp__(\w+?)(?:@\d+)?$", out, re.M)}


def main():
    names = declared()
    print("# Functions that Windows XP SP3 exports from four system DLLs, as far as the")
    print("# import check needs them; made by scripts/win32-xp-exports.py from the MinGW-w64")
    print("# headers' _WIN32_WINNT/WINVER 0x0501 guards and __MSVCRT_VERSION__ 0x0700, with")
    print("# its import libraries (see that script for what it leaves out and adds).")
    for dll, lib in DLLS.items():
        have = exported(lib)
        listed = {n for n in names & have if not (lib == "msvcrt" and n.endswith("_s"))}
        if lib == "msvcrt":
            listed |= set(STARTUP) & have
        for name in sorted(listed):
            print(f"{dll}\t{name}")


if __name__ == "__main__":
    sys.exit(main())
