#!/usr/bin/env python3
"""Checks that the committed catalog templates po/<domain>/<domain>.pot are
the ones scripts/update-catalogs.sh would write now: every text a window shows
and every text the code marks with _("...") or N_("...") is in its domain's
template, and no template keeps a text the program no longer has. The headers
(creation date and the like) are not compared.

Usage: scripts/check_templates.py TEXTS_PROGRAM SOURCES PO_FOLDER
TEXTS_PROGRAM is the built zorva-texts; SOURCES the folder holding src/.
Exit status 0 when the templates are current."""
import glob
import os
import subprocess
import sys
import tempfile

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
from check_catalogs import entries  # noqa: E402


def templates(folder):
    """{domain: set of texts} of the templates under folder."""
    found = {}
    for pot in glob.glob(os.path.join(folder, "*", "*.pot")):
        domain = os.path.basename(os.path.dirname(pot))
        if os.path.basename(pot) == domain + ".pot":
            found[domain] = {msgid for msgid, _ in entries(pot)}
    return found


def main():
    if len(sys.argv) != 4:
        print(__doc__)
        return 2
    texts_program, sources, po = sys.argv[1:]
    writer = os.path.join(os.path.dirname(os.path.abspath(__file__)), "write-templates.sh")
    with tempfile.TemporaryDirectory() as fresh:
        run = subprocess.run([writer, texts_program, sources, fresh], capture_output=True, text=True)
        if run.returncode != 0:
            print(f"writing the templates failed: {run.stderr.strip()}")
            return 1
        wanted = templates(fresh)
    committed = templates(po)
    problems = []
    for domain in sorted(set(wanted) | set(committed)):
        name = f"{domain}/{domain}.pot"
        if domain not in committed:
            problems.append(f"{name}: missing; the program has texts of this domain")
            continue
        if domain not in wanted:
            problems.append(f"{name}: the program has no texts of this domain any more")
            continue
        for text in sorted(wanted[domain] - committed[domain]):
            problems.append(f"{name}: lacks {text!r}")
        for text in sorted(committed[domain] - wanted[domain]):
            problems.append(f"{name}: lists {text!r}, which the program no longer has")
    for problem in problems:
        print(problem)
    if problems:
        print("run scripts/update-catalogs.sh and translate the new texts")
    print(f"{len(committed)} templates checked, {len(problems)} problems")
    return 1 if problems else 0


if __name__ == "__main__":
    sys.exit(main())
