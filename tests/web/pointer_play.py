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

# How long a check may take to come true, and a located object to hold still.
CHECK_SECONDS = 15
STILL_SECONDS = 10
STILL_PIXELS = 1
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

    def check(self, line, seconds=CHECK_SECONDS):
        """Asks until the check holds; raises with the game's last word when it never does."""
        end = time.monotonic() + seconds
        while True:
            unmet = self.ask("check", line)["unmet"]
            if not unmet:
                return
            if time.monotonic() > end:
                raise Unmet(unmet)
            self.page.pump(0.1)

    def wait(self, seconds):
        start = self.ask("clock", "")["time"]
        end = time.monotonic() + seconds + CHECK_SECONDS
        while self.ask("clock", "")["time"] < start + seconds:
            if time.monotonic() > end:
                raise Unmet(f"the game's clock moved less than {seconds} s in {seconds + CHECK_SECONDS} s")
            self.page.frames(1)

    def where(self, path):
        """Where a tap on the object lands, once it has stopped moving (two answers three frames
        apart agree to a pixel): the point in the game's coordinates and on the page."""
        end = time.monotonic() + STILL_SECONDS
        last = None
        while True:
            answer = self.ask("locate", path)
            if not answer["unmet"]:
                here = (answer["x"], answer["y"])
                if last and math.dist(here, last) <= STILL_PIXELS:
                    return here, self._on_page(here, answer["width"], answer["height"])
                last = here
            if time.monotonic() > end:
                raise Unmet(answer["unmet"] or f"{path} did not hold still")
            self.page.frames(3)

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
