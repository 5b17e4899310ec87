#!/usr/bin/env python3
"""Installs the build (`tree`) or packages it with `cpack -G DEB` (`deb`) and checks the result.

  check_install.py tree|deb --build DIR --source DIR --work DIR --id APP_ID --version X.Y.Z
"""

import argparse
import fnmatch
import gzip
import os
import re
import shutil
import stat
import subprocess
import sys
import xml.etree.ElementTree as ET

# What the install puts under its prefix: mode, path, and the file in resources/ it must
# equal (a .gz once uncompressed).
INSTALLED = [
    (0o755, "bin/glasgow", None),
    (0o644, "share/applications/{id}.desktop", "{id}.desktop"),
    (0o644, "share/metainfo/{id}.metainfo.xml", "{id}.metainfo.xml"),
    (0o644, "share/icons/hicolor/32x32/apps/{id}.png", "glasgow.png"),
    *[(0o644, f"share/icons/hicolor/{n}x{n}/apps/{{id}}.png", f"glasgow-{n}.png")
      for n in (48, 64, 128, 256)],
    (0o644, "share/icons/hicolor/scalable/apps/{id}.svg", "glasgow.svg"),
    (0o644, "share/man/man1/glasgow.1.gz", "glasgow.1"),
    (0o644, "share/doc/glasgow/copyright", "copyright"),
    # A native package's changelog is changelog.gz (Debian policy 12.7).
    (0o644, "share/doc/glasgow/changelog.gz", "changelog"),
]

failures = []


def fail(message):
    failures.append(message)
    print("FAIL: " + message, file=sys.stderr)


def run(*command, cwd=None):
    found = shutil.which(command[0])
    if not found:
        sys.exit(f"{command[0]} is not installed (scripts/setup.sh installs it)")
    result = subprocess.run([found, *command[1:]], cwd=cwd, capture_output=True, text=True)
    return result.returncode, result.stdout + result.stderr


def must(*command, cwd=None):
    code, output = run(*command, cwd=cwd)
    if code != 0:
        sys.exit(f"{' '.join(command)} failed ({code}):\n{output}")
    return output


def expected(args):
    return {path.format(id=args.id): (mode, source and source.format(id=args.id))
            for mode, path, source in INSTALLED}


def read(path):
    with open(path, "rb") as f:
        return f.read()


def gunzip(path, data):
    # As dpkg-deb and dh_compress make them: gzip -9 with no name or time stamp, so that
    # the same sources give the same package.
    if len(data) < 10 or data[:2] != b"\x1f\x8b":
        fail(f"{path} is not gzip-compressed")
        return b""
    flags, mtime, extra = data[3], int.from_bytes(data[4:8], "little"), data[8]
    if flags & 0x08 or mtime:
        fail(f"{path} keeps a file name or time stamp (gzip -n)")
    if extra != 2:
        fail(f"{path} is not compressed with gzip -9")
    return gzip.decompress(data)


def check_files(args, found, root):
    """found: {path under the prefix: mode}; root: where those files are on disk."""
    want = expected(args)
    for path in sorted(set(want) | set(found)):
        if path not in found:
            fail(f"{path} is not installed")
        elif path not in want:
            fail(f"{path} is installed but nobody expects it")
        elif found[path] != want[path][0]:
            fail(f"{path} has mode {found[path]:o}, not {want[path][0]:o}")
        elif want[path][1]:
            data = read(os.path.join(root, path))
            if path.endswith(".gz"):
                data = gunzip(path, data)
            if data != read(os.path.join(args.source, "resources", want[path][1])):
                fail(f"{path} differs from resources/{want[path][1]}")


def main_caption(source):
    # The main form's own Caption is its first property line indented by two spaces.
    with open(os.path.join(source, "forms", "Unit1.dfm"), encoding="utf-8") as f:
        for line in f:
            m = re.fullmatch(r"  Caption = '(.*)'\n", line)
            if m:
                return m.group(1).replace("''", "'")
    sys.exit("no Caption in forms/Unit1.dfm")


def desktop_entry(path):
    entry = {}
    with open(path, encoding="utf-8") as f:
        for line in f:
            key, sep, value = line.rstrip("\n").partition("=")
            if sep and not line.startswith("#"):
                entry.setdefault(key, value)
    return entry


def check_desktop_integration(args, prefix):
    desktop = os.path.join(prefix, f"share/applications/{args.id}.desktop")
    metainfo = os.path.join(prefix, f"share/metainfo/{args.id}.metainfo.xml")
    if not (os.path.isfile(desktop) and os.path.isfile(metainfo)):
        return  # already reported

    # Both validators print warnings and hints even when they succeed: all of it counts.
    code, output = run("desktop-file-validate", desktop)
    if code != 0 or output.strip():
        fail(f"desktop-file-validate:\n{output}")
    code, output = run("appstreamcli", "validate", "--no-net", "--explain", metainfo)
    if code != 0 or re.search(r"^[EW]:", output, re.M):
        fail(f"appstreamcli validate:\n{output}")

    entry = desktop_entry(desktop)
    component = ET.parse(metainfo).getroot()
    # A menu name is the window's caption without the caption's closing full stop.
    caption = main_caption(args.source)
    name = caption.removesuffix(".")
    if entry.get("Name") != name:
        fail(f"Name={entry.get('Name')!r}, but the main window is called {caption!r}, "
             f"so the menu name is {name!r}")
    if component.findtext("name") != entry.get("Name"):
        fail(f"metainfo name {component.findtext('name')!r} is not the menu's {entry.get('Name')!r}")
    command = entry.get("Exec", "").split()[:1]
    if not command or not os.access(os.path.join(prefix, "bin", command[0]), os.X_OK):
        fail(f"Exec={entry.get('Exec')!r} does not name the installed program")
    if entry.get("Icon") != args.id:
        fail(f"Icon={entry.get('Icon')!r}, but the icons are installed as {args.id}")
    if entry.get("Terminal") != "false":
        fail("Terminal is not false")

    if component.findtext("id") != args.id:
        fail(f"metainfo id {component.findtext('id')!r} is not {args.id!r}")
    launchable = component.findtext("launchable[@type='desktop-id']")
    if launchable != os.path.basename(desktop):
        fail(f"metainfo launches {launchable!r}, not {os.path.basename(desktop)!r}")
    releases = [r.get("version") for r in component.iterfind("releases/release")]
    if not releases or releases[0] != args.version:
        fail(f"newest metainfo release is {releases[:1]}, the project is {args.version}")
    languages = {n.get("{http://www.w3.org/XML/1998/namespace}lang") for n in
                 component.iterfind("name")}
    if languages != {None, "en"}:
        fail(f"metainfo names are in {languages}, not the default (Russian) and en")


def deb822(text):
    """The paragraphs of a Debian control-style file, as {field: value} with the
    continuation lines of a value kept after its first line."""
    paragraphs = []
    for block in re.split(r"\n[ \t]*\n", text.strip("\n")):
        fields, last = {}, None
        for line in block.split("\n"):
            if line[:1] in (" ", "\t") and last:
                fields[last] += "\n" + line.strip()
            else:
                key, sep, value = line.partition(":")
                if not sep:
                    fail(f"copyright line {line!r} is neither a field nor a continuation")
                    continue
                last = key
                fields[key] = value.strip()
        paragraphs.append(fields)
    return paragraphs


def check_copyright(args, prefix):
    """The machine-readable copyright file, and that it grants what the metainfo says."""
    path = os.path.join(prefix, "share/doc/glasgow/copyright")
    metainfo = os.path.join(prefix, f"share/metainfo/{args.id}.metainfo.xml")
    if not (os.path.isfile(path) and os.path.isfile(metainfo)):
        return  # already reported
    component = ET.parse(metainfo).getroot()
    with open(path, encoding="utf-8") as f:
        header, *paragraphs = deb822(f.read())
    if header.get("Format") != "https://www.debian.org/doc/packaging-manuals/copyright-format/1.0/":
        fail(f"copyright Format is {header.get('Format')!r}, not copyright-format 1.0")
    files = [p for p in paragraphs if "Files" in p]
    texts = {p["License"].split("\n")[0]: p for p in paragraphs if "Files" not in p}
    for p in files:
        if not p.get("Copyright") or not p.get("License"):
            fail(f"copyright paragraph for {p['Files']!r} lacks Copyright or License")
            return
        short, _, text = p["License"].partition("\n")
        if not text and short not in texts:
            fail(f"copyright names the licence {short!r} but gives no text for it")

    def licence_of(source_path):
        # The last paragraph whose patterns match the file wins.
        matching = [p for p in files if any(fnmatch.fnmatchcase(source_path, pattern)
                                            for pattern in p["Files"].split())]
        return matching[-1]["License"].split("\n")[0] if matching else None

    for source_path, licence in [
        ("app/main.cpp", component.findtext("project_license")),
        (f"resources/{args.id}.metainfo.xml",
         component.findtext("metadata_license")),
    ]:
        if licence_of(source_path) != licence:
            fail(f"copyright licenses {source_path} as {licence_of(source_path)!r}, "
                 f"the metainfo says {licence!r}")


def check_docs(args, prefix):
    """The manual page and the changelog name the project's version; the copyright file."""
    page = os.path.join(prefix, "share/man/man1/glasgow.1.gz")
    if os.path.isfile(page):
        text = gzip.decompress(read(page)).decode("utf-8")
        m = re.search(r'^\.TH GLASGOW 1 \S+ "glasgow ([^"]+)"', text, re.M)
        if not m or m.group(1) != args.version:
            fail(f"the manual page's .TH names version {m and m.group(1)!r}, "
                 f"the project is {args.version}")
        if not re.search(r"^\.SH NAME\nglasgow \\- \S", text, re.M):
            fail("the manual page's NAME section is not `glasgow \\- what it does`")
    changelog = os.path.join(prefix, "share/doc/glasgow/changelog.gz")
    if os.path.isfile(changelog):
        first = gzip.decompress(read(changelog)).decode("utf-8").split("\n", 1)[0]
        m = re.fullmatch(r"glasgow \(([^()\s]+)\) [\w-]+; urgency=\w+", first)
        if not m or m.group(1) != args.version:
            fail(f"the changelog's newest entry is {first!r}, the project is {args.version}")
    check_copyright(args, prefix)


def tree(args):
    prefix = os.path.join(args.work, "usr")
    must("cmake", "--install", args.build, "--prefix", prefix)
    found = {}
    for folder, _, files in os.walk(prefix):
        for name in files:
            full = os.path.join(folder, name)
            found[os.path.relpath(full, prefix)] = stat.S_IMODE(os.lstat(full).st_mode)
    check_files(args, found, prefix)
    check_desktop_integration(args, prefix)
    check_docs(args, prefix)


def mode_of(text):
    # "-rwxr-xr-x" to 0o755.
    bits = 0
    for i, ch in enumerate(text[1:10]):
        if ch != "-":
            bits |= 1 << (8 - i)
    return bits


def deb(args):
    must("cpack", "-G", "DEB", "--config", os.path.join(args.build, "CPackConfig.cmake"),
         "-B", args.work, cwd=args.build)
    packages = [f for f in os.listdir(args.work) if f.endswith(".deb")]
    if len(packages) != 1:
        sys.exit(f"cpack made {packages}, not one .deb")
    package = os.path.join(args.work, packages[0])

    found = {}
    for line in must("dpkg-deb", "-c", package).splitlines():
        perms, owner, _size, _date, _time, path = line.split(maxsplit=5)
        if owner != "root/root":
            fail(f"{path} belongs to {owner}")
        if perms.startswith("-"):
            if not path.startswith("./usr/"):
                fail(f"{path} is outside /usr")
            found[path[len("./usr/"):]] = mode_of(perms)
    root = os.path.join(args.work, "root")
    must("dpkg-deb", "-x", package, root)
    check_files(args, found, os.path.join(root, "usr"))
    check_desktop_integration(args, os.path.join(root, "usr"))
    check_docs(args, os.path.join(root, "usr"))

    # Every error and warning counts, not only the errors lintian fails on by default.
    code, output = run("lintian", "--allow-root", "--fail-on", "error,warning", package)
    tags = [line for line in output.splitlines() if re.match(r"[EW]: ", line)]
    if code != 0 or tags:
        fail(f"lintian (exit {code}):\n{output}")

    def field(name):
        return must("dpkg-deb", "-f", package, name).strip()

    architecture = must("dpkg", "--print-architecture").strip()
    checks = [
        ("Package", lambda v: v == "glasgow"),
        ("Version", lambda v: v == args.version),
        ("Architecture", lambda v: v == architecture),
        # Worked out by dpkg-shlibdeps from the binary; a hand-kept list would not name it so.
        ("Depends", lambda v: re.search(r"(^|, )libqt6widgets6 \(>= [^)]+\)", v)),
        ("Section", lambda v: v == "science"),
        ("Maintainer", lambda v: re.fullmatch(r"[^<>]+ <[^<>@\s]+@[^<>@\s]+>", v)),
        ("Description", lambda v: len(v.splitlines()) >= 2 and v.splitlines()[0].strip()),
    ]
    for name, good in checks:
        value = field(name)
        if not good(value):
            fail(f"control field {name}: {value!r}")


def main():
    parser = argparse.ArgumentParser()
    parser.add_argument("mode", choices=["tree", "deb"])
    for option in ("build", "source", "work", "id", "version"):
        parser.add_argument("--" + option, required=True)
    args = parser.parse_args()
    shutil.rmtree(args.work, ignore_errors=True)
    os.makedirs(args.work)
    {"tree": tree, "deb": deb}[args.mode](args)
    if failures:
        sys.exit(f"{len(failures)} problem(s)")
    print("ok")


if __name__ == "__main__":
    main()
