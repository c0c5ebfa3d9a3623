#!/usr/bin/env python3
"""Customize Tool Bar driven with the real mouse: drags onto the bar, along it and off it.

The real program runs on a virtual X screen (Xvfb) under a window manager (openbox). Every drag
is a press, a run of moves and a release that xdotool gives the X server, so the program sees
them as a user's: nothing is sent to a widget directly. Each session ends with File, Exit, and
the bar's layout section of the settings file tells what the bar held:

1. A start with a stored layout that leaves "Backup Dayvex" off the bar. The File menu opened
   and closed by a click elsewhere: its button is drawn as before it opened.
2. Customize Tool Bar; "Backup Dayvex" dragged from "Available buttons" onto the bar, just left
   of "Today's Date": it shows right before it.
3. Customize Tool Bar; "Restore Dayvex" dragged off the bar onto the calendar: it is gone.
   "About Dayvex" dragged along the bar to its front: it comes first.

Where the buttons are comes from the layout the previous session stored (each button's left
and top in the bar); where the dialog's button list is, from a screenshot.

Exit code 0: passed; 1: failed; 77: skipped (Xvfb, xdotool, openbox, ImageMagick, xwininfo or
the faketime library missing). Only the standard library and the whole-program driver beside
this file are used; every process started here is stopped again by its id.
"""

import os
import shutil
import subprocess
import sys
import time

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
import usersession as us  # noqa: E402

SESSION_LIMIT = 80.0

BAR_SECTION = "TfrmMainbarMain"
# barMain sits right under the 29-pixel menu bar, at the window's left edge.
BAR_TOP = 29
FILE_BUTTON = (50, 14)
# The designed order of barMain's buttons.
DESIGNED = ["btnBackupDayvex", "btnRestoreDayvex", "btnCustom", "btnSetupPrinter",
            "btnExitDayvex", "btnToday", "btnJournal", "btnFindItems", "btnDisplayAll",
            "btnPrintCalendar", "btnOptions", "btnHelpContents", "btnSearchForHelpOn",
            "btnHowtoUseHelp", "btnAboutDayvex"]
# A point on the calendar, far from every tool bar.
CALENDAR_POINT = (180, 300)


def read_section(path, section):
    """The keys of one section of a profile file, in file order."""
    keys = []
    current = None
    with open(path, "rb") as f:
        for raw in f.read().decode("cp1252").splitlines():
            line = raw.strip()
            if line.startswith("[") and line.endswith("]"):
                current = line[1:-1]
            elif current is not None and current.lower() == section.lower() and "=" in line:
                key, value = line.split("=", 1)
                keys.append((key, value))
    return keys


def stored_buttons(path):
    """The bar's stored buttons in order, as (name, left, top)."""
    keys = dict(read_section(path, BAR_SECTION))
    buttons = []
    for i in range(1, int(keys.get("Count", "0")) + 1):
        name, left, top = keys["Button%d" % i].rsplit(",", 2)
        buttons.append((name, int(left), int(top)))
    return buttons


class DragSession(us.Session):

    def __init__(self, args):
        super().__init__(args)
        self.deadline = time.monotonic() + SESSION_LIMIT
        self.ini = os.path.join(self.config, "dayvex.ini")

    def start_wm(self):
        env = dict(self.xenv, XDG_RUNTIME_DIR=self.runtime)
        self.start([self.args.openbox], env=env, stdout=subprocess.DEVNULL,
                   stderr=subprocess.DEVNULL)
        time.sleep(0.5)

    def geometry(self, window):
        # Under a window manager the client's own corner: xwininfo's absolute position.
        out = subprocess.run([self.args.xwininfo, "-id", window], env=self.xenv,
                             capture_output=True, text=True,
                             timeout=min(5.0, self.remaining())).stdout
        values = {}
        for line in out.splitlines():
            line = line.strip()
            for key, name in (("Absolute upper-left X:", "X"), ("Absolute upper-left Y:", "Y"),
                              ("Width:", "W"), ("Height:", "H")):
                if line.startswith(key):
                    values[name] = int(line.split(":")[1])
        return values["X"], values["Y"], values["W"], values["H"]

    def named_windows(self):
        # The window manager's own window (off the screen) is none of the program's.
        return [(w, name) for w, name in super().named_windows() if name != "Openbox"]

    def check_alive(self):
        if self.app is not None:
            super().check_alive()

    def launch(self):
        self.exited = False
        self.start_program()
        self.main = self.find_window("^Dayvex$", timeout=15.0)
        if not self.main:
            raise us.StepFailed("no main window titled \"Dayvex\"")
        self.main_pos = self.geometry(self.main)[:2]
        time.sleep(0.8)  # the first paint

    def exit_program(self):
        self.wait_main_alone()
        self.click_main(FILE_BUTTON)
        menu = self.wait_for_value(
            lambda: [w for w, name in self.named_windows() if name == "Dayvex" and w != self.main],
            3.0)
        if not menu:
            raise us.StepFailed("the File menu did not open")
        x, y, _, height = self.geometry(menu[0])
        self.click(x + us.EXIT_ITEM_FROM_BOTTOM_LEFT[0],
                   y + height - us.EXIT_ITEM_FROM_BOTTOM_LEFT[1])
        try:
            self.app.wait(timeout=min(5.0, self.remaining()))
        except subprocess.TimeoutExpired:
            raise us.StepFailed("the program is still running after Exit")
        self.exited = True
        self.procs.remove(self.app)

    def button_centre(self, buttons, name):
        for n, left, top in buttons:
            if n == name:
                return (self.main_pos[0] + left + 12, self.main_pos[1] + BAR_TOP + top + 12)
        raise us.StepFailed("%s is not on the stored bar: %s" % (name, [b[0] for b in buttons]))

    def open_customize(self, buttons):
        self.click(*self.button_centre(buttons, "btnCustom"))
        dialog = self.find_window("^Customize Speedbar$", timeout=5.0)
        if not dialog:
            raise us.StepFailed("Customize Tool Bar opened no \"Customize Speedbar\" window; "
                                "open windows: %s" % ", ".join(self.window_names()))
        time.sleep(0.5)
        return dialog

    def close_customize(self, dialog):
        self.xdo("windowactivate", "--sync", dialog, timeout=3.0, check=False)
        time.sleep(0.2)
        self.xdo("key", "Escape")
        if not self.wait_gone("^Customize Speedbar$", 3.0):
            raise us.StepFailed("the customising dialog stayed open after Escape")

    def button_list(self, dialog):
        """The inside of the dialog's right-hand list ("Available buttons"), found on a
        screenshot: of the two white list boxes side by side, the right one."""
        x0, y0, width, height = self.geometry(dialog)
        pix = self.pixels(self.screenshot("customize-open"))
        if not pix:
            raise us.StepFailed("no screenshot of the customising dialog")
        w, _, data = pix

        def white(x, y):
            i = 3 * (y * w + x)
            return data[i] >= 250 and data[i + 1] >= 250 and data[i + 2] >= 250

        band = range(y0 + height // 4, y0 + height // 2)
        columns = [x for x in range(x0, x0 + width)
                   if sum(white(x, y) for y in band) > 0.6 * len(band)]
        runs = []
        for x in columns:
            if runs and x == runs[-1][1] + 1:
                runs[-1][1] = x
            else:
                runs.append([x, x])
        runs = [r for r in runs if r[1] - r[0] > 40]
        if len(runs) < 2:
            raise us.StepFailed("the dialog's two lists were not found (white runs %s)" % runs)
        left = runs[-1][0] + 2
        top = next((y for y in range(y0, y0 + height) if white(left, y)), None)
        if top is None:
            raise us.StepFailed("the top of the button list was not found")
        return left, top

    def run(self):
        self.start_x()
        self.start_wm()

        # 1. A stored layout without "Backup Dayvex"; the File menu opened and closed.
        shown = [n for n in DESIGNED if n != "btnBackupDayvex"]
        lines = ["[%s]" % BAR_SECTION, "Position=1", "Version=1", "BtnWidth=24", "BtnHeight=24"]
        lines += ["Button%d=%s,0,0" % (i + 1, n) for i, n in enumerate(shown)]
        lines += ["Count=%d" % len(shown), ""]
        with open(self.ini, "wb") as f:
            f.write("\r\n".join(lines).encode("cp1252"))

        def first_start():
            self.launch()
            box = (self.main_pos[0] + 2, self.main_pos[1] + 2, 100, 25)
            away = (self.main_pos[0] + 150, self.main_pos[1] + 508)  # the status line
            self.xdo("mousemove", *away)
            time.sleep(0.3)
            before = self.region(self.screenshot("menu-before"), box)
            self.click_main(FILE_BUTTON)
            if not self.wait_for(lambda: len(self.named_windows()) > 1, 3.0):
                raise us.StepFailed("the File menu did not open")
            self.click(*away)
            if not self.wait_for(lambda: len(self.named_windows()) == 1, 3.0):
                raise us.StepFailed("the File menu did not close on a click elsewhere; open "
                                    "windows: %s" % ", ".join(self.window_names()))
            time.sleep(0.4)
            after = self.region(self.screenshot("menu-closed"), box)
            if before is not None and after != before:
                raise us.StepFailed("the File button is drawn otherwise after its menu closed")
            self.exit_program()
            stored = [b[0] for b in stored_buttons(self.ini)]
            if stored != shown:
                raise us.StepFailed("the bar stored %s, expected %s" % (stored, shown))
        self.step(1, "stored-layout-and-menu", first_start)

        # 2. "Backup Dayvex" from the list onto the bar, just left of "Today's Date".
        def drag_onto_bar():
            buttons = stored_buttons(self.ini)
            self.launch()
            dialog = self.open_customize(buttons)
            left, top = self.button_list(dialog)
            self.screenshot("drag-onto-bar-before")
            today = self.button_centre(buttons, "btnToday")
            self.drag((left + 60, top + 9), (today[0] - 8, today[1]))
            time.sleep(0.5)
            self.screenshot("drag-onto-bar-after")
            self.close_customize(dialog)
            self.exit_program()
            stored = [b[0] for b in stored_buttons(self.ini)]
            at = shown.index("btnToday")
            expected = shown[:at] + ["btnBackupDayvex"] + shown[at:]
            if stored != expected:
                raise us.StepFailed("the bar stored %s, expected %s" % (stored, expected))
            return expected
        order = self.step(2, "drag-onto-bar", drag_onto_bar)

        # 3. "Restore Dayvex" off the bar, then "About Dayvex" along it to its front.
        def drag_off_and_along():
            buttons = stored_buttons(self.ini)
            pitch = buttons[1][1] - buttons[0][1]
            self.launch()
            dialog = self.open_customize(buttons)
            self.drag(self.button_centre(buttons, "btnRestoreDayvex"),
                      (self.main_pos[0] + CALENDAR_POINT[0], self.main_pos[1] + CALENDAR_POINT[1]))
            time.sleep(0.5)
            self.screenshot("dragged-off")
            # Every button after it moved one place to the left.
            about = self.button_centre(buttons, "btnAboutDayvex")
            self.drag((about[0] - pitch, about[1]), (self.main_pos[0] + 3, about[1]))
            time.sleep(0.5)
            self.screenshot("dragged-along")
            self.close_customize(dialog)
            self.exit_program()
            stored = [b[0] for b in stored_buttons(self.ini)]
            expected = ["btnAboutDayvex"] + [n for n in order
                                             if n not in ("btnRestoreDayvex", "btnAboutDayvex")]
            if stored != expected:
                raise us.StepFailed("the bar stored %s, expected %s" % (stored, expected))
        self.step(3, "drag-off-and-along", drag_off_and_along)

    def region(self, png, box):
        pix = self.pixels(png)
        if not pix:
            return None
        w, _, data = pix
        x0, y0, width, height = box
        return b"".join(data[3 * (y * w + x0):3 * (y * w + x0 + width)]
                        for y in range(y0, y0 + height))

    def keep_evidence(self):
        if os.path.exists(self.ini):
            shutil.copy(self.ini, os.path.join(self.out, "dayvex.ini"))


def main():
    return us.run_session_program(
        __doc__.splitlines()[0], DragSession,
        ("xvfb", "xdotool", "openbox", "import_tool", "xwininfo", "faketime"),
        "the settings file")

if __name__ == "__main__":
    sys.exit(main())
