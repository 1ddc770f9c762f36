#!/usr/bin/env python3
"""Checks the program's include graph: every #include "..." between the
program's folders points down a floor, no file pair includes itself back
through others, and the core's sources include no widget source or Qt GUI
header. Prints what it finds; exits 1 when anything is wrong.

Usage: tools/check-includes.py [source root]"""
import collections
import glob
import os
import re
import sys

# Lower floors first; a folder may include its own files and lower floors.
FLOORS = {"platform": 0, "document": 1, "transfer": 2, "printing": 2, "reports": 2, "views": 3, "app": 4}
INCLUDE = re.compile(r'\s*#\s*include\s+([<"])([^">]+)[">]')
GUI_HEADER = re.compile(r"Q(Widget|Dialog|Painter|Font|Color|Image|Pixmap|Print|tWidgets|tGui)")


def sources(root):
    for folder in FLOORS:
        for path in glob.glob(os.path.join(root, folder, "**", "*.*"), recursive=True):
            if path.endswith((".h", ".cpp")):
                yield os.path.relpath(path, root)


def includes(root, path, files):
    for line in open(os.path.join(root, path), encoding="utf-8", errors="replace"):
        m = INCLUDE.match(line)
        if not m:
            continue
        if m.group(1) == "<":
            yield None, m.group(2)
            continue
        for candidate in (os.path.join(os.path.dirname(path), m.group(2)), m.group(2)):
            candidate = os.path.normpath(candidate)
            if candidate in files:
                yield candidate, m.group(2)
                break


def pair(path):
    return os.path.splitext(path)[0]


def cycles(edges):
    index, low, stack, on_stack, found = {}, {}, [], set(), []

    def visit(v):
        index[v] = low[v] = len(index)
        stack.append(v)
        on_stack.add(v)
        for w in edges.get(v, ()):
            if w not in index:
                visit(w)
                low[v] = min(low[v], low[w])
            elif w in on_stack:
                low[v] = min(low[v], index[w])
        if low[v] == index[v]:
            component = []
            while True:
                w = stack.pop()
                on_stack.discard(w)
                component.append(w)
                if w == v:
                    break
            if len(component) > 1:
                found.append(sorted(component))

    sys.setrecursionlimit(10000)
    for v in list(edges):
        if v not in index:
            visit(v)
    return found


def core_pairs(root):
    """The file pairs CMake builds into the core library."""
    core, widgets = set(), set()
    for cmake in glob.glob(os.path.join(root, "**", "CMakeLists.txt"), recursive=True):
        rel = os.path.relpath(cmake, root)
        if rel.startswith("build"):
            continue
        for m in re.finditer(r"target_sources\(\s*(\w+)\s+PRIVATE([^)]*)\)", open(cmake).read()):
            target = {"core": core, "sondrel_widgets": widgets}.get(m.group(1))
            if target is not None:
                target.update(pair(os.path.normpath(os.path.join(os.path.dirname(rel), f))) for f in m.group(2).split())
    return core, widgets


def main():
    root = sys.argv[1] if len(sys.argv) > 1 else os.path.join(os.path.dirname(__file__), "..")
    files = set(sources(root))
    core, widgets = core_pairs(root)
    edges = collections.defaultdict(set)
    faults = []
    for path in sorted(files):
        floor = path.split(os.sep)[0]
        for target, written in includes(root, path, files):
            if target is None:
                if pair(path) in core and GUI_HEADER.match(written):
                    faults.append(f"core file {path} includes the GUI header <{written}>")
                continue
            if pair(target) != pair(path):
                edges[pair(path)].add(pair(target))
            target_floor = target.split(os.sep)[0]
            if target_floor != floor and FLOORS[target_floor] >= FLOORS[floor]:
                faults.append(f"{path} includes {written}: {floor} may not include {target_floor}")
            if pair(path) in core and pair(target) in widgets:
                faults.append(f"core file {path} includes the widget source {written}")
    for component in cycles(edges):
        faults.append("include circle: " + " -> ".join(component))
    for fault in faults:
        print(fault)
    return 1 if faults else 0


if __name__ == "__main__":
    sys.exit(main())
