#!/usr/bin/env python3
"""A custom weekly rule chosen in the Repeat control through the real window system.

The control runs alone in a window (dayvex-test-repeat) on a virtual X screen (Xvfb), and
xdotool uses the mouse and the keys as a user would: the Repeat list is opened with a click and
"Custom..." chosen with End and Return; in the Repeat dialog the interval is typed as 2,
Thursday is ticked beside the start's Monday, the end is set to a date typed in, and OK is
clicked. The program then prints the rule it holds.

    repeat_under_x.py DAYVEX-TEST-REPEAT XVFB XDOTOOL

Exit code 0: passed; 1: failed (the failing step is printed). Only the standard library is used;
everything started is stopped again by its process id.
"""
import os
import queue
import subprocess
import sys
import threading
import time

EXPECTED_RULE = "FREQ=WEEKLY;INTERVAL=2;UNTIL=20270630;BYDAY=MO,TH"
EXPECTED_WORDS = "Every 2 weeks on Monday and Thursday, until 30 June 2027"


class Failed(Exception):
    pass


def main():
    program, xvfb, xdotool = sys.argv[1:4]
    started = []
    try:
        read, write = os.pipe()
        server = subprocess.Popen([xvfb, "-displayfd", str(write), "-screen", "0", "800x600x24",
                                   "-nolisten", "tcp"], pass_fds=(write,),
                                  stdout=subprocess.DEVNULL, stderr=subprocess.DEVNULL)
        started.append(server)
        os.close(write)
        with os.fdopen(read) as f:
            display = ":" + f.readline().strip()
        env = dict(os.environ, DISPLAY=display, QT_QPA_PLATFORM="xcb")
        env.pop("WAYLAND_DISPLAY", None)
        demo = subprocess.Popen([program], env=env, stdout=subprocess.PIPE,
                                stderr=subprocess.DEVNULL, text=True)
        started.append(demo)
        lines = queue.Queue()
        threading.Thread(target=lambda: [lines.put(l.strip()) for l in demo.stdout],
                         daemon=True).start()
        places = {}

        def wait_for(prefix, timeout=10.0):
            end = time.time() + timeout
            while time.time() < end:
                try:
                    line = lines.get(timeout=0.2)
                except queue.Empty:
                    continue
                if line.startswith("at "):
                    _, name, x, y = line.split()
                    places[name] = (x, y)
                if line.startswith(prefix):
                    return line
            raise Failed(f"the program did not print '{prefix}' within {timeout} s")

        def xdo(*args):
            subprocess.run([xdotool, *args], env=env, check=True, timeout=10)
            time.sleep(0.25)

        def click(name):
            if name not in places:
                raise Failed(f"the program showed no control {name}")
            xdo("mousemove", *places[name], "click", "1")

        wait_for("at cbxRepeat")
        click("cbxRepeat")
        xdo("key", "End", "Return")
        wait_for("shown Repeat")
        click("spnInterval")
        xdo("key", "ctrl+a")
        xdo("type", "2")
        click("chkThursday")
        click("radEndOn")
        click("edtEndDate")
        xdo("key", "ctrl+a")
        xdo("type", "6/30/2027")
        click("btnOk")
        rule = wait_for("rule: ")[len("rule: "):]
        words = wait_for("words: ")[len("words: "):]
        if rule != EXPECTED_RULE or words != EXPECTED_WORDS:
            raise Failed(f"the control holds '{rule}' ('{words}'), not '{EXPECTED_RULE}'")
        print(f"ok: {words}")
        return 0
    except Failed as e:
        print(f"FAIL: {e}")
        return 1
    finally:
        for p in reversed(started):
            p.terminate()
            try:
                p.wait(timeout=5)
            except subprocess.TimeoutExpired:
                p.kill()


if __name__ == "__main__":
    sys.exit(main())
