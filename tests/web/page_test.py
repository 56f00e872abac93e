#!/usr/bin/env python3
"""The web version in headless Chromium: the level-1 walkthrough plays in the page, its progress is
still there after the browser is closed and opened again, and the menu answers a real tap.

Usage: page_test.py PAGE_DIR [SCREENSHOT_DIR]. Serves PAGE_DIR on 127.0.0.1 only.
"""
import functools
import http.server
import os
import shutil
import sys
import tempfile
import threading
import time

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
import browser  # noqa: E402


class QuietHandler(http.server.SimpleHTTPRequestHandler):
    def log_message(self, *args):
        pass


def serve(folder):
    handler = functools.partial(QuietHandler, directory=folder)
    server = http.server.ThreadingHTTPServer(("127.0.0.1", 0), handler)
    threading.Thread(target=server.serve_forever, daemon=True).start()
    return server


def run_script(page, base, name, seconds=180):
    """Plays a preloaded script in the page; returns its exit status and what it printed."""
    page.open(f"{base}/index.html?{page_address(name) or 'script=' + name}")
    status = page.wait_for("typeof EXITSTATUS === 'number' ? String(EXITSTATUS) : ''", seconds)
    # The progress goes on to the browser's storage after the script's last write.
    page.wait_for("!Module.syncing && !Module.syncAgain", 20)
    return status, "\n".join(page.console)


WALKTHROUGHS = os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", "walkthroughs")
OTHER_SCENES = ["book_detail.fis", "book_counts.fis", "story_prologue.fis", "story_manhua02.fis",
                "story_endscene.fis", "story_help.fis", "menu_settings.fis", "pause_panel.fis"]


def page_address(name):
    """The page's query for a script: its name, and the one flag the page takes from a script's
    first line ("#! --now DATE"); None for a script that needs other flags."""
    path = os.path.join(WALKTHROUGHS, name)
    if not os.path.exists(path):
        return None
    with open(path, encoding="utf-8") as f:
        first = f.readline()
    if not first.startswith("#!"):
        return f"script={name}"
    flags = first[2:].split()
    if len(flags) == 2 and flags[0] == "--now":
        return f"script={name}&now={flags[1]}"
    return None


def page_walkthroughs():
    """Each level's good ending (level 1's runs above), then the book, the comics, the settings."""
    names = sorted((n for n in os.listdir(WALKTHROUGHS) if n.startswith("level") and n.endswith("_win.fis")),
                   key=lambda n: int(n[5:n.index("_")]))
    return [n for n in names + OTHER_SCENES if n != "level1_win.fis" and page_address(n)]


CHECKS = 8 + len(page_walkthroughs())


def check(condition, what, failures):
    print(("ok   " if condition else "FAIL ") + what)
    if not condition:
        failures.append(what)


def main():
    folder = sys.argv[1]
    shots = sys.argv[2] if len(sys.argv) > 2 else None
    if not os.path.exists(os.path.join(folder, "index.html")):
        sys.exit(f"page_test: no page in {folder} (bash scripts/web.sh builds it)")
    server = serve(folder)
    base = f"http://127.0.0.1:{server.server_address[1]}"
    profile = tempfile.mkdtemp(prefix="fi-web-test-")
    failures = []
    try:
        page = browser.Browser(profile)
        status, printed = run_script(page, base, "level1_win.fis")
        check(status == "0", "the level-1 walkthrough plays to its win in the page", failures)
        if status != "0":
            print(printed)
        page.close()

        # A new browser on the same profile: what the page saved is read back.
        page = browser.Browser(profile)
        status, printed = run_script(page, base, "web/level1_win_kept.fis", 60)
        check(status == "0", "the ending is still recorded after the browser was closed", failures)
        if status != "0":
            print(printed)

        # Every level's good ending, the book and the comics, each on a fresh browser profile as
        # the walkthroughs expect a fresh store.
        for name in page_walkthroughs():
            fresh = tempfile.mkdtemp(prefix="fi-web-test-")
            other = browser.Browser(fresh)
            try:
                status, printed = run_script(other, base, name, 120)
            finally:
                other.close()
                shutil.rmtree(fresh, ignore_errors=True)
            check(status == "0", f"{name} plays in the page", failures)
            if status != "0":
                print(printed)

        # The game itself, played by the pointer: the start button opens the level list.
        opened = time.monotonic()
        page.open(f"{base}/index.html")
        page.wait_for("Browser.mainLoop.currentFrameNumber > 0", 60)
        print(f"page load to the first frame: {time.monotonic() - opened:.2f} s")
        started = page.wait_for("Browser.mainLoop.currentFrameNumber > 90", 60)
        check(bool(started), "the page runs the game's frames", failures)
        if shots:
            os.makedirs(shots, exist_ok=True)
            page.screenshot(os.path.join(shots, "menu.png"))
        before = page.screenshot_bytes()
        rect = page.evaluate("(() => { const r = Module.canvas.getBoundingClientRect();"
                             " return [r.left, r.top, r.width, r.height]; })()")
        check(abs(rect[2] / rect[3] - 16 / 9) < 0.02, "the canvas keeps the game's 16:9 shape", failures)
        # "开始游戏" sits at the middle of the title screen, a little below its centre.
        page.tap(rect[0] + rect[2] * 0.5, rect[1] + rect[3] * 0.61)
        page.pump(2.0)
        after = page.screenshot_bytes()
        check(before != after, "a tap on the start button changes the screen", failures)
        if shots:
            page.screenshot(os.path.join(shots, "after_start.png"))
        errors = [line for line in page.console if "[ERROR]" in line or line.startswith("uncaught")]

        # A phone held sideways, played with a finger.
        page.resize(844, 390, touch=True)
        page.open(f"{base}/index.html")
        page.wait_for("Browser.mainLoop.currentFrameNumber > 90", 60)
        rect = page.evaluate("(() => { const r = Module.canvas.getBoundingClientRect();"
                             " return [r.left, r.top, r.width, r.height]; })()")
        check(abs(rect[3] - 390) < 1 and rect[0] > 0, "on a phone the picture fills the height, letterboxed", failures)
        before = page.screenshot_bytes()
        page.touch_tap(rect[0] + rect[2] * 0.5, rect[1] + rect[3] * 0.61)
        page.pump(2.0)
        check(before != page.screenshot_bytes(), "a finger on the start button changes the screen", failures)
        if shots:
            page.screenshot(os.path.join(shots, "phone_after_start.png"))
        errors += [line for line in page.console if "[ERROR]" in line or line.startswith("uncaught")]
        check(not errors, "the page logged no error" + (": " + "; ".join(errors) if errors else ""), failures)
        page.close()
    finally:
        server.shutdown()
        shutil.rmtree(profile, ignore_errors=True)
    print(f"{CHECKS - len(failures)} passed, {len(failures)} failed")
    return 1 if failures else 0


if __name__ == "__main__":
    sys.exit(main())
