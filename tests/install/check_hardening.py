#!/usr/bin/env python3
"""The distribution's hardening: in a built program, and in the flags the build sets.

  check_hardening.py binary [--fortify=yes|no] PROGRAM
      readelf must show each protection in PROGRAM (no: built without the optimiser,
      where FORTIFY does nothing)
  check_hardening.py flags CXXFLAGS=... CPPFLAGS=... LDFLAGS=...
      the flags must be what dpkg-buildflags gives for hardening=+all
"""

import os
import re
import shutil
import subprocess
import sys

# What each protection leaves in the ELF file: readelf's options and what must appear.
CHECKS = [
    ("RELRO: a GNU_RELRO segment", ["-lW"], r"^\s*GNU_RELRO\s"),
    # Full RELRO: with lazy binding the GOT stays writable after all.
    ("RELRO made full by immediate binding (BIND_NOW)", ["-dW"],
     r"\(FLAGS\)\s.*\bBIND_NOW\b|\(FLAGS_1\)\s.*\bNOW\b"),
    ("PIE: a position-independent executable", ["-dW"], r"\(FLAGS_1\)\s.*\bPIE\b"),
    ("stack protector: __stack_chk_fail", ["--dyn-syms", "-W"], r"\sUND\s+__stack_chk_fail\b"),
    ("FORTIFY: some checked __*_chk function", ["--dyn-syms", "-W"], r"\sUND\s+__\w+_chk\b"),
]


def tool(name, package):
    found = shutil.which(name)
    if not found:
        sys.exit(f"{name} is not installed ({package}; scripts/setup.sh installs it)")
    return found


def binary(argv):
    checks = CHECKS
    if argv[:1] in (["--fortify=yes"], ["--fortify=no"]):
        if argv.pop(0) == "--fortify=no":
            checks = [c for c in CHECKS if not c[0].startswith("FORTIFY")]
    if len(argv) != 1:
        sys.exit(__doc__)
    readelf = tool("readelf", "binutils")
    program = argv[0]
    failed = 0
    for what, options, pattern in checks:
        result = subprocess.run([readelf, *options, program], capture_output=True, text=True)
        if result.returncode != 0:
            sys.exit(f"readelf {' '.join(options)} {program} failed:\n{result.stderr}")
        if re.search(pattern, result.stdout, re.M):
            print(f"ok   {what}")
        else:
            print(f"FAIL {what}: readelf {' '.join(options)} shows none")
            failed += 1
    if failed:
        sys.exit(f"{program}: {failed} protection(s) missing")


def flags(argv):
    dpkg_buildflags = tool("dpkg-buildflags", "dpkg-dev")
    # Hardening alone: the build type chooses -g and -O, and the other feature areas are
    # not what the build takes from here. Nothing of the caller's DEB_* settings counts.
    env = {"PATH": os.environ.get("PATH", "/usr/bin:/bin"),
           "DEB_BUILD_MAINT_OPTIONS": "hardening=+all reproducible=-all optimize=-all "
                                      "qa=-all sanitize=-all",
           "DEB_CXXFLAGS_MAINT_STRIP": "-g -O2"}
    failed = 0
    for pair in argv:
        name, sep, ours = pair.partition("=")
        if not sep or name not in ("CXXFLAGS", "CPPFLAGS", "LDFLAGS"):
            sys.exit(__doc__)
        result = subprocess.run([dpkg_buildflags, "--get", name], env=env,
                                capture_output=True, text=True, check=True)
        theirs = result.stdout.split()
        if ours.split() == theirs:
            print(f"ok   {name}: {ours}")
        else:
            print(f"FAIL {name}: the build sets {ours.split()}, dpkg-buildflags gives {theirs}")
            failed += 1
    if failed or not argv:
        sys.exit("the build's hardening is not the distribution's")


if __name__ == "__main__":
    modes = {"binary": binary, "flags": flags}
    if len(sys.argv) < 2 or sys.argv[1] not in modes:
        sys.exit(__doc__)
    modes[sys.argv[1]](sys.argv[2:])
