#!/usr/bin/env bash
# Installs the build into a temporary prefix and checks what a desktop expects of it: the files
# in their folders, a valid desktop entry and AppStream file, a manual page, an installed
# program that runs from there, and a Debian package that builds.
#   check_install.sh BUILD_DIR
set -euo pipefail
build=$(cd "$1" && pwd)
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
prefix=$work/prefix
cmake --install "$build" --prefix "$prefix" >/dev/null

for f in bin/dayvex share/dayvex/alarm.bmp share/dayvex/bulb.bmp \
         share/applications/dayvex.desktop share/metainfo/org.dayvex.Dayvex.metainfo.xml \
         share/icons/hicolor/scalable/apps/dayvex.svg share/icons/hicolor/48x48/apps/dayvex.png \
         share/icons/hicolor/256x256/apps/dayvex.png share/man/man1/dayvex.1 \
         share/dayvex/translations/dayvex_de.qm share/dayvex/translations/dayvex_fr.qm \
         share/dayvex/translations/dayvex_es.qm; do
    [ -f "$prefix/$f" ] || { echo "FAIL: $f was not installed"; exit 1; }
done
[ -x "$prefix/libexec/dayvex/dayvex-gui" ] || { echo "FAIL: no window program"; exit 1; }
# One window program answers the windows and the commands that need its libraries, beside the
# reminder service and the terminal commands' helper for repeating items; the programs that once
# took --export, --import and --sync apart are gone.
installed=$(cd "$prefix" && find bin libexec -type f | sort | tr '\n' ' ')
[[ $installed == "bin/dayvex libexec/dayvex/dayvex-gui libexec/dayvex/dayvex-ical libexec/dayvex/dayvex-remind " ]] ||
    { echo "FAIL: the installed programs are '$installed'"; exit 1; }
# The reminder service's autostart entry and user unit, both off, naming the installed program.
autostart=$prefix/etc/xdg/autostart/dayvex-remind.desktop
unit=$prefix/share/systemd/user/dayvex-remind.service
grep -qx 'Hidden=true' "$autostart" || { echo "FAIL: the autostart entry is not off"; exit 1; }
grep -qx "Exec=$prefix/bin/dayvex --remind" "$autostart" ||
    { echo "FAIL: the autostart entry does not start the installed program"; exit 1; }
grep -qx "ExecStart=$prefix/bin/dayvex --remind" "$unit" ||
    { echo "FAIL: the user unit does not start the installed program"; exit 1; }
if command -v desktop-file-validate >/dev/null; then
    desktop-file-validate "$autostart"
fi
if command -v systemd-analyze >/dev/null; then
    systemd-analyze verify --user "$unit" 2>&1 | grep -v 'Failed to\|No such' || true
fi
# Off in the settings, the installed service ends at once and says why.
printf '[Preferences]\r\nchkRemindClosed_Checked=False\r\n' >"$work/off.ini"
mkdir -p "$work/remind-data"
if command -v dbus-run-session >/dev/null; then
    off=$(dbus-run-session -- "$prefix/bin/dayvex" --data-dir "$work/remind-data" \
          --settings "$work/off.ini" --remind 2>&1) ||
        { echo "FAIL: the reminder service failed while off: $off"; exit 1; }
    [[ $off == *"off in Preferences"* ]] || { echo "FAIL: --remind printed '$off'"; exit 1; }
fi

if command -v desktop-file-validate >/dev/null; then
    desktop-file-validate "$prefix/share/applications/dayvex.desktop"
else
    echo "note: desktop-file-validate not installed"
fi
if command -v appstreamcli >/dev/null; then
    appstreamcli validate --no-net "$prefix/share/metainfo/org.dayvex.Dayvex.metainfo.xml" >/dev/null
else
    echo "note: appstreamcli not installed"
fi
grep -q '^Exec=dayvex$' "$prefix/share/applications/dayvex.desktop"
grep -q 'search' "$prefix/share/man/man1/dayvex.1"

# The installed program runs from its prefix: the terminal commands and its window part.
version=$("$prefix/bin/dayvex" --version)
[[ $version == "Dayvex "* ]] || { echo "FAIL: --version printed '$version'"; exit 1; }
mkdir "$work/data"
touch "$work/data/ApptList.dat" "$work/data/ToDoList.dat"
list=$("$prefix/bin/dayvex" --data-dir "$work/data" --list 2024-03-05)
[[ $list == *"0 Appointments"* ]] || { echo "FAIL: --list printed '$list'"; exit 1; }
# --export runs in the window program, which the installed dayvex finds in libexec.
"$prefix/bin/dayvex" --data-dir "$work/data" --export "$work/out.ics" >/dev/null
grep -q '^BEGIN:VCALENDAR' "$work/out.ics" || { echo "FAIL: the installed --export wrote no calendar"; exit 1; }
# An imported series has no occurrences kept yet: the installed dayvex hands --list to its
# helper in libexec, which expands it.
printf 'BEGIN:VCALENDAR\r\nVERSION:2.0\r\nPRODID:-//check//EN\r\nBEGIN:VEVENT\r\nUID:w1\r\nDTSTART:20240304T090000\r\nSUMMARY:Weekly check\r\nRRULE:FREQ=WEEKLY\r\nEND:VEVENT\r\nEND:VCALENDAR\r\n' >"$work/series.ics"
"$prefix/bin/dayvex" --data-dir "$work/data" --import "$work/series.ics" >/dev/null
list=$("$prefix/bin/dayvex" --data-dir "$work/data" --list 2024-03-11)
[[ $list == *"Weekly check"* ]] || { echo "FAIL: the installed --list of a series printed '$list'"; exit 1; }
help=$("$prefix/bin/dayvex" --help)
[[ $help == *XDG_DATA_HOME* ]] || { echo "FAIL: --help does not give the data folder rule"; exit 1; }

# A packager's own install folders: the program looks for its helpers and bitmaps where the
# build's install folders put them. A second tree configured with LIBEXECDIR=lib and no windows
# builds the terminal program, whose command line (read in its library, where the linker has not
# merged one text into the end of another) must look for the window program under lib.
source=$(sed -n 's/^CMAKE_HOME_DIRECTORY:INTERNAL=//p' "$build/CMakeCache.txt")
cmake -S "$source" -B "$work/lib-tree" -G Ninja -DCMAKE_INSTALL_LIBEXECDIR=lib \
      -DCMAKE_INSTALL_DATADIR=share/games -DDAYVEX_GUI=OFF -DDAYVEX_TESTS=OFF \
      -DDAYVEX_BENCH=OFF >/dev/null
cmake --build "$work/lib-tree" -j 4 --target dayvex >/dev/null
[ -x "$work/lib-tree/dayvex" ] || { echo "FAIL: a build without windows made no dayvex"; exit 1; }
texts=$(strings "$(find "$work/lib-tree" -name libdayvex_app.a)")
grep -qx '../lib/dayvex' <<<"$texts" ||
    { echo "FAIL: a build with LIBEXECDIR=lib does not look for its helpers in ../lib/dayvex"; exit 1; }
grep -qx '../share/games/dayvex' <<<"$texts" ||
    { echo "FAIL: a build with DATADIR=share/games does not look for its bitmaps there"; exit 1; }
grep -qx '../../share/games/dayvex' <<<"$texts" ||
    { echo "FAIL: the helpers of a build with LIBEXECDIR=lib do not find the bitmaps"; exit 1; }
if grep -q 'libexec' <<<"$texts"; then
    echo "FAIL: a build with LIBEXECDIR=lib still names libexec"; exit 1
fi

if command -v cpack >/dev/null && command -v dpkg-deb >/dev/null; then
    (cd "$work" && cpack -G DEB --config "$build/CPackConfig.cmake" >/dev/null)
    deb=$(ls "$work"/dayvex_*.deb)
    contents=$(dpkg-deb -c "$deb")
    [[ $contents == *./usr/bin/dayvex* ]] || { echo "FAIL: the package lacks the program"; exit 1; }
    depends=$(dpkg-deb -f "$deb" Depends)
    [[ $depends == *libqt6widgets6* && $depends == *qt6-qpa-plugins* ]] ||
        { echo "FAIL: the package depends on '$depends'"; exit 1; }
fi
echo "install checks passed"
