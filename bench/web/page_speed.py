#!/usr/bin/env python3
"""How fast the page is in headless Chromium, beside the native figures; run by
scripts/web-speed, which builds what it needs.

    page_speed.py PAGE_DIR FRAMES_DIR NATIVE_RENDER_BENCH [--core N] [--frames N] [--starts N]

Frames: the render benchmark's board (level 19 with 30 balls and 50 pops, then
1 000 balls and 1 000 pops) drawn by the frames page (bench/web) on WebGL 2, each
frame timed from the start of drawing to the finished picture, and its game update
(the wasm's own work, which the build's optimisation settles) apart; beside it the
native WholeFrame benchmark on Mesa's software GL drawing in the calling thread.
Everything runs pinned to one core, the browser and its GPU process too.
Start-up: the game's page opened as a player opens it, in a new browser (nothing
cached) and then again once the service worker holds its files: the time from
navigation to the game's first draw call and to the next animation frame, by
when the first frame is on the screen."""

import argparse
import json
import os
import statistics
import subprocess
import sys
from pathlib import Path

sys.path.insert(0, str(Path(__file__).resolve().parents[2] / "tests/web"))
import webdriver  # noqa: E402
from browser_test import serve, start  # noqa: E402

BOARDS = [(30, 50), (1000, 1000)]
# Building a board on one core takes longer than the driver's usual script timeout.
SCRIPT_TIMEOUT_MS = 600_000

# Runs before the page's own scripts: notes the game's first draw call and the
# start of the animation frame after it.
FIRST_FRAME_HOOK = """
window.pcFirstDraw = null;
window.pcFirstFrame = null;
const drawing = WebGL2RenderingContext.prototype;
for (const name of ['drawArrays', 'drawElements', 'drawArraysInstanced', 'drawElementsInstanced']) {
  const draw = drawing[name];
  drawing[name] = function (...options) {
    if (window.pcFirstDraw === null) {
      window.pcFirstDraw = performance.now();
      requestAnimationFrame(() => { window.pcFirstFrame = performance.now(); });
    }
    return draw.apply(this, options);
  };
}
"""


def percentile(values, share):
    ordered = sorted(values)
    return ordered[min(len(ordered) - 1, int(share * len(ordered)))]


def browser_frames(frames_dir, frames):
    server, url = serve(frames_dir)
    browser = webdriver.Browser()
    figures = {}
    try:
        browser.command("POST", "/timeouts", {"script": SCRIPT_TIMEOUT_MS})
        start(browser, url.rsplit("/", 1)[0] + "/frames.html")
        for balls, pops in BOARDS:
            calls = browser.run("return Module._pc_bench_board(arguments[0], arguments[1])", balls, pops)
            times, updates = browser.run(
                "const t = [], u = []; for (let i = 0; i < arguments[0]; ++i) "
                "{ t.push(Module._pc_bench_frame()); u.push(Module._pc_bench_update_ms()); } return [t, u];", frames)
            figures[(balls, pops)] = {"draw_calls": calls, "times": times, "updates": updates}
    finally:
        browser.close()
        server.shutdown()
    return figures


def native_frames(bench):
    environment = dict(os.environ, LIBGL_ALWAYS_SOFTWARE="1", LP_NUM_THREADS="0")
    boards = "|".join(f"{balls}/pops:{pops}" for balls, pops in BOARDS)
    run = subprocess.run(["xvfb-run", "-a", "-s", "-screen 0 1280x1024x24", bench,
                          f"--benchmark_filter=^WholeFrame/balls:({boards})/",
                          "--benchmark_repetitions=5", "--benchmark_format=json"],
                         env=environment, capture_output=True, text=True, check=True)
    figures = {}
    for result in json.loads(run.stdout)["benchmarks"]:
        if result.get("run_type") != "iteration":
            continue
        balls, pops = (int(part.split(":")[1]) for part in result["run_name"].split("/")[1:3])
        figures.setdefault((balls, pops), []).append(result["real_time"])
    return figures


def start_up(page_dir, starts):
    server, url = serve(page_dir)
    cold, warm = [], []
    try:
        for _ in range(starts):
            browser = webdriver.Browser()
            try:
                browser.command("POST", "/goog/cdp/execute", {
                    "cmd": "Page.addScriptToEvaluateOnNewDocument", "params": {"source": FIRST_FRAME_HOOK}})
                for opened in (cold, warm):
                    browser.open(url)
                    opened.append(browser.wait_for(
                        "return window.pcFirstFrame && [window.pcFirstDraw, window.pcFirstFrame, "
                        "performance.getEntriesByType('resource').filter(r => r.name.endsWith('.wasm'))"
                        ".map(r => r.responseEnd)[0]]", timeout=60, what="the first frame"))
                    # The next start is from the service worker's cache.
                    browser.wait_for("return caches.keys().then(k => k.length == 1 && "
                                     "navigator.serviceWorker.controller !== null)", timeout=60,
                                     what="the page's files cached")
            finally:
                browser.close()
    finally:
        server.shutdown()
    return cold, warm


def main():
    parser = argparse.ArgumentParser()
    parser.add_argument("page_dir", type=Path)
    parser.add_argument("frames_dir", type=Path)
    parser.add_argument("native_bench")
    parser.add_argument("--core", type=int, default=os.cpu_count() - 1)
    parser.add_argument("--frames", type=int, default=200)
    parser.add_argument("--starts", type=int, default=5)
    options = parser.parse_args()
    # Inherited by chromedriver, Chromium's processes and the native benchmark.
    os.sched_setaffinity(0, {options.core})

    browser = browser_frames(options.frames_dir, options.frames)
    native = native_frames(options.native_bench)
    print(f"frames, one core ({options.core}), 540x960; browser: {options.frames} frames each, "
          "native: the mean of each of 5 runs")
    print("board                  | browser fps | p50 ms | p90 ms | p99 ms | max ms | draw calls | "
          "update p50 ms | native fps | native ms (5 runs)")
    for balls, pops in BOARDS:
        times = browser[(balls, pops)]["times"]
        there = native.get((balls, pops), [])
        runs = " ".join(f"{ms:.2f}" for ms in there)
        native_fps = f"{1000.0 / statistics.median(there):10.0f}" if there else "         -"
        print(f"{balls:4} balls, {pops:4} pops | {1000.0 / statistics.mean(times):11.0f} | "
              f"{percentile(times, 0.5):6.2f} | {percentile(times, 0.9):6.2f} | {percentile(times, 0.99):6.2f} | "
              f"{max(times):6.2f} | {browser[(balls, pops)]['draw_calls']:10} | "
              f"{percentile(browser[(balls, pops)]['updates'], 0.5):13.2f} | {native_fps} | {runs}")

    cold, warm = start_up(options.page_dir, options.starts)
    print(f"page start-up, ms from navigation (median of {options.starts}, min-max):")
    for name, runs in (("new browser", cold), ("from the cache", warm)):
        columns = []
        for index, what in ((2, "wasm downloaded"), (0, "first draw call"), (1, "first frame shown")):
            values = [run[index] for run in runs if run[index] is not None]
            if values:
                columns.append(f"{what} {statistics.median(values):6.0f} ({min(values):.0f}-{max(values):.0f})")
        print(f"  {name:15} " + ", ".join(columns))


if __name__ == "__main__":
    main()
