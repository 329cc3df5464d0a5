#!/usr/bin/env python3
"""Checks that the Map of docs/ARCHITECTURE.md says what the tree holds.

  check-map.py [root]

- Every row is at most 160 characters long.
- Every folder a row names exists (a row's folder is named from the bold row
  above it) and has one row, and every folder of Source/ that holds code has
  its row.
- Every file a row names in backticks (`Name.h`, `Name.*`, `main.cpp`) is in
  that row's folder or below it, and every class (`CName`) and build target
  (`qel_name`) a row names is declared or defined somewhere in the tree.

And that every folder note (README.md under Source/ and tests/) says what
its folder holds:

- Every line is at most 160 characters long.
- Every file it names in backticks is in its folder or below it, and every
  path it names (`core/hotkeys/HotKeyTable.h`, from its folder, the root,
  Source/, Source/FrontEnd or Source/FrontEnd/Manager) is a file of the tree.
- Every code file of the folder itself is named (`Name.h`, `Name.cpp`, or
  `Name.*` for all of one name).

Prints one line per fault (file:line: what) and fails when there is any.
"""
import os
import re
import sys

ROOT = os.path.abspath(sys.argv[1] if len(sys.argv) > 1 else os.path.join(os.path.dirname(__file__), ".."))
DOC = os.path.join(ROOT, "docs", "ARCHITECTURE.md")
LONGEST = 160
CODE = (".h", ".cpp", ".rc")
FILE = re.compile(r"^[\w.-]+\.(h|cpp|rc|\*|md|sh|py|txt)$")
CLASS = re.compile(r"^C[A-Z]\w*$")
TARGET = re.compile(r"^qel_\w+$")


def code_folders():
    for base, dirs, files in os.walk(os.path.join(ROOT, "Source")):
        dirs[:] = [d for d in dirs if d != "detail"]
        if any(f.endswith(CODE) for f in files):
            yield os.path.relpath(base, ROOT)


def tree_text():
    chunks = []
    for top in ("Source", "tests", "bench", "cmake"):
        for base, _, files in os.walk(os.path.join(ROOT, top)):
            for name in files:
                if name.endswith(CODE) or name == "CMakeLists.txt" or name.endswith(".cmake"):
                    with open(os.path.join(base, name), encoding="utf-8", errors="replace") as f:
                        chunks.append(f.read())
    return "\n".join(chunks)


def main():
    faults = []
    lines = open(DOC, encoding="utf-8").read().splitlines()
    start = next(i for i, line in enumerate(lines) if line.strip() == "## Map")
    parent = None
    named = set()
    rows = []
    for number in range(start + 1, len(lines)):
        line = lines[number]
        if line.startswith("#"):
            break
        if not line.startswith("|") or line.startswith("|---") or line.startswith("| folder"):
            continue
        if len(line) > LONGEST:
            faults.append(f"docs/ARCHITECTURE.md:{number + 1}: the row is {len(line)} characters long (at most {LONGEST})")
        cells = [c.strip() for c in line.strip().strip("|").split("|")]
        if len(cells) < 2:
            continue
        head = cells[0]
        bold = re.fullmatch(r"\*\*`([^`]+)`\*\*", head)
        if bold:
            parent = bold.group(1).rstrip("/")
            folder = parent
        elif head.startswith("**"):
            parent = None
            folder = None
        else:
            m = re.fullmatch(r"`([^`]+)`(?:\s*\(itself\))?", head)
            name = m.group(1) if m else None
            if name in (".", None) or FILE.match(name) or parent is None:
                # The bold folder itself, or a file of it.
                if parent is not None and name is not None:
                    words = re.findall(r"`([^`]+)`", " | ".join(cells[1:]))
                    rows.append((number, parent, words + ([name] if name != "." else [])))
                continue
            else:
                folder = os.path.normpath(os.path.join(parent, name.rstrip("/")))
        if folder is not None and parent is not None:
            if not os.path.isdir(os.path.join(ROOT, folder)):
                faults.append(f"docs/ARCHITECTURE.md:{number + 1}: {folder} does not exist")
                continue
            if folder in named and not bold:
                faults.append(f"docs/ARCHITECTURE.md:{number + 1}: {folder} has a row already")
            named.add(folder)
            rows.append((number, folder, re.findall(r"`([^`]+)`", " | ".join(cells[1:]))))
    for folder in code_folders():
        if folder not in named:
            faults.append(f"docs/ARCHITECTURE.md:{start + 1}: {folder} holds code and has no row in the Map")
    text = tree_text()
    for number, folder, words in rows:
        where = os.path.join(ROOT, folder)
        for word in words:
            for token in re.split(r"[\s,]+", word):
                token = token.strip("()")
                if FILE.match(token) and "/" not in token:
                    stem = token[:-2] if token.endswith(".*") else None
                    found = False
                    for base, _, files in os.walk(where):
                        if any(f == token or (stem and f.startswith(stem + ".")) for f in files):
                            found = True
                            break
                    if not found:
                        faults.append(f"docs/ARCHITECTURE.md:{number + 1}: {token} is not in {folder}")
                elif CLASS.match(token) or TARGET.match(token):
                    if not re.search(r"\b" + re.escape(token) + r"\b", text):
                        faults.append(f"docs/ARCHITECTURE.md:{number + 1}: {token} is nowhere in the tree")
    map_faults = len(faults)
    faults += note_faults()
    for f in faults:
        print(f)
    if faults:
        print(f"{map_faults} faults in the Map of docs/ARCHITECTURE.md, {len(faults) - map_faults} in the folder notes",
              file=sys.stderr)
        return 1
    return 0


def named_in(folder, token, below=True):
    """Whether the file a note names is in its folder (or below it)."""
    stem = token[:-2] if token.endswith(".*") else None
    for base, _, files in os.walk(folder):
        if any(f == token or (stem and f.startswith(stem + ".")) for f in files):
            return True
        if not below:
            break
    return False


PATH = re.compile(r"^[\w.-]+(/[\w.*-]+)+\.(h|cpp|rc|\*|md|sh|py|txt)$")
# Where a path a note names is looked for, besides the note's own folder.
PATH_BASES = ("", "Source", "Source/FrontEnd", "Source/FrontEnd/Manager")


def path_named(folder, token):
    """Whether a path a note names (`core/hotkeys/HotKeyTable.h`) is a file of the tree."""
    for base in (folder,) + tuple(os.path.join(ROOT, b) for b in PATH_BASES):
        where = os.path.join(base, os.path.dirname(token))
        if os.path.isdir(where) and named_in(where, os.path.basename(token), below=False):
            return True
    return False


def note_faults():
    faults = []
    for top in ("Source", "tests"):
        for base, dirs, files in os.walk(os.path.join(ROOT, top)):
            dirs.sort()
            if "README.md" not in files:
                continue
            note = os.path.join(base, "README.md")
            where = os.path.relpath(note, ROOT)
            text = open(note, encoding="utf-8").read()
            names = set()
            for number, line in enumerate(text.splitlines(), 1):
                if len(line) > LONGEST:
                    faults.append(f"{where}:{number}: the line is {len(line)} characters long (at most {LONGEST})")
                for word in re.findall(r"`([^`]+)`", line):
                    for token in re.split(r"[\s,]+", word):
                        token = token.strip("()")
                        if FILE.match(token) and token != "README.md":
                            names.add(token)
                            if not named_in(base, token):
                                faults.append(f"{where}:{number}: {token} is not in its folder")
                        elif PATH.match(token) and not path_named(base, token):
                            faults.append(f"{where}:{number}: {token} is not in the tree")
            for name in sorted(files):
                if not name.endswith(CODE):
                    continue
                stem = name.rsplit(".", 1)[0]
                if name not in names and stem + ".*" not in names:
                    faults.append(f"{where}: {name} is not named")
    return faults


if __name__ == "__main__":
    sys.exit(main())
