#!/usr/bin/env python3
"""The game in headless Chromium: the page from the web build, served on the
loopback address, checked as a player and as the script driver see it.

    browser_test.py PAGE_DIR NATIVE_POPCASCADE [--screenshot FILE]

1. A seeded script through the page's driver ends in the same dump as the
   native headless run of the same script and seed.
2. The drawn canvas shows each ball's colour where the camera projects it.
3. Played for real: the first level shows, touch drags place the tray's pops,
   the level ends, and after a reload the stored progress is still there.
4. Installable: the page's folder holds its files alone, the manifest's
   members and icons, and a page that fills the screen and takes no zoom or scroll.
5. Offline: with the server stopped, a reload starts the game from the service
   worker's cache and a level plays to its end.
6. Updated: a new version of the page replaces the cached one, whose cache goes.
7. A mouse drop in a landscape window, at one and at two device pixels per CSS
   pixel, lands the pop where the pointer let go on the board.
8. The keyboard: Escape pauses and plays on, Enter and Space press the Paused
   panel's Resume. A page hidden while a pop is dragged takes the pop back to
   the tray, and the game plays on with no failed frame.
The page is served from a copy of PAGE_DIR, which the update check changes.
Each failure prints what differed; the exit status is the number of failures."""

import argparse
import functools
import http.server
import json
import math
import re
import shutil
import struct
import subprocess
import sys
import tempfile
import threading
import time
import urllib.error
import urllib.parse
import urllib.request
from pathlib import Path

import webdriver

ROOT = Path(__file__).resolve().parents[2]
SEED = 11
# The share of the canvas's height, from the top, that the head-up display's bar covers.
HEAD_UP_BAR_SHARE = 0.13
# A level of the shipped set: wait for it, place the tray's pops, play it out.
SCRIPT = [
    {"step": 90},
    {"drag": {"from": [0.0, -3.5], "to": [-0.6, 0.4], "frames": 10}},
    {"step": 30},
    {"drag": {"from": [-0.7, -3.5], "to": [0.8, 1.6], "frames": 10}},
    {"step": 30},
    {"drag": {"from": [0.7, -3.5], "to": [0.2, -1.2], "frames": 10}},
    {"step": 600},
    {"dump": True},
]


class QuietHandler(http.server.SimpleHTTPRequestHandler):
    def log_message(self, *arguments):
        pass


def serve(folder, port=0):
    handler = functools.partial(QuietHandler, directory=str(folder))
    server = http.server.ThreadingHTTPServer(("127.0.0.1", port), handler)
    threading.Thread(target=server.serve_forever, daemon=True).start()
    return server, f"http://127.0.0.1:{server.server_address[1]}/popcascade.html"


def first_difference(a, b, path="$"):
    if type(a) is not type(b):
        return f"{path}: {json.dumps(a)[:120]} in the page, {json.dumps(b)[:120]} natively"
    if isinstance(a, dict):
        for key in sorted(set(a) | set(b)):
            if key not in a or key not in b:
                return f"{path}.{key}: only {'natively' if key not in a else 'in the page'}"
            found = first_difference(a[key], b[key], f"{path}.{key}")
            if found:
                return found
        return None
    if isinstance(a, list):
        if len(a) != len(b):
            return f"{path}: {len(a)} items in the page, {len(b)} natively"
        for index, (x, y) in enumerate(zip(a, b)):
            found = first_difference(x, y, f"{path}[{index}]")
            if found:
                return found
        return None
    return None if a == b else f"{path}: {a!r} in the page, {b!r} natively"


def command(browser, line):
    reply = json.loads(browser.run("return popcascade.command(arguments[0])", json.dumps(line)))
    if "error" in reply:
        raise webdriver.WebDriverError(f"{line}: {reply['error']}")
    return reply


def start(browser, url):
    browser.open(url)
    browser.wait_for("return !!(window.Module && Module.calledRun)", timeout=120, what="the game to start")


def start_driver_fresh(browser, url):
    """The driver's page on the seed, its stored progress cleared and read again."""
    start(browser, url + f"?driver&seed={SEED}")
    browser.run("Object.keys(localStorage).filter(k => k.startsWith('popcascade-driver:'))"
                ".forEach(k => localStorage.removeItem(k))")
    # The stored progress was read at start-up: begin again from the cleared storage.
    start(browser, url + f"?driver&seed={SEED}")


DUMP = "return popcascade.command('{\"dump\": true}')"


def page_dump(browser):
    return json.loads(browser.run(DUMP))


def wait_for_stage(browser, condition, timeout, what):
    """Waits until the dump's stage meets `condition`, JavaScript such as "== 'GameStage'"."""
    return browser.wait_for(DUMP.replace("return ", "return JSON.parse(") + f").stage {condition}",
                            timeout=timeout, what=what)


def start_new_installation(browser, url):
    """The player's page on cleared storage, in its first level."""
    start(browser, url)
    browser.run("localStorage.clear()")
    start(browser, url)
    wait_for_stage(browser, "== 'GameStage'", 60, "the first level")


def drag_path(browser, source, goal, steps=8):
    """Page points from board point `source` to board point `goal` ((x, z) pairs)."""
    rect = browser.run("const r = document.getElementById('canvas').getBoundingClientRect();"
                       "return [r.left, r.top];")
    start_at = browser.run("return popcascade.project(...arguments)", source[0], 0.0, source[1])
    end_at = browser.run("return popcascade.project(...arguments)", goal[0], 0.0, goal[1])
    return [(rect[0] + start_at[0] + (end_at[0] - start_at[0]) * t / steps,
             rect[1] + start_at[1] + (end_at[1] - start_at[1]) * t / steps) for t in range(steps + 1)]


def native_dump(native):
    with tempfile.TemporaryDirectory() as data:
        script = "".join(json.dumps(line) + "\n" for line in SCRIPT)
        run = subprocess.run([native, "--script", "-", "--seed", str(SEED), "--data-dir", data],
                             input=script, capture_output=True, text=True, timeout=300, check=True)
    return json.loads(run.stdout.strip().splitlines()[-1])


def canvas_pixel(browser, at):
    """The drawn canvas's colour at CSS pixel `at` (0..1 per channel)."""
    rgba = browser.run("""
        const canvas = document.getElementById('canvas');
        const copy = document.createElement('canvas');
        copy.width = canvas.width; copy.height = canvas.height;
        const context = copy.getContext('2d');
        context.drawImage(canvas, 0, 0);
        const scale = canvas.width / canvas.getBoundingClientRect().width;
        return Array.from(context.getImageData(Math.floor(arguments[0] * scale),
                                               Math.floor(arguments[1] * scale), 1, 1).data);""", *at)
    return [channel / 255 for channel in rgba[:3]]


def balls_of(dump):
    return [entity for entity in dump["contexts"]["Game"] if "Ball" in entity and "Position" in entity]


class Checks:
    def __init__(self):
        self.failures = 0

    def expect(self, condition, message):
        if not condition:
            self.failures += 1
            print(f"FAILED: {message}")
        return condition


def check_driver_matches_native(browser, url, native, checks):
    start_driver_fresh(browser, url)
    replies = [command(browser, line) for line in SCRIPT]
    page, there = replies[-1], native_dump(native)
    difference = first_difference(page, there)
    checks.expect(difference is None, f"the page's dump differs from the native one: {difference}")
    print(f"driver: {len(SCRIPT)} lines, frame {page['frame']}, stage {page['stage']}, "
          f"{'same dump as native' if difference is None else 'dumps differ'}")


def check_ball_colours(browser, url, checks):
    start(browser, url + f"?driver&seed={SEED}")
    command(browser, {"step": 30})
    time.sleep(0.5)  # the page shows the stepped frame at its next animation frame
    dump = command(browser, {"dump": True})
    config = json.loads((ROOT / "assets/config/game.json").read_text())
    colours = [material["color"][:3] for material in config["ballMaterials"]]
    balls = balls_of(dump)
    checks.expect(len(balls) > 0, "no balls on the board")
    height = browser.run("return document.getElementById('canvas').getBoundingClientRect().height;")

    def overlapped(ball):
        """Another ball touches this one, so either may be drawn over the other."""
        x, _, z = ball["Position"]["Value"]
        return any(other is not ball and math.hypot(other["Position"]["Value"][0] - x,
                                                     other["Position"]["Value"][2] - z)
                   < (ball["Scale"]["Value"][0] + other["Scale"]["Value"][0]) / 2 for other in balls)

    apart = [ball for ball in balls if not overlapped(ball)]
    checks.expect(len(apart) >= len(balls) // 2, f"only {len(apart)} of {len(balls)} balls stand apart")
    for ball in apart:
        own = ball["Ball"]["Index"] % len(colours)
        # Half the radius towards the near edge: the lit highlight sits on the upper half.
        x, y, z = ball["Position"]["Value"]
        z -= ball["Scale"]["Value"][0] / 4
        at = browser.run("return popcascade.project(...arguments)", x, y, z)
        seen = canvas_pixel(browser, at)
        distances = [max(abs(a - b) for a, b in zip(seen, colour)) for colour in colours]
        # The head-up display's bar along the top darkens what lies under it: there a
        # ball need only be nearer its own colour than any other ball's.
        under_bar = at[1] < HEAD_UP_BAR_SHARE * height
        checks.expect((under_bar or distances[own] < 0.3) and distances[own] == min(distances),
                      f"ball {ball['id']} at {at}: drew {seen}, its colour is {colours[own]}")
    print(f"pixels: {len(apart)} balls checked ({len(balls) - len(apart)} overlapping another left out)")


def check_play_and_reload(browser, url, checks, screenshot):
    start_new_installation(browser, url)
    fresh = page_dump(browser)["store"]
    time.sleep(1.0)
    if screenshot:
        Path(screenshot).write_bytes(browser.screenshot_png())
    # The tray's pops, then three points on the board ahead of the balls.
    for tray_x, target in zip([0.0, -0.7, 0.7], [(-0.6, 0.4), (0.8, 1.6), (0.2, -1.2)]):
        browser.touch_drag(drag_path(browser, (tray_x, -3.5), target), step_ms=40)
        time.sleep(0.5)
    placed = page_dump(browser)
    pops = [e for e in placed["contexts"]["Game"] if "Pop" in e and "PopTimer" in e]
    checks.expect(len(pops) > 0 or placed["stage"] != "GameStage", "no pop was placed by the touch drags")
    ended = wait_for_stage(browser, "!= 'GameStage'", 180, "the level to end")
    before = page_dump(browser)["store"]
    start(browser, url)
    after = page_dump(browser)["store"]
    difference = first_difference(after, before)
    checks.expect(difference is None, f"the stored progress changed across a reload: {difference}")
    checks.expect(first_difference(before, fresh) is not None, f"the level stored nothing: {before}")
    print(f"play: level ended, progress kept across a reload: {json.dumps(before)[:200]}")
    return ended


def png_size(data):
    if data[:8] != b"\x89PNG\r\n\x1a\n" or data[12:16] != b"IHDR":
        return None
    return struct.unpack(">II", data[16:24])


# What the web build serves, and nothing of the build's own beside it.
PAGE_FILES = ["icon-192.png", "icon-512.png", "icon-maskable-512.png", "manifest.json", "popcascade.data", "popcascade.html",
              "popcascade.js", "popcascade.wasm", "service-worker.js"]


def check_installable(browser, url, page_dir, checks):
    served = sorted(path.name + ("/" if path.is_dir() else "") for path in page_dir.iterdir())
    checks.expect(served == PAGE_FILES, f"the page's folder holds {served}, not the page's files {PAGE_FILES}")
    start(browser, url)
    link = browser.run("const link = document.querySelector('link[rel=manifest]');"
                       "return link ? link.href : null;")
    if not checks.expect(link is not None, "the page links no web app manifest"):
        return
    manifest = json.loads(urllib.request.urlopen(link, timeout=10).read())
    for member in ("name", "short_name", "theme_color", "background_color"):
        checks.expect(bool(manifest.get(member)), f"the manifest has no {member}")
    checks.expect(manifest.get("display") in ("standalone", "fullscreen"),
                  f"the manifest's display is {manifest.get('display')!r}")
    checks.expect(manifest.get("orientation") == "portrait",
                  f"the manifest's orientation is {manifest.get('orientation')!r}")
    checks.expect(urllib.parse.urljoin(link, manifest.get("start_url", "")) == url,
                  f"the manifest starts at {manifest.get('start_url')!r}, not the page")
    sizes = {}
    for icon in manifest.get("icons", []):
        source = urllib.parse.urljoin(link, icon["src"])
        data = urllib.request.urlopen(source, timeout=10).read()
        purpose = icon.get("purpose", "any")
        sizes[f"{icon['sizes']} {purpose}"] = png_size(data)
        if purpose == "maskable":
            # A phone cuts a maskable icon to its own shape: it must have no transparent corner.
            corner = browser.run("""
                const source = arguments[0];
                return new Promise((resolve) => {
                    const image = new Image();
                    image.onload = () => {
                        const copy = document.createElement('canvas');
                        copy.width = image.width; copy.height = image.height;
                        const context = copy.getContext('2d');
                        context.drawImage(image, 0, 0);
                        resolve(context.getImageData(0, 0, 1, 1).data[3]);
                    };
                    image.onerror = () => resolve(null);
                    image.src = source;
                });""", source)
            checks.expect(corner == 255, f"the maskable icon {icon['src']} has a corner of alpha {corner}")
    for size, purpose in ((192, "any"), (512, "any"), (512, "maskable")):
        checks.expect(sizes.get(f"{size}x{size} {purpose}") == (size, size),
                      f"no {size}x{size} PNG icon for {purpose} in the manifest: {sizes}")
    page = browser.run("""
        const canvas = document.getElementById('canvas').getBoundingClientRect();
        return {canvas: [canvas.left, canvas.top, canvas.width, canvas.height],
                window: [window.innerWidth, window.innerHeight],
                viewport: document.querySelector('meta[name=viewport]').content,
                touch: [getComputedStyle(document.body).touchAction,
                        getComputedStyle(document.getElementById('canvas')).touchAction]};""")
    # As tall as the window, and as wide as it up to a portrait 9:16, centred.
    width, height = page["window"]
    column = min(width, height * 9 / 16)
    expected = [(width - column) / 2, 0, column, height]
    checks.expect(all(abs(a - b) < 1 for a, b in zip(page["canvas"], expected)),
                  f"the canvas {page['canvas']} is not the window's {expected}")
    checks.expect("viewport-fit=cover" in page["viewport"] and "user-scalable=no" in page["viewport"],
                  f"the viewport {page['viewport']!r} leaves the safe areas or zoom to the browser")
    checks.expect(page["touch"] == ["none", "none"], f"a finger may scroll or zoom the page: {page['touch']}")
    print(f"installable: manifest {manifest.get('display')}, {manifest.get('orientation')}, icons {sorted(sizes)}")


def cached_versions(browser):
    return browser.run("return caches.keys()")


def worker_version(page_dir):
    found = re.search(r"const VERSION = '([0-9a-f]+)';", (page_dir / "service-worker.js").read_text())
    return found.group(1) if found else None


def wait_until_cached(browser, version):
    browser.wait_for("return navigator.serviceWorker.controller !== null", timeout=60,
                     what="the service worker to take the page")
    browser.wait_for(f"return caches.keys().then(k => k.length == 1 && k[0] == 'popcascade-{version}')",
                     timeout=60, what=f"version {version} alone in the cache")


def offline(url):
    try:
        urllib.request.urlopen(url, timeout=5)
    except (urllib.error.URLError, ConnectionError):
        return True
    return False


def play_offline(browser, url, checks):
    """Reloads with the server stopped and plays the seeded script to the level's end."""
    start_driver_fresh(browser, url)
    stage = [command(browser, line) for line in SCRIPT][-1]["stage"]
    # On to the level's end, however long the tuning makes it last (ten minutes at most).
    for _ in range(60):
        if stage != "GameStage":
            break
        command(browser, {"step": 600})
        stage = command(browser, {"dump": True})["stage"]
    checks.expect(stage in ("FinishComplete", "FinishFail"), f"offline, the level did not end: {stage}")
    return stage


def check_offline_and_update(browser, page_dir, checks):
    server, url = serve(page_dir)
    port = server.server_address[1]
    try:
        start(browser, url)
        first = worker_version(page_dir)
        wait_until_cached(browser, first)
    finally:
        server.shutdown()
        server.server_close()
    checks.expect(offline(url), "the server still answers")
    stage = play_offline(browser, url, checks)
    print(f"offline: version {first} started from the cache and played to {stage}")

    # A new version: the page changes, and its worker with it.
    html = page_dir / "popcascade.html"
    html.write_text(html.read_text().replace("<head>", '<head>\n<meta name="build" content="next">', 1))
    subprocess.run([sys.executable, str(ROOT / "tools/stamp_service_worker.py"),
                    str(ROOT / "src/app/web/service-worker.js"), str(page_dir)], check=True,
                   stdout=subprocess.DEVNULL)
    second = worker_version(page_dir)
    checks.expect(second != first, f"the changed page kept the version {first}")
    server, url = serve(page_dir, port)
    try:
        start(browser, url)
        wait_until_cached(browser, second)
    finally:
        server.shutdown()
        server.server_close()
    start(browser, url)
    served = browser.run("const build = document.querySelector('meta[name=build]');"
                         "return build ? build.content : null;")
    checks.expect(served == "next", "offline after the update, the page is still the old one")
    print(f"update: version {second} replaced {first}, caches {cached_versions(browser)}")


def check_mouse_drop(url, checks, pixel_ratio):
    """The tray pop dragged with the mouse onto a board point in a landscape window."""
    browser = webdriver.Browser(1280, 800, pixel_ratio)
    try:
        start_new_installation(browser, url)
        pointed = (0.6, 0.3)
        browser.mouse_drag(drag_path(browser, (0.0, -3.5), pointed), step_ms=40)
        time.sleep(0.5)
        placed = page_dump(browser)
        # The first pop of the level is the placed one; the balls it catches add more.
        pops = [e["Position"]["Value"] for e in placed["contexts"]["Game"]
                if "Pop" in e and e.get("PopCountIndex", {}).get("Index") == 0]
        # A carried pop floats one unit beyond the pointer, toward the far end.
        expected = [pointed[0], 0.0, pointed[1] + 1.0]
        landed = checks.expect(
            len(pops) == 1 and max(abs(a - b) for a, b in zip(pops[0], expected)) < 0.05,
            f"mouse at {pixel_ratio}x in 1280x800: the pop landed at {pops}, the pointer let go over {expected}")
        if landed:
            print(f"mouse: a drop at {pixel_ratio}x in 1280x800 landed at {pops[0]}")
    finally:
        browser.close()


# WebDriver's names of the keys.
ESCAPE, ENTER, SPACE = "\ue00c", "\ue007", " "


def press_key(browser, key):
    browser.command("POST", "/actions", {"actions": [{"type": "key", "id": "keyboard", "actions": [
        {"type": "keyDown", "value": key}, {"type": "keyUp", "value": key}]}]})


def console_lines(browser):
    """What the page wrote to its console since this was last asked."""
    return [entry["message"] for entry in browser.command("POST", "/se/log", {"type": "browser"})]


def carried_pops(dump):
    return [e for e in dump["contexts"]["Game"] if "PopToCarry" in e]


def hold_over_board(browser):
    """The mouse presses the tray's pop and carries it over the board, still held."""
    points = drag_path(browser, (0.0, -3.5), (0.4, 0.0))
    actions = [{"type": "pointerMove", "duration": 0, "x": int(points[0][0]), "y": int(points[0][1])},
               {"type": "pointerDown", "button": 0}]
    actions += [{"type": "pointerMove", "duration": 40, "x": int(x), "y": int(y)} for x, y in points[1:]]
    browser.command("POST", "/actions", {"actions": [
        {"type": "pointer", "id": "mouse", "parameters": {"pointerType": "mouse"}, "actions": actions}]})
    browser.wait_for("return JSON.parse(popcascade.command('{\"dump\": true}')).contexts.Game"
                     ".some(e => e.PopMoving)", timeout=10, what="the pop to be carried")


def minimize_and_restore(browser):
    browser.command("POST", "/window/minimize", {})
    browser.wait_for("return document.visibilityState == 'hidden'", timeout=10, what="the page to hide")
    time.sleep(0.5)
    browser.command("POST", "/window/rect", {"width": 540, "height": 960})
    browser.wait_for("return document.visibilityState == 'visible'", timeout=10, what="the page to show")


def hide_and_show_between_frames(browser):
    """Both changes of visibility in one task of the page, so that no frame runs between them."""
    browser.run("""
        for (const hidden of [true, false]) {
            Object.defineProperty(document, 'hidden', {configurable: true, get: () => hidden});
            Object.defineProperty(document, 'visibilityState', {configurable: true,
                                                                get: () => hidden ? 'hidden' : 'visible'});
            document.dispatchEvent(new Event('visibilitychange'));
        }
        delete document.hidden;
        delete document.visibilityState;""")
    time.sleep(0.5)


def check_keys_and_hidden_page(url, checks):
    browser = webdriver.Browser()
    try:
        start_new_installation(browser, url)
        # WebGL stops reporting after a few dozen errors, so those of the first frames count too.
        gl_errors = [line for line in console_lines(browser) if "WebGL: INVALID" in line]
        failures_before = checks.failures
        paused = "('Paused/ResumeButton' in JSON.parse(popcascade.command('{\"dump\": true}')).ui.buttons)"
        for key, name, pauses in [(ESCAPE, "Escape", True), (ENTER, "Enter", False), (ESCAPE, "Escape", True),
                                  (SPACE, "Space", False), (ESCAPE, "Escape", True), (ESCAPE, "Escape", False)]:
            press_key(browser, key)
            browser.wait_for(f"return {paused} == {'true' if pauses else 'false'}", timeout=10,
                             what=f"{name} to {'pause' if pauses else 'play on'}")
        print("keys: Escape paused and played on, Enter and Space pressed Resume")

        # A drag from the tray held over the board while the page goes to the background; and
        # again, hidden and shown before the next frame, as a background tab that runs no frames.
        for hide, how in [(minimize_and_restore, "hidden"), (hide_and_show_between_frames, "hidden between frames")]:
            hold_over_board(browser)
            hide(browser)
            # Let go over the board: the pause has ended the drag, so nothing is placed.
            browser.command("POST", "/actions", {"actions": [
                {"type": "pointer", "id": "mouse", "parameters": {"pointerType": "mouse"},
                 "actions": [{"type": "pointerUp", "button": 0}]}]})
            time.sleep(0.5)
            back = page_dump(browser)
            carried = carried_pops(back)
            checks.expect(len(carried) == 1 and not carried[0].get("PopMoving") and
                          abs(carried[0]["Position"]["Value"][2] + 3.5) < 0.01,
                          f"page {how} mid-drag: the pop is not back in the tray: {carried}")
            placed = [e for e in back["contexts"]["Game"] if "Pop" in e and "PopTimer" in e]
            checks.expect(not placed, f"page {how} mid-drag: the release placed a pop: {placed}")
            checks.expect(back["stage"] == "GameStage" and "Paused/ResumeButton" not in back["ui"]["buttons"],
                          f"page {how} mid-drag: the game does not play on when it shows again: {back['ui']}")
        browser.command("DELETE", "/actions")
        browser.touch_drag(drag_path(browser, (0.0, -3.5), (0.4, 0.0)), step_ms=40)
        time.sleep(0.5)
        # The placed pop is the level's first; the balls it catches make more.
        placed = [e for e in page_dump(browser)["contexts"]["Game"]
                  if "Pop" in e and e.get("PopCountIndex", {}).get("Index") == 0]
        checks.expect(len(placed) == 1, "a drag after the hidden page placed no pop")
        lines = console_lines(browser)
        failed = [line for line in lines if "failed" in line]
        checks.expect(not failed, f"frames failed: {failed}")
        gl_errors += [line for line in lines if "WebGL: INVALID" in line]
        checks.expect(not gl_errors, f"the page's drawing made WebGL errors: {gl_errors[:3]}")
        if checks.failures == failures_before:
            print("hidden page: the held pop went back to the tray both times, a new drag placed one, "
                  "no failed frame and no WebGL error")
    finally:
        browser.close()


def main():
    parser = argparse.ArgumentParser()
    parser.add_argument("page_dir")
    parser.add_argument("native")
    parser.add_argument("--screenshot")
    options = parser.parse_args()
    scratch = tempfile.TemporaryDirectory()
    page_dir = Path(scratch.name) / "page"
    shutil.copytree(options.page_dir, page_dir)
    server, url = serve(page_dir)
    browser = webdriver.Browser()
    checks = Checks()
    try:
        check_driver_matches_native(browser, url, options.native, checks)
        check_ball_colours(browser, url, checks)
        check_play_and_reload(browser, url, checks, options.screenshot)
        for pixel_ratio in (1, 2):
            check_mouse_drop(url, checks, pixel_ratio)
        check_keys_and_hidden_page(url, checks)
        check_installable(browser, url, Path(options.page_dir), checks)
        server.shutdown()
        server.server_close()
        # Served again on another port: another origin, whose cache starts empty.
        check_offline_and_update(browser, page_dir, checks)
    except (webdriver.WebDriverError, subprocess.SubprocessError, urllib.error.URLError) as error:
        checks.expect(False, str(error))
    finally:
        browser.close()
        server.shutdown()
        scratch.cleanup()
    print("browser tests passed" if checks.failures == 0 else f"{checks.failures} browser checks failed")
    return checks.failures


if __name__ == "__main__":
    sys.exit(main())
