#!/usr/bin/env python3
"""Times LinguaDesk and LinguaPatch as a user meets them, on a generated
installation (bench/make_installation.py), under Xvfb, driven by xdotool.

    bench/ui_bench.py FOLDER --build BUILD_DIR [--shots DIR] [--display :77]

Copies BUILD_DIR/bin/LinguaDesk into FOLDER, starts it and prints, per step,
the seconds from the user's action until LinguaDesk is idle again (its CPU
time stops growing) or until the awaited window appears. Then times
LinguaPatch in console mode on the same folder with a package that Export
to file wrote. With --shots, saves a screenshot after each step.
Needs Xvfb, xdotool and ImageMagick (scripts/install-deps.sh --run).
Changes the language files of FOLDER (Save revises them).
"""
import argparse
import os
import shutil
import subprocess
import sys
import time

CLOCK_TICKS = os.sysconf("SC_CLK_TCK")


def xdo(*args, check=False):
    r = subprocess.run(["xdotool", *map(str, args)], capture_output=True, text=True)
    if check and r.returncode != 0:
        raise RuntimeError("xdotool %s: %s" % (args, r.stderr))
    return r.stdout.strip()


def cpu_ticks(pid):
    try:
        with open("/proc/%d/stat" % pid) as f:
            fields = f.read().rsplit(")", 1)[1].split()
        return int(fields[11]) + int(fields[12])
    except OSError:
        return None


def mark(pid):
    """The moment of a user's action and the process's CPU time then."""
    return time.time(), cpu_ticks(pid)


def wait_idle(pid, begin, quiet=0.6, limit=600.0):
    """Seconds from the action `begin` (from mark) until the process's CPU
    time last grew, once it has not grown for `quiet` seconds."""
    start, last = begin
    last_change = start
    while time.time() - start < limit:
        time.sleep(0.02)
        now = cpu_ticks(pid)
        if now is None:
            break
        if now != last:
            last, last_change = now, time.time()
        elif time.time() - last_change >= quiet:
            break
    return max(0.0, last_change - start)


def windows_of(pid):
    out = xdo("search", "--onlyvisible", "--pid", pid)
    return [w for w in out.split() if w]


def geometry(w):
    g = {}
    for line in xdo("getwindowgeometry", "--shell", w).splitlines():
        k, _, v = line.partition("=")
        g[k] = int(v) if v.isdigit() else v
    return g


def main_window(pid):
    for w in windows_of(pid):
        g = geometry(w)
        if g.get("HEIGHT", 0) >= 300 and g.get("WIDTH", 0) >= 400:
            return w
    return None


def wait_for(predicate, limit=600.0):
    start = time.time()
    while time.time() - start < limit:
        v = predicate()
        if v:
            return v
        time.sleep(0.05)
    raise RuntimeError("timed out")


class Desk:
    def __init__(self, folder, shots):
        self.folder = folder
        self.shots = shots
        self.rows = []
        self.proc = None
        self.window = None

    def record(self, name, seconds):
        self.rows.append((name, seconds))
        print("%-46s %8.2f s" % (name, seconds), flush=True)
        if self.shots:
            time.sleep(0.3)
            word = "".join(c for c in name.split()[0].lower() if c.isalnum())
            path = os.path.join(self.shots, "%02d-%s.png" % (len(self.rows), word))
            subprocess.run(["import", "-window", "root", path], check=False)

    def click(self, x, y, double=False):
        xdo("mousemove", "--window", self.window, x, y)
        time.sleep(0.1)
        if double:
            xdo("click", "--repeat", 2, "--delay", 80, 1)
        else:
            xdo("click", 1)

    def start(self):
        t0 = time.time()
        self.proc = subprocess.Popen([os.path.join(self.folder, "LinguaDesk")], cwd=self.folder,
                                     stdout=subprocess.DEVNULL, stderr=subprocess.DEVNULL)
        self.window = wait_for(lambda: main_window(self.proc.pid))
        self.record("start until the main window shows", time.time() - t0)

    def search(self, label, text):
        self.click(250, 45)
        xdo("key", "ctrl+a")
        xdo("type", "--delay", 20, text)
        t0 = mark(self.proc.pid)
        xdo("key", "Return")
        self.record(label, wait_idle(self.proc.pid, t0))

    def sort(self, label, column):
        t0 = mark(self.proc.pid)
        self.click(100 if column == 0 else 400, 75)
        self.record(label, wait_idle(self.proc.pid, t0))

    def edit_first_row(self):
        before = set(windows_of(self.proc.pid))
        t0 = mark(self.proc.pid)
        self.click(100, 96, double=True)
        dialog = wait_for(lambda: [w for w in windows_of(self.proc.pid) if w not in before])[0]
        self.record("edit: double click until the dialog shows", wait_idle(self.proc.pid, t0))
        xdo("windowfocus", dialog)
        xdo("key", "ctrl+End")
        xdo("type", "--delay", 20, " edited")
        xdo("key", "Tab")
        t0 = mark(self.proc.pid)
        xdo("key", "space")
        self.record("edit: OK until the list is updated", wait_idle(self.proc.pid, t0))

    def switch_language(self, position):
        """Chooses the item at `position` of the Language menu (sorted by name)."""
        old = self.window
        self.click(38, 10)
        time.sleep(0.3)
        xdo("mousemove", "--window", self.window, 100, 34 + 25 * position)
        time.sleep(0.2)
        t0 = mark(self.proc.pid)
        xdo("click", 1)
        self.window = wait_for(lambda: [w for w in [main_window(self.proc.pid)] if w and w != old])[0]
        self.record("language switch until the new window is idle", wait_idle(self.proc.pid, t0))

    def save(self):
        t0 = time.time()
        self.click(410, 436)
        # The temporary reviser shows its progress, then the report.
        patcher = os.path.join(self.folder, "LinguaPatcher")
        wait_for(lambda: os.path.exists(patcher))

        def report_window():
            r = subprocess.run(["pgrep", "-f", "^" + patcher], capture_output=True, text=True)
            for pid in r.stdout.split():
                for w in windows_of(int(pid)):
                    if xdo("getwindowname", w).strip() == "":
                        return w
            return None
        report = wait_for(report_window)
        self.record("save: until LinguaPatch shows its report", time.time() - t0)
        xdo("windowfocus", report)
        xdo("key", "Return")  # closes the report
        time.sleep(1.0)
        xdo("key", "Escape")   # the question about another folder: No
        wait_for(lambda: not os.path.exists(patcher))
        time.sleep(1.5)  # the window comes back with the next timer tick

    def export_to_file(self, target):
        if os.path.exists(target):
            os.remove(target)
        before = set(windows_of(self.proc.pid))
        self.click(95, 10)       # Tools
        time.sleep(0.3)
        xdo("key", "Down", "Right", "Return")  # Export > Export to file
        dialog = wait_for(lambda: [w for w in windows_of(self.proc.pid) if w not in before])[0]
        time.sleep(0.5)
        xdo("windowfocus", dialog)
        xdo("key", "ctrl+a")
        xdo("type", "--delay", 10, target)
        t0 = mark(self.proc.pid)
        xdo("key", "Return")
        wait_for(lambda: os.path.exists(target))
        self.record("export to file until written", wait_idle(self.proc.pid, t0))
        xdo("key", "Return")  # the confirmation

    def stop(self):
        if self.proc and self.proc.poll() is None:
            self.proc.kill()
            self.proc.wait()


def start_xvfb():
    r, w = os.pipe()
    xvfb = subprocess.Popen(["Xvfb", "-displayfd", str(w), "-screen", "0", "1280x800x24", "-nolisten", "tcp"],
                            pass_fds=(w,), stderr=subprocess.DEVNULL)
    os.close(w)
    number = os.read(r, 64).decode().strip()
    os.close(r)
    return xvfb, ":" + number


def patch_console(folder, package):
    env = {k: v for k, v in os.environ.items() if k not in ("DISPLAY", "WAYLAND_DISPLAY", "QT_QPA_PLATFORM")}
    t0 = time.time()
    r = subprocess.run([package, "-silence"], env=env, stdin=subprocess.DEVNULL, capture_output=True, text=True)
    seconds = time.time() - t0
    print("%-46s %8.2f s (exit %d)" % ("LinguaPatch console mode, whole run", seconds, r.returncode), flush=True)
    return seconds


def main():
    ap = argparse.ArgumentParser()
    ap.add_argument("folder")
    ap.add_argument("--build", required=True)
    ap.add_argument("--shots")
    ap.add_argument("--display")
    args = ap.parse_args()
    folder = os.path.abspath(args.folder)
    shutil.copy(os.path.join(args.build, "bin", "LinguaDesk"), os.path.join(folder, "LinguaDesk"))
    if args.shots:
        os.makedirs(args.shots, exist_ok=True)

    xvfb = None
    if args.display:
        os.environ["DISPLAY"] = args.display
    else:
        xvfb, os.environ["DISPLAY"] = start_xvfb()
    os.environ.pop("WAYLAND_DISPLAY", None)
    os.environ["QT_QPA_PLATFORM"] = "xcb"
    os.environ.setdefault("LC_ALL", "C.UTF-8")

    desk = Desk(folder, args.shots)
    package = os.path.join(folder, "..", os.path.basename(folder) + "-LPatch")
    try:
        desk.start()
        time.sleep(1.0)
        desk.search("search: common text (\"e\", most rows)", "e")
        desk.sort("sort: column English ascending", 0)
        desk.sort("sort: column English descending", 0)
        desk.sort("sort: column Translation ascending", 1)
        desk.search("search: text in many rows (\"%s\")", "%s")
        desk.search("search: rare text (\"#123456\")", "#123456")
        desk.search("search: shared sentence (\"Open\")", "Open")
        desk.edit_first_row()
        desk.export_to_file(os.path.abspath(package))
        desk.save()
        desk.switch_language(4)  # German, after Arabic, Chinese, English, French
        desk.search("search after the switch (\"Datei\")", "Datei")
    finally:
        desk.stop()
        if xvfb:
            xvfb.terminate()
            xvfb.wait()
    if os.path.exists(package):
        patch_console(folder, os.path.abspath(package))
    return 0


if __name__ == "__main__":
    sys.exit(main())
