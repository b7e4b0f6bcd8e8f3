#!/usr/bin/env python3
"""The layout of the source tree, as the build keeps it.

  check_layout.py includes SOURCE_DIR ENTRY...
      Every include in a layer's folder, with quotes or angle brackets, that names a header
      of the source tree names one of that layer or of a layer that its row names: the
      layers it uses directly, not those it reaches only through them. The ENTRYs are the
      layer table of the root CMakeLists.txt, lowest first, each "layer" or "layer: used
      layer ...", and a row names only layers that its layer's code includes. Within a layer,
      no module (a header and its source) includes itself through other modules.

  check_layout.py ignored SOURCE_DIR
      Every build folder that the Makefile names (BUILD ?= build, ...) is ignored by git.
      Exits with 77 (skipped) outside a git checkout.
"""

import os
import re
import subprocess
import sys

INCLUDE = re.compile(r'^\s*#\s*include\s*(?:"([^"]+)"|<([^>]+)>)')


def parse_table(entries):
    """The layers in order, and for each the layers that its row names."""
    order, uses = [], {}
    for entry in entries:
        name, _, used = entry.partition(":")
        name = name.strip()
        for layer in used.split():
            if layer not in uses:
                sys.exit(f"layer table: {name} uses {layer}, which is not a layer below it")
        order.append(name)
        uses[name] = set(used.split())
    return order, uses


def includes_of(path, folders):
    """The project headers that a file includes: every include in quotes, and those in angle
    brackets whose first folder is one of the source tree's."""
    with open(path, encoding="utf-8", errors="replace") as f:
        for number, line in enumerate(f, 1):
            match = INCLUDE.match(line)
            if not match:
                continue
            quoted, bracketed = match.groups()
            if quoted is not None:
                yield number, quoted
            elif bracketed.split("/")[0] in folders and "/" in bracketed:
                yield number, bracketed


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
    order, uses = parse_table(entries)
    folders = {name for name in os.listdir(source_dir)
               if not name.startswith(".") and os.path.isdir(os.path.join(source_dir, name))}
    problems, checked = [], 0
    for layer in order:
        folder = os.path.join(source_dir, layer)
        modules, included_layers = {}, set()
        for root, _, files in os.walk(folder):
            for name in sorted(files):
                if not name.endswith((".h", ".cpp")):
                    continue
                path = os.path.join(root, name)
                relative = os.path.relpath(path, source_dir)
                module = os.path.splitext(relative)[0]
                modules.setdefault(module, set())
                for number, included in includes_of(path, folders):
                    checked += 1
                    target = included.split("/")[0] if "/" in included else ""
                    where = f"{relative}:{number}: {included}"
                    if target == layer:
                        other = os.path.splitext(included)[0]
                        if other != module:
                            modules[module].add(other)
                    elif target not in uses:
                        problems.append(f"{where} is in no layer")
                    elif order.index(target) > order.index(layer):
                        problems.append(f"{where} is in layer {target}, above {layer}")
                    elif target not in uses[layer]:
                        named = " ".join(sorted(uses[layer])) or "no layer"
                        problems.append(f"{where} is in layer {target}, which {layer} does not "
                                        f"use directly (its row names {named})")
                    else:
                        included_layers.add(target)
        for unused in sorted(uses[layer] - included_layers):
            problems.append(f"layer table: the row of {layer} names {unused}, whose headers "
                            f"no code of {layer} includes")
        for module in modules:
            modules[module] &= set(modules)
        for component in cycles(modules):
            problems.append("modules that include each other: " + ", ".join(component))
    for problem in problems:
        print(problem)
    if problems:
        return 1
    print(f"{checked} includes of {len(order)} layers name their own layer or one that its row "
          "names, each row names what its layer includes, no module includes itself")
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
