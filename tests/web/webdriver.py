"""A small WebDriver client (the W3C protocol over HTTP) for the browser tests:
starts Debian's chromedriver on a loopback port and drives one headless
Chromium session. Standard library only."""

import base64
import json
import socket
import subprocess
import time
import urllib.error
import urllib.request


def free_port():
    with socket.socket() as probe:
        probe.bind(("127.0.0.1", 0))
        return probe.getsockname()[1]


class WebDriverError(RuntimeError):
    pass


class Browser:
    """One headless Chromium, by default with a portrait 540x960 viewport of one
    device pixel per CSS pixel."""

    def __init__(self, width=540, height=960, pixel_ratio=1):
        self.port = free_port()
        self.driver = subprocess.Popen(
            ["chromedriver", f"--port={self.port}", "--allowed-ips=127.0.0.1"],
            stdout=subprocess.DEVNULL, stderr=subprocess.DEVNULL)
        self.base = f"http://127.0.0.1:{self.port}"
        self._wait_for_driver()
        arguments = ["--headless=new", "--no-sandbox", "--use-angle=swiftshader",
                     "--enable-unsafe-swiftshader", "--disable-gpu-sandbox",
                     "--autoplay-policy=no-user-gesture-required", f"--window-size={width},{height}",
                     f"--force-device-scale-factor={pixel_ratio}"]
        capabilities = {"capabilities": {"alwaysMatch": {
            "browserName": "chrome",
            "goog:chromeOptions": {"binary": "/usr/bin/chromium", "args": arguments},
            "goog:loggingPrefs": {"browser": "ALL"}}}}
        self.session = self._call("POST", "/session", capabilities)["sessionId"]

    def _wait_for_driver(self):
        deadline = time.monotonic() + 20
        while time.monotonic() < deadline:
            try:
                urllib.request.urlopen(self.base + "/status", timeout=1).read()
                return
            except (urllib.error.URLError, ConnectionError):
                time.sleep(0.1)
        raise WebDriverError("chromedriver did not start")

    def _call(self, method, path, body=None):
        data = None if body is None else json.dumps(body).encode()
        request = urllib.request.Request(self.base + path, data=data, method=method,
                                         headers={"Content-Type": "application/json"})
        try:
            with urllib.request.urlopen(request, timeout=120) as response:
                return json.loads(response.read())["value"]
        except urllib.error.HTTPError as error:
            raise WebDriverError(error.read().decode(errors="replace")) from None

    def command(self, method, path, body=None):
        return self._call(method, f"/session/{self.session}{path}", body)

    def open(self, url):
        self.command("POST", "/url", {"url": url})

    def run(self, script, *arguments):
        return self.command("POST", "/execute/sync", {"script": script, "args": list(arguments)})

    def wait_for(self, script, timeout=60, what="the page"):
        deadline = time.monotonic() + timeout
        while time.monotonic() < deadline:
            value = self.run(script)
            if value:
                return value
            time.sleep(0.1)
        raise WebDriverError(f"timed out waiting for {what}")

    def screenshot_png(self, selector=None):
        """The viewport, or only the element that `selector` names, as PNG bytes."""
        if selector is None:
            return base64.b64decode(self.command("GET", "/screenshot"))
        element = self.command("POST", "/element", {"using": "css selector", "value": selector})
        key = next(iter(element.values()))
        return base64.b64decode(self.command("GET", f"/element/{key}/screenshot"))

    def touch_drag(self, points, step_ms=16):
        """A one-finger touch along the viewport points [(x, y), ...]."""
        self.pointer_drag(points, "touch", step_ms)

    def mouse_drag(self, points, step_ms=16):
        """The left mouse button held along the viewport points [(x, y), ...]."""
        self.pointer_drag(points, "mouse", step_ms)

    def pointer_drag(self, points, pointer_type, step_ms):
        actions = [{"type": "pointerMove", "duration": 0, "x": int(points[0][0]), "y": int(points[0][1])},
                   {"type": "pointerDown", "button": 0}]
        for x, y in points[1:]:
            actions.append({"type": "pointerMove", "duration": step_ms, "x": int(x), "y": int(y)})
        actions.append({"type": "pointerUp", "button": 0})
        self.command("POST", "/actions", {"actions": [
            {"type": "pointer", "id": pointer_type, "parameters": {"pointerType": pointer_type},
             "actions": actions}]})

    def close(self):
        try:
            self.command("DELETE", "")
        except WebDriverError:
            pass
        self.driver.terminate()
        self.driver.wait(timeout=10)
