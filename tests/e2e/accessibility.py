#!/usr/bin/env python3
"""What a screen reader finds in the main window, read through the real accessibility bus.

The program runs on a virtual X screen (Xvfb) with a private session bus; the accessibility
bus and its registry start on that bus when the program asks for them, as on a desktop. The
driver reads the program's tree through AT-SPI (pyatspi), as a screen reader does:

1. Every button, list and table in the main window has a name; the tool-bar buttons, the
   two day lists and the calendar are found by their names.
2. The calendar is a table of 6 rows of 7 cells; its selected cell reads as the frozen day
   with what it holds: "Tuesday 5 March 2024, 1 appointment, 1 to-do item".
3. The calendar gets the focus (through AT-SPI), xdotool presses Right and then
   Down, and the focused cell reads as the next day and then the same day of the next month;
   a focus event for the last cell reached the bus.
4. The shortcuts through the window system: Ctrl+Home goes back to today; Delete on the
   appointment list's line and Yes mark it deleted; Ctrl+Z writes it back byte for byte;
   Ctrl+D opens Display All and Escape closes it.

Exit code 0: passed; 1: failed (the failing step is printed); 77: skipped, because Xvfb,
xdotool, dbus-daemon, the faketime library or pyatspi is missing.
"""

import datetime
import os
import subprocess
import sys
import time

import usersession
from usersession import APPT_SIZE, SKIP, TODO_SIZE, Session, StepFailed

TODAY = usersession.FROZEN_AT.date()  # Tuesday 5 March 2024
NEXT_MONTH = datetime.date(2024, 4, 6)  # Right, then Down (a month on)


def day_text(d):
    return "%s %d %s %d" % (d.strftime("%A"), d.day, d.strftime("%B"), d.year)


class AccessibilitySession(Session):

    def start_bus(self):
        # The session bus of this run alone; the accessibility bus launcher starts on it.
        read_fd, write_fd = os.pipe()
        env = dict(self.xenv, XDG_RUNTIME_DIR=self.runtime)
        self.bus = self.start([self.args.dbus_daemon, "--session", "--nofork", "--nopidfile",
                               "--print-address=%d" % write_fd], env=env, pass_fds=(write_fd,),
                              stdout=subprocess.DEVNULL, stderr=subprocess.DEVNULL)
        os.close(write_fd)
        with os.fdopen(read_fd, "rb") as pipe:
            address = pipe.readline().decode().strip()
        if not address:
            raise StepFailed("dbus-daemon gave no address")
        self.bus_address = address
        # The driver itself talks to the same buses.
        os.environ.update({"DISPLAY": self.display, "DBUS_SESSION_BUS_ADDRESS": address,
                           "XDG_RUNTIME_DIR": self.runtime})

    def start_program(self):
        env = {
            "PATH": os.environ.get("PATH", "/usr/bin:/bin"),
            "DISPLAY": self.display,
            "HOME": self.home,
            "LANG": "C",
            "LC_ALL": "C",
            "TZ": "UTC",
            "QT_QPA_PLATFORM": "xcb",
            "QT_LINUX_ACCESSIBILITY_ALWAYS_ON": "1",
            "DBUS_SESSION_BUS_ADDRESS": self.bus_address,
            "XDG_RUNTIME_DIR": self.runtime,
            "XDG_CONFIG_HOME": self.config,
            "XDG_CACHE_HOME": os.path.join(self.home, "cache"),
            "XDG_DATA_HOME": os.path.join(self.home, "share"),
            "LD_PRELOAD": self.args.faketime,
            "FAKETIME": usersession.FROZEN_AT.strftime("%Y-%m-%d %H:%M:%S"),
            "FAKETIME_DONT_FAKE_MONOTONIC": "1",
        }
        for name in usersession.SANITIZER_OPTIONS:
            if name in os.environ:
                env[name] = os.environ[name]
        log = open(self.app_log, "wb")
        self.app = self.start([self.args.program, "--data-dir", self.data], env=env, stdout=log,
                              stderr=subprocess.STDOUT)
        log.close()

    def seed(self):
        today = usersession.day_number(TODAY)
        with open(os.path.join(self.data, "ApptList.dat"), "wb") as f:
            f.write(usersession.new_appt(0, today, "Dentist", "10:00 am", "A"))
        with open(os.path.join(self.data, "ToDoList.dat"), "wb") as f:
            f.write(usersession.new_todo(0, "2", today, "Call bank"))

    # --- the accessibility tree

    def application(self):
        end = time.monotonic() + min(15.0, self.remaining())
        while time.monotonic() < end:
            desktop = self.pyatspi.Registry.getDesktop(0)
            for app in desktop:
                if app is not None and app.childCount > 0:
                    return app
            time.sleep(0.3)
        raise StepFailed("the program never appeared on the accessibility bus")

    def walk(self, node, depth=0):
        yield node
        if depth > 12:
            return
        for i in range(node.childCount):
            child = node.getChildAtIndex(i)
            if child is not None:
                yield from self.walk(child, depth + 1)

    def showing(self, node):
        return node.getState().contains(self.pyatspi.STATE_SHOWING)

    def controls(self, app):
        roles = {self.pyatspi.ROLE_PUSH_BUTTON, self.pyatspi.ROLE_LIST,
                 self.pyatspi.ROLE_TABLE, self.pyatspi.ROLE_TOGGLE_BUTTON,
                 self.pyatspi.ROLE_CHECK_BOX, self.pyatspi.ROLE_TEXT}
        return [n for n in self.walk(app) if n.getRole() in roles and self.showing(n)]

    def calendar(self, app):
        for n in self.walk(app):
            if n.getRole() == self.pyatspi.ROLE_TABLE and n.name == "Calendar":
                return n
        raise StepFailed("no table named Calendar")

    def focused_cell(self, table):
        for i in range(table.childCount):
            cell = table.getChildAtIndex(i)
            if cell is not None and cell.getRole() == self.pyatspi.ROLE_TABLE_CELL and \
                    cell.getState().contains(self.pyatspi.STATE_FOCUSED):
                return cell
        return None

    def wait_focused(self, table, expected):
        end = time.monotonic() + min(4.0, self.remaining())
        seen = None
        while time.monotonic() < end:
            cell = self.focused_cell(table)
            seen = cell.name if cell is not None else None
            if seen == expected:
                return
            time.sleep(0.1)
        selected = [(table.getChildAtIndex(i).name,
                     table.getChildAtIndex(i).getState().getStates())
                    for i in range(table.childCount)
                    if table.getChildAtIndex(i).getState().contains(self.pyatspi.STATE_SELECTED)]
        raise StepFailed("the focused cell reads %r, not %r (selected: %r; calendar %r)" %
                         (seen, expected, selected, table.getState().getStates()))

    def run(self):
        import pyatspi
        self.pyatspi = pyatspi
        self.start_x()
        self.start_bus()
        self.seed()
        self.start_program()
        focus_events = []

        def tree():
            self.main = self.find_window("^Dayvex$", timeout=10.0)
            if not self.main:
                raise StepFailed("the main window did not appear")
            self.app_node = self.application()
            controls = self.controls(self.app_node)
            unnamed = ["%s under %s" % (n.getRoleName(), n.parent.name if n.parent else "?")
                       for n in controls if not n.name]
            if unnamed:
                raise StepFailed("controls without a name: %s" % ", ".join(unnamed))
            found = {(n.getRoleName(), n.name) for n in controls}
            wanted = [("push button", name) for name in
                      ("File", "Appointments", "To Do Items", "Options", "Help",
                       "Today's Date", "Daily Journal", "Find", "Display All", "Preferences",
                       "New Appointment", "Delete Appointment", "Last Month", "Next Month")]
            wanted += [("list", "Appointments"), ("list", "To Do Items"), ("table", "Calendar")]
            missing = [w for w in wanted if w not in found]
            if missing:
                raise StepFailed("not found by name: %s (found %s)" % (missing, sorted(found)))
            print("  %d named controls" % len(controls))
        self.step(1, "tree-named", tree)

        def table():
            cal = self.calendar(self.app_node)
            t = cal.queryTable()
            if (t.nRows, t.nColumns) != (6, 7):
                raise StepFailed("the calendar is %d x %d, not 6 x 7" % (t.nRows, t.nColumns))
            selected = [t.getAccessibleAt(r, c) for r in range(6) for c in range(7)
                        if t.getAccessibleAt(r, c).getState().contains(pyatspi.STATE_SELECTED)]
            names = [c.name for c in selected]
            expected = day_text(TODAY) + ", 1 appointment, 1 to-do item"
            if names != [expected]:
                raise StepFailed("selected cells read %r, not [%r]" % (names, expected))
            self.cal_node = cal
            print("  selected cell: %s" % expected)
        self.step(2, "calendar-table", table)

        def keys():
            listener = lambda event: focus_events.append(event.source.name)
            pyatspi.Registry.registerEventListener(listener, "object:state-changed:focused")
            # The keyboard goes to the main window, and the screen reader moves the focus onto
            # the calendar, as a user's Tab would.
            self.focus(self.main)
            if not self.cal_node.queryComponent().grabFocus():
                raise StepFailed("the calendar refused the focus")
            self.wait_focused(self.cal_node, day_text(TODAY) + ", 1 appointment, 1 to-do item")
            self.xdo("key", "--clearmodifiers", "Right")
            self.wait_focused(self.cal_node, day_text(TODAY + datetime.timedelta(days=1)))
            self.xdo("key", "--clearmodifiers", "Down")
            # Down goes a month on: the cells now read the days of April.
            self.wait_focused(self.cal_node, day_text(NEXT_MONTH))
            # The events are delivered while the listener's main loop runs.
            from gi.repository import GLib
            end = time.monotonic() + 3.0
            want = day_text(NEXT_MONTH)
            while want not in focus_events and time.monotonic() < end:
                GLib.MainContext.default().iteration(False)
                time.sleep(0.02)
            if want not in focus_events:
                raise StepFailed("no focus event for %r reached the bus (got %r)" %
                                 (want, focus_events))
            print("  focus events: %s" % focus_events)
        self.step(3, "keys-move-focus", keys)

        def shortcuts():
            appts = os.path.join(self.data, "ApptList.dat")
            with open(appts, "rb") as f:
                original = f.read()
            # Ctrl+Home: back to today's date from April.
            self.xdo("key", "--clearmodifiers", "ctrl+Home")
            self.wait_focused(self.cal_node, day_text(TODAY) + ", 1 appointment, 1 to-do item")
            # Delete on the selected line of the day list asks, and Yes marks it deleted.
            lists = [n for n in self.walk(self.app_node)
                     if n.getRole() == pyatspi.ROLE_LIST and n.name == "Appointments"]
            if not lists:
                raise StepFailed("no list named Appointments")
            # A click on its first line, found from where the list says it is.
            x, y, _, _ = lists[0].queryComponent().getExtents(pyatspi.DESKTOP_COORDS)
            self.click(x + 40, y + 8)
            self.xdo("key", "--clearmodifiers", "Delete")
            time.sleep(0.8)
            self.screenshot("delete-asks")
            self.xdo("key", "--clearmodifiers", "y")
            end = time.monotonic() + 4.0
            while time.monotonic() < end:
                with open(appts, "rb") as f:
                    now = f.read()
                if now[327 + 1:327 + 2] == b"D":
                    break
                time.sleep(0.1)
            else:
                raise StepFailed("Delete and Yes did not mark the appointment deleted")
            # Ctrl+Z in the main window brings back every byte.
            self.focus(self.main)
            self.xdo("key", "--clearmodifiers", "ctrl+z")
            end = time.monotonic() + 4.0
            while time.monotonic() < end:
                with open(appts, "rb") as f:
                    if f.read() == original:
                        break
                time.sleep(0.1)
            else:
                raise StepFailed("Ctrl+Z did not write the appointment back")
            # Ctrl+D opens Display All; Escape closes it.
            self.xdo("key", "--clearmodifiers", "ctrl+d")
            if not self.find_window("^Display All$", timeout=5.0):
                raise StepFailed("Ctrl+D opened no Display All window")
            self.screenshot("display-all")
            self.xdo("key", "--clearmodifiers", "Escape")
            if not self.wait_gone("^Display All$"):
                raise StepFailed("Escape left Display All open")
        self.step(4, "shortcuts-delete-undo", shortcuts)


def main():
    try:
        import pyatspi  # noqa: F401
        also_missing = ()
    except ImportError:
        also_missing = ("python3-pyatspi",)
    return usersession.run_session_program(
        __doc__.splitlines()[0], AccessibilitySession,
        ("xvfb", "xdotool", "dbus_daemon", "faketime"), "the data files", also_missing)


if __name__ == "__main__":
    sys.exit(main())
