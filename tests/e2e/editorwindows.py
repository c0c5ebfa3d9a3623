#!/usr/bin/env python3
"""The item editor's window as a new user meets it, under a real window manager.

The program runs on a virtual X screen (Xvfb) with the openbox window manager, so its windows
get frames and are placed as on a desktop. xdotool presses the keys:

1. Ctrl+A opens the appointment editor centred on the main window.
2. Escape with nothing typed closes it without a question.
3. The editor opens where it was left, is moved, gets a title typed; Escape asks before it
   throws the title away, and No keeps it.
4. Ctrl+S saves the appointment and closes the editor.
5. The editor opens where it was moved to; Escape and Yes leave the saved file as it was.
6. A Greek title and an end time typed into a new appointment are saved whole: the record gets
   the title's code-page form, and the editor opened on the saved appointment shows the Greek
   title again.
7. A weekly appointment made with the Repeat list; its occurrence a week later deleted with
   the Delete key and "Only this one": that day no longer lists it, the week after still does,
   and the record stays active.

Exit code 0: passed; 1: failed (the failing step is printed); 77: skipped, because Xvfb,
xdotool, xwininfo, openbox or the faketime library is missing.

It shares the session driver of usersession.py (processes, xdotool, screenshots, the frozen
clock); only the standard library is used.
"""

import datetime
import subprocess
import sys
import time

import usersession
from usersession import APPT_SIZE, FROZEN_AT, Session, StepFailed

# How far the editor's centre may lie from the main window's: the window manager centres the
# frames, whose title bars differ from the clients'.
CENTRE_TOLERANCE = 30
MOVED_TO = (700, 560)
GREEK_TITLE = "Συνάντηση με τον Γιώργο"
# The record's title: every Greek letter becomes "?", the blanks stay.
GREEK_STORED = "????????? ?? ??? ??????"
END_TIME = "11:30 am"
SERIES_TITLE = "Standup"


class EditorSession(Session):

    def start_window_manager(self):
        self.start([self.args.openbox], env=self.xenv, stdout=subprocess.DEVNULL,
                   stderr=subprocess.DEVNULL)
        # openbox takes the screen over within a moment; windows mapped before get no frame.
        time.sleep(1.0)

    def named_windows(self):
        # The window manager's own window is no window of the program.
        return [(w, name) for w, name in Session.named_windows(self) if name != "Openbox"]

    def client_rect(self, window):
        """The window's client area in screen coordinates, frame left out."""
        out = subprocess.run([self.args.xwininfo, "-id", window], env=self.xenv,
                             capture_output=True, text=True, timeout=5).stdout
        values = {}
        for line in out.splitlines():
            key, _, value = line.strip().partition(":")
            values[key] = value.strip()
        try:
            return (int(values["Absolute upper-left X"]), int(values["Absolute upper-left Y"]),
                    int(values["Width"]), int(values["Height"]))
        except (KeyError, ValueError):
            raise StepFailed("xwininfo gave no geometry for window %s" % window)

    def type_unicode(self, window, text):
        """Types text beyond ASCII: xdotool reads its argument in the locale's encoding."""
        self.focus(window)
        env = dict(self.xenv, LANG="C.UTF-8", LC_ALL="C.UTF-8")
        r = subprocess.run([self.args.xdotool, "type", "--delay", "30", text], env=env,
                           capture_output=True, text=True, timeout=min(10.0, self.remaining()))
        if r.returncode != 0:
            raise StepFailed("xdotool type %s failed: %s" % (text, r.stderr.strip()))
        time.sleep(0.2)

    def editor_keys(self, window, keys):
        self.focus(window)
        self.xdo("key", "--clearmodifiers", keys)
        time.sleep(0.3)

    def run(self):
        self.start_x()
        self.start_window_manager()
        self.start_program()

        def first_start():
            self.main = self.find_window("^Dayvex$", timeout=10.0)
            if not self.main:
                raise StepFailed("the main window did not appear")
            time.sleep(0.5)
        self.step(0, "first-start", first_start)
        main = self.client_rect(self.main)

        def opens_centred():
            window = self.open_editor(lambda: self.main_keys("ctrl+a"))
            x, y, w, h = self.client_rect(window)
            dx = (x + w // 2) - (main[0] + main[2] // 2)
            dy = (y + h // 2) - (main[1] + main[3] // 2)
            if abs(dx) > CENTRE_TOLERANCE or abs(dy) > CENTRE_TOLERANCE:
                raise StepFailed("the editor opened at %d,%d (%dx%d), %d,%d off the centre of "
                                 "the main window at %d,%d (%dx%d)" %
                                 ((x, y, w, h, dx, dy) + tuple(main)))
            return window, (x, y)
        window, first = self.step(1, "editor-opens-centred", opens_centred)

        def escape_untouched():
            self.editor_keys(window, "Escape")
            if not self.wait_gone("^New - ", 3.0):
                raise StepFailed("Escape left the untouched editor open")
            if self.visible("^Confirm"):
                raise StepFailed("Escape asked a question although nothing was typed")
        self.step(2, "escape-closes-untouched-editor", escape_untouched)

        def escape_asks():
            editor = self.open_editor(lambda: self.main_keys("ctrl+a"))
            x, y, _, _ = self.client_rect(editor)
            if abs(x - first[0]) > 2 or abs(y - first[1]) > 2:
                raise StepFailed("the editor opened at %d,%d, not where it was left at %d,%d" %
                                 ((x, y) + first))
            self.xdo("windowmove", editor, *MOVED_TO)
            time.sleep(0.5)
            self.type_text(editor, "Dentist")
            self.editor_keys(editor, "Escape")
            box = self.find_window("^Confirm$", timeout=3.0)
            if not box:
                raise StepFailed("Escape after typing asked nothing; open windows: %s" %
                                 ", ".join(self.window_names()))
            self.screenshot("step3-discard-question")
            self.editor_keys(box, "Escape")  # the box's escape answer is No
            if not self.wait_gone("^Confirm$", 3.0):
                raise StepFailed("the question stayed open after Escape")
            if not self.find_window("^New - Dentist$", timeout=2.0):
                raise StepFailed("No did not keep the editor with its title")
            return editor
        editor = self.step(3, "escape-asks-before-discarding", escape_asks)

        def ctrl_s_saves():
            self.editor_keys(editor, "ctrl+s")
            if not self.wait_gone("^New - ", 3.0):
                raise StepFailed("Ctrl+S left the editor open")
            if not self.wait_for(lambda: self.size("ApptList.dat") == APPT_SIZE, 3.0):
                raise StepFailed("ApptList.dat is %d bytes after Ctrl+S, expected %d" %
                                 (self.size("ApptList.dat"), APPT_SIZE))
        self.step(4, "ctrl-s-saves", ctrl_s_saves)

        def reopens_where_moved():
            again = self.open_editor(lambda: self.main_keys("ctrl+a"))
            x, y, _, _ = self.client_rect(again)
            if abs(x - MOVED_TO[0]) > 2 or abs(y - MOVED_TO[1]) > 2:
                raise StepFailed("the editor opened at %d,%d, not where it was moved to at "
                                 "%d,%d" % ((x, y) + MOVED_TO))
            saved = self.read("ApptList.dat")
            self.type_text(again, "Stray")
            self.editor_keys(again, "Escape")
            box = self.find_window("^Confirm$", timeout=3.0)
            if not box:
                raise StepFailed("Escape after typing asked nothing")
            self.editor_keys(box, "Return")  # Yes is the default button
            if not self.wait_gone("^New - ", 3.0):
                raise StepFailed("Yes left the editor open")
            if self.read("ApptList.dat") != saved:
                raise StepFailed("the discarded appointment reached ApptList.dat")
        self.step(5, "reopens-where-moved-and-discards", reopens_where_moved)

        def greek_title_and_end_time():
            editor = self.open_editor(lambda: self.main_keys("ctrl+a"))
            self.type_unicode(editor, GREEK_TITLE)
            name = self.xdo("getwindowname", editor).strip()
            if name != "New - " + GREEK_TITLE:
                raise StepFailed("the editor's caption is %r after typing the Greek title" % name)
            self.editor_keys(editor, "alt+e")  # the end time box
            self.editor_keys(editor, "ctrl+a")
            self.type_text(editor, END_TIME)
            self.screenshot("step6-greek-title-and-end-time")
            self.editor_keys(editor, "ctrl+s")
            if not self.wait_gone("^New - ", 3.0):
                raise StepFailed("Ctrl+S left the editor open")
            if not self.wait_for(lambda: self.size("ApptList.dat") == 2 * APPT_SIZE, 3.0):
                raise StepFailed("ApptList.dat is %d bytes after Ctrl+S, expected %d" %
                                 (self.size("ApptList.dat"), 2 * APPT_SIZE))
            # The record's title holds the nearest code-page form, one "?" per Greek letter.
            records = self.read("ApptList.dat")
            stored = usersession.get_short_string(records[APPT_SIZE:], 10, 50)
            if stored != GREEK_STORED:
                raise StepFailed("the record's title is %r, expected %r" % (stored, GREEK_STORED))

            # The day lists both appointments; whichever line it is, one of the two opens the
            # editor on the Greek title.
            names = []
            for row in range(2):
                line = (usersession.APPT_LINE[0], usersession.APPT_LINE[1] + 16 * row)

                def open_edit():
                    self.click_main(line)
                    self.click_main(line, count=2)
                again = self.open_editor(open_edit, caption="^Edit - ")
                names.append(self.xdo("getwindowname", again).strip())
                if names[-1] == "Edit - " + GREEK_TITLE:
                    break
                self.editor_keys(again, "Escape")
                self.wait_gone("^Edit - ", 3.0)
            else:
                raise StepFailed("the saved appointment did not open; the lines opened %r" %
                                 names)
            self.screenshot("step6-reopened")
            self.editor_keys(again, "Escape")
            if not self.wait_gone("^Edit - ", 3.0):
                raise StepFailed("Escape left the untouched editor open")
        self.step(6, "greek-title-and-end-time", greek_title_and_end_time)

        def weekly_series_only_this_one():
            today = FROZEN_AT.date()
            editor = self.open_editor(lambda: self.main_keys("ctrl+a"))
            self.type_text(editor, SERIES_TITLE)
            # The Repeat list: None, Daily, Weekly, ...
            self.editor_keys(editor, "alt+r")
            self.editor_keys(editor, "Down")
            self.editor_keys(editor, "Down")
            self.screenshot("series-editor-weekly")
            self.editor_keys(editor, "ctrl+s")
            if not self.wait_gone("^New - ", 3.0):
                raise StepFailed("Ctrl+S left the editor open")
            if not self.wait_for(lambda: self.size("ApptList.dat") == 3 * APPT_SIZE, 3.0):
                raise StepFailed("ApptList.dat is %d bytes after Ctrl+S, expected %d" %
                                 (self.size("ApptList.dat"), 3 * APPT_SIZE))
            for week in (1, 2):
                if SERIES_TITLE not in self.listed(today + datetime.timedelta(weeks=week)):
                    raise StepFailed("the weekly appointment is not listed %d week(s) on" % week)

            self.wait_main_alone()
            self.calibrate_cells(self.screenshot("series-calendar"), today)
            next_week = today + datetime.timedelta(weeks=1)
            self.click(*self.cell_centre(next_week))
            self.click_main(usersession.APPT_LINE)
            self.main_keys("Delete")
            box = self.find_window("^Confirm$", timeout=3.0)
            if not box:
                raise StepFailed("Delete of an occurrence asked nothing; open windows: %s" %
                                 ", ".join(self.window_names()))
            self.screenshot("series-only-this-one-question")
            self.editor_keys(box, "alt+o")
            if not self.wait_gone("^Confirm$", 3.0):
                raise StepFailed("the question stayed open after Only this one")
            if SERIES_TITLE in self.listed(next_week):
                raise StepFailed("the deleted occurrence is still listed on %s" % next_week)
            if SERIES_TITLE not in self.listed(next_week + datetime.timedelta(weeks=1)):
                raise StepFailed("Only this one took the following occurrence too")
            status = usersession.get_short_string(self.read("ApptList.dat")[2 * APPT_SIZE:],
                                                  327, 1)
            if status != "A":
                raise StepFailed("the series' record has the status %r, expected \"A\"" % status)
            self.click(*self.cell_centre(today))
            self.screenshot("series-month-with-exception")
        self.step(7, "weekly-series-only-this-one", weekly_series_only_this_one)

    def listed(self, day):
        """What the terminal's day lists print for day, read beside the running window."""
        r = subprocess.run([self.args.program, "--data-dir", self.data, "--list",
                            day.isoformat()], capture_output=True, text=True,
                           timeout=min(10.0, self.remaining()),
                           env={"PATH": self.xenv["PATH"], "HOME": self.home, "TZ": "UTC",
                                "LANG": "C.UTF-8", "LC_ALL": "C.UTF-8"})
        if r.returncode != 0:
            raise StepFailed("dayvex --list %s failed: %s" % (day, r.stderr.strip()))
        return r.stdout


def main():
    return usersession.run_session_program(
        __doc__.splitlines()[0], EditorSession,
        ("xvfb", "xdotool", "xwininfo", "openbox", "faketime"), "the data files")

if __name__ == "__main__":
    sys.exit(main())
