#!/usr/bin/env python3
"""Draws the README's browser picture: the same run as docs/screenshot.png (level 19
with the progress of docs/progress.jsonl, seed 3, docs/screenshot.jsonl) played
through the page's script driver in headless Chromium, and the canvas saved as PNG.

    picture.py PAGE_DIR OUT.png"""

import json
import sys
import time
from pathlib import Path

import webdriver
from browser_test import ROOT, command, serve, start

SEED = 3


def main():
    page_dir, out = Path(sys.argv[1]), Path(sys.argv[2])
    server, url = serve(page_dir)
    browser = webdriver.Browser()
    try:
        page = url + f"?driver&seed={SEED}"
        start(browser, page)
        browser.run("Object.keys(localStorage).filter(k => k.startsWith('popcascade-driver:'))"
                    ".forEach(k => localStorage.removeItem(k))")
        start(browser, page)
        # The level is chosen from the stored progress when the game starts.
        command(browser, json.loads((ROOT / "docs/progress.jsonl").read_text()))
        start(browser, page)
        for line in (ROOT / "docs/screenshot.jsonl").read_text().splitlines():
            if line.strip():
                command(browser, json.loads(line))
        time.sleep(0.5)  # the page shows the stepped frame at its next animation frame
        out.write_bytes(browser.screenshot_png("#canvas"))
    finally:
        browser.close()
        server.shutdown()
    print(f"wrote {out}")


if __name__ == "__main__":
    main()
