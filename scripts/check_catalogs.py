#!/usr/bin/env python3
"""Checks the message catalogs under po/: each compiles with msgfmt --check,
holds every text of its domain's template, has no untranslated or fuzzy
entry, and keeps what goes to the room server as it is: the $-placeholders
and %-arguments of a text appear in its translation, and a command (a text
starting with "/") is never translated.

Usage: scripts/check_catalogs.py [PO_FOLDER]   Exit status 0 when all is well."""
import glob
import os
import re
import subprocess
import sys

PLACEHOLDER = re.compile(r"\$[A-Za-z_]+|%[0-9]+")


def entries(path):
    """(msgid, msgstr) pairs of a PO file, the header left out."""
    pairs, msgid, msgstr, field = [], None, None, None
    with open(path, encoding="utf-8") as f:
        for raw in f:
            line = raw.strip()
            if line.startswith("#") or not line:
                if msgid is not None and field == "msgstr":
                    pairs.append((msgid, msgstr))
                    msgid = msgstr = field = None
                continue
            if line.startswith("msgid "):
                if msgid is not None and field == "msgstr":
                    pairs.append((msgid, msgstr))
                msgid, msgstr, field = unquote(line[6:]), None, "msgid"
            elif line.startswith("msgstr "):
                msgstr, field = unquote(line[7:]), "msgstr"
            elif line.startswith('"'):
                if field == "msgid":
                    msgid += unquote(line)
                elif field == "msgstr":
                    msgstr += unquote(line)
    if msgid is not None and field == "msgstr":
        pairs.append((msgid, msgstr))
    return [(i, s) for i, s in pairs if i]


def unquote(text):
    return bytes(text.strip()[1:-1], "utf-8").decode("unicode_escape").encode("latin-1").decode("utf-8")


def main():
    po = sys.argv[1] if len(sys.argv) > 1 else os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", "po")
    problems = []
    catalogs = sorted(glob.glob(os.path.join(po, "*", "*.po")))
    if not catalogs:
        problems.append(f"no catalogs under {po}")
    for catalog in catalogs:
        domain = os.path.basename(os.path.dirname(catalog))
        name = os.path.relpath(catalog, po)
        check = subprocess.run(["msgfmt", "--check", "--statistics", "-o", os.devnull, catalog],
                               capture_output=True, text=True, env=dict(os.environ, LC_ALL="C"))
        if check.returncode != 0:
            problems.append(f"{name}: msgfmt --check failed: {check.stderr.strip()}")
            continue
        if "fuzzy" in check.stderr or "untranslated" in check.stderr:
            problems.append(f"{name}: {check.stderr.strip()}")
        template = os.path.join(os.path.dirname(catalog), domain + ".pot")
        if os.path.exists(template):
            have = {i for i, _ in entries(catalog)}
            for msgid, _ in entries(template):
                if msgid not in have:
                    problems.append(f"{name}: missing {msgid!r}")
        for msgid, msgstr in entries(catalog):
            if msgid.startswith("/") and msgstr != msgid:
                problems.append(f"{name}: the command {msgid!r} is translated")
            for placeholder in set(PLACEHOLDER.findall(msgid)):
                if placeholder not in msgstr:
                    problems.append(f"{name}: {placeholder} lost in the translation of {msgid!r}")
    for problem in problems:
        print(problem)
    print(f"{len(catalogs)} catalogs checked, {len(problems)} problems")
    return 1 if problems else 0


if __name__ == "__main__":
    sys.exit(main())
