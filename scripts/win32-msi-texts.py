#!/usr/bin/env python3
"""Whether every text of the WiX source that is not ASCII comes out in the installer:

    scripts/win32-msi-texts.py WXS MSI

A text the source gives n times (a shortcut's name and its description, say) must be in
n cells of the MSI's tables or fields of its summary, or wixl has emptied one of them.
The summary's Comments, which wixl writes from the product's name, do not count.
"""
import subprocess
import sys
import tempfile
import xml.etree.ElementTree as ET
from collections import Counter
from pathlib import Path


def run(*args):
    # msiinfo export writes a table's binary cells to files in the working directory.
    with tempfile.TemporaryDirectory() as tmp:
        return subprocess.run(args, check=True, capture_output=True, text=True, cwd=tmp).stdout


def main():
    wxs, msi = (str(Path(arg).resolve()) for arg in sys.argv[1:3])
    # Any version and product code will do: the texts do not depend on them.
    source = run("wixl", "-D", "Version=0.0.0",
                 "-D", "ProductCode={00000000-0000-0000-0000-000000000000}", "-E", wxs)
    given = Counter()
    where = {}
    for element in ET.fromstring(source).iter():
        tag = element.tag.split("}")[-1]
        values = [(name, value) for name, value in element.attrib.items()]
        if element.text and element.text.strip():
            values.append(("text", element.text.strip()))
        for name, value in values:
            if not value.isascii():
                given[value] += 1
                where.setdefault(value, []).append(f"{tag}/@{name}")
    cells = []
    for table in run("msiinfo", "tables", msi).split():
        if not table.startswith("_"):
            rows = run("msiinfo", "export", msi, table).replace("\r\n", "\n").split("\n")[3:]
            cells += [cell for row in rows for cell in row.split("\t")]
    for line in run("msiinfo", "suminfo", msi).splitlines():
        field, _, value = line.partition(": ")
        if field != "Comments":
            cells.append(value)
    failures = 0
    for text, count in given.items():
        found = sum(text in cell for cell in cells)
        counts = f"in the source {count}, in the installer {found}"
        if found < count:
            print(f"FAIL \"{text}\" ({', '.join(where[text])}): {counts}")
            failures += 1
        else:
            print(f"ok   \"{text}\" ({', '.join(where[text])}): {counts}")
    return 1 if failures else 0


if __name__ == "__main__":
    sys.exit(main())
