#!/usr/bin/env python3
"""Checks that the tree keeps the layer table of docs/ARCHITECTURE.md.

  check-includes.py [root]

- Every folder of Source/ that holds code is a folder of the table (a detail/
  folder counts as its parent's), and every library or program the build
  makes of a folder is the target the table names for it.
- Every #include of a project header obeys the table: a layer includes itself
  and what its "uses" column names, and what those use in turn. An include
  is found from Source/ ("FrontEnd/Messages/BaseMsg.h") or, failing that,
  from the including file's folder ("../X.h", "Y.h"); either way the header
  it names is checked. Tests count as the layer of the folder they mirror
  (tests/X mirrors Source/X); the windows' test helpers directly in
  tests/FrontEnd/Manager/trading count as a shared room's (window parts),
  and the tests of the whole desk (WHOLE_DESK) as the programs'.
- Bench programs (bench/) measure windows side by side, so they may include
  any layer and several window families; the toolkit and detail/ rules hold
  for them as for the rest.
- Qt and X11 headers are included only under Source/Platform and its tests.
- A header in a detail/ folder is included only by code in the folder that
  holds it; tests use the public headers.
- A window family (a folder of the "windows" layer) includes no other
  window family: what two families share lives in a shared room below them.
- The families the "Families on the context:" line under the table names
  (by their targets) include the family context (core/app/FamilyContext.h)
  and not the global object's header (core/app/Global.h); their tests may.

Prints one line per fault (file:line: what) and fails when there is any.
"""
import os
import re
import sys

ROOT = os.path.abspath(sys.argv[1] if len(sys.argv) > 1 else os.path.join(os.path.dirname(__file__), ".."))
CODE = (".h", ".cpp", ".rc")
TOOLKIT = re.compile(r"^(Q[A-Za-z]*|Qt[A-Za-z]*/.*|X11/.*|xcb/.*|qpa/.*)$")
INCLUDE = re.compile(r'^\s*#\s*include\s*([<"])([^>"]+)[>"]')

faults = []
LAYERS = {}


def fault(path, line, what):
    faults.append(f"{os.path.relpath(path, ROOT)}:{line}: {what}")


def expand(pattern):
    """Source/a/{b,c} -> Source/a/b, Source/a/c."""
    m = re.search(r"\{([^}]*)\}", pattern)
    if not m:
        return [pattern]
    return [p for alt in m.group(1).split(",") for p in expand(pattern[: m.start()] + alt + pattern[m.end():])]


# The layers whose rows are each a layer of their own, named by their target:
# the window families and the shared rooms below them. A "uses" column names
# one by its target (`qel_ticket`), or all of a group by the group's name.
GROUPS = ("windows", "window parts")
FAMILIES = "windows"
GLOBAL_H = "Source/FrontEnd/Manager/core/app/Global.h"
CONTEXT_H = "Source/FrontEnd/Manager/core/app/FamilyContext.h"
ON_CONTEXT = []   # the families' targets (lower case) on the "Families on the context:" line


def read_table():
    """Layers by key: folders, targets, the keys of the layers it uses and its group."""
    doc = os.path.join(ROOT, "docs", "ARCHITECTURE.md")
    lines = open(doc, encoding="utf-8").read().split("\n## Layers", 1)[1].splitlines()
    layers = {}
    for line in lines:
        if line.startswith("## "):
            break
        if line.startswith("Families on the context:"):
            ON_CONTEXT.extend(t.lower() for t in re.findall(r"`([^`]+)`", line))
            continue
        cells = [c.strip() for c in line.strip().strip("|").split("|")]
        if len(cells) != 4 or cells[0] in ("layer", "") or set(cells[0]) <= set("-"):
            continue
        key = re.split(r"[:,]", cells[0])[0].strip().lower()
        folders = [f for w in re.findall(r"`([^`]+)`", cells[1]) if w.startswith("Source/") for f in expand(w)]
        targets = re.findall(r"`([^`]+)`", cells[2])
        uses = [u.strip().strip("`").lower() for u in cells[3].split(",")]
        group = key if key in GROUPS else None
        if group and targets:
            key = targets[0].lower()
        # Other rows of one layer (the same name before ":") add their
        # folders, targets and uses to it.
        layer = layers.setdefault(key, {"folders": [], "targets": [], "uses": [], "group": group})
        layer["folders"] += folders
        layer["targets"] += [t for t in targets if t not in layer["targets"]]
        layer["uses"] += [u for u in uses if u not in layer["uses"]]
    if not layers:
        fault(doc, 1, "no layer table under '## Layers'")
    for key in ON_CONTEXT:
        if layers.get(key, {}).get("group") != FAMILIES:
            fault(doc, 1, f"{key} on the \"Families on the context:\" line is no window family of the table")
    for key, layer in layers.items():
        uses = []
        for u in layer["uses"]:
            uses += [k for k, l in layers.items() if l["group"] == u] if u in GROUPS else [u]
        layer["uses"] = [u for u in uses if u in layers]
    return layers


def closure(layers, key):
    seen, todo = set(), [key]
    while todo:
        k = todo.pop()
        if k not in seen:
            seen.add(k)
            todo.extend(layers[k]["uses"])
    return seen


def layer_of_folder(folder_of, folder):
    """The layer of a folder under the root ('Source/...'), None when the table has none."""
    if folder in folder_of:
        return folder_of[folder]
    if os.path.basename(folder) == "detail":
        return folder_of.get(os.path.dirname(folder))
    return None


# Test folders with no folder of their own in Source/, by the layer their
# tests count as: the windows' shared test helpers, the whole desk.
TEST_LAYERS = {
    "tests/FrontEnd/Manager/trading": "order services",
}
WHOLE_DESK = ("tests/FrontEnd/Manager/trading/session", "tests/FrontEnd/Manager/desktop")


def code_files(top):
    for base, dirs, files in os.walk(os.path.join(ROOT, top)):
        dirs.sort()
        for name in sorted(files):
            if name.endswith(CODE):
                yield os.path.join(base, name)


def check_targets(layers, folder_of):
    """The build's libraries and programs of each folder against the table."""
    defined = set()
    rooms = []
    for base, _, files in os.walk(os.path.join(ROOT, "Source")):
        if "CMakeLists.txt" not in files:
            continue
        path = os.path.join(base, "CMakeLists.txt")
        text = open(path, encoding="utf-8").read()
        here = os.path.relpath(base, ROOT)
        for m in re.finditer(r"\b(qel_library|qel_window_room|qel_window_family|add_executable|add_library)"
                             r"\(\s*([\w]+)([^)]*)\)", text):
            kind, name, args = m.groups()
            defined.add(name)
            if kind == "qel_window_room":
                # qel_window_room(<target> <folder below Manager> LINK ...)
                places = [os.path.join("Source/FrontEnd/Manager", args.split()[0])] if args.split() else []
            elif kind == "qel_window_family":
                # qel_window_family(<target> LINK ...), in the family's own folder
                places = [here]
            elif kind == "qel_library":
                dirs = re.search(r"\bDIRS\s+(.*?)(?:\bLINK\b|\bSOURCES\b|$)", args, re.S)
                places = dirs.group(1).split() if dirs else []
            elif kind == "add_executable":
                places = [os.path.dirname(a) for a in args.split() if a.endswith(".cpp")]
            else:
                continue
            link = re.search(r"\bLINK\s+(.*?)(?:\bSOURCES\b|\bDIRS\b|$)", args, re.S)
            if kind in ("qel_window_room", "qel_window_family"):
                rooms.append((path, text.count("\n", 0, m.start()) + 1, name, link.group(1).split() if link else []))
            for place in places:
                if place.startswith("Source/"):
                    folder = os.path.normpath(place)
                else:
                    folder = os.path.normpath(os.path.join(here, place.replace("${CMAKE_CURRENT_SOURCE_DIR}", ".")))
                key = layer_of_folder(folder_of, folder)
                line = text.count("\n", 0, m.start()) + 1
                if key is None:
                    fault(path, line, f"{name} is built of {folder}, which is in no layer of the table")
                elif name not in layers[key]["targets"]:
                    fault(path, line, f"{name} is built of {folder}, whose layer ({key}) names "
                          f"{', '.join(layers[key]['targets']) or 'no target'}")
    doc = os.path.join(ROOT, "docs", "ARCHITECTURE.md")
    for key, layer in layers.items():
        for target in layer["targets"]:
            if target not in defined:
                fault(doc, 1, f"the table names {target} ({key}), which the build does not make")
    check_links(layers, rooms)


def check_links(layers, rooms):
    """A window family's or shared room's LINK list gives it what its row's uses give it, no more, no less."""
    layer_of_target = {t: key for key, layer in layers.items() for t in layer["targets"]}
    for path, line, name, links in rooms:
        key = layer_of_target.get(name)
        if key is None:
            continue
        unknown = [t for t in links if t not in layer_of_target]
        for t in unknown:
            fault(path, line, f"{name} links {t}, which no row of the table names")
        linked = set()
        for t in links:
            if t in layer_of_target:
                linked |= closure(layers, layer_of_target[t])
        used = closure(layers, key) - {key}
        for k in sorted(linked - used):
            fault(path, line, f"{name} links {k}, which its row's uses do not give it")
        for k in sorted(used - linked):
            fault(path, line, f"{name}'s row uses {k}, which it does not link")


def check_includes(layers, folder_of):
    allowed = {key: closure(layers, key) for key in layers}
    on_context = {key: None for key in ON_CONTEXT if key in layers}   # a file that includes the context
    for top in ("Source", "tests", "bench"):
        for path in code_files(top):
            rel = os.path.relpath(path, ROOT)
            folder = os.path.dirname(rel)
            if top == "Source":
                mine = layer_of_folder(folder_of, folder)
                if mine is None:
                    fault(path, 1, f"{folder} is in no layer of docs/ARCHITECTURE.md")
            elif top == "tests":
                mine = test_layer(folder_of, folder)
            else:
                mine = None  # a bench program may include any layer
            platform = rel.startswith(("Source/Platform/", "tests/Platform/"))
            for number, line in enumerate(open(path, encoding="utf-8", errors="replace"), 1):
                m = INCLUDE.match(line)
                if not m:
                    continue
                quote, name = m.groups()
                if quote == "<":
                    if TOOLKIT.match(name) and not platform:
                        fault(path, number, f"<{name}> is a toolkit header; only Source/Platform includes them")
                    continue
                target = resolve(name, folder)
                if target is None:
                    continue  # a header of neither Source/ nor the includer's folder, or a system one
                if not target.startswith("Source/"):
                    # One of the tests' or benches' own headers: it counts as
                    # the folder it is in (whose own includes are checked
                    # where it stands).
                    if target.startswith("tests/") and top != "bench":
                        theirs = test_layer(folder_of, os.path.dirname(target))
                        check_layer(path, number, name, folder, top, mine, theirs, allowed,
                                    "Source" + os.path.dirname(target)[len("tests"):])
                    continue
                if top == "Source" and mine in on_context:
                    if target == GLOBAL_H:
                        fault(path, number, f'"{name}" is the global object\'s header; {mine} is a family '
                              f"on the context and includes FamilyContext.h instead")
                    elif target == CONTEXT_H:
                        on_context[mine] = path
                there = os.path.dirname(target)
                if os.path.basename(there) == "detail":
                    owner = os.path.dirname(there)
                    if top != "Source" or not (folder == owner or folder.startswith(owner + "/")):
                        fault(path, number, f'"{name}" is private to {owner}')
                        continue
                check_layer(path, number, name, folder, top, mine, layer_of_folder(folder_of, there), allowed, there)
    doc = os.path.join(ROOT, "docs", "ARCHITECTURE.md")
    for key, includer in on_context.items():
        if includer is None:
            fault(doc, 1, f"{key} is a family on the context, but none of its files includes FamilyContext.h")


def resolve(name, folder):
    """The file a quoted include names, from the root ('Source/...', 'tests/...'), or None:
    from Source/ first, then from the including file's folder."""
    for base in ("Source", folder):
        target = os.path.normpath(os.path.join(base, name))
        if target.startswith(("Source/", "tests/", "bench/")) and (base != "Source" or target.startswith("Source/")):
            if os.path.isfile(os.path.join(ROOT, target)):
                return target
    return None


def test_layer(folder_of, folder):
    """The layer a folder of tests/ counts as, None when the table has none (or for the whole desk)."""
    if folder in TEST_LAYERS:
        return TEST_LAYERS[folder]
    if folder in WHOLE_DESK or folder.startswith(tuple(d + "/" for d in WHOLE_DESK)):
        return None
    return layer_of_folder(folder_of, "Source" + folder[len("tests"):])


def check_layer(path, number, name, folder, top, mine, theirs, allowed, there):
    layers = LAYERS
    """An include of a header of layer `theirs` in folder `there` ('Source/...') from `folder`."""
    if mine is None or theirs is None or theirs in allowed[mine]:
        return
    if layers[mine]["group"] == FAMILIES and layers[theirs]["group"] == FAMILIES:
        fault(path, number, f'"{name}" is the window family {there}; '
              f"a window family includes no other window family")
    else:
        fault(path, number, f'"{name}" is {theirs}, which {mine} may not include')


def main():
    layers = read_table()
    LAYERS.update(layers)
    folder_of = {}
    for key, layer in layers.items():
        for folder in layer["folders"]:
            folder_of[folder] = key
    check_targets(layers, folder_of)
    check_includes(layers, folder_of)
    for f in faults:
        print(f)
    if faults:
        print(f"{len(faults)} include or layer faults; docs/ARCHITECTURE.md has the table", file=sys.stderr)
        return 1
    return 0


if __name__ == "__main__":
    sys.exit(main())
