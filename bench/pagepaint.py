#!/usr/bin/python3
# SPDX-FileCopyrightText: 2026 Quorvane <larderbox@quorvane.org>
# SPDX-License-Identifier: GPL-3.0-or-later
"""How long a tap on the phone page takes to paint, in headless Chromium with
the CPU slowed as a phone's is. Run by hand, not by CTest:

  /usr/bin/python3 bench/pagepaint.py build/test/tests/phonepage_writer [--rate 4] [--taps 40]

For the shopping page and the live page of 100 and of 1,000 lines it taps
lines all over the page as a thumb does (real input through DevTools), and
times each tap from the input event to the end of the frame that shows it:
a requestAnimationFrame callback, then a message posted from it, which runs
once the frame's style, layout and paint are done. The live page talks to a
stand-in for the desktop on 127.0.0.1 that takes every tick. Prints the
median and the 90th percentile, and the median of the frame's own work
(style, layout and paint, without the wait for the frame); the aim is 16 ms
on 100 lines and 33 ms on 1,000 at 4x.
"""

import argparse
import http.server
import json
import os
import shutil
import statistics
import subprocess
import sys
import tempfile
import threading
import time

from selenium import webdriver
from selenium.webdriver.chrome.service import Service

CHROMIUM = shutil.which("chromium") or "/usr/bin/chromium"
DRIVER = shutil.which("chromedriver") or "/usr/bin/chromedriver"
LIST_ID = "0123456789abcdef0123456789abcd"

# Times every tap to the end of the frame that paints it.
PROBE = """
window.__paints = [];
document.addEventListener('click', function (event) {
  var start = event.timeStamp;
  requestAnimationFrame(function () {
    var frame = performance.now();
    var channel = new MessageChannel();
    channel.port1.onmessage = function () {
      window.__paints.push([performance.now() - start, performance.now() - frame]);
    };
    channel.port2.postMessage(0);
  });
}, true);
"""


class Home(http.server.BaseHTTPRequestHandler):
    """The desktop as the live page sees it: the page, the lines' states, and
    every tick accepted."""
    page = b""
    lines = {}
    list_id = ""

    def log_message(self, *args):
        pass

    def reply(self, body, kind):
        self.send_response(200)
        self.send_header("Content-Type", kind)
        self.send_header("Content-Length", str(len(body)))
        self.send_header("Cache-Control", "no-store")
        self.end_headers()
        self.wfile.write(body)

    def do_GET(self):
        if self.path == "/s/":
            self.reply(self.page, "text/html; charset=utf-8")
        elif self.path == "/s/state":
            self.reply(json.dumps({"list": Home.list_id, "lines": self.lines}).encode(),
                       "application/json")
        else:
            self.send_error(404)

    def do_POST(self):
        body = json.loads(self.rfile.read(int(self.headers["Content-Length"])))
        for tick in body["ticks"]:
            Home.lines[tick["line"]] = tick["state"]
        self.reply(json.dumps({"accepted": [t["id"] for t in body["ticks"]],
                               "lines": self.lines}).encode(), "application/json")


def browser(profile):
    options = webdriver.ChromeOptions()
    options.binary_location = CHROMIUM
    for flag in ("--headless", "--disable-gpu", "--disable-quic", "--no-first-run",
                 "--disable-background-networking", "--disable-component-update",
                 "--disable-sync", "--disable-dev-shm-usage", "--user-data-dir=" + profile,
                 "--proxy-server=http://127.0.0.1:9",
                 "--window-size=390,844"):
        options.add_argument(flag)
    if os.geteuid() == 0:
        options.add_argument("--no-sandbox")
    driver = webdriver.Chrome(service=Service(DRIVER), options=options)
    driver.execute_cdp_cmd("Emulation.setDeviceMetricsOverride",
                           {"width": 390, "height": 844, "deviceScaleFactor": 3, "mobile": True})
    driver.execute_cdp_cmd("Page.addScriptToEvaluateOnNewDocument", {"source": PROBE})
    return driver


def frames(driver, count):
    driver.execute_async_script(
        "var done = arguments[1], n = arguments[0];"
        "function next() { if (n-- <= 0) done(); else requestAnimationFrame(next); } next();",
        count)


def measure(driver, url, rate, taps):
    driver.execute_cdp_cmd("Emulation.setCPUThrottlingRate", {"rate": 1})
    driver.get(url)
    frames(driver, 5)
    count = driver.execute_script("return document.querySelectorAll('li.line').length")
    driver.execute_cdp_cmd("Emulation.setCPUThrottlingRate", {"rate": rate})
    times = []
    frames_work = []
    for n in range(taps):
        index = (n * 7919) % count
        rect = driver.execute_script(
            "var b = document.querySelectorAll('li.line')[arguments[0]].querySelector('.tick');"
            "b.scrollIntoView({block: 'center'});"
            "var r = b.getBoundingClientRect(); return [r.left + 20, r.top + r.height / 2];",
            index)
        frames(driver, 3)
        driver.execute_script("window.__paints = [];")
        for kind in ("mousePressed", "mouseReleased"):
            driver.execute_cdp_cmd("Input.dispatchMouseEvent", {
                "type": kind, "x": rect[0], "y": rect[1], "button": "left", "clickCount": 1})
        deadline = time.monotonic() + 10
        while time.monotonic() < deadline:
            got = driver.execute_script("return window.__paints.slice()")
            if got:
                times.append(got[0][0])
                frames_work.append(got[0][1])
                break
            time.sleep(0.01)
    driver.execute_cdp_cmd("Emulation.setCPUThrottlingRate", {"rate": 1})
    return count, times, frames_work


def main():
    parser = argparse.ArgumentParser(description=__doc__.splitlines()[0])
    parser.add_argument("writer", help="the phonepage_writer of a build")
    parser.add_argument("--rate", type=float, default=4.0, help="CPU slowdown (4)")
    parser.add_argument("--taps", type=int, default=40, help="taps per page (40)")
    args = parser.parse_args()

    work = tempfile.mkdtemp(prefix="larderbox-pagepaint-")
    server = http.server.ThreadingHTTPServer(("127.0.0.1", 0), Home)
    threading.Thread(target=server.serve_forever, daemon=True).start()
    driver = browser(os.path.join(work, "profile"))
    try:
        print("{:<16}{:>7}{:>12}{:>12}{:>12}".format("page", "lines", "median ms", "p90 ms",
                                                     "frame ms"))
        for lines in (100, 1000):
            for live in (False, True):
                # A list id of its own for each page: no ticks kept from the last.
                list_id = LIST_ID + "{:02d}".format(lines // 100 + live)
                path = os.path.join(work, "page{}.html".format(list_id))
                subprocess.run([args.writer] + (["--live"] if live else []) +
                               [path, str(lines), list_id, work], check=True)
                if live:
                    with open(path, "rb") as page:
                        Home.page = page.read()
                    Home.lines = {}
                    Home.list_id = list_id
                    url = "http://127.0.0.1:{}/s/".format(server.server_address[1])
                else:
                    url = "file://" + path
                count, times, frame_work = measure(driver, url, args.rate, args.taps)
                times.sort()
                print("{:<16}{:>7}{:>12.1f}{:>12.1f}{:>12.1f}".format(
                    "live page" if live else "shopping page", count,
                    statistics.median(times), times[int(len(times) * 0.9) - 1],
                    statistics.median(frame_work)))
    finally:
        driver.quit()
        server.shutdown()
        shutil.rmtree(work, ignore_errors=True)
    return 0


if __name__ == "__main__":
    sys.exit(main())
