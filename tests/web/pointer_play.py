"""Plays walkthrough steps on the page as a player's hand does it: with real mouse or touch events
on the canvas, sent through the browser's input (DevTools' Input domain), never through the game's
automation driver. The game, opened with ?probe=1, only answers questions: where an object is
(to know where to press) and whether a script check holds (to know when the game is ready for the
next step, and that it did what the walkthrough says).

A script's lines mean here:
  tap PATH, drag PATH PATH   a press, the moves and a release at the object's on-screen centre,
                             sent once the object holds still (a sliding view has come to rest)
  wait SECONDS               until the game's clock has moved that far (its frames come when the
                             browser gives them, and it falls behind the browser's clock when
                             they come slowly)
  expect ...                 asked of the game until it holds, for a while
  screenshot NAME.png        the page's picture, into the screenshot folder when there is one
Other lines (set store, level, restart...) cannot be played by a hand and are refused.
"""
import json
import math
import os
import time

# How long, in the game's time, a check may take to come true and a located object to hold still
# (to a pixel); and how long the game's clock may stand still before the page counts as stuck.
CHECK_SECONDS = 5
STILL_PIXELS = 1
STALL_SECONDS = 20
# A drag moves in steps of about this many of the game's pixels, one frame each (as the
# automation driver's drags do).
DRAG_STEP = 25


class Unmet(Exception):
    """A step the page did not do: the message says which and why."""


def words_of(line):
    """A script line's words, as the game's script reader splits them: blanks between words,
    double quotes around a word with blanks (\\" and \\\\ inside), a word starting with # ends
    the line."""
    words, i = [], 0
    while i < len(line):
        if line[i].isspace():
            i += 1
            continue
        if line[i] == '"':
            word, i = "", i + 1
            while i < len(line) and line[i] != '"':
                if line[i] == "\\" and i + 1 < len(line) and line[i + 1] in '"\\':
                    i += 1
                word += line[i]
                i += 1
            words.append(word)
            i += 1
            continue
        start = i
        while i < len(line) and not line[i].isspace():
            i += 1
        if line[start] == "#":
            break
        words.append(line[start:i])
    return words


def script_lines(path):
    """The lines of a script file that hold a command, with their line numbers."""
    with open(path, encoding="utf-8") as f:
        return [(n, line.strip()) for n, line in enumerate(f, 1) if words_of(line)]


class PointerPlayer:
    def __init__(self, page, touch=False, shots=None, shot_prefix=""):
        self.page = page
        self.touch = touch
        self.shots = shots
        self.shot_prefix = shot_prefix

    # -- questions to the game ------------------------------------------------------------------

    def ask(self, method, arg):
        """One question through the page's host bridge; the game's answer as a dict."""
        answer = self.page.evaluate(
            "(() => { Module.lastHostCall = null;"
            f" const ran = Module.hostReceive('automation', {json.dumps(method)}, {json.dumps(arg)});"
            " const call = Module.lastHostCall;"
            " return ran && call && call.method === 'automationAnswer' ? call.args[0] : ''; })()")
        if not answer:
            raise Unmet(f"the page did not answer automation.{method} (opened without ?probe=1?)")
        return json.loads(answer)

    def _until(self, method, arg, done, seconds):
        """Asks again, a frame or so apart, until done(answer) is true; gives up, raising with the
        game's last word, once the game's clock has moved `seconds` further, or has stood still
        for STALL_SECONDS of the browser's (a slow machine slows the game's clock with its frames,
        and then only a stop is a fault)."""
        answer = self.ask(method, arg)
        start = moved = answer["time"]
        moved_at = time.monotonic()
        while not done(answer):
            if answer["time"] > start + seconds:
                raise Unmet(answer["unmet"] or f"not so after {seconds} s of the game's time")
            if answer["time"] > moved:
                moved, moved_at = answer["time"], time.monotonic()
            elif time.monotonic() > moved_at + STALL_SECONDS:
                raise Unmet(f"the game's clock stood still for {STALL_SECONDS} s" +
                            (f" ({answer['unmet']})" if answer["unmet"] else ""))
            self.page.frames(2)
            answer = self.ask(method, arg)
        return answer

    def check(self, line):
        """Asks until the check holds."""
        self._until("check", line, lambda answer: not answer["unmet"], CHECK_SECONDS)

    def wait(self, seconds):
        start = self.ask("clock", "")["time"]
        self._until("clock", "", lambda answer: answer["time"] >= start + seconds, seconds + 1)

    def where(self, path):
        """Where a tap on the object lands, once it has stopped moving (two answers a few frames
        apart agree to a pixel): the point in the game's coordinates and on the page."""
        last = [None]

        def still(answer):
            here = None if answer["unmet"] else (answer["x"], answer["y"])
            held = here is not None and last[0] is not None and math.dist(here, last[0]) <= STILL_PIXELS
            last[0] = here
            return held

        answer = self._until("locate", path, still, CHECK_SECONDS)
        here = (answer["x"], answer["y"])
        return here, self._on_page(here, answer["width"], answer["height"])

    def _on_page(self, point, width, height):
        # The canvas is letterboxed in the window: its box on the page, the game's picture in it.
        left, top, w, h = self.page.evaluate(
            "(() => { const r = Module.canvas.getBoundingClientRect();"
            " return [r.left, r.top, r.width, r.height]; })()")
        return left + point[0] / width * w, top + point[1] / height * h

    # -- the hand -------------------------------------------------------------------------------

    def _pointer(self, kind, at):
        """One press, move or release, then a frame for the game to take it in."""
        if self.touch:
            points = [] if kind == "up" else [{"x": at[0], "y": at[1], "id": 1}]
            kinds = {"down": "touchStart", "move": "touchMove", "up": "touchEnd"}
            self.page.call("Input.dispatchTouchEvent", type=kinds[kind], touchPoints=points)
        else:
            if kind == "down":
                # A mouse comes to the point before it presses there (and the game's window
                # layer takes a press where the pointer last moved to).
                self.page.call("Input.dispatchMouseEvent", type="mouseMoved", x=at[0], y=at[1], button="none",
                               buttons=0)
                self.page.frames(2)
            kinds = {"down": "mousePressed", "move": "mouseMoved", "up": "mouseReleased"}
            self.page.call("Input.dispatchMouseEvent", type=kinds[kind], x=at[0], y=at[1], button="left",
                           buttons=0 if kind == "up" else 1, clickCount=1)
        self.page.frames(2)

    def tap(self, path):
        _, at = self.where(path)
        self._pointer("down", at)
        self._pointer("up", at)

    def drag(self, source, target):
        (a_game, a), (b_game, b) = self.where(source), self.where(target)
        self._pointer("down", a)
        steps = max(4, min(40, math.ceil(math.dist(a_game, b_game) / DRAG_STEP)))
        for i in range(1, steps + 1):
            t = i / steps
            self._pointer("move", (a[0] + (b[0] - a[0]) * t, a[1] + (b[1] - a[1]) * t))
        self._pointer("up", b)

    # -- a script -------------------------------------------------------------------------------

    def step(self, line):
        words = words_of(line)
        command = words[0]
        if command == "tap" and len(words) == 2:
            self.tap(words[1])
        elif command == "drag" and len(words) == 3:
            self.drag(words[1], words[2])
        elif command == "wait" and len(words) == 2:
            self.wait(float(words[1]))
        elif command == "expect":
            self.check(line)
        elif command == "screenshot" and len(words) == 2:
            if self.shots:
                os.makedirs(self.shots, exist_ok=True)
                self.page.screenshot(os.path.join(self.shots, self.shot_prefix + words[1]))
        else:
            raise Unmet(f"a hand cannot play '{line}'")

    def play(self, lines, name):
        """Plays (number, line) pairs in order; raises Unmet "NAME:LINE: why" at the first unmet."""
        for number, line in lines:
            try:
                self.step(line)
            except Unmet as e:
                raise Unmet(f"{name}:{number}: {line}: {e}") from None
