#!/usr/bin/env python3
"""The layout of the source tree, as the build keeps it.

  check_layout.py includes SOURCE_DIR ENTRY...
      Every include in a layer's folder names a header of that layer or of a layer that it
      uses, directly or through the layers it uses; the ENTRYs are the layer table of the root
      CMakeLists.txt, lowest first, each "layer" or "layer: used layer ...". Within a layer,
      no module (a header and its source) includes itself through other modules.

  check_layout.py ignored SOURCE_DIR
      Every build folder that the Makefile names (BUILD ?= build, ...) is ignored by git.
      Exits with 77 (skipped) outside a git checkout.
"""

import os
import re
import subprocess
import sys

INCLUDE = re.compile(r'^\s*#\s*include\s*"([^"]+)"')


def parse_table(entries):
    """The layers in order, and for each the set of layers whose headers it may include."""
    order, sees = [], {}
    for entry in entries:
        name, _, used = entry.partition(":")
        name = name.strip()
        visible = {name}
        for layer in used.split():
            if layer not in sees:
                sys.exit(f"layer table: {name} uses {layer}, which is not a layer below it")
            visible |= sees[layer]
        order.append(name)
        sees[name] = visible
    return order, sees


def includes_of(path):
    with open(path, encoding="utf-8", errors="replace") as f:
        for number, line in enumerate(f, 1):
            match = INCLUDE.match(line)
            if match:
                yield number, match.group(1)


def cycles(graph):
    """The strongly connected components of more than one node (Tarjan's algorithm)."""
    index, low, stack, on_stack, found = {}, {}, [], set(), []

    def visit(node):
        index[node] = low[node] = len(index)
        stack.append(node)
        on_stack.add(node)
        for other in sorted(graph[node]):
            if other not in index:
                visit(other)
                low[node] = min(low[node], low[other])
            elif other in on_stack:
                low[node] = min(low[node], index[other])
        if low[node] == index[node]:
            component = []
            while True:
                other = stack.pop()
                on_stack.discard(other)
                component.append(other)
                if other == node:
                    break
            if len(component) > 1:
                found.append(sorted(component))

    for node in sorted(graph):
        if node not in index:
            visit(node)
    return found


def check_includes(source_dir, entries):
    order, sees = parse_table(entries)
    problems, checked = [], 0
    for layer in order:
        folder = os.path.join(source_dir, layer)
        modules = {}
        for root, _, files in os.walk(folder):
            for name in sorted(files):
                if not name.endswith((".h", ".cpp")):
                    continue
                path = os.path.join(root, name)
                relative = os.path.relpath(path, source_dir)
                module = os.path.splitext(relative)[0]
                modules.setdefault(module, set())
                for number, included in includes_of(path):
                    checked += 1
                    target = included.split("/")[0] if "/" in included else ""
                    where = f"{relative}:{number}: {included}"
                    if target not in sees:
                        problems.append(f"{where} is in no layer")
                    elif target not in sees[layer]:
                        problems.append(f"{where} is in layer {target}, which {layer} does not use")
                    elif target == layer:
                        other = os.path.splitext(included)[0]
                        if other != module:
                            modules[module].add(other)
        for module in modules:
            modules[module] &= set(modules)
        for component in cycles(modules):
            problems.append("modules that include each other: " + ", ".join(component))
    for problem in problems:
        print(problem)
    if problems:
        return 1
    print(f"{checked} includes of {len(order)} layers point down the layer order, without cycles")
    return 0


def check_ignored(source_dir):
    with open(os.path.join(source_dir, "Makefile"), encoding="utf-8") as f:
        folders = re.findall(r"^\w*BUILD\s*\?=\s*(\S+)\s*$", f.read(), re.MULTILINE)
    if not folders:
        print("the Makefile names no build folder")
        return 1
    try:
        inside = subprocess.run(["git", "-C", source_dir, "rev-parse", "--is-inside-work-tree"],
                                capture_output=True, text=True)
    except FileNotFoundError:
        print("skipped: git is not installed")
        return 77
    if inside.returncode != 0 or inside.stdout.strip() != "true":
        print("skipped: the sources are not a git checkout")
        return 77
    missed = [folder for folder in folders
              if subprocess.run(["git", "-C", source_dir, "check-ignore", "-q", folder + "/"]
                                ).returncode != 0]
    for folder in missed:
        print(f"build folder {folder}/ of the Makefile is not ignored by git (.gitignore)")
    if missed:
        return 1
    print("build folders ignored by git: " + ", ".join(folders))
    return 0


def main(argv):
    if len(argv) >= 3 and argv[1] == "includes":
        return check_includes(argv[2], argv[3:])
    if len(argv) == 3 and argv[1] == "ignored":
        return check_ignored(argv[2])
    print(__doc__)
    return 2


if __name__ == "__main__":
    sys.exit(main(sys.argv))
