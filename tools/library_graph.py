#!/usr/bin/env python3
"""The folders' graph, from CMake's library links and from the sources' includes.

    tools/library_graph.py <graphviz file from cmake --graphviz> [--write docs/library-graph.dot]

Folders are the top folders in the order of DRAVELIN_FOLDERS (top CMakeLists.txt). Prints every
library link and every include of a library source that goes from a folder to one after it;
exits 1 when there is one.
With --write, writes the folder graph (an arrow per folder pair some library links) as DOT.
"""
import collections
import os
import re
import sys

ROOT = os.path.dirname(os.path.dirname(os.path.abspath(__file__)))
# Targets that are not named after a folder.
TARGET_FOLDERS = {'dravelin': 'program', 'program_tests': 'program', 'dravelinres': 'resources',
                  'quickpdf': 'platform', 'minidump': 'tools', 'example_dft_model': 'tools',
                  'bare_qt_probe': 'app', 'startup_probe': 'app'}


def build_order():
    cmake = open(os.path.join(ROOT, 'CMakeLists.txt')).read()
    folders = re.search(r'set\(DRAVELIN_FOLDERS(.*?)\)', cmake, re.S).group(1).split()
    tops = []
    for f in folders:
        if f.split('/')[0] not in tops:
            tops.append(f.split('/')[0])
    return folders, tops


def link_edges(dot, folders):
    text = open(dot).read()
    nodes = dict(re.findall(r'"(node\d+)" \[ label = "([^"]*)"', text))
    by_target = {f.replace('/', '_'): f.split('/')[0] for f in folders}

    def top(target):
        if target.startswith('platform_'):
            return 'platform'
        return by_target.get(target) or TARGET_FOLDERS.get(target)

    edges = set()
    for a, b in re.findall(r'"(node\d+)" -> "(node\d+)"', text):
        ta, tb = nodes.get(a), nodes.get(b)
        if top(ta) and top(tb):
            edges.add((ta, tb, top(ta), top(tb)))
    return edges


def include_edges(tops):
    edges = collections.defaultdict(set)
    include = re.compile(r'^\s*#\s*include\s*"([^"/]+)/[^"]+"', re.M)
    for folder in tops:
        for d, dirs, files in os.walk(os.path.join(ROOT, folder)):
            # Tests, benchmarks and fuzz targets may run a folder with what start-up installs above it.
            dirs[:] = [x for x in dirs if x not in ('tests', 'bench', 'fuzz')]
            for f in files:
                if not f.endswith(('.cpp', '.h', '.inc')):
                    continue
                path = os.path.join(d, f)
                for target in include.findall(open(path, errors='replace').read()):
                    if target in tops and target != folder:
                        edges[(folder, target)].add(os.path.relpath(path, ROOT))
    return edges


def main():
    folders, tops = build_order()
    pos = {f: i for i, f in enumerate(tops)}
    links = link_edges(sys.argv[1], folders)
    includes = include_edges(tops)
    bad = 0
    for ta, tb, fa, fb in sorted(links):
        if pos[fb] > pos[fa]:
            print(f'link: {ta} ({fa}/) -> {tb} ({fb}/), a later folder')
            bad += 1
    for (fa, fb), files in sorted(includes.items()):
        if pos[fb] > pos[fa]:
            print(f'include: {fa}/ -> {fb}/, a later folder, in ' + ', '.join(sorted(files)[:5]))
            bad += 1
    if '--write' in sys.argv:
        pairs = sorted({(fa, fb) for _, _, fa, fb in links if fa != fb}, key=lambda e: (pos[e[0]], pos[e[1]]))
        out = ['// The top folders in the order of building and the library links between them',
               '// (tools/library_graph.py from cmake --graphviz). Every arrow points up the list.',
               'digraph folders {', '  rankdir=BT;', '  node [shape=box, fontsize=11];']
        out += [f'  "{f}";' for f in tops]
        out += [f'  "{a}" -> "{b}";' for a, b in pairs]
        out.append('}')
        with open(sys.argv[sys.argv.index('--write') + 1], 'w') as f:
            f.write('\n'.join(out) + '\n')
    print(f'{len(tops)} folders, {len({(a, b) for _, _, a, b in links if a != b})} folder links: '
          + ('none to a later folder' if not bad else f'{bad} to a later folder'))
    return 1 if bad else 0


if __name__ == '__main__':
    sys.exit(main())
