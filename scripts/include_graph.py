#!/usr/bin/env python3
"""The include graph of view/'s folders, and two checks on it.

    include_graph.py [ROOT]          prints the folders' edges (who includes whom, how often)
    include_graph.py --check [ROOT]  exits 1 when a folder includes one above it in the layer
                                     order or two modules (a header with its source) include
                                     each other

The layer order is the order of the folders' libraries in view/CMakeLists.txt (the build
refuses an include that points up already; the check says which one). A module is a
header and its source of the same name; `a` and `b` include each other when a file of
each includes the other's header.
"""
import collections
import pathlib
import re
import sys

INCLUDE = re.compile(r'^\s*#\s*include\s+"([^"]+)"', re.M)


def layers(view):
    text = (view / "CMakeLists.txt").read_text()
    return re.findall(r"^abb_view_library\((\w+)", text, re.M)


def main(argv):
    check = "--check" in argv
    args = [a for a in argv if a != "--check"]
    root = pathlib.Path(args[0] if args else pathlib.Path(__file__).resolve().parent.parent)
    view = root / "view"
    order = layers(view)
    rank = {name: i for i, name in enumerate(order)}
    where = {}  # header name -> folder
    files = []
    for folder in order:
        for path in sorted((view / folder).glob("*")):
            if path.suffix in (".h", ".cpp"):
                files.append((folder, path))
                if path.suffix == ".h":
                    where[path.name] = folder
    edges = collections.Counter()
    modules = collections.defaultdict(set)  # module -> modules whose headers it includes
    problems = []
    for folder, path in files:
        for header in INCLUDE.findall(path.read_text(errors="replace")):
            target = where.get(header)
            if target is None:
                continue  # a header of complex/, special/ or formula/
            module, other = path.stem, pathlib.Path(header).stem
            if module != other:
                modules[module].add(other)
            if target != folder:
                edges[(folder, target)] += 1
                if rank[target] > rank[folder]:
                    problems.append(f"{path.relative_to(root)} includes {header} of {target}/, a layer above {folder}/")
    for a in sorted(modules):
        for b in sorted(modules[a]):
            if a < b and a in modules.get(b, ()):
                problems.append(f"{a} and {b} include each other")
    if check:
        for p in problems:
            print(p)
        return 1 if problems else 0
    print("layers, bottom up: " + " -> ".join(order))
    for (a, b), n in sorted(edges.items(), key=lambda e: (rank[e[0][0]], rank[e[0][1]])):
        print(f"  {a:>10} -> {b:<10} {n:3d} includes")
    for p in problems:
        print("problem: " + p)
    return 0


if __name__ == "__main__":
    sys.exit(main(sys.argv[1:]))
