#!/usr/bin/env python3
"""Checks that includes between the folders of src/ run only in the allowed
directions: a file may include headers of its own folder and of the folders
its folder lists below, nothing else. The table itself must have no cycle.

Usage: scripts/check_layers.py [SRC_FOLDER]   (default: the project's src/)
Exit status 0 when every include is allowed, 1 otherwise (each offence printed)."""
import os
import re
import sys

# folder: the folders it may include, besides itself. Lower layers first.
ALLOWED = {
    "shared": [],
    "settings": ["shared"],
    "platform": ["shared"],
    "translation": ["settings", "shared"],
    "link": ["platform", "settings", "shared"],
    "plugins": ["shared"],
    "messages": ["translation", "platform", "settings", "shared"],
    "automation": ["translation", "messages", "platform", "settings", "shared"],
    "moderation": ["translation", "automation", "link", "messages", "plugins", "platform", "settings", "shared"],
    "room": ["translation", "moderation", "link", "messages", "plugins", "platform", "settings", "shared"],
    # The script language core is embeddable: it includes nothing of the program.
    "scripting": [],
    # Forms and controls for scripts: a class library of the core on Qt widgets.
    "script_forms": ["scripting"],
    "web": ["translation", "messages", "platform", "settings", "shared"],
    "app": ["translation", "script_forms", "scripting", "room", "moderation", "automation", "messages", "plugins", "web", "link", "platform",
            "settings", "shared"],
    "ui": ["translation", "app", "script_forms", "scripting", "room", "moderation", "automation", "messages", "plugins", "web", "link", "platform",
           "settings", "shared"],
}

INCLUDE = re.compile(r'^\s*#\s*include\s+"([A-Za-z0-9_.-]+)/')


def table_cycle():
    """A cycle in the table, as a list of folders, or None."""
    state = {}

    def visit(folder, path):
        state[folder] = "open"
        for below in ALLOWED.get(folder, []):
            if state.get(below) == "open":
                return path + [folder, below]
            if below not in state:
                found = visit(below, path + [folder])
                if found:
                    return found
        state[folder] = "done"
        return None

    for folder in ALLOWED:
        if folder not in state:
            found = visit(folder, [])
            if found:
                return found
    return None


def main():
    src = sys.argv[1] if len(sys.argv) > 1 else os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", "src")
    problems = []
    cycle = table_cycle()
    if cycle:
        problems.append("the table of allowed directions has a cycle: " + " -> ".join(cycle))
    for folder in sorted(os.listdir(src)):
        top = os.path.join(src, folder)
        if not os.path.isdir(top):
            continue
        if folder not in ALLOWED:
            problems.append(f"{folder}/: a folder the table does not know; add it with its allowed directions")
            continue
        for dirpath, _, files in os.walk(top):
            for name in sorted(files):
                if not name.endswith((".h", ".cpp")):
                    continue
                path = os.path.join(dirpath, name)
                with open(path, encoding="utf-8", errors="replace") as source:
                    for number, line in enumerate(source, 1):
                        match = INCLUDE.match(line)
                        if not match:
                            continue
                        target = match.group(1)
                        if target != folder and target in ALLOWED and target not in ALLOWED[folder]:
                            rel = os.path.relpath(path, src)
                            problems.append(f"{rel}:{number}: {folder}/ may not include {target}/ ({line.strip()})")
    for problem in problems:
        print(problem)
    return 1 if problems else 0


if __name__ == "__main__":
    sys.exit(main())
