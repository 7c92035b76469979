#!/usr/bin/python3
# SPDX-License-Identifier: Apache-2.0
"""Soaks the real program in an X server with seeded random designs and actions.

    soak.py --exe STAGECALC --model STAGE_MODEL_CLI --out DIR --seconds S --seed N
            [--regressions FILE]

Run under with_xvfb.sh (a screen of at least 1920x1280) and LC_ALL=C.UTF-8. Every
calculation's three outputs must equal the model's (stage_model_cli), or, where
the model fails, a message box must say so; "用作 Rmin" must write the model's
minimum reflux at the view's q. The program must stay up throughout. Seeds in
the regressions file ("SEED ACTIONS # why") are replayed first, each in a fresh
program; a failure appends its seed there.
"""
import argparse
import collections
import os
import random
import subprocess
import sys
import time

# Form1's places in client pixels, the middle of each control (presentation/
# form1_controls.h: twips / 15). Only what the soak clicks.
FIELDS = {
    "αd": (96, 16),
    "αf": (332, 16),
    "αw": (96, 64),
    "xd": (332, 64),
    "xw": (96, 120),
    "xf": (332, 120),
    "R/Rmin": (100, 224),
    "Rmin": (332, 216),
    "q": (536, 120),  # the design's feed condition, right of xf
    "Nmin": (536, 16),
    "N": (536, 64),
    "N进料": (536, 216),
}
CALCULATE = (48, 288)
INPUTS = ["αd", "αw", "αf", "xd", "xw", "xf", "R/Rmin", "Rmin"]  # the model's argument order
OUTPUTS = ["Nmin", "N", "N进料"]
DEFAULTS = {"αd": "2.46", "αw": "", "αf": "", "xd": "0.975", "xw": "0.0235", "xf": "0.44",
            "R/Rmin": "1.66", "Rmin": "2.11"}
# Where each window is put and how far it may grow, apart so that no click lands
# on another window (there is no window manager).
WINDOWS = {
    "form": {"title": "^Form1$", "at": (0, 0), "sizes": ((623, 323), (635, 580))},
    "curve": {"title": "against R/Rmin", "at": (660, 0), "sizes": ((320, 240), (1240, 580))},
    "view": {"title": "Thiele diagram", "at": (0, 620), "sizes": ((620, 460), (1300, 660))},
}
PARKED_POINTER = (1910, 1270)  # on the root window: no tooltip, no widget
MESSAGE_BOX_TITLE = "计算失败"
SENTINEL = "\x01soak-clipboard\x01"


class Failure(Exception):
    pass


def run(*args, check=True, capture=False, timeout=20):
    result = subprocess.run(args, check=False, timeout=timeout, text=True,
                            stdout=subprocess.PIPE if capture else subprocess.DEVNULL,
                            stderr=subprocess.DEVNULL)
    if check and result.returncode != 0:
        raise Failure(f"{' '.join(args)} failed ({result.returncode})")
    return result.stdout if capture else result.returncode


def xdotool(*args, **kw):
    return run("xdotool", *args, **kw)


def wait_until(predicate, seconds=10.0):
    deadline = time.monotonic() + seconds
    while time.monotonic() < deadline:
        value = predicate()
        if value:
            return value
        time.sleep(0.05)
    return None


# ---- random texts -----------------------------------------------------------------------

ABSURD = ["0", "-1", "1", "1e300", "-1e300", "1e-310", "5e-324", "1e-31", "1e32", "abc", "",
          " ", "1,5", "2.46 ", "0.5.5", "1e400", "-0", "nan", "inf", "98%", ".5"]


def number_text(rng, value):
    form = rng.random()
    if form < 0.6:
        return repr(value)
    if form < 0.8:
        return f"{value:.4g}"
    return f"{value:.3e}"


def random_design(rng):
    """The eight texts: mostly columns one could build, sometimes absurd ones."""
    xw = rng.uniform(0.001, 0.4)
    xd = rng.uniform(max(xw + 0.05, 0.5), 0.9999)
    xf = rng.uniform(xw + 0.01, xd - 0.01)
    alpha = rng.uniform(1.05, 8)
    values = {"αd": alpha * rng.uniform(0.8, 1.3), "αw": alpha * rng.uniform(0.8, 1.3),
              "αf": alpha * rng.uniform(0.8, 1.3), "xd": xd, "xw": xw, "xf": xf,
              "R/Rmin": rng.choice([rng.uniform(1.01, 3), rng.uniform(0.3, 10)]),
              "Rmin": rng.choice([rng.uniform(0.2, 6), 10 ** rng.uniform(-5, 5)])}
    texts = {name: number_text(rng, value) for name, value in values.items()}
    for name in INPUTS:
        if rng.random() < 0.06:
            texts[name] = rng.choice(ABSURD)
    return texts


Q_TEXTS = ["-1e300", "1e300", "abc", "", "-5", "0", "1", "0.5", "2", "-0.5", "1e-300", "-7",
           "1.000001", "0.999999"]


def random_q(rng):
    return rng.choice(Q_TEXTS) if rng.random() < 0.6 else number_text(rng, rng.uniform(-10, 10))


# ---- the program --------------------------------------------------------------------------

class Program:
    def __init__(self, exe, model, out):
        self.exe, self.model, self.out = exe, model, out
        self.process = subprocess.Popen([exe], stdout=subprocess.DEVNULL,
                                        stderr=open(os.path.join(out, "program.log"), "a"))
        self.ids = {}
        form = wait_until(lambda: self.find("form"), 30)
        if not form:
            raise Failure("no window titled Form1")
        self.ids["form"] = form
        self.place("form")
        self.texts = dict(DEFAULTS)  # what each input field holds
        self.unknown = set()  # fields whose text the program may have changed
        self.last_success = None  # the inputs of the last successful calculation
        self.q_text = ""  # the view's q field
        # The field the last action typed into: Ctrl+Z undoes the design's last
        # command, which is then that edit, and the driver knows what it changes.
        self.edited = None
        self.choice = 0  # the view's equilibrium
        self.view_q_focus = False  # the view's focus is in its q field
        self.open = {"curve": False, "view": False}

    # windows
    def alive(self):
        return self.process.poll() is None

    def find(self, window):
        found = xdotool("search", "--all", "--onlyvisible", "--pid", str(self.process.pid), "--name",
                        WINDOWS[window]["title"], check=False, capture=True).split()
        return found[0] if found else None

    def place(self, window):
        x, y = WINDOWS[window]["at"]
        xdotool("windowmove", "--sync", self.ids[window], str(x), str(y), check=False)

    def focus(self, window):
        xdotool("windowraise", self.ids[window], check=False)
        xdotool("windowfocus", "--sync", self.ids[window], check=False)

    def message_boxes(self):
        boxes = []
        for wid in xdotool("search", "--onlyvisible", "--pid", str(self.process.pid), "",
                           check=False, capture=True).split():
            if wid in self.ids.values():
                continue
            name = xdotool("getwindowname", wid, check=False, capture=True).strip()
            if name == MESSAGE_BOX_TITLE:
                boxes.append(wid)
        return boxes

    def click(self, window, x, y, button=1):
        xdotool("mousemove", "--window", self.ids[window], str(x), str(y), "click", str(button))

    def park_pointer(self):
        xdotool("mousemove", str(PARKED_POINTER[0]), str(PARKED_POINTER[1]))

    def key(self, *keys):
        xdotool("key", "--delay", "15", *keys)

    def type(self, text):
        if text:
            xdotool("type", "--delay", "8", "--", text)

    def clipboard(self):
        return run("xclip", "-o", "-selection", "clipboard", check=False, capture=True)

    def clear_clipboard(self):
        subprocess.run(["xclip", "-i", "-selection", "clipboard"], input=SENTINEL, text=True,
                       check=False, timeout=10)

    def copied(self, *keys):
        """What the keys put on the clipboard, or None when they put nothing."""
        self.clear_clipboard()
        time.sleep(0.05)
        self.key(*keys)
        text = wait_until(lambda: (lambda t: t if t != SENTINEL else None)(self.clipboard()), 1.0)
        return text

    # the main window
    def read_field(self, name):
        self.focus("form")
        self.click("form", *FIELDS[name])
        self.park_pointer()
        text = self.copied("ctrl+a", "ctrl+c")
        return "" if text is None else text

    def write_field(self, name, text):
        for _ in range(3):
            self.focus("form")
            self.click("form", *FIELDS[name])
            self.park_pointer()
            self.key("ctrl+a", "BackSpace")
            self.type(text)
            if self.read_field(name) == text:
                self.texts[name] = text
                self.unknown.discard(name)
                return
        raise Failure(f"{name} does not read '{text}' after typing it three times")

    def model_answer(self, texts, view=None):
        """What the window should show for `texts` and the design's q; with `view`
        (the equilibrium choice) also what "用作 Rmin" writes."""
        args = [self.model, "--q", self.q_text]
        if view is not None:
            args += ["--view", str(view)]
        lines = run(*args, *[texts[name] for name in INPUTS], check=False,
                    capture=True).splitlines()
        if not lines:
            raise Failure("the model printed nothing")
        return [line.split("\t") for line in lines]

    def expect_outcome(self, counts, answer, before):
        """The outputs after 计算 (or a command that calculates): the model's, or a
        message box and the outputs as they were."""
        if answer[0] == "ok":
            time.sleep(0.3)
            if self.message_boxes():
                raise Failure(f"a message box for {self.texts}, q '{self.q_text}', which the "
                              "model computes")
            shown = [self.read_field(name) for name in OUTPUTS]
            if shown != answer[1:]:
                raise Failure(f"outputs {shown} for {self.texts}, the model gives {answer[1:]}")
            self.last_success = dict(self.texts)
            self.view_q_focus = True  # a new result puts the view's caret in q
            counts["calculation agreeing with the model"] += 1
        else:
            box = wait_until(self.message_boxes, 10)
            if not box:
                raise Failure(f"no message box for {self.texts}, q '{self.q_text}': the model "
                              f"fails ({answer[1][:60]})")
            xdotool("windowfocus", "--sync", box[0], check=False)
            self.key("Return")
            if not wait_until(lambda: not self.message_boxes(), 10):
                raise Failure("the message box stays open")
            shown = [self.read_field(name) for name in OUTPUTS]
            if shown != before:
                raise Failure(f"a failed calculation changed the outputs {before} to {shown}")
            counts["calculation failing as the model does, message box"] += 1

    def calculate(self, counts):
        for name in sorted(self.unknown):
            self.texts[name] = self.read_field(name)
        self.unknown.clear()
        answer = self.model_answer(self.texts)[0]
        before = [self.read_field(name) for name in OUTPUTS]
        self.focus("form")
        self.click("form", *CALCULATE)
        self.park_pointer()
        self.expect_outcome(counts, answer, before)

    # the views
    def open_window(self, window, key):
        self.focus("form")
        self.key(key)
        wid = wait_until(lambda: self.find(window), 10)
        if not wid:
            raise Failure(f"no {window} window after {key}")
        if window == "view" and "view" not in self.ids and self.last_success:
            self.view_q_focus = True  # made after a result: its caret starts in q
        self.ids[window] = wid
        self.place(window)
        self.open[window] = True

    def close_window(self, window):
        self.focus(window)
        self.key("Escape")
        if not wait_until(lambda: not self.find(window), 10):
            raise Failure(f"the {window} window stays open after Escape")
        self.open[window] = False

    def geometry(self, window):
        out = xdotool("getwindowgeometry", "--shell", self.ids[window], capture=True)
        values = dict(line.split("=") for line in out.split())
        return int(values["WIDTH"]), int(values["HEIGHT"])

    def use_button_enabled(self):
        answer = self.model_answer(self.last_success, self.choice)
        return len(answer) > 1 and answer[1][1] != "-", answer


# ---- actions: (name, weight, function(program, rng, counts)) ---------------------------------

def act_new_design(p, rng, counts):
    for name, text in random_design(rng).items():
        if text != p.texts[name] or name in p.unknown:
            p.write_field(name, text)
    p.calculate(counts)


def act_edit_one_field(p, rng, counts):
    name = rng.choice(INPUTS)
    design = random_design(rng)
    p.write_field(name, design[name])
    p.calculate(counts)
    p.edited = name


def act_undo_in_a_field(p, rng, counts):
    # Ctrl+Z undoes the design's last command: right after an edit, that edit.
    name = p.edited
    if name is None:
        return
    p.focus("form")
    p.click("form", *FIELDS[name])
    p.park_pointer()
    p.key("ctrl+z")
    p.unknown.add(name)
    p.edited = None


def act_toggle_curve(p, rng, counts):
    if p.open["curve"]:
        p.close_window("curve")
    else:
        p.open_window("curve", "ctrl+r")


def act_toggle_view(p, rng, counts):
    if p.open["view"]:
        p.close_window("view")
    else:
        p.open_window("view", "ctrl+m")


def chart_point(p, window):
    width, height = p.geometry(window)
    return width // 2, int(height * 0.45)


def act_curve_zoom_and_keys(p, rng, counts):
    if not p.open["curve"]:
        return p.open_window("curve", "ctrl+r")
    p.focus("curve")
    x, y = chart_point(p, "curve")
    p.click("curve", x + rng.randint(-100, 100), y + rng.randint(-60, 60))  # focus, cursor
    for _ in range(rng.randint(1, 6)):
        choice = rng.random()
        if choice < 0.4:
            p.click("curve", x + rng.randint(-150, 150), y, button=rng.choice([4, 5]))  # wheel
        else:
            p.key(rng.choice(["plus", "minus", "a", "Left", "Right", "Home", "End", "Prior",
                              "Next"]))
    p.park_pointer()


def act_curve_copy(p, rng, counts):
    if not p.open["curve"]:
        return p.open_window("curve", "ctrl+r")
    p.focus("curve")
    text = p.copied("ctrl+c")
    # No curve (or no result yet): Copy is disabled and the clipboard keeps what it had.
    if text is not None and not text.startswith("设计 (design):"):
        raise Failure(f"the curve copied {text[:80]!r}")


def type_q(p, q, where):
    """Types q over the focused q field; one design, so the main window must show it."""
    p.key("ctrl+a", *(["BackSpace"] if not q else []))
    p.type(q)
    p.q_text = q
    shown = p.read_field("q")
    if shown != q:
        raise Failure(f"the main window's q reads '{shown}' after typing '{q}' {where}")


def act_view_q(p, rng, counts):
    if not p.open["view"]:
        return p.open_window("view", "ctrl+m")
    if not p.view_q_focus or not p.last_success:
        return
    p.focus("view")
    # Emptied, the field shows the implied q in grey; typed over its selection, q. Either
    # way it is the design's q, which 计算 reads too.
    type_q(p, random_q(rng), "in the view")


def act_main_q(p, rng, counts):
    """q typed in the main window: the design's, the view's too."""
    p.focus("form")
    p.click("form", *FIELDS["q"])
    p.park_pointer()
    type_q(p, random_q(rng), "in the main window")


def act_view_equilibrium(p, rng, counts):
    if not p.open["view"] or not p.view_q_focus or not p.last_success:
        return
    p.focus("view")
    enabled, _ = p.use_button_enabled()
    p.key(*["Tab"] * (2 if enabled else 1))
    p.key("Down" if p.choice == 0 else "Up")
    p.choice = 1 - p.choice
    enabled, _ = p.use_button_enabled()
    p.key(*["shift+Tab"] * (2 if enabled else 1))


def act_use_as_rmin_and_undo(p, rng, counts):
    if not p.open["view"] or not p.view_q_focus or not p.last_success:
        return
    enabled, answer = p.use_button_enabled()
    if not enabled:
        counts["use as Rmin: none at this q"] += 1
        return
    # The texts the calculation after it will read: fields whose text the driver no
    # longer knows (after a Ctrl+Z) are read now, while no message box can be up.
    for name in sorted(p.unknown):
        p.texts[name] = p.read_field(name)
    p.unknown.clear()
    before = p.read_field("Rmin")
    outputs = [p.read_field(name) for name in OUTPUTS]
    p.focus("view")
    p.key("Tab", "space")
    # It calculates at once, with the texts as they are: the model's outputs for the
    # new Rmin, or its message box (dismissed before the field can be read).
    p.texts["Rmin"] = answer[1][1]
    p.expect_outcome(counts, p.model_answer(p.texts)[0], outputs)
    # The button keeps the view's focus either way; a Shift+Tab sent with the space
    # would have gone to the message box.
    p.focus("view")
    p.key("shift+Tab")
    written = p.read_field("Rmin")
    if written != answer[1][1]:
        raise Failure(f"用作 Rmin wrote '{written}', the model's Rmin at q = '{p.q_text}' is "
                      f"'{answer[1][1]}'")
    counts["use as Rmin, as the model"] += 1
    # A 用作 Rmin that wrote the text already there made no step to undo.
    if rng.random() < 0.5 and written != before:
        p.focus("form")
        p.click("form", *FIELDS["Rmin"])
        p.park_pointer()
        p.key("ctrl+z")
        undone = p.read_field("Rmin")
        if undone != before:
            raise Failure(f"Ctrl+Z after 用作 Rmin gives '{undone}', not '{before}'")
        p.texts["Rmin"] = undone
        counts["Ctrl+Z undoing it"] += 1


def act_view_copy(p, rng, counts):
    if not p.open["view"]:
        return p.open_window("view", "ctrl+m")
    p.focus("view")
    text = p.copied("ctrl+c")
    # With the caret in q, Ctrl+C copies q's selection (the typed or the implied q, one line);
    # else the table.
    if text is not None and not text.startswith("q\t") and ("\n" in text or "\t" in text):
        raise Failure(f"the view copied {text[:80]!r}")


def act_resize(p, rng, counts):
    window = rng.choice([w for w in ("form", "curve", "view") if w == "form" or p.open[w]])
    (low_w, low_h), (high_w, high_h) = WINDOWS[window]["sizes"]
    xdotool("windowsize", "--sync", p.ids[window], str(rng.randint(low_w, high_w)),
            str(rng.randint(low_h, high_h)), check=False)


ACTIONS = [
    ("new design, 计算", 6, act_new_design),
    ("one field edited, 计算", 4, act_edit_one_field),
    ("Ctrl+Z in a field", 1, act_undo_in_a_field),
    ("curve opened or closed (Ctrl+R, Escape)", 2, act_toggle_curve),
    ("McCabe–Thiele view opened or closed (Ctrl+M, Escape)", 2, act_toggle_view),
    ("curve zoomed, cursor moved (wheel, + - A, arrows, Home End, Page keys)", 3,
     act_curve_zoom_and_keys),
    ("curve copied (Ctrl+C)", 1, act_curve_copy),
    ("q typed in the view", 4, act_view_q),
    ("q typed in the main window", 2, act_main_q),
    ("view's equilibrium switched", 2, act_view_equilibrium),
    ("用作 Rmin (and Ctrl+Z)", 2, act_use_as_rmin_and_undo),
    ("view copied (Ctrl+C)", 1, act_view_copy),
    ("window resized", 1, act_resize),
]


def soak(args, seed, seconds=None, actions=None):
    """Runs one program for a time or a number of actions; returns the counts."""
    rng = random.Random(seed)
    counts = collections.Counter()
    program = Program(args.exe, args.model, args.out)
    # Each action and the driver's belief after it, to retrace a failure.
    trace = open(os.path.join(args.out, f"trace-{seed}.log"), "w", encoding="utf-8")
    deadline = time.monotonic() + seconds if seconds is not None else None
    number = 0
    try:
        while True:
            if deadline is not None and time.monotonic() >= deadline:
                break
            if actions is not None and number >= actions:
                break
            number += 1
            name, _, function = rng.choices(ACTIONS, weights=[a[1] for a in ACTIONS])[0]
            # Only an undo right after it knows which edit it undoes.
            if function is not act_undo_in_a_field:
                program.edited = None
            try:
                function(program, rng, counts)
            except Failure as failure:
                raise Failure(f"action {number} ({name}): {failure}") from None
            counts[name] += 1
            trace.write(f"{number}\t{name}\tq={program.q_text!r}\tchoice={program.choice}\t"
                        f"open={program.open}\tq_focus={program.view_q_focus}\t"
                        f"unknown={sorted(program.unknown)}\ttexts={program.texts}\t"
                        f"last={program.last_success}\n")
            trace.flush()
            if not program.alive():
                raise Failure(f"action {number} ({name}): the program ended with status "
                              f"{program.process.returncode}")
            if program.message_boxes():
                raise Failure(f"action {number} ({name}): a message box nobody asked for")
        counts["actions"] = number
        return counts
    except Failure as failure:
        run("import", "-window", "root", os.path.join(args.out, f"failure-{seed}.png"),
            check=False)
        failure.number = number
        raise
    finally:
        trace.close()
        if program.alive():
            # What the screen held when the program was asked to close, should it not end.
            run("import", "-window", "root", os.path.join(args.out, f"closing-{seed}.png"),
                check=False)
            run("/usr/bin/python3", os.path.join(os.path.dirname(__file__), "close_window.py"),
                program.ids["form"], check=False)
            # The design is unsaved: the question, answered "don't save" (Alt+D).
            time.sleep(1)
            for wid in xdotool("search", "--onlyvisible", "--name", "Unsaved changes", check=False,
                               capture=True).split():
                xdotool("windowfocus", "--sync", wid, "key", "alt+d", check=False)
            try:
                status = program.process.wait(30)
            except subprocess.TimeoutExpired:
                program.process.kill()
                status = "killed after 30 s"
            if status != 0:
                print(f"the program's exit status after closing: {status}", file=sys.stderr)
                counts["bad exit"] += 1


def report(title, counts):
    print(f"== {title}")
    for name, _, _ in ACTIONS:
        print(f"  {counts[name]:6d}  {name}")
    for name in ("calculation agreeing with the model",
                 "calculation failing as the model does, message box",
                 "use as Rmin, as the model", "Ctrl+Z undoing it", "use as Rmin: none at this q"):
        print(f"  {counts[name]:6d}  {name}")
    print(f"  {counts['actions']:6d}  actions in all")


def main():
    parser = argparse.ArgumentParser()
    parser.add_argument("--exe", required=True)
    parser.add_argument("--model", required=True)
    parser.add_argument("--out", required=True)
    parser.add_argument("--seconds", type=float, default=120)
    parser.add_argument("--seed", type=int, required=True)
    parser.add_argument("--regressions")
    args = parser.parse_args()
    os.makedirs(args.out, exist_ok=True)

    replays = []
    if args.regressions and os.path.exists(args.regressions):
        for line in open(args.regressions, encoding="utf-8"):
            fields = line.split("#", 1)[0].split()
            if fields:
                replays.append((int(fields[0]), int(fields[1])))
    current = None
    try:
        for seed, actions in replays:
            current = seed
            report(f"replay of seed {seed}, {actions} actions", soak(args, seed, actions=actions))
        current = args.seed
        counts = soak(args, args.seed, seconds=args.seconds)
        report(f"seed {args.seed}, {args.seconds:g} s", counts)
        if counts["bad exit"]:
            print("FAIL: the program did not end with status 0", file=sys.stderr)
            return 1
    except Failure as failure:
        number = getattr(failure, "number", 0)
        print(f"FAIL: seed {current}, {failure}", file=sys.stderr)
        if args.regressions and current == args.seed:
            with open(args.regressions, "a", encoding="utf-8") as file:
                reason = str(failure).replace("\n", " ")[:200]
                file.write(f"{current} {number}  # {time.strftime('%Y-%m-%d')}: {reason}\n")
            print(f"seed {current} saved in {args.regressions}", file=sys.stderr)
        return 1
    return 0


if __name__ == "__main__":
    sys.exit(main())
