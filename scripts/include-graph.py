#!/usr/bin/env python3
"""Counts the includes that run back up in the product's unit graph.

A unit is a .h/.cpp pair named after it (platform/vcl/Control). Unit A
depends on unit B when A.h or A.cpp includes B.h. The product's top folders
are layered (tools -> schema and app -> components -> bridge -> runtime, all
over platform); an
include is counted as running back up when it points from a lower folder to
a higher one, or when it closes a cycle between units (the included unit
reaches the includer again). A mutual pair is two units that include each
other directly. Prints every finding and exits 1 when any count is not 0.

    python3 scripts/include-graph.py [--root DIR] [--verbose]
"""
import argparse
import os
import re
import sys

TOP_FOLDERS = ["tools", "schema", "app", "examples", "components", "bridge", "runtime", "platform"]
# Lower number: higher layer. A folder may include its own or any lower layer.
LAYER = {"tools": -1, "schema": 0, "app": 0, "examples": 0, "components": 1, "bridge": 2, "runtime": 3,
         "platform": 4}
INCLUDE = re.compile(r'^\s*#\s*include\s+"([^"]+)"', re.MULTILINE)


def unit_of(path):
    return os.path.splitext(path)[0]


def read_units(root):
    edges = {}
    for top in TOP_FOLDERS:
        for folder, _, files in os.walk(os.path.join(root, top)):
            for name in files:
                if not name.endswith((".h", ".cpp")):
                    continue
                full = os.path.join(folder, name)
                rel = os.path.relpath(full, root)
                unit = unit_of(rel)
                edges.setdefault(unit, {})
                with open(full, encoding="utf-8", errors="replace") as source:
                    for target in INCLUDE.findall(source.read()):
                        target = resolve(root, folder, target)
                        if target is None:
                            continue
                        target_unit = unit_of(target)
                        if target_unit != unit:
                            edges[unit].setdefault(target_unit, rel)
    return edges


def resolve(root, folder, include):
    for base in (root, folder):
        candidate = os.path.normpath(os.path.join(base, include))
        if os.path.isfile(candidate):
            rel = os.path.relpath(candidate, root)
            if rel.split(os.sep)[0] in LAYER:
                return rel
    return None


def layer_of(unit):
    return LAYER[unit.split(os.sep)[0]]


def strongly_connected(edges):
    index, low, stack, on_stack, components = {}, {}, [], set(), []
    counter = [0]

    def visit(start):
        work = [(start, iter(edges.get(start, {})))]
        index[start] = low[start] = counter[0]
        counter[0] += 1
        stack.append(start)
        on_stack.add(start)
        while work:
            node, children = work[-1]
            advanced = False
            for child in children:
                if child not in index:
                    index[child] = low[child] = counter[0]
                    counter[0] += 1
                    stack.append(child)
                    on_stack.add(child)
                    work.append((child, iter(edges.get(child, {}))))
                    advanced = True
                    break
                if child in on_stack:
                    low[node] = min(low[node], index[child])
            if advanced:
                continue
            work.pop()
            if work:
                parent = work[-1][0]
                low[parent] = min(low[parent], low[node])
            if low[node] == index[node]:
                component = set()
                while True:
                    member = stack.pop()
                    on_stack.discard(member)
                    component.add(member)
                    if member == node:
                        break
                components.append(component)

    for unit in list(edges):
        if unit not in index:
            visit(unit)
    return components


def main():
    parser = argparse.ArgumentParser()
    parser.add_argument("--root", default=os.path.join(os.path.dirname(__file__), ".."))
    parser.add_argument("--verbose", action="store_true")
    args = parser.parse_args()
    root = os.path.abspath(args.root)
    edges = read_units(root)

    upward = []
    counted = set()
    for unit, targets in sorted(edges.items()):
        for target, file in sorted(targets.items()):
            if layer_of(target) < layer_of(unit):
                upward.append(f"{file} -> {target}.h (a lower folder includes a higher one)")
                counted.add((unit, target))

    component_of = {}
    for component in strongly_connected(edges):
        if len(component) > 1:
            for member in component:
                component_of[member] = frozenset(component)
    for unit, targets in sorted(edges.items()):
        for target, file in sorted(targets.items()):
            if (unit, target) in counted:
                continue
            if component_of.get(unit) is not None and component_of.get(target) == component_of[unit]:
                upward.append(f"{file} -> {target}.h (closes a cycle)")

    pairs = sorted({tuple(sorted((a, b))) for a, targets in edges.items() for b in targets
                    if a in edges.get(b, {})})

    for line in upward:
        print("back-up include:", line)
    for a, b in pairs:
        print(f"mutual pair: {a} <-> {b}")
    print(f"units: {len(edges)}, back-up includes: {len(upward)}, mutual pairs: {len(pairs)}")
    return 1 if upward or pairs else 0


if __name__ == "__main__":
    sys.exit(main())
