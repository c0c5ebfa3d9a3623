#!/usr/bin/env bash
# Installs the Debian 12 packages that building, testing and running Dayvex need.
set -euo pipefail
packages=(build-essential cmake ninja-build pkg-config qt6-base-dev libgl-dev libxkbcommon-dev
          libgtest-dev libgmock-dev libbenchmark-dev fonts-liberation poppler-utils xvfb xauth
          xdotool x11-utils libical-dev tzdata calcurse python3-icalendar dbus dunst
          desktop-file-utils appstream)
# The occurrences of repeating items are checked against python3-dateutil's expansion of the
# same rules (and calcurse's, above).
packages+=(python3-dateutil)
# The end-to-end tests: their driver, the clock frozen for the whole program, and the window
# manager and screenshots of the tool-bar drags.
packages+=(python3 faketime openbox imagemagick)
# strace: the terminal commands that only read, run while a save's flushes are slowed down, and
# the kill tests (a command killed at one system call after another, by its fault injection).
packages+=(strace)
# The interface translations: lupdate/lrelease with their CMake package, and Qt's own
# translations of its dialogs and buttons.
packages+=(qt6-l10n-tools qt6-tools-dev qt6-translations-l10n)
# The format and lint checks of CI.
packages+=(clang-format clang-tidy)
# The terminal program's link leaves out the code it never reaches, and with it the iCalendar
# library: lld does so (the other linkers keep a library that only left-out code names).
packages+=(lld)
# The date tests under real locales build en_US and de_DE from the locale sources.
packages+=(locales)
# The fuzz targets: clang with its libFuzzer and sanitizer run-time.
packages+=(clang libclang-rt-14-dev)
# Sync with a CalDAV server: its libraries, the secret store, and the servers and client the
# sync tests run against.
packages+=(libcurl4-openssl-dev libxml2-dev libsqlite3-dev qtkeychain-qt6-dev radicale
           python3-caldav apache2-utils xandikos)
# The accessibility test reads the program through the real AT-SPI bus; the tool-bar pictures
# are drawn from SVG so they stay sharp on high-density screens.
packages+=(at-spi2-core python3-pyatspi qt6-svg-dev)
# xrdb sets a virtual screen's Xft.dpi to 192, to look at the program on a real 2x screen.
packages+=(x11-xserver-utils)
missing=()
for p in "${packages[@]}"; do
    dpkg-query -W -f='${Status}' "$p" 2>/dev/null | grep -q "ok installed" || missing+=("$p")
done
if [ ${#missing[@]} -gt 0 ]; then
    sudo=""
    [ "$(id -u)" -eq 0 ] || sudo=sudo
    $sudo apt-get update -q
    DEBIAN_FRONTEND=noninteractive $sudo apt-get install -y -q --no-install-recommends "${missing[@]}"
fi
