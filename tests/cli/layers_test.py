"""Checks the layers of src/ against their order and against the build.

    python3 layers_test.py graph SRC [LINKS]
    python3 layers_test.py reach SRC LINKS INCLUDE_DIRS CXX

graph: reads every `#include "folder/..."` of the files under SRC, prints
the folder graph it makes, and fails when the graph has a cycle, when an
include goes to a folder above its own in the layer order, when an include
names no folder of SRC (or climbs out of one with ..), or when a folder of
SRC is in no layer.  With LINKS (layers/links.txt of a build: a line per
target, "TARGET FOLDER: LINKED FOLDERS"), it also fails when a library links
a layer above its own, or when a folder includes one that its libraries do
not link, directly or through the layers between.

reach: shows that the build lets each target reach exactly the layers it
links: for every target of LINKS and every folder of SRC it preprocesses,
with the include roots the target compiles with (INCLUDE_DIRS: layers/
include_dirs.txt, "TARGET FOLDER: DIR|DIR|..."), a file that includes every
header of the folder.  The target's own layer and those below it that it
links must preprocess; every other layer, the ones above it first of all,
must fail on its first header for want of it.
"""
import os
import re
import subprocess
import sys
import tempfile
from concurrent.futures import ThreadPoolExecutor

# Bottom to top.  "commands" holds kzgen's command and the mains of the five
# programs.
ORDER = ["core", "platform", "board", "techniques", "solver", "generate", "output",
         "grade", "batch", "site", "print", "commands"]
RANK = {name: i for i, name in enumerate(ORDER)}
INCLUDE = re.compile(r'^\s*#\s*include\s*"([^"]+)"', re.M)
SOURCE_SUFFIXES = (".h", ".cpp", ".in")


def fail(errors):
    for e in errors:
        print("layers_test: " + e)
    sys.exit(1)


def folders_of(src):
    return sorted(d for d in os.listdir(src) if os.path.isdir(os.path.join(src, d)))


def include_graph(src):
    """{folder: {included folder: [(file, line text), ...]}} and the errors."""
    graph, errors = {}, []
    folders = set(folders_of(src))
    for folder in sorted(folders):
        graph[folder] = {}
        if folder not in RANK:
            errors.append(f"src/{folder}/ is in no layer (layers: {', '.join(ORDER)})")
        for name in sorted(os.listdir(os.path.join(src, folder))):
            if not name.endswith(SOURCE_SUFFIXES):
                continue
            path = os.path.join(src, folder, name)
            with open(path, encoding="utf-8") as f:
                text = f.read()
            for m in INCLUDE.finditer(text):
                target = m.group(1)
                where = f"src/{folder}/{name}: #include \"{target}\""
                parts = target.split("/")
                if ".." in parts or len(parts) < 2 or parts[0] not in folders:
                    errors.append(f"{where} names no folder of src/ by its layer's path")
                    continue
                if parts[0] != folder:
                    graph[folder].setdefault(parts[0], []).append(where)
    return graph, errors


def cycles(graph):
    """The strongly connected components of more than one folder (Tarjan)."""
    index, low, stack, on_stack, found = {}, {}, [], set(), []
    counter = [0]

    def visit(v):
        index[v] = low[v] = counter[0]
        counter[0] += 1
        stack.append(v)
        on_stack.add(v)
        for w in graph.get(v, {}):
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

    for v in sorted(graph):
        if v not in index:
            visit(v)
    return found


def read_links(path):
    """{target: (folder, exports, [linked layer targets])} of layers/links.txt."""
    targets = {}
    with open(path, encoding="utf-8") as f:
        for line in f:
            if not line.strip():
                continue
            head, _, rest = line.partition(":")
            words = head.split()
            targets[words[0]] = (words[1], "exports" in words[2:], rest.split())
    return targets


def linked_targets(target, targets):
    """The targets `target` links, directly or through others."""
    seen, todo = set(), list(targets[target][2])
    while todo:
        t = todo.pop()
        if t in seen or t not in targets:
            continue
        seen.add(t)
        todo.extend(targets[t][2])
    return seen


def reachable_layers(target, targets):
    """The folders whose headers `target` may include: its own when it is the
    layer's library, and those of the layer libraries it links."""
    return {targets[t][0] for t in linked_targets(target, targets) | {target} if targets[t][1]}


def folder_links(targets):
    """{folder: the folders the libraries of its targets reach}."""
    edges = {}
    for target, (folder, _, _) in targets.items():
        edges.setdefault(folder, set()).update(reachable_layers(target, targets))
    return edges


def check_graph(src, links_path):
    graph, errors = include_graph(src)
    for folder in sorted(graph, key=lambda f: RANK.get(f, len(ORDER))):
        below = sorted(graph[folder], key=lambda f: RANK.get(f, len(ORDER)))
        print(f"{folder} -> {', '.join(below) if below else '(nothing)'}")
    for component in cycles(graph):
        errors.append("the folders " + ", ".join(component) + " include one another in a cycle")
    for folder, targets in graph.items():
        for target, wheres in targets.items():
            if folder in RANK and target in RANK and RANK[target] > RANK[folder]:
                errors.extend(f"{w}: {folder} includes {target}, a layer above it" for w in wheres)
    if links_path:
        targets = read_links(links_path)
        for target, (folder, exports, linked) in targets.items():
            for t in linked:
                layer, linked_exports, _ = targets[t]
                # Below, or the library of its own folder linked by another
                # target of it (a program, a platform implementation).
                below = RANK.get(layer, len(ORDER)) < RANK.get(folder, -1)
                if not below and not (layer == folder and linked_exports and not exports):
                    errors.append(f"{target} ({folder}) links {t} ({layer}), a layer not below it")
        edges = folder_links(targets)
        for folder, included in graph.items():
            if folder not in edges:
                continue  # a layer this build leaves out
            for target, wheres in included.items():
                if target not in edges[folder]:
                    errors.extend(f"{w}: the libraries of {folder} do not link {target}" for w in wheres)
    if errors:
        fail(errors)
    print("layers_test: no cycle, no include against the layer order")


def read_include_dirs(path):
    dirs = {}
    with open(path, encoding="utf-8") as f:
        for line in f:
            if not line.strip():
                continue
            head, _, rest = line.partition(":")
            dirs[head.split()[0]] = [d for d in rest.strip().split("|") if d]
    return dirs


def check_reach(src, links_path, include_dirs_path, cxx):
    targets = read_links(links_path)
    include_dirs = read_include_dirs(include_dirs_path)
    headers = {f: sorted(n for n in os.listdir(os.path.join(src, f)) if n.endswith(".h")) for f in folders_of(src)}
    errors = []
    with tempfile.TemporaryDirectory() as scratch:
        jobs = []
        for target, (folder, _, _) in sorted(targets.items()):
            reachable = reachable_layers(target, targets)
            for layer, names in headers.items():
                if not names:
                    continue
                probe = os.path.join(scratch, f"{target}-{layer}.cpp")
                with open(probe, "w", encoding="utf-8") as f:
                    f.writelines(f'#include "{layer}/{n}"\n' for n in names)
                command = [cxx, "-std=c++20", "-E", "-o", os.devnull]
                command += ["-I" + d for d in include_dirs[target]] + [probe]
                jobs.append((target, folder, layer, names[0], layer in reachable, command))

        def run(job):
            return job, subprocess.run(job[-1], capture_output=True, text=True)

        with ThreadPoolExecutor(max_workers=os.cpu_count() or 1) as pool:
            results = list(pool.map(run, jobs))
    blocked = 0
    for (target, folder, layer, first, reachable, _), done in results:
        if reachable and done.returncode != 0:
            errors.append(f"{target} ({folder}) links {layer} but cannot include its headers:\n{done.stderr}")
        elif not reachable:
            if done.returncode == 0:
                errors.append(f"{target} ({folder}) reaches the headers of {layer} without linking it")
            elif f"{layer}/{first}: No such file or directory" not in done.stderr:
                errors.append(f"{target} ({folder}) fails on {layer}/{first} for another reason:\n{done.stderr}")
            else:
                blocked += 1
    if errors:
        fail(errors)
    print(f"layers_test: {len(results)} probes; each of {len(targets)} targets reaches exactly the layers "
          f"it links, and {blocked} includes of layers it does not link fail")


def main(argv):
    if len(argv) >= 2 and argv[0] == "graph" and len(argv) <= 3:
        check_graph(argv[1], argv[2] if len(argv) == 3 else None)
    elif len(argv) == 5 and argv[0] == "reach":
        check_reach(*argv[1:])
    else:
        print(__doc__, file=sys.stderr)
        sys.exit(2)


if __name__ == "__main__":
    main(sys.argv[1:])
