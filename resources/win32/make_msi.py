#!/usr/bin/env python3
"""Builds the installer from glasgow.wxs with wixl, then puts back what wixl loses.

    make_msi.py WXS VERSION DIR OUT.msi    DIR holds glasgow.exe (stripped) and glasgow.ico

The ProductCode is derived from the UpgradeCode and the version: the same version, built
again, is the same product to Windows Installer (one uninstall entry), and each version
has its own, which deployment tools know it by.

wixl (msitools 0.101) writes its tables in no code page, so every Cyrillic string of
them comes out empty; it makes every shortcut an advertised one; and it knows no launch
condition of the product's own. So the source is built a second time with a placeholder
for each string that is not ASCII, which shows where wixl puts it; msibuild, of the same
tools, sets the database's code page to 1251 and writes each string there, adds the
launch conditions, and points the shortcut at the installed file.
"""
import re
import subprocess
import sys
import tempfile
import uuid
import xml.etree.ElementTree as ET
from pathlib import Path

NS = {"w": "http://schemas.microsoft.com/wix/2006/wi"}


def sql(value):
    return "'" + value.replace("'", "''") + "'"


def product_code(wxs, version):
    upgrade = ET.parse(wxs).getroot().find("w:Product", NS).get("UpgradeCode")
    return "{" + str(uuid.uuid5(uuid.UUID(upgrade), version)).upper() + "}"


def export(msi, table, tmp):
    """The table's column names, types, key columns and rows, as msiinfo gives them."""
    # A table's binary cells go to files in the working directory.
    text = subprocess.run(["msiinfo", "export", msi, table], check=True, cwd=tmp,
                          capture_output=True, text=True).stdout
    lines = text.replace("\r\n", "\n").split("\n")
    columns, types, keys = (line.split("\t") for line in lines[:3])
    rows = [line.split("\t") for line in lines[3:] if line]
    return columns, types, keys[1:], rows


def literal(value, kind):
    return value if kind[0] in "iI" else sql(value)


def placeholders(root):
    """The source with each text that is not ASCII replaced, and what replaced what."""
    texts = {}

    def token(value):
        if value.isascii():
            return value
        return texts.setdefault(value, f"GLASGOWTEXT{len(texts)}X")

    for element in root.iter():
        for name, value in element.attrib.items():
            element.set(name, token(value))
        if element.text:
            element.text = token(element.text)
    return ET.tostring(root, encoding="unicode"), {t: v for v, t in texts.items()}


def main():
    wxs, version, folder, out = sys.argv[1:5]
    wxs = str(Path(wxs).resolve())
    out = str(Path(out).resolve())
    defines = ["-a", "x86", "-D", f"Version={version}",
               "-D", f"ProductCode={product_code(wxs, version)}"]
    source = subprocess.run(["wixl", *defines, "-E", wxs], cwd=folder, check=True,
                            capture_output=True, text=True).stdout
    ET.register_namespace("", NS["w"])
    root = ET.fromstring(source)
    product = root.find("w:Product", NS)
    conditions = product.findall("w:Condition", NS)
    for condition in conditions:
        product.remove(condition)
    queries = [f"INSERT INTO `LaunchCondition` (`Condition`, `Description`) VALUES "
               f"({sql(c.text.strip())}, {sql(c.get('Message'))})" for c in conditions]
    plain = ET.tostring(root, encoding="unicode")
    marked, texts = placeholders(root)
    with tempfile.TemporaryDirectory() as tmp:
        plain_wxs, marked_wxs = Path(tmp) / "plain.wxs", Path(tmp) / "marked.wxs"
        marked_msi = str(Path(tmp) / "marked.msi")
        plain_wxs.write_text(plain, encoding="utf-8")
        marked_wxs.write_text(marked, encoding="utf-8")
        subprocess.run(["wixl", "-a", "x86", "-o", out, str(plain_wxs)], cwd=folder, check=True)
        subprocess.run(["wixl", "-a", "x86", "-o", marked_msi, str(marked_wxs)], cwd=folder,
                       check=True)
        tables = subprocess.run(["msiinfo", "tables", marked_msi], check=True,
                                capture_output=True, text=True).stdout.split()
        pattern = re.compile("|".join(texts) or "(?!)")
        for table in tables:
            if table.startswith("_"):
                continue
            columns, types, keys, rows = export(marked_msi, table, tmp)
            _, _, _, built = export(out, table, tmp)
            if len(rows) != len(built):
                sys.exit(f"make_msi.py: {table} has {len(built)} rows, {len(rows)} marked")
            for marked_row, row in zip(rows, built):
                where = " AND ".join(
                    f"`{key}` = {literal(row[columns.index(key)], types[columns.index(key)])}"
                    for key in keys)
                for column, value in zip(columns, marked_row):
                    if not pattern.search(value):
                        continue
                    if column in keys:
                        sys.exit(f"make_msi.py: {table}.{column} is a key and not ASCII")
                    text = pattern.sub(lambda m: texts[m.group(0)], value)
                    queries.append(f"UPDATE `{table}` SET `{column}` = {sql(text)} WHERE {where}")
        codepage = Path(tmp) / "_ForceCodepage.idt"
        codepage.write_bytes(b"\r\n\r\n" + product.get("Codepage", "1251").encode() +
                             b"\t_ForceCodepage\r\n")
        subprocess.run(["msibuild", out, "-i", str(codepage)], check=True)
    # Not advertised: a shortcut to the installed file.
    for file in product.iterfind(".//w:File", NS):
        for shortcut in file.iterfind("w:Shortcut", NS):
            queries.append(f"UPDATE `Shortcut` SET `Target` = {sql('[#' + file.get('Id') + ']')} "
                           f"WHERE `Shortcut` = {sql(shortcut.get('Id'))}")
    for query in queries:
        subprocess.run(["msibuild", out, "-q", query], check=True)


if __name__ == "__main__":
    main()
