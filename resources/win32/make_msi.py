#!/usr/bin/env python3
"""Builds the installer from glasgow.wxs with wixl, then puts back what wixl loses.

    make_msi.py WXS VERSION DIR OUT.msi    DIR holds glasgow.exe (stripped) and glasgow.ico

wixl (msitools 0.101) writes its tables in no code page, so every Cyrillic string of
them comes out empty, and it makes every shortcut an advertised one. msibuild, of the
same tools, sets the database's code page to 1251 and writes the names again, as the
WiX source has them, and points the shortcut at the installed file.
"""
import subprocess
import sys
import tempfile
import xml.etree.ElementTree as ET
from pathlib import Path

NS = {"w": "http://schemas.microsoft.com/wix/2006/wi"}


def sql(value):
    return "'" + value.replace("'", "''") + "'"


def main():
    wxs, version, folder, out = sys.argv[1:5]
    wxs = str(Path(wxs).resolve())
    out = str(Path(out).resolve())
    defines = ["-a", "x86", "-D", f"Version={version}"]
    subprocess.run(["wixl", *defines, "-o", out, wxs], cwd=folder, check=True)
    source = subprocess.run(["wixl", *defines, "-E", wxs], cwd=folder, check=True,
                            capture_output=True, text=True).stdout
    product = ET.fromstring(source).find("w:Product", NS)
    queries = [f"UPDATE `Property` SET `Value` = {sql(product.get('Name'))} "
               "WHERE `Property` = 'ProductName'"]
    for file in product.iterfind(".//w:File", NS):
        for shortcut in file.iterfind("w:Shortcut", NS):
            target = file.get("Id")
            queries.append(
                f"UPDATE `Shortcut` SET `Name` = {sql(shortcut.get('Name'))}, "
                f"`Description` = {sql(shortcut.get('Description', ''))}, "
                f"`Target` = {sql('[#' + target + ']')} "
                f"WHERE `Shortcut` = {sql(shortcut.get('Id'))}")
    with tempfile.TemporaryDirectory() as tmp:
        codepage = Path(tmp) / "_ForceCodepage.idt"
        codepage.write_bytes(b"\r\n\r\n" + product.get("Codepage", "1251").encode() +
                             b"\t_ForceCodepage\r\n")
        subprocess.run(["msibuild", out, "-i", str(codepage)], check=True)
    for query in queries:
        subprocess.run(["msibuild", out, "-q", query], check=True)


if __name__ == "__main__":
    main()
