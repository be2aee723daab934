#!/usr/bin/env python3
"""The layering check: fails, naming file and line, on an include that breaks the tree's rule.

The rule (README.md, "Layout"): includes point down only. engine/ knows nothing above it, kit/core is pure
(the standard library, nlohmann-json and common/ only), kit/ and sdk/ know only the engine, a subsystem room of
src/ never includes a scene composer, the server uses only common/ and kit/core, and no folder includes another
that includes it back, however long the way round. A tracked symbolic link to an absolute path is refused too:
it points into one machine's file system.
"""

import argparse
import os
import re
import subprocess
import sys

INCLUDE = re.compile(r'^\s*#\s*include\s*"([^"]+)"')
SOURCE_ENDINGS = (".h", ".hpp", ".cpp", ".cc")
# Folders whose code ships or serves; tests, benchmarks and tools may include anything below them.
CHECKED_TOPS = ("common", "engine", "kit", "sdk", "src", "app", "server", "tools", "tests", "bench")
CYCLE_TOPS = ("common", "engine", "kit", "sdk", "src", "app", "server", "tools")
COMPOSERS = "src/scenes"


def allowed_roots(path):
    """The include roots a file may use, or None when it may include anything in the tree."""
    if path.startswith("common/"):
        return ("common/",)
    if path.startswith("engine/"):
        return ("engine/", "common/")
    if path.startswith("kit/core/"):
        return ("kit/core/", "common/")
    if path.startswith("kit/"):
        return ("kit/", "engine/", "common/")
    if path.startswith("sdk/"):
        return ("sdk/", "engine/", "common/")
    if path.startswith("src/"):
        return ("src/", "kit/", "sdk/", "engine/", "common/")
    if path.startswith("app/"):
        return ("app/", "src/", "kit/", "sdk/", "engine/", "common/")
    if path.startswith("server/"):
        return ("server/", "kit/core/", "common/")
    return None


def is_composer(path):
    return path == COMPOSERS or path.startswith(COMPOSERS + "/")


def source_files(root):
    files = []
    for top in CHECKED_TOPS:
        for folder, dirs, names in os.walk(os.path.join(root, top)):
            dirs[:] = sorted(d for d in dirs if d != "fixtures")
            for name in sorted(names):
                if name.endswith(SOURCE_ENDINGS):
                    files.append(os.path.relpath(os.path.join(folder, name), root))
    return files


def includes(root, path):
    with open(os.path.join(root, path), encoding="utf-8", errors="replace") as f:
        for number, line in enumerate(f, 1):
            match = INCLUDE.match(line)
            if match:
                yield number, match.group(1)


def rule_breaks(root, files):
    problems = []
    edges = {}
    for path in files:
        roots = allowed_roots(path)
        for number, target in includes(root, path):
            if not os.path.isfile(os.path.join(root, target)):
                continue  # a system header in quotes, or a name relative to the file: not ours to place
            where = f"{path}:{number}"
            if roots is not None and not target.startswith(roots):
                problems.append(f"{where}: includes {target}, above or beside its layer")
            elif path.startswith("src/") and not is_composer(path) and is_composer(target):
                problems.append(f"{where}: includes the scene composer {target}; composers sit on top")
            a, b = os.path.dirname(path), os.path.dirname(target)
            if a != b and a.split("/")[0] in CYCLE_TOPS and b.split("/")[0] in CYCLE_TOPS:
                edges.setdefault(a, {}).setdefault(b, where + f": includes {target}")
    return problems, edges


def cycles(edges):
    """Folder cycles, each as the list of include lines that close it (Tarjan's strongly connected parts)."""
    index, low, stack, on_stack, parts = {}, {}, [], set(), []
    counter = [0]

    def visit(node):
        index[node] = low[node] = counter[0]
        counter[0] += 1
        stack.append(node)
        on_stack.add(node)
        for nxt in sorted(edges.get(node, {})):
            if nxt not in index:
                visit(nxt)
                low[node] = min(low[node], low[nxt])
            elif nxt in on_stack:
                low[node] = min(low[node], index[nxt])
        if low[node] == index[node]:
            part = []
            while True:
                top = stack.pop()
                on_stack.discard(top)
                part.append(top)
                if top == node:
                    break
            if len(part) > 1:
                parts.append(sorted(part))

    sys.setrecursionlimit(10000)
    for node in sorted(edges):
        if node not in index:
            visit(node)
    found = []
    for part in parts:
        members = set(part)
        lines = [edges[a][b] for a in part for b in sorted(edges.get(a, {})) if b in members]
        found.append((part, lines))
    return found


def absolute_links(root):
    try:
        listing = subprocess.run(["git", "-C", root, "ls-files", "-s"], capture_output=True, text=True, check=True)
    except (OSError, subprocess.CalledProcessError):
        return []
    problems = []
    for line in listing.stdout.splitlines():
        meta, _, path = line.partition("\t")
        if meta.startswith("120000"):
            full = os.path.join(root, path)
            target = os.readlink(full) if os.path.islink(full) else ""
            if os.path.isabs(target):
                problems.append(f"{path}:1: tracked link to the absolute path {target}")
    return problems


def main():
    parser = argparse.ArgumentParser(description=__doc__.splitlines()[0])
    parser.add_argument("--root", default=os.getcwd(), help="the tree to check (default: the current folder)")
    args = parser.parse_args()
    root = os.path.abspath(args.root)

    problems, edges = rule_breaks(root, source_files(root))
    for part, lines in cycles(edges):
        problems.append("folder cycle " + " <-> ".join(part) + ":\n    " + "\n    ".join(lines))
    problems += absolute_links(root)
    for problem in problems:
        print(problem)
    if problems:
        print(f"layering: {len(problems)} problem(s)", file=sys.stderr)
        return 1
    return 0


if __name__ == "__main__":
    sys.exit(main())
