#!/usr/bin/env python3
"""Repeating items in the windows, driven with the real keyboard and mouse.

The program runs on a virtual X screen (Xvfb) under the openbox window manager, on a data
folder that holds, imported before the window starts, a weekly standup on Thursdays from
29 February 2024, a single dentist's appointment on 7 March and a weekly to-do item from
1 March. The clock stands still on Tuesday 5 March 2024 (usersession.FROZEN_AT).

1. A click on the standup's line of 14 March and a double click open the editor on that
   occurrence; a new title saved with "Only this one" changes that day alone.
2. A new title saved from 28 March with "This and the following" changes that day and the
   days after it, and leaves the days before as they were.
3. Find (Ctrl+F) lists the series once, as a "Repeating appointment" dated by its next
   occurrence; a double click on that line moves the calendar to 7 March and selects the
   standup's line there, which Return then opens. The Find window closes on the choice, not
   to hide the calendar, and opens again with its text.
4. Display All (Ctrl+D) shows each series once; its Delete asks which occurrences: Cancel
   changes nothing, "Only this one" takes out the first occurrence, the one the row stands
   for, and "All of them" the whole series; for the to-do item "This and the following", from
   the first occurrence on, is the whole series too.

After each step the data folder is read with `dayvex --list` beside the running window, and the
records' status bytes are checked. Exit code 0: passed; 1: failed (the failing step is
printed); 77: skipped, because Xvfb, xdotool, xwininfo, openbox or the faketime library is
missing.
"""

import datetime
import os
import subprocess
import sys
import time

import usersession
from editorwindows import EditorSession
from usersession import APPT_SIZE, TODO_SIZE, StepFailed

# The imported calendar: the standup is record 0, the dentist record 1, the to-do item record
# 0 of its file.
CALENDAR = "\r\n".join([
    "BEGIN:VCALENDAR",
    "VERSION:2.0",
    "PRODID:-//Dayvex session test//EN",
    "BEGIN:VEVENT",
    "UID:standup@session.test",
    "DTSTAMP:20240201T080000Z",
    "DTSTART:20240229T100000",
    "DTEND:20240229T103000",
    "RRULE:FREQ=WEEKLY;BYDAY=TH",
    "SUMMARY:Standup",
    "END:VEVENT",
    "BEGIN:VEVENT",
    "UID:dentist@session.test",
    "DTSTAMP:20240201T080000Z",
    "DTSTART:20240307T090000",
    "DTEND:20240307T093000",
    "SUMMARY:Dentist",
    "END:VEVENT",
    "BEGIN:VTODO",
    "UID:plants@session.test",
    "DTSTAMP:20240201T080000Z",
    "DTSTART;VALUE=DATE:20240301",
    "RRULE:FREQ=WEEKLY",
    "SUMMARY:Water plants",
    "END:VTODO",
    "END:VCALENDAR",
    "",
])

STANDUP = "Standup"
ROOM_4 = "Standup in room 4"
ROOM_7 = "Standup in room 7"
PLANTS = "Water plants"
APPT_STATUS = 327
# Where the lines are, from the top left corner of a window's client area: the first match of
# Find (in its Kind column) and the distance between matches; the first line of each list of
# Display All.
FIND_ROW = (200, 72)
FIND_ROW_PITCH = 30
DA_APPT_ROW = (60, 72)
DA_TODO_ROW = (60, 233)
TODO_STATUS = 2


def march(day):
    return datetime.date(2024, 3, day)


class RepeatSession(EditorSession):

    def seed(self):
        """The calendar imported into the empty data folder by the terminal program."""
        source = os.path.join(self.tmp, "series.ics")
        with open(source, "w", newline="") as f:
            f.write(CALENDAR)
        r = subprocess.run([self.args.program, "--data-dir", self.data, "--import", source],
                           capture_output=True, text=True, timeout=20, env=self.terminal_env())
        if r.returncode != 0:
            raise StepFailed("dayvex --import of the fixture failed: %s%s" % (r.stdout, r.stderr))

    def terminal_env(self):
        env = {"PATH": os.environ.get("PATH", "/usr/bin:/bin"), "HOME": self.home, "TZ": "UTC",
               "LANG": "C.UTF-8", "LC_ALL": "C.UTF-8"}
        for name in usersession.SANITIZER_OPTIONS:
            if name in os.environ:
                env[name] = os.environ[name]
        return env

    def day_lists(self, day):
        """The titles of the appointment and the to-do lines --list prints for day."""
        appts, todos = [], []
        current = None
        for line in self.listed(day).splitlines():
            if line.endswith((" Appointment", " Appointments")):
                current = appts
            elif line.endswith((" To Do Item", " To Do Items")):
                current = todos
            elif current is not None and line.startswith(" "):
                # " A 10:00 am Standup" (status, time, title) or " 2 Water plants".
                current.append(line.split(" ", 4 if current is appts else 2)[-1])
        return appts, todos

    def expect_lists(self, expected, todos=False):
        """expected maps days to the titles --list must print for them: the appointments', or
        the to-do items' where todos is true."""
        problems = []
        for day, titles in expected.items():
            got = self.day_lists(day)[1 if todos else 0]
            if got != titles:
                problems.append("%s lists %r, expected %r" % (day, got, titles))
        if problems:
            raise StepFailed("; ".join(problems))

    def status(self, name, record, size, offset):
        return usersession.get_short_string(self.read(name)[record * size:], offset, 1)

    def title(self, record):
        return usersession.get_short_string(self.read("ApptList.dat")[record * APPT_SIZE:], 10,
                                            50)

    def open_by_keys(self, keys, caption):
        """Presses keys in the main window and waits for the window they open."""
        self.wait_main_alone()
        self.main_keys(keys)
        window = self.find_window(caption, timeout=5.0)
        if not window:
            raise StepFailed("%s opened no window matching %r; open windows: %s" %
                             (keys, caption, ", ".join(self.window_names())))
        time.sleep(0.3)
        return window

    def close_by_escape(self, window, caption):
        self.editor_keys(window, "Escape")
        if not self.wait_gone(caption, 3.0):
            raise StepFailed("Escape left the window matching %r open" % caption)

    def answer_question(self, keys, label):
        """Waits for the question which occurrences, looks at it, and answers with keys."""
        box = self.find_window("^Confirm$", timeout=4.0)
        if not box:
            raise StepFailed("nothing asked which occurrences; open windows: %s" %
                             ", ".join(self.window_names()))
        self.screenshot(label)
        self.editor_keys(box, keys)
        if not self.wait_gone("^Confirm$", 3.0):
            raise StepFailed("the question stayed open after %s" % keys)

    def edit_occurrence(self, day, new_title, keys, label):
        """Opens the standup's line of day with a click and a double click, gives it a new
        title and saves it, answering the question with keys."""
        self.wait_main_alone()
        self.click(*self.cell_centre(day))

        def open_edit():
            self.click_main(usersession.APPT_LINE)
            self.click_main(usersession.APPT_LINE, count=2)
        editor = self.open_editor(open_edit, caption="^Edit - ")
        name = self.xdo("getwindowname", editor).strip()
        if name != "Edit - " + STANDUP:
            raise StepFailed("the line of %s opened %r" % (day, name))
        self.screenshot(label + "-editor")
        self.editor_keys(editor, "ctrl+a")
        self.type_text(editor, new_title)
        self.editor_keys(editor, "ctrl+s")
        self.answer_question(keys, label + "-question")
        if not self.wait_gone("^Edit - ", 3.0):
            raise StepFailed("the editor stayed open after the answer")

    def selected_share(self, png, day):
        """How much of day's cell has the colour of the selected day, from 0 to 1."""
        pix = self.pixels(png)
        if not pix:
            return None
        w, _, data = pix
        (_, _), (px, py) = self.cells
        cx, cy = self.cell_centre(day)
        total = hits = 0
        for y in range(cy - py // 3, cy + py // 3):
            for x in range(cx - px // 3, cx + px // 3):
                i = 3 * (y * w + x)
                total += 1
                hits += tuple(data[i:i + 3]) == usersession.SELECTED_CELL_RGB
        return hits / total

    def run(self):
        self.seed()
        self.start_x()
        self.start_window_manager()
        self.start_program()
        today = usersession.FROZEN_AT.date()

        def first_start():
            self.main = self.find_window("^Dayvex$", timeout=10.0)
            if not self.main:
                raise StepFailed("the main window did not appear")
            self.main_pos = self.client_rect(self.main)[:2]
            time.sleep(0.5)
        self.step(0, "first-start", first_start)
        self.calibrate_cells(self.screenshot("calendar"), today)

        def edit_only_this_one():
            self.edit_occurrence(march(14), ROOM_4, "alt+o", "only-this-one")
            self.expect_lists({march(7): ["Dentist", STANDUP], march(14): [ROOM_4],
                               march(21): [STANDUP]})
            if self.title(0) != STANDUP or self.size("ApptList.dat") != 2 * APPT_SIZE:
                raise StepFailed("the series' record is now titled %r, %d bytes" %
                                 (self.title(0), self.size("ApptList.dat")))
        self.step(1, "edit-only-this-one", edit_only_this_one)

        def edit_this_and_following():
            self.edit_occurrence(march(28), ROOM_7, "alt+f", "this-and-following")
            self.expect_lists({march(14): [ROOM_4], march(21): [STANDUP], march(28): [ROOM_7],
                               datetime.date(2024, 4, 4): [ROOM_7]})
        self.step(2, "edit-this-and-the-following", edit_this_and_following)

        def find_series():
            window = self.open_by_keys("ctrl+f", "^Find$")
            self.type_text(window, "standup")
            time.sleep(0.5)
            self.screenshot("find-matches")
            # Newest first: the series split off on 28 March, then the standup, which comes
            # next on Thursday 7 March.
            x, y, _, _ = self.client_rect(window)
            self.click(x + FIND_ROW[0], y + FIND_ROW[1] + FIND_ROW_PITCH, count=2)
            # Find makes way: it stays above the main window and would hide the calendar.
            if not self.wait_gone("^Find$", 3.0):
                raise StepFailed("the Find window stayed over the main window after the choice")
            # The calendar shows 7 March selected once the main window has been painted again.
            share = None
            end = time.monotonic() + 3.0
            while True:
                share = self.selected_share(self.screenshot("find-chosen"), march(7))
                if share is None or share >= 0.5 or time.monotonic() >= end:
                    break
                time.sleep(0.3)
            if share is not None and share < 0.5:
                raise StepFailed("the calendar does not show 7 March selected after the double "
                                 "click (%.0f%% of its cell in the selection's colour)" %
                                 (100 * share))
            # The day list has the standup's line selected (the dentist comes first that day):
            # Return opens it.
            editor = self.open_by_keys("Return", "^Edit - ")
            name = self.xdo("getwindowname", editor).strip()
            self.screenshot("find-opened")
            self.close_by_escape(editor, "^Edit - ")
            if name != "Edit - " + STANDUP:
                raise StepFailed("the line selected from Find opened %r" % name)
            # Opened again, Find has the text and its matches; Escape closes it.
            window = self.open_by_keys("ctrl+f", "^Find$")
            self.screenshot("find-again")
            self.close_by_escape(window, "^Find$")
        self.step(3, "find-opens-the-series", find_series)

        def display_all():
            window = self.open_by_keys("ctrl+d", "^Display All$")
            x, y, _, _ = self.client_rect(window)
            self.screenshot("display-all")
            appts = self.read("ApptList.dat")

            def delete_row(at, keys, label):
                self.click(x + at[0], y + at[1])
                self.editor_keys(window, "Delete")
                self.answer_question(keys, label)
                time.sleep(0.3)

            # Rows in text order: the standup (29 February), the dentist, room 7 (28 March).
            delete_row(DA_APPT_ROW, "Escape", "display-all-question")
            if self.read("ApptList.dat") != appts:
                raise StepFailed("Cancel changed ApptList.dat")
            self.expect_lists({datetime.date(2024, 2, 29): [STANDUP]})

            delete_row(DA_APPT_ROW, "alt+o", "display-all-only-this-one")
            self.expect_lists({datetime.date(2024, 2, 29): [], march(7): ["Dentist", STANDUP],
                               march(14): [ROOM_4]})
            if self.status("ApptList.dat", 0, APPT_SIZE, APPT_STATUS) != "A":
                raise StepFailed("Only this one marked the series' record %r" %
                                 self.status("ApptList.dat", 0, APPT_SIZE, APPT_STATUS))
            self.screenshot("display-all-after-only-this-one")

            delete_row(DA_APPT_ROW, "alt+a", "display-all-all-of-them")
            self.expect_lists({march(7): ["Dentist"], march(14): [], march(21): [],
                               march(28): [ROOM_7]})
            if self.status("ApptList.dat", 0, APPT_SIZE, APPT_STATUS) != "D":
                raise StepFailed("All of them left the series' record %r" %
                                 self.status("ApptList.dat", 0, APPT_SIZE, APPT_STATUS))

            # The to-do row stands for the series' first occurrence: from it on is all of it.
            delete_row(DA_TODO_ROW, "alt+f", "display-all-todo-following")
            self.expect_lists({march(1): [], march(8): [], march(29): []}, todos=True)
            if self.status("ToDoList.dat", 0, TODO_SIZE, TODO_STATUS) != "D":
                raise StepFailed("This and the following left the to-do record %r" %
                                 self.status("ToDoList.dat", 0, TODO_SIZE, TODO_STATUS))
            self.screenshot("display-all-after")
            self.close_by_escape(window, "^Display All$")
        self.step(4, "display-all-deletes-series", display_all)


def main():
    return usersession.run_session_program(
        __doc__.splitlines()[0], RepeatSession,
        ("xvfb", "xdotool", "xwininfo", "openbox", "faketime"), "the data files")

if __name__ == "__main__":
    sys.exit(main())
