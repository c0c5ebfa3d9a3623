#!/usr/bin/env python3
"""A first session with Dayvex, driven the way a new user drives it.

The real program runs on a virtual X screen (Xvfb). xdotool types and clicks: a new
appointment, a new to-do item, an edit, Done on both, a to-do line dragged onto another day of
the calendar, a delete confirmed in its message box, and Exit. Afterwards both data files are
compared byte for byte with a model of what each of those commands writes.

The program runs with its clock frozen at one moment (FROZEN_AT, through the faketime
library preloaded into the whole program), so every date and time it writes is known before the
session starts. Each step first waits, with a bounded wait, for the window state it expects (the
windows by their names, the data files by their sizes) and then acts once: a step whose action
does not have its effect fails the test.

Exit code 0: passed; 1: failed (the failing step is printed); 77: skipped, because Xvfb, xdotool
or the faketime library is missing.

Only the standard library is used. Every process started here is stopped again by its id,
also when the driver itself is killed (the children get a parent-death signal).
"""

import argparse
import ctypes
import datetime
import glob
import os
import select
import shutil
import signal
import struct
import subprocess
import sys
import time

SKIP = 77
SESSION_LIMIT = 80.0  # seconds; ctest allows 90

APPT_SIZE = 329
TODO_SIZE = 319

# Where the program puts things, relative to the main window's top left corner (the window
# itself is placed at 288,148). The day-list lines and tool-bar buttons sit in the right panel.
APPT_LINE = (478, 87)
TODO_LINE = (478, 297)
APPT_DELETE = (469, 246)
APPT_DONE = (545, 246)
TODO_DONE = (545, 506)
FILE_MENU = (50, 14)
# The File menu's last item (Exit), from the bottom left corner of the open menu.
EXIT_ITEM_FROM_BOTTOM_LEFT = (40, 12)
# The calendar's first day cell (column 0, row 0) and the distance between cells, used when
# the grid cannot be measured on a screenshot.
CELL_ORIGIN = (6, 110)
CELL_PITCH = (55, 55)
# In either editor: the Save button of the item tool bar, and the File menu button.
EDITOR_SAVE = (65, 45)

SELECTED_CELL_RGB = (0, 0, 255)

# The program's clock stands still here (UTC) for the whole session: a Tuesday, mid-morning,
# with the target day of the drop in the same month.
FROZEN_AT = datetime.datetime(2024, 3, 5, 9, 14, 30)
# The faketime library of the Debian package, for the program and every thread it starts.
FAKETIME_LIBRARY = "libfaketimeMT.so.1"
# The sanitizer settings pass from the test's environment to the program.
SANITIZER_OPTIONS = ("ASAN_OPTIONS", "UBSAN_OPTIONS", "LSAN_OPTIONS")

TITLE_FIRST = "Dentist visit"
TITLE_EDITED = "Dentist at 3"
TODO_TITLE = "Buy milk"
DROPPED_TITLE = "Call plumber"


class StepFailed(Exception):
    pass


class SkipSession(Exception):
    pass


def day_number(d):
    """Days since 1 January 0001 (= day 1), as the data files count them."""
    return d.toordinal()


def next_quarter_text(t):
    """The time text a new appointment starts with: the quarter hour after the current one."""
    index = (60 * t.hour + t.minute + 15) // 15
    if index >= 96:
        return ""
    hour, minute = divmod(index * 15, 60)
    suffix = "am" if hour < 12 else "pm"
    h12 = hour % 12 or 12
    return "%02d:%02d %s" % (h12, minute, suffix)


def set_parent_death_signal():
    # Runs in the child between fork and exec: if the driver dies, the child gets SIGTERM.
    try:
        libc = ctypes.CDLL(None, use_errno=True)
        libc.prctl(1, signal.SIGTERM)  # PR_SET_PDEATHSIG
    except Exception:
        pass


# --- record model ---------------------------------------------------------------------------


def put_short_string(image, offset, capacity, text):
    # The length byte and the text; what lies behind the text stays as it was.
    data = text.encode("cp1252")[:capacity]
    image[offset] = len(data)
    image[offset + 1:offset + 1 + len(data)] = data


def get_short_string(image, offset, capacity):
    n = min(image[offset], capacity)
    return bytes(image[offset + 1:offset + 1 + n]).decode("cp1252")


APPT_FIELDS = [("RecNo", 0, 2), ("ApptDate", 2, 8), ("ApptTitle", 10, 51), ("ApptNotes", 61, 256),
               ("ApptTime", 317, 10), ("ApptStatus", 327, 2)]
TODO_FIELDS = [("RecNo", 0, 2), ("ToDoStatus", 2, 2), ("ToDoDate", 4, 8), ("ToDoTitle", 12, 51),
               ("ToDoNotes", 63, 256)]


def field_at(fields, offset):
    for name, start, width in fields:
        if start <= offset < start + width:
            return "%s+%d" % (name, offset - start)
    return "?"


def new_appt(recno, date, title, time_text, status):
    image = bytearray(APPT_SIZE)
    struct.pack_into("<hd", image, 0, recno, float(date))
    put_short_string(image, 10, 50, title)
    put_short_string(image, 61, 255, "")
    put_short_string(image, 317, 9, time_text)
    put_short_string(image, 327, 1, status)
    return image


def new_todo(recno, status, date, title):
    image = bytearray(TODO_SIZE)
    struct.pack_into("<h", image, 0, recno)
    put_short_string(image, 2, 1, status)
    struct.pack_into("<d", image, 4, float(date))
    put_short_string(image, 12, 50, title)
    put_short_string(image, 63, 255, "")
    return image


def compare_file(path, expected_records, size, fields, what):
    """Byte-for-byte comparison with the model; returns a list of problems."""
    data = open(path, "rb").read()
    problems = []
    expected = b"".join(bytes(r) for r in expected_records)
    if len(data) != len(expected):
        problems.append("%s: %d bytes, expected %d (%d records of %d)" %
                        (what, len(data), len(expected), len(expected_records), size))
    for i in range(min(len(data), len(expected))):
        if data[i] != expected[i]:
            rec, off = divmod(i, size)
            problems.append("%s: record %d byte %d (%s) is 0x%02x, expected 0x%02x" %
                            (what, rec, off, field_at(fields, off), data[i], expected[i]))
            if len(problems) > 12:
                problems.append("%s: further differences not listed" % what)
                break
    return problems


# --- the session ----------------------------------------------------------------------------


class Session:

    def __init__(self, args):
        self.args = args
        self.deadline = time.monotonic() + SESSION_LIMIT
        self.procs = []
        self.shot_no = 0
        self.out = args.out
        os.makedirs(self.out, exist_ok=True)
        for name in os.listdir(self.out):
            if name.endswith(".png") or name.endswith(".dat") or name.endswith(".log"):
                os.remove(os.path.join(self.out, name))
        # The session's own folders live in the output folder, so a driver that was killed
        # leaves nothing behind elsewhere; the next run removes them.
        self.tmp = os.path.join(self.out, "session")
        shutil.rmtree(self.tmp, ignore_errors=True)
        self.data = os.path.join(self.tmp, "data")
        self.runtime = os.path.join(self.tmp, "runtime")
        self.config = os.path.join(self.tmp, "config")
        self.home = os.path.join(self.tmp, "home")
        for d in (self.data, self.runtime, self.config, self.home):
            os.makedirs(d)
        os.chmod(self.runtime, 0o700)
        self.display = None
        self.app = None
        self.app_log = os.path.join(self.out, "dayvex.log")
        self.main = None
        self.main_pos = (288, 148)
        self.cells = None
        self.exited = False

    # --- processes

    def start(self, cmd, env, **kw):
        p = subprocess.Popen(cmd, env=env, preexec_fn=set_parent_death_signal, **kw)
        self.procs.append(p)
        return p

    def stop_all(self):
        for p in reversed(self.procs):
            if p.poll() is None:
                p.terminate()
                try:
                    p.wait(timeout=3)
                except subprocess.TimeoutExpired:
                    p.kill()
                    p.wait(timeout=3)
        self.procs = []

    def remaining(self):
        left = self.deadline - time.monotonic()
        if left <= 0:
            raise StepFailed("the session ran out of its %d seconds" % SESSION_LIMIT)
        return left

    def start_x(self):
        read_fd, write_fd = os.pipe()
        xvfb = self.start([self.args.xvfb, "-displayfd", str(write_fd), "-screen", "0",
                           "1280x1024x24", "-nolisten", "tcp", "-noreset"],
                          env={"PATH": os.environ.get("PATH", "/usr/bin:/bin")},
                          pass_fds=(write_fd,), stdout=subprocess.DEVNULL,
                          stderr=subprocess.DEVNULL)
        os.close(write_fd)
        number = b""
        end = time.monotonic() + 10
        while not number.endswith(b"\n"):
            ready, _, _ = select.select([read_fd], [], [], max(0.0, end - time.monotonic()))
            if not ready:
                break
            chunk = os.read(read_fd, 16)
            if not chunk:
                break
            number += chunk
        os.close(read_fd)
        if not number.strip() or xvfb.poll() is not None:
            raise StepFailed("Xvfb did not start")
        self.display = ":" + number.decode().strip()
        self.xenv = {"PATH": os.environ.get("PATH", "/usr/bin:/bin"), "DISPLAY": self.display,
                     "HOME": self.home, "LANG": "C", "LC_ALL": "C"}

    def start_program(self):
        env = {
            "PATH": os.environ.get("PATH", "/usr/bin:/bin"),
            "DISPLAY": self.display,
            "HOME": self.home,
            "LANG": "C",
            "LC_ALL": "C",
            "TZ": "UTC",
            "QT_QPA_PLATFORM": "xcb",
            "XDG_RUNTIME_DIR": self.runtime,
            "XDG_CONFIG_HOME": self.config,
            "XDG_CACHE_HOME": os.path.join(self.home, "cache"),
            "XDG_DATA_HOME": os.path.join(self.home, "share"),
            # The wall clock stands still; the monotonic clock runs on, so the program's timers
            # and the event loop work as usual.
            "LD_PRELOAD": self.args.faketime,
            "FAKETIME": FROZEN_AT.strftime("%Y-%m-%d %H:%M:%S"),
            "FAKETIME_DONT_FAKE_MONOTONIC": "1",
            # File times stay as the file system writes them: the program sees a file it keeps
            # read change by its times, which a frozen clock would otherwise freeze too.
            "NO_FAKE_STAT": "1",
        }
        for name in SANITIZER_OPTIONS:
            if name in os.environ:
                env[name] = os.environ[name]
        log = open(self.app_log, "wb")
        self.app = self.start([self.args.program, "--data-dir", self.data], env=env, stdout=log,
                              stderr=subprocess.STDOUT)
        log.close()

    # --- xdotool and screenshots

    def xdo(self, *argv, timeout=5.0, check=True):
        timeout = min(timeout, self.remaining())
        try:
            r = subprocess.run([self.args.xdotool] + [str(a) for a in argv], env=self.xenv,
                               capture_output=True, text=True, timeout=timeout)
        except subprocess.TimeoutExpired:
            if check:
                raise StepFailed("xdotool %s: no result within %.0f s" %
                                 (" ".join(map(str, argv)), timeout))
            return None
        if check and r.returncode != 0:
            raise StepFailed("xdotool %s failed: %s" % (" ".join(map(str, argv)), r.stderr.strip()))
        return r.stdout if r.returncode == 0 else None

    def find_window(self, pattern, timeout=6.0):
        """The visible window whose name matches, waited for with --sync; None on timeout."""
        out = self.xdo("search", "--sync", "--onlyvisible", "--name", pattern, timeout=timeout,
                       check=False)
        if not out:
            return None
        return out.split()[0]

    def visible(self, pattern):
        out = self.xdo("search", "--onlyvisible", "--name", pattern, check=False)
        return out.split() if out else []

    def wait_gone(self, pattern, timeout=5.0):
        end = time.monotonic() + min(timeout, self.remaining())
        while time.monotonic() < end:
            if not self.visible(pattern):
                return True
            time.sleep(0.1)
        return False

    def geometry(self, window):
        out = self.xdo("getwindowgeometry", "--shell", window)
        values = dict(line.split("=", 1) for line in out.split() if "=" in line)
        return int(values["X"]), int(values["Y"]), int(values["WIDTH"]), int(values["HEIGHT"])

    def focus(self, window):
        self.xdo("windowfocus", "--sync", window, timeout=3.0, check=False)
        time.sleep(0.1)

    def click(self, x, y, count=1):
        self.xdo("mousemove", x, y)
        time.sleep(0.1)
        if count == 1:
            self.xdo("click", 1)
        else:
            self.xdo("click", "--repeat", count, "--delay", 80, 1)
        time.sleep(0.2)

    def click_main(self, rel, count=1):
        self.click(self.main_pos[0] + rel[0], self.main_pos[1] + rel[1], count)

    def click_in(self, window, rel):
        x, y, _, _ = self.geometry(window)
        self.click(x + rel[0], y + rel[1])

    def screenshot(self, label):
        self.shot_no += 1
        if not self.args.import_tool:
            return None
        path = os.path.join(self.out, "%02d-%s.png" % (self.shot_no, label))
        try:
            subprocess.run([self.args.import_tool, "-window", "root", path], env=self.xenv,
                           capture_output=True, timeout=min(10.0, self.remaining()))
        except subprocess.TimeoutExpired:
            return None
        return path if os.path.exists(path) else None

    def pixels(self, png):
        convert = shutil.which("convert", path=self.xenv["PATH"])
        if not png or not convert:
            return None
        r = subprocess.run([convert, png, "ppm:-"], capture_output=True, timeout=10)
        data = r.stdout
        fields = []
        pos = 0
        while len(fields) < 4 and pos < len(data):
            while data[pos:pos + 1].isspace():
                pos += 1
            start = pos
            while pos < len(data) and not data[pos:pos + 1].isspace():
                pos += 1
            fields.append(data[start:pos])
        if len(fields) < 4 or fields[0] != b"P6" or fields[3] != b"255":
            return None
        pos += 1
        w, h = int(fields[1]), int(fields[2])
        return w, h, data[pos:pos + 3 * w * h]

    # --- files

    def path(self, name):
        return os.path.join(self.data, name)

    def size(self, name):
        try:
            return os.path.getsize(self.path(name))
        except OSError:
            return -1

    def read(self, name):
        with open(self.path(name), "rb") as f:
            return f.read()

    def wait_for_value(self, value, timeout=4.0):
        """Polls value() until it gives something true, for at most timeout seconds."""
        end = time.monotonic() + min(timeout, self.remaining())
        while True:
            result = value()
            if result or time.monotonic() >= end:
                return result
            time.sleep(0.1)

    def check_one_runtime(self):
        """The window process is the window program, with the one shared C++ runtime."""
        pid = self.app.pid
        exe = os.path.basename(os.readlink("/proc/%d/exe" % pid))
        if exe != "dayvex-gui":
            raise StepFailed("the window runs in %s, not in dayvex-gui" % exe)
        with open("/proc/%d/maps" % pid) as f:
            runtimes = {line.split()[-1] for line in f if "libstdc++" in line}
        if len(runtimes) != 1:
            raise StepFailed("the window process maps %d C++ runtimes: %s" %
                             (len(runtimes), ", ".join(sorted(runtimes)) or "none"))

    def wait_for(self, condition, timeout=4.0):
        end = time.monotonic() + min(timeout, self.remaining())
        while True:
            if condition():
                return True
            if time.monotonic() >= end:
                return False
            time.sleep(0.1)

    def check_alive(self):
        if self.app.poll() is not None and not self.exited:
            raise StepFailed("the program ended unexpectedly (exit code %s); its output:\n%s" %
                             (self.app.returncode, self.tail_log()))

    def tail_log(self):
        try:
            with open(self.app_log, "rb") as f:
                return f.read()[-2000:].decode(errors="replace")
        except OSError:
            return ""

    # --- steps

    def step(self, number, label, action):
        """Runs one step once; a screenshot follows it, and a failure ends the session."""
        self.check_alive()
        try:
            result = action()
        except StepFailed as e:
            self.screenshot("step%d-%s-failed" % (number, label))
            self.check_alive()
            raise StepFailed("step %d (%s) failed: %s" % (number, label, e))
        self.check_alive()
        self.screenshot("step%d-%s" % (number, label))
        print("step %d (%s): ok" % (number, label))
        return result

    def named_windows(self):
        """The visible windows that have a name, as (id, name). A search by name does not find
        every window (a menu's name is not where it looks), so each window is asked."""
        found = []
        for w in self.visible(""):
            name = (self.xdo("getwindowname", w, check=False) or "").strip()
            if name:
                found.append((w, name))
        return found

    def wait_main_alone(self):
        """Waits until the main window is the program's only window (no editor, box or menu
        left open), so that what follows reaches the main window."""
        if not self.wait_for(lambda: [w for w, _ in self.named_windows()] == [self.main], 4.0):
            raise StepFailed("the main window is not the only window: %s" %
                             ", ".join(self.window_names()))

    def window_names(self):
        names = []
        for w in self.visible(""):
            name = (self.xdo("getwindowname", w, check=False) or "").strip()
            x, y, width, height = self.geometry(w)
            names.append("%r at %d,%d (%dx%d)" % (name, x, y, width, height))
        return names

    def open_editor(self, open_action, caption="^New - "):
        self.wait_main_alone()
        open_action()
        window = self.find_window(caption, timeout=5.0)
        if not window:
            raise StepFailed("no editor window with a caption matching %r; open windows: %s" %
                             (caption, ", ".join(self.window_names())))
        self.focus(window)
        return window

    def save_editor(self, window, caption_pattern, file_name, expected_size):
        self.click_in(window, EDITOR_SAVE)
        if not self.wait_gone(caption_pattern, 4.0):
            raise StepFailed("the editor did not close after a click on its Save button")
        if not self.wait_for(lambda: self.size(file_name) == expected_size, 3.0):
            raise StepFailed("%s is %d bytes after Save, expected %d" %
                             (file_name, self.size(file_name), expected_size))

    def type_text(self, window, text):
        self.focus(window)
        self.xdo("type", "--delay", 30, text, timeout=10.0)
        time.sleep(0.2)

    def main_keys(self, keys):
        self.focus(self.main)
        self.xdo("key", keys)

    def calibrate_cells(self, png, today):
        """Finds the day grid: the selected cell (today) is a solid block of the highlight
        colour; the bevel lines around the cells give the distance between them."""
        origin, pitch = CELL_ORIGIN, CELL_PITCH
        col_t, row_t = self.cell_of(today)
        pix = self.pixels(png)
        if pix:
            w, h, data = pix
            mx, my = self.main_pos

            def at(x, y):
                i = 3 * (y * w + x)
                return tuple(data[i:i + 3])

            xs, ys = [], []
            for y in range(my + 58, min(h, my + 470)):
                for x in range(mx, min(w, mx + 400)):
                    if at(x, y) == SELECTED_CELL_RGB:
                        xs.append(x)
                        ys.append(y)
            if len(xs) > 400:
                left, top, right, bottom = min(xs), min(ys), max(xs), max(ys)
                cx, cy = (left + right) // 2, (top + bottom) // 2
                line = at(left - 1, cy)

                def steps(points):
                    diffs = [b - a for a, b in zip(points, points[1:]) if b - a > 10]
                    return max(set(diffs), key=diffs.count) if diffs else None

                px = steps([x for x in range(mx, mx + 400) if at(x, cy) == line])
                py = steps([y for y in range(my + 58, min(h, my + 470)) if at(cx, y) == line])
                if px and py and 20 <= px <= 120 and 20 <= py <= 120:
                    pitch = (px, py)
                    origin = (left - 1 - mx - col_t * px, top - 1 - my - row_t * py)
                    if abs(origin[0] - CELL_ORIGIN[0]) > 3 or abs(origin[1] - CELL_ORIGIN[1]) > 3:
                        print("note: the day grid starts at %s, not at %s" % (origin, CELL_ORIGIN))
            else:
                print("note: the selected day was not found on the screenshot; using the "
                      "default grid")
        self.cells = (origin, pitch)

    def cell_of(self, d):
        lead = (d.replace(day=1).weekday() + 1) % 7  # columns before day 1, weeks from Sunday
        return (lead + d.day - 1) % 7, (lead + d.day - 1) // 7

    def cell_centre(self, d):
        (ox, oy), (px, py) = self.cells
        col, row = self.cell_of(d)
        return (self.main_pos[0] + ox + col * px + px // 2,
                self.main_pos[1] + oy + row * py + py // 2)

    def drag(self, start, end, steps=16):
        self.xdo("mousemove", start[0], start[1])
        time.sleep(0.2)
        self.xdo("mousedown", 1)
        time.sleep(0.2)
        for i in range(1, steps + 1):
            x = start[0] + (end[0] - start[0]) * i // steps
            y = start[1] + (end[1] - start[1]) * i // steps
            self.xdo("mousemove", x, y)
            time.sleep(0.05)
        time.sleep(0.3)
        self.xdo("mouseup", 1)

    def run(self):
        today = FROZEN_AT.date()
        today_no = day_number(today)
        target = today.replace(day=15 if today.day != 15 else 16)
        target_no = day_number(target)
        # The moment the program lives in, as its data files store it: days and the fraction
        # of the day.
        now_stored = today_no + (FROZEN_AT.hour * 3600 + FROZEN_AT.minute * 60 +
                                 FROZEN_AT.second) / 86400.0

        self.start_x()
        self.start_program()
        appt_model = []
        todo_model = []

        # 1. First start in an empty folder: both data files exist and are empty, and the
        # window process holds one C++ runtime.
        def first_start():
            self.main = self.find_window("^Dayvex$", timeout=15.0)
            if not self.main:
                raise StepFailed("no main window titled \"Dayvex\"")
            x, y, w, h = self.geometry(self.main)
            if (x, y) != (288, 148):
                print("note: the main window is at %d,%d (%dx%d), not at 288,148" % (x, y, w, h))
            self.main_pos = (x, y)
            if not self.wait_for(lambda: self.size("ApptList.dat") == 0 and
                                 self.size("ToDoList.dat") == 0):
                raise StepFailed("ApptList.dat is %d bytes and ToDoList.dat %d bytes; both "
                                 "should exist and be empty" %
                                 (self.size("ApptList.dat"), self.size("ToDoList.dat")))
            self.check_one_runtime()
            time.sleep(0.5)  # the first paint
        self.step(1, "first-start", first_start)
        self.calibrate_cells(self.screenshot("calendar"), today)

        # 2. Ctrl+A, a title, Save: one appointment appended, at the quarter hour after now.
        def new_appointment():
            window = self.open_editor(lambda: self.main_keys("ctrl+a"))
            self.type_text(window, TITLE_FIRST)
            name = self.xdo("getwindowname", window).strip()
            if not name.startswith("New - " + TITLE_FIRST):
                raise StepFailed("the editor's caption is %r after typing the title" % name)
            self.save_editor(window, "^New - ", "ApptList.dat", APPT_SIZE)
        self.step(2, "new-appointment", new_appointment)
        appt_model.append(new_appt(0, today_no, TITLE_FIRST, next_quarter_text(FROZEN_AT), "A"))
        self.expect("ApptList.dat", appt_model, APPT_SIZE, APPT_FIELDS, 2)

        # 3. Ctrl+T, a title, Save: one to-do item appended.
        def new_todo_item():
            window = self.open_editor(lambda: self.main_keys("ctrl+t"))
            self.type_text(window, TODO_TITLE)
            self.save_editor(window, "^New - ", "ToDoList.dat", TODO_SIZE)
        self.step(3, "new-todo", new_todo_item)
        todo_model.append(new_todo(0, "2", today_no, TODO_TITLE))
        self.expect("ToDoList.dat", todo_model, TODO_SIZE, TODO_FIELDS, 3)

        # 4. Select the appointment, double click to edit, change the title, Save: the record
        # is overwritten in place.
        def edit_appointment():
            def open_edit():
                self.click_main(APPT_LINE)
                self.click_main(APPT_LINE, count=2)
            window = self.open_editor(open_edit, caption="^Edit - ")
            name = self.xdo("getwindowname", window).strip()
            if not name.startswith("Edit - " + TITLE_FIRST):
                raise StepFailed("the editor opened as %r" % name)
            self.xdo("key", "ctrl+a")  # select the whole title
            self.type_text(window, TITLE_EDITED)
            self.save_editor(window, "^Edit - ", "ApptList.dat", APPT_SIZE)
            if not self.wait_for(lambda: get_short_string(self.read("ApptList.dat"), 10, 50) ==
                                 TITLE_EDITED):
                raise StepFailed("the title at offset 10 is %r" %
                                 get_short_string(self.read("ApptList.dat"), 10, 50))
        self.step(4, "edit-appointment", edit_appointment)
        put_short_string(appt_model[0], 10, 50, TITLE_EDITED)
        self.expect("ApptList.dat", appt_model, APPT_SIZE, APPT_FIELDS, 4)

        # 5. Done on the appointment, then on the to-do item (tool-bar buttons).
        def appointment_done():
            self.wait_main_alone()
            self.click_main(APPT_LINE)
            self.click_main(APPT_DONE)
            if not self.wait_for(lambda: get_short_string(self.read("ApptList.dat"), 327, 1) ==
                                 "X"):
                raise StepFailed("the appointment's status is %r, expected \"X\"" %
                                 get_short_string(self.read("ApptList.dat"), 327, 1))
        self.step(5, "appointment-done", appointment_done)
        put_short_string(appt_model[0], 327, 1, "X")
        self.expect("ApptList.dat", appt_model, APPT_SIZE, APPT_FIELDS, 5)

        def todo_done():
            self.wait_main_alone()
            self.click_main(TODO_LINE)
            self.click_main(TODO_DONE)
            if not self.wait_for(lambda: get_short_string(self.read("ToDoList.dat"), 2, 1) ==
                                 "X"):
                raise StepFailed("the to-do item's status is %r, expected \"X\"" %
                                 get_short_string(self.read("ToDoList.dat"), 2, 1))
        self.step(5, "todo-done", todo_done)
        # Done dates the item with the calendar's date, which carries the time of day at which
        # the calendar was set to today: the frozen moment. The stored double may differ from
        # this sum in its last bits, by much less than a millisecond.
        stored = struct.unpack_from("<d", self.read("ToDoList.dat"), 4)[0]
        if abs(stored - now_stored) > 0.001 / 86400:
            raise StepFailed("step 5: Done dated the to-do item %r, expected %r (%s)" %
                             (stored, now_stored, FROZEN_AT.isoformat(" ")))
        put_short_string(todo_model[0], 2, 1, "X")
        struct.pack_into("<d", todo_model[0], 4, stored)
        self.expect("ToDoList.dat", todo_model, TODO_SIZE, TODO_FIELDS, 5)

        # 6. Drag the to-do line onto another day: the New to-do editor opens with that day.
        def drop_todo():
            self.wait_main_alone()
            centre = self.cell_centre(target)
            main_x, main_y = self.main_pos
            start = (main_x + TODO_LINE[0], main_y + TODO_LINE[1])
            self.drag(start, centre)
            window = self.find_window("^New - ", timeout=5.0)
            if not window:
                raise StepFailed("no New to-do editor after the drop on %s" % target.isoformat())
            self.screenshot("step6-editor-open")
            self.type_text(window, DROPPED_TITLE)
            self.save_editor(window, "^New - ", "ToDoList.dat", 2 * TODO_SIZE)
        self.step(6, "drop-todo", drop_todo)
        todo_model.append(new_todo(1, "2", target_no, DROPPED_TITLE))
        self.expect("ToDoList.dat", todo_model, TODO_SIZE, TODO_FIELDS, 6)

        # 7. Back to today (a click on its cell), select the appointment, Delete, Yes.
        def delete_appointment():
            self.wait_main_alone()
            self.click(*self.cell_centre(today))
            self.click_main(APPT_LINE)
            self.click_main(APPT_DELETE)
            box = self.find_window("^Warning", timeout=4.0)
            if not box:
                raise StepFailed("no confirmation box after Delete")
            self.screenshot("step7-confirm")
            self.focus(box)
            self.xdo("key", "Return")  # Yes is the default button
            if not self.wait_gone("^Warning", 3.0):
                raise StepFailed("the confirmation box stayed open after Return")
            if not self.wait_for(lambda: get_short_string(self.read("ApptList.dat"), 327, 1) ==
                                 "D"):
                raise StepFailed("the appointment's status is %r, expected \"D\"" %
                                 get_short_string(self.read("ApptList.dat"), 327, 1))
        self.step(7, "delete-appointment", delete_appointment)
        put_short_string(appt_model[0], 327, 1, "D")
        self.expect("ApptList.dat", appt_model, APPT_SIZE, APPT_FIELDS, 7)

        # 8. Exit from the File menu; the program ends by itself.
        def exit_program():
            self.wait_main_alone()
            self.click_main(FILE_MENU)
            # The menu is a second window of the program's name, under the menu button.
            menu = self.wait_for_value(
                lambda: [w for w, name in self.named_windows()
                         if name == "Dayvex" and w != self.main], 3.0)
            if not menu:
                raise StepFailed("the File menu did not open; open windows: %s" %
                                 ", ".join(self.window_names()))
            self.screenshot("step8-file-menu")
            # Exit is the menu's last item, whatever items come before it.
            x, y, _, height = self.geometry(menu[0])
            self.click(x + EXIT_ITEM_FROM_BOTTOM_LEFT[0],
                       y + height - EXIT_ITEM_FROM_BOTTOM_LEFT[1])
            try:
                self.app.wait(timeout=min(5.0, self.remaining()))
            except subprocess.TimeoutExpired:
                raise StepFailed("the program is still running after Exit")
            self.exited = True
        self.step(8, "exit", exit_program)
        if self.app.returncode != 0:
            raise StepFailed("step 8: the program ended with exit code %d; its output:\n%s" %
                             (self.app.returncode, self.tail_log()))

        # The final files, byte for byte.
        problems = compare_file(self.path("ApptList.dat"), appt_model, APPT_SIZE, APPT_FIELDS,
                                "ApptList.dat")
        problems += compare_file(self.path("ToDoList.dat"), todo_model, TODO_SIZE, TODO_FIELDS,
                                 "ToDoList.dat")
        # dayvex.lock keeps a second window off the folder; it stays, locking nothing, when the
        # window ends. A rollback journal (*.undo) left behind would be a write cut short.
        extra = sorted(set(os.listdir(self.data)) - {"ApptList.dat", "ToDoList.dat", "dayvex.lock"})
        if extra:
            problems.append("the data folder holds files nobody asked for: %s" % ", ".join(extra))
        if problems:
            raise StepFailed("final check of the data files:\n  " + "\n  ".join(problems))
        print("final check: ApptList.dat (%d bytes) and ToDoList.dat (%d bytes) are as expected" %
              (self.size("ApptList.dat"), self.size("ToDoList.dat")))

    def expect(self, name, model, size, fields, number):
        problems = compare_file(self.path(name), model, size, fields, name)
        if problems:
            raise StepFailed("step %d: %s" % (number, "\n  ".join(problems)))

    def keep_evidence(self):
        for name in ("ApptList.dat", "ToDoList.dat"):
            if os.path.exists(self.path(name)):
                shutil.copy(self.path(name), os.path.join(self.out, name))

    def close(self):
        self.stop_all()
        shutil.rmtree(self.tmp, ignore_errors=True)


def tool(given, name):
    if given and not given.endswith("NOTFOUND") and os.access(given, os.X_OK):
        return given
    return shutil.which(name)


def faketime_library(given):
    if given and not given.endswith("NOTFOUND") and os.path.isfile(given):
        return given
    found = sorted(glob.glob("/usr/lib/*/faketime/" + FAKETIME_LIBRARY) +
                   glob.glob("/usr/lib/faketime/" + FAKETIME_LIBRARY))
    return found[0] if found else None


# The tools a session may name on its command line: option, executable, what a missing one
# is called.
TOOLS = {
    "xvfb": ("Xvfb", "Xvfb"),
    "xdotool": ("xdotool", "xdotool"),
    "xwininfo": ("xwininfo", "xwininfo"),
    "openbox": ("openbox", "openbox"),
    "import_tool": ("import", "ImageMagick's import"),
    "dbus_daemon": ("dbus-daemon", "dbus-daemon"),
}


def run_session_program(description, make_session, needs, evidence, also_missing=(),
                        add_arguments=None):
    """The whole program of a session test: its command line, a skip (77) when a tool in
    needs (names of TOOLS, and "faketime") or anything named in also_missing is missing, then
    the session run to its end, with a screenshot and the evidence kept when a step fails.
    evidence says what keep_evidence() keeps; add_arguments(parser) adds a test's own
    options."""
    parser = argparse.ArgumentParser(description=description)
    parser.add_argument("--program", required=True, help="the dayvex executable")
    if add_arguments:
        add_arguments(parser)
    parser.add_argument("--out", required=True, help="folder for screenshots and evidence")
    for option in TOOLS:
        flag = "--import" if option == "import_tool" else "--" + option.replace("_", "-")
        parser.add_argument(flag, dest=option, default="")
    parser.add_argument("--faketime", default="", help="the faketime library to preload")
    args = parser.parse_args()

    for option, (executable, _) in TOOLS.items():
        setattr(args, option, tool(getattr(args, option), executable))
    args.faketime = faketime_library(args.faketime)
    missing = [("faketime" if n == "faketime" else TOOLS[n][1]) for n in needs
               if not getattr(args, n)] + list(also_missing)
    if missing:
        print("skipped: %s not installed (scripts/packages.sh installs them)" %
              " and ".join(missing))
        return SKIP
    if not os.access(args.program, os.X_OK):
        print("failed: the program %s does not exist; build the dayvex target first" %
              args.program)
        return 1
    if not args.import_tool:
        print("note: ImageMagick's import is missing, so no screenshots are taken")

    session = make_session(args)

    def on_signal(signum, _frame):
        session.close()
        sys.exit(128 + signum)
    signal.signal(signal.SIGTERM, on_signal)
    signal.signal(signal.SIGINT, on_signal)
    try:
        session.run()
        print("passed; screenshots in %s" % args.out)
        return 0
    except SkipSession as e:
        print("skipped: %s" % e)
        return SKIP
    except StepFailed as e:
        print("FAILED: %s" % e)
        session.screenshot("failure")
        session.keep_evidence()
        print("screenshots, %s and the program's output are in %s" % (evidence, args.out))
        return 1
    finally:
        session.close()


def main():
    return run_session_program(__doc__.splitlines()[0], Session,
                               ("xvfb", "xdotool", "faketime"), "the data files")

if __name__ == "__main__":
    sys.exit(main())
