#!/usr/bin/env bash
# Each program of the build has one C++ runtime, and the terminal program loads no Qt; with
# --without-ical, no iCalendar library either (its helper dayvex-ical loads it in its place),
# as a build linked by lld without the sanitizers makes it.
#
#   runtimes.sh [--without-ical] DAYVEX PROGRAM...
#
# A program that does not name the shared C++ runtime itself (one with its own copy linked in)
# must not receive it through one of its libraries either: two runtimes in one process
# would each keep their own heaps, exceptions and streams.
set -euo pipefail
unwanted='libQt6'
if [[ ${1:-} == --without-ical ]]; then
    unwanted='libQt6|libical|libicu'
    shift
fi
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
if ldd "$terminal" | grep -E "$unwanted"; then
    echo "FAILED: $terminal loads the libraries above, which only the window program and"
    echo "dayvex-ical need"
    status=1
fi
[ "$status" -ne 0 ] || echo "each program has one C++ runtime; $terminal loads none of $unwanted"
exit "$status"
