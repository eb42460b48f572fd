#!/usr/bin/env python3
"""Checks the includes of every file below a source root against the layer order.

The order is the one src/CMakeLists.txt adds the layers in, bottom first; a layer
may include only itself and the layers before it. Besides:
- a header in a `detail/` folder is private to its layer;
- the backends (the folders below engine/backends/) are seen only by each other
  and by the app, which picks one at start-up;
- the platform's libraries (window, GL, audio, physics, storage, easing, drawing)
  are the engine's alone, but for the tools' UI (Dear ImGui), which the level
  editor's window view draws its panels with;
- folders include one way: no folder includes, directly or round a loop, a header
  of a folder that includes one of its own (a private folder is part of its parent).
Trees that use the layers from outside (tests, benchmarks, fuzz targets), named after
the source root, may include no private header either, but the tests of a layer (the
folder of the same name below the tests tree) may include their own layer's.
Prints one line per wrong include and exits with 1 when there is any.
"""

import pathlib
import re
import sys

PRIVATE_FOLDER = "detail"
BACKENDS = "engine/backends/"
APP_LAYER = "app"
ENGINE_LAYER = "engine"
# Layers that draw tools with Dear ImGui, and the includes that brings.
TOOL_VIEW_LAYERS = {"editor/view"}
TOOL_UI = re.compile(r"^imgui")
# The generated catalogue classes belong to the layer that generates them.
GENERATED = ("generated/", "ecs")
PLATFORM_LIBRARIES = re.compile(r"^(SDL|epoxy/|GL/|imgui|btBullet|BulletCollision|BulletDynamics|"
                                r"LinearMath|sqlite3|stb_|stb/|tweeny/)")

SUBDIRECTORY = re.compile(r"^\s*add_subdirectory\(\s*([\w/]+)\s*\)")
INCLUDE = re.compile(r'^\s*#\s*include\s*([<"])([^>"]+)[>"]')
SOURCE_SUFFIXES = {".h", ".hpp", ".cpp", ".inl"}


def read_layers(root):
    layers = []
    for line in (root / "CMakeLists.txt").read_text().splitlines():
        match = SUBDIRECTORY.match(line.split("#", 1)[0])
        if match:
            layers.append(match.group(1))
    return layers


def owning_layer(path, layers):
    """The deepest layer folder that holds path (a path relative to the root), or None."""
    best = None
    for layer in layers:
        if path.startswith(layer + "/") and (best is None or len(layer) > len(best)):
            best = layer
    return best


def backend_of(path):
    if not path.startswith(BACKENDS):
        return None
    return path[len(BACKENDS):].split("/", 1)[0]


def problem(own_path, own_layer, target, layers):
    """What is wrong with own_path (in own_layer) including the project header target, or None."""
    if target.startswith(GENERATED[0]):
        target_layer = GENERATED[1]
    else:
        target_layer = owning_layer(target, layers)
    if target_layer is None:
        return None
    if layers.index(target_layer) > layers.index(own_layer):
        allowed = ", ".join(layers[:layers.index(own_layer) + 1])
        return f'includes "{target}" of the higher layer {target_layer} ({own_layer} may use {allowed})'
    if target_layer != own_layer and f"/{PRIVATE_FOLDER}/" in "/" + target:
        return f'includes "{target}", a private header of {target_layer}'
    backend = backend_of(target)
    if backend is not None and own_layer != APP_LAYER and backend_of(own_path) is None:
        return f'includes "{target}", a backend header, which only the app\'s start-up may use'
    return None


def subsystem_folder(path):
    """The folder of path, a private folder counting as part of the folder that holds it."""
    folder = path.rpartition("/")[0]
    return folder.removesuffix("/" + PRIVATE_FOLDER)


def folder_cycles(edges):
    """The groups of folders that include each other (strongly connected, Tarjan), sorted."""
    index, low, on_stack, stack, groups = {}, {}, set(), [], []

    def visit(node):
        index[node] = low[node] = len(index)
        stack.append(node)
        on_stack.add(node)
        for following in edges.get(node, {}):
            if following not in index:
                visit(following)
                low[node] = min(low[node], low[following])
            elif following in on_stack:
                low[node] = min(low[node], index[following])
        if low[node] == index[node]:
            group = []
            while True:
                member = stack.pop()
                on_stack.discard(member)
                group.append(member)
                if member == node:
                    break
            if len(group) > 1:
                groups.append(sorted(group))

    for node in sorted(edges):
        if node not in index:
            visit(node)
    return sorted(groups)


def check(root):
    root = pathlib.Path(root)
    layers = read_layers(root)
    if not layers:
        return [f"{root / 'CMakeLists.txt'}: no layers listed"]
    problems = []
    # folder -> included folder -> where that include first stands
    edges = {}
    for file in sorted(root.rglob("*")):
        if file.suffix not in SOURCE_SUFFIXES:
            continue
        own_path = file.relative_to(root).as_posix()
        own_layer = owning_layer(own_path, layers)
        if own_layer is None:
            continue
        for number, line in enumerate(file.read_text(errors="replace").splitlines(), start=1):
            match = INCLUDE.match(line)
            if not match:
                continue
            kind, target = match.groups()
            if kind == "<":
                tool_ui = own_layer in TOOL_VIEW_LAYERS and TOOL_UI.match(target)
                if own_layer != ENGINE_LAYER and PLATFORM_LIBRARIES.match(target) and not tool_ui:
                    found = f"includes <{target}>, a platform library, which is the engine's alone"
                else:
                    found = None
            else:
                found = problem(own_path, own_layer, target, layers)
                own_folder = subsystem_folder(own_path)
                target_folder = subsystem_folder(target)
                if owning_layer(target, layers) and target_folder != own_folder:
                    edges.setdefault(own_folder, {}).setdefault(target_folder, f"{root.name}/{own_path}:{number}")
            if found:
                problems.append(f"{root.name}/{own_path}:{number}: {found}")
    for group in folder_cycles(edges):
        where = "; ".join(f"{edges[a][b]} includes {b}/" for a in group for b in group if b in edges.get(a, {}))
        problems.append(f"folders include each other: {', '.join(group)} ({where})")
    return problems


def check_user(root, layers):
    """The private headers that the files of a tree outside the layers include."""
    root = pathlib.Path(root)
    problems = []
    for file in sorted(root.rglob("*")):
        if file.suffix not in SOURCE_SUFFIXES:
            continue
        own_path = file.relative_to(root).as_posix()
        tested_layer = owning_layer(own_path, layers)
        for number, line in enumerate(file.read_text(errors="replace").splitlines(), start=1):
            match = INCLUDE.match(line)
            if not match or match.group(1) != '"' or f"/{PRIVATE_FOLDER}/" not in "/" + match.group(2):
                continue
            target = match.group(2)
            target_layer = owning_layer(target, layers)
            if target_layer is not None and target_layer != tested_layer:
                problems.append(f'{root.name}/{own_path}:{number}: includes "{target}", a private header of {target_layer}')
    return problems


def main(argv):
    if len(argv) < 2:
        print("usage: check_layers.py SOURCE_ROOT [USER_TREE...]", file=sys.stderr)
        return 2
    problems = check(argv[1])
    layers = read_layers(pathlib.Path(argv[1]))
    for tree in argv[2:]:
        problems += check_user(tree, layers)
    for line in problems:
        print(line)
    return 1 if problems else 0


if __name__ == "__main__":
    sys.exit(main(sys.argv))
