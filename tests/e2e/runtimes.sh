#!/usr/bin/env bash
# Each program of the build has one C++ runtime, and the terminal program loads no Qt and no
# iCalendar library (which its helper for repeating items loads in its place).
#
#   runtimes.sh DAYVEX PROGRAM...
#
# A program that does not name the shared C++ runtime itself (one with its own copy linked in)
# must not receive it through one of its libraries either: two runtimes in one process
# would each keep their own heaps, exceptions and streams.
set -euo pipefail
status=0
for program in "$@"; do
    loaded=$(ldd "$program")
    needed=$(readelf -d "$program" | sed -n 's/.*(NEEDED).*\[\(.*\)\]/\1/p')
    if grep -q 'libstdc++\.so' <<<"$loaded" && ! grep -q 'libstdc++\.so' <<<"$needed"; then
        echo "FAILED: $program has the C++ runtime linked in and loads libstdc++.so as well:"
        grep -v "^$" <<<"$loaded" | sed 's/^/    /'
        status=1
    fi
done
terminal=$1
if ldd "$terminal" | grep -E 'libQt6|libical|libicu'; then
    echo "FAILED: $terminal loads the libraries above, which only the window program and the"
    echo "helper for repeating items need"
    status=1
fi
[ "$status" -ne 0 ] || echo "each program has one C++ runtime; $terminal loads no Qt or libical"
exit "$status"
