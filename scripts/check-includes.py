#!/usr/bin/env python3
"""Checks that the dependencies between the libraries point one way: no source or header of a
target includes a header of a library that the target does not link (directly or through the
libraries it links), and no target includes a header of Qt, libical, curl, libxml2, SQLite or the
secret store without linking that library. A library's header is one of its sources' headers
(name.h beside name.cpp); a header without a source of its own belongs to the libraries of its
folder.

    check-includes.py SOURCE_DIR INCLUDE_MAP

INCLUDE_MAP is the file that cmake/includecheck.cmake writes into the build tree. Prints every
include that breaks the rule and exits with status 1 when there is one."""

import os
import re
import sys

# The outside libraries by the start of their headers' names, and the start of the names of
# the targets that provide them.
OUTSIDE = [
    (re.compile(r"Q[A-Za-z]|qt[a-z]*/|qt6keychain/"), ("Qt6::", "Qt6Keychain::")),
    (re.compile(r"libical/|ical\.h"), ("ical",)),
    (re.compile(r"curl/"), ("CURL::",)),
    (re.compile(r"libxml/"), ("LibXml2::",)),
    (re.compile(r"sqlite3\.h"), ("SQLite::",)),
]
INCLUDE = re.compile(r'^\s*#\s*include\s*([<"])([^>"]+)[>"]', re.MULTILINE)


def read_map(path):
    targets = {}
    with open(path, encoding="utf-8") as f:
        for line in f:
            name, links, sources = (line.rstrip("\n").split("\t") + ["", ""])[:3]
            targets[name] = (set(filter(None, links.split(";"))),
                             [s for s in sources.split(";") if s])
    return targets


def main():
    source_dir, map_file = sys.argv[1], sys.argv[2]
    src = os.path.join(os.path.realpath(source_dir), "src")
    targets = read_map(map_file)

    # The library that owns each source file of src/, and the libraries of each folder.
    owner = {}
    folder_libraries = {}
    for name, (_, sources) in targets.items():
        for source in sources:
            source = os.path.realpath(source)
            if source.startswith(src + os.sep) and source.endswith(".cpp"):
                owner.setdefault(source, name)
                folder = os.path.relpath(os.path.dirname(source), src)
                folder_libraries.setdefault(folder, set()).add(name)

    def owners_of(header):
        """The libraries that provide a header "folder/name.h" of src/, or None for another."""
        path = os.path.join(src, header)
        if not os.path.isfile(path):
            return None
        source = os.path.splitext(path)[0] + ".cpp"
        if source in owner:
            return {owner[source]}
        return folder_libraries.get(os.path.dirname(header), set())

    problems = []
    checked = set()
    for name, (links, sources) in sorted(targets.items()):
        reachable = links | {name}
        files = []
        for source in sources:
            files.append(source)
            header = os.path.splitext(source)[0] + ".h"
            if source.endswith(".cpp") and os.path.isfile(header):
                files.append(header)
        for path in files:
            if (name, path) in checked or not os.path.isfile(path):
                continue
            checked.add((name, path))
            with open(path, encoding="utf-8", errors="replace") as f:
                text = f.read()
            shown = os.path.relpath(path, os.path.dirname(src))
            for bracket, included in INCLUDE.findall(text):
                if bracket == '"':
                    providers = owners_of(included)
                    if providers and not providers & reachable:
                        problems.append('%s (%s) includes "%s" of %s, which it does not link'
                                        % (shown, name, included, " or ".join(sorted(providers))))
                    continue
                for pattern, prefixes in OUTSIDE:
                    if pattern.match(included):
                        if not any(link.startswith(prefixes) for link in reachable):
                            problems.append("%s (%s) includes <%s> and does not link %s"
                                            % (shown, name, included, prefixes[0].rstrip(":")))
                        break
    for problem in problems:
        print(problem)
    if problems:
        print("%d include(s) of libraries that are not linked" % len(problems))
        return 1
    print("every include of %d targets is of a library they link" % len(targets))
    return 0


if __name__ == "__main__":
    sys.exit(main())
