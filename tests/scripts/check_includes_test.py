#!/usr/bin/env python3
"""The include check on small trees of its own: each case is a few sources, the links of their
libraries, and whether the check must pass.

    check_includes_test.py CHECK_INCLUDES_SCRIPT"""

import os
import subprocess
import sys
import tempfile

# Libraries: name -> (links, {source path: text}). The headers beside the sources hold the text
# given under their own path.
BASE = {
    "dayvex_store": ([], {"src/store/record.cpp": '#include "store/record.h"\n'}),
    "dayvex_items": (["dayvex_store"], {"src/items/daylist.cpp": '#include "store/record.h"\n'}),
}
HEADERS = {"src/store/record.h": "#pragma once\n", "src/items/daylist.h": "#pragma once\n",
           "src/store/bytes.h": "#pragma once\n"}

CASES = [
    # (what, extra libraries, extra headers, passes)
    ("a header of a library linked directly",
     {"dayvex_calendar": (["dayvex_items"], {"src/calendar/grid.cpp": '#include "items/daylist.h"\n'})},
     {}, True),
    ("a header of a library linked through another",
     {"dayvex_calendar": (["dayvex_items"], {"src/calendar/grid.cpp": '#include "store/record.h"\n'})},
     {}, True),
    ("a header of a library that is not linked",
     {"dayvex_calendar": (["dayvex_store"], {"src/calendar/grid.cpp": '#include "items/daylist.h"\n'})},
     {}, False),
    ("a library's header that includes a header of a library it does not link",
     {"dayvex_calendar": (["dayvex_store"], {"src/calendar/grid.cpp": '#include "calendar/grid.h"\n'})},
     {"src/calendar/grid.h": '#include "items/daylist.h"\n'}, False),
    ("a header without a source, of a folder whose library is linked",
     {"dayvex_calendar": (["dayvex_store"], {"src/calendar/grid.cpp": '#include "store/bytes.h"\n'})},
     {}, True),
    ("a Qt header in a library that links no Qt",
     {"dayvex_calendar": (["dayvex_store"], {"src/calendar/grid.cpp": "#include <QWidget>\n"})},
     {}, False),
    ("a Qt header in a library that links Qt",
     {"dayvex_calendar_gui": (["Qt6::Widgets"], {"src/calendar/grid.cpp": "#include <QWidget>\n"})},
     {}, True),
    ("a header of the standard library",
     {"dayvex_calendar": ([], {"src/calendar/grid.cpp": "#include <vector>\n"})}, {}, True),
]


def closure(libraries, name):
    seen, pending = [], list(libraries[name][0])
    while pending:
        link = pending.pop(0)
        if link not in seen:
            seen.append(link)
            pending.extend(libraries.get(link, ([], {}))[0])
    return seen


def run_case(script, libraries, headers):
    with tempfile.TemporaryDirectory() as root:
        lines = []
        for name, (_, sources) in libraries.items():
            paths = []
            for path, text in list(sources.items()) + list(headers.items()):
                full = os.path.join(root, path)
                os.makedirs(os.path.dirname(full), exist_ok=True)
                with open(full, "w", encoding="utf-8") as f:
                    f.write(text)
                if path in sources:
                    paths.append(full)
            lines.append("%s\t%s\t%s\n" % (name, ";".join(closure(libraries, name)), ";".join(paths)))
        map_file = os.path.join(root, "includemap.txt")
        with open(map_file, "w", encoding="utf-8") as f:
            f.writelines(lines)
        result = subprocess.run([sys.executable, script, root, map_file], capture_output=True,
                                text=True, check=False)
        return result.returncode, result.stdout


def main():
    script = sys.argv[1]
    failed = 0
    for what, extra, extra_headers, passes in CASES:
        libraries = dict(BASE, **extra)
        status, output = run_case(script, libraries, dict(HEADERS, **extra_headers))
        if (status == 0) != passes:
            failed += 1
            print("FAILED: %s: exit status %d, expected %s\n%s"
                  % (what, status, "0" if passes else "1", output))
    if failed:
        return 1
    print("the include check judged all %d cases right" % len(CASES))
    return 0


if __name__ == "__main__":
    sys.exit(main())
