#!/usr/bin/env bash
# Builds the named locales (UTF-8) into a folder of their own, for tests that run with LOCPATH
# pointing at it; nothing is installed system-wide. Needs the Debian package "locales".
# Usage: make-test-locales.sh FOLDER en_US de_DE ...
set -euo pipefail
folder=$1
shift
mkdir -p "$folder"
for name in "$@"; do
    [ -d "$folder/$name.UTF-8" ] && continue
    # localedef reports warnings about the locale sources with exit code 1; only a missing
    # result is a failure.
    localedef -i "$name" -f UTF-8 "$folder/$name.UTF-8" || true
    [ -d "$folder/$name.UTF-8" ] || { echo "could not build locale $name" >&2; exit 1; }
done
