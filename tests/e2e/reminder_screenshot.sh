#!/usr/bin/env bash
# Screenshots of a reminder of the reminder service as dunst draws it on a virtual screen: the
# notification, then its actions in dunst's menu (shown here with xmessage in dmenu's place).
#   reminder_screenshot.sh BUILD_DIR OUT_DIR
# Needs: xvfb dbus dunst imagemagick x11-utils. Everything started is stopped by its id.
set -euo pipefail
build=$(cd "$1" && pwd)
out=$(mkdir -p "$2" && cd "$2" && pwd)
work=$(mktemp -d)
pids=()
cleanup() {
    for p in "${pids[@]}"; do kill "$p" 2>/dev/null || true; done
    wait 2>/dev/null || true
    rm -rf "$work"
}
trap cleanup EXIT

display=""
for n in $(seq 150 190); do
    [ -e /tmp/.X$n-lock ] || { display=:$n; break; }
done
Xvfb "$display" -screen 0 900x400x24 -nolisten tcp >/dev/null 2>&1 &
pids+=($!)
export DISPLAY=$display
for _ in $(seq 50); do xdpyinfo >/dev/null 2>&1 && break; sleep 0.1; done
xsetroot -solid '#3a6ea5' 2>/dev/null || true

bus=$(dbus-daemon --session --fork --print-address=1 --print-pid=1 | tr '\n' ' ')
export DBUS_SESSION_BUS_ADDRESS=${bus%% *}
pids+=($(echo "$bus" | awk '{print $2}'))

# dunst hands the actions to its dmenu program, one line each; this one shows them as buttons.
cat >"$work/menu.sh" <<'MENU'
#!/bin/sh
lines=$(cat)
buttons=$(printf '%s\n' "$lines" | sed 's/^#\([^(]*\) (.*/\1/; s/ *$//' | paste -sd, -)
choice=$(xmessage -center -print -buttons "$buttons" -title "Dayvex reminder" \
    "Dayvex reminder: choose an action" 2>/dev/null)
printf '%s\n' "$lines" | grep -m1 -F "#$choice (" || true
MENU
chmod +x "$work/menu.sh"
cat >"$work/dunstrc" <<CONF
[global]
    font = Liberation Sans 11
    width = 420
    origin = top-right
    offset = 16x16
    frame_width = 2
    frame_color = "#2b5797"
    format = "<b>%s</b>\n%b"
    show_indicators = yes
    dmenu = $work/menu.sh
[urgency_normal]
    background = "#f4f4f4"
    foreground = "#1a1a1a"
    timeout = 0
CONF
dunst -config "$work/dunstrc" >/dev/null 2>&1 &
pids+=($!)
for _ in $(seq 50); do dunstctl is-paused >/dev/null 2>&1 && break; sleep 0.1; done

mkdir -p "$work/data"
printf 'BEGIN:VCALENDAR\r\nVERSION:2.0\r\nPRODID:-//shot//EN\r\nBEGIN:VEVENT\r\nUID:1@shot\r\nDTSTAMP:20261201T000000Z\r\nDTSTART:20261226T100000\r\nDTEND:20261226T103000\r\nSUMMARY:Dentist\r\nEND:VEVENT\r\nEND:VCALENDAR\r\n' >"$work/a.ics"
"$build/dayvex" --data-dir "$work/data" --import "$work/a.ics" >/dev/null
printf '[Main Form]\r\nedtSpin_Text=15\r\n[Preferences]\r\nchkRemindClosed_Checked=True\r\n' >"$work/dayvex.ini"
DAYVEX_REMIND_CLOCK=2026-12-26T09:44:58 "$build/dayvex" --data-dir "$work/data" \
    --settings "$work/dayvex.ini" --remind &
pids+=($!)
for _ in $(seq 100); do
    [ "$(dunstctl count displayed)" = 1 ] && break
    sleep 0.1
done
sleep 0.5
import -window root "$out/notification.png"
dunstctl context &
pids+=($!)
sleep 1.5
import -window root "$out/notification-actions.png"
echo "$out/notification.png $out/notification-actions.png"
