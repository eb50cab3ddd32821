#!/usr/bin/env python3
# SPDX-FileCopyrightText: 2026 Quorvane <larderbox@quorvane.org>
# SPDX-License-Identifier: GPL-3.0-or-later
"""The phone pages checked by axe-core in a real headless Chromium: the
shopping page opened from disk and the live page served from a stand-in for
the desktop on 127.0.0.1, fresh and ticked, light and dark, at phone size and
at 320 px with 200% text. Any violation fails, and is printed. At 320 px and
200% text nothing may scroll sideways, with usual names and with long ones.

  accessibility_test.py <phonepage_writer> <translations dir> <axe.min.js> <screenshot dir>

Exits 77 (skipped) with the reason when Chromium cannot start here or
axe-core is not installed.
"""

import http.server
import json
import os
import re
import shutil
import subprocess
import sys
import tempfile
import threading
import uuid

# The browser tests' one way of starting Chromium; no bytecode of it left
# in the source tree.
sys.dont_write_bytecode = True
import chromium  # noqa: E402  (skips, or fails, without selenium)
import standin  # noqa: E402
from selenium.common.exceptions import WebDriverException
from selenium.webdriver.common.by import By
from selenium.webdriver.common.keys import Keys
from selenium.webdriver.support.ui import WebDriverWait

# Upper bounds only: every wait ends as soon as the page shows what it waits for.
PATIENCE = 60

# (name, width, text size in px): the phone as most are, and the narrowest
# phone with its text at twice the usual size.
VIEWS = (("390x844", 390, 16), ("320-200pct", 320, 32))
SCHEMES = ("light", "dark")
# Names a list really holds: a German compound with no place to break, and
# a long name of many words. The store and the aisle are long too.
LONG_NAMES = {
    "Apples": "Rinderkennzeichnungsfleischetikettierungs\u00fcberwachung",
    "Item 2 of the week&apos;s shop": "Organic free-range chicken thighs, skin on, family pack, "
                                      "about two pounds, from the butcher's counter at the back",
    "Item 10 of the week&apos;s shop": "Extra-large unscented laundry detergent pods, value size",
}
LONG_STORE = "Supermarkt am Hauptbahnhofsvorplatzerweiterungsgel\u00e4nde"
LONG_AISLE = "Tiefk\u00fchlprodukteundspeiseeisabteilung"

failures = []


def check(condition, what):
    print(("ok   " if condition else "FAIL ") + what, flush=True)
    if not condition:
        failures.append(what)


class Home(standin.Handler):
    """The desktop as a live page sees it: the page, its lines' states, and
    every tick taken."""
    page = b""
    list_id = ""
    lines = {}
    lock = threading.Lock()

    def state(self):
        with Home.lock:
            return json.dumps({"list": Home.list_id, "lines": Home.lines})

    def do_GET(self):
        if self.path == "/s/":
            self.reply(Home.page, "text/html; charset=utf-8")
        elif self.path == "/s/state":
            self.reply(self.state().encode(), "application/json")
        else:
            self.send_error(404)

    def do_POST(self):
        if self.path != "/s/ticks":
            self.send_error(404)
            return
        body = json.loads(self.rfile.read(int(self.headers["Content-Length"])))
        with Home.lock:
            for tick in body["ticks"]:
                Home.lines[tick["line"]] = tick["state"]
            reply = {"accepted": [t["id"] for t in body["ticks"]], "lines": Home.lines}
        self.reply(json.dumps(reply).encode(), "application/json")


class Browser:
    def __init__(self, profile):
        self.driver = chromium.start(chromium.options(profile))
        self.driver.set_script_timeout(PATIENCE)

    def cdp(self, command, params):
        return self.driver.execute_cdp_cmd(command, params)

    def js(self, script, *args):
        return self.driver.execute_script(script, *args)

    def until(self, script, what, *args):
        """Waits until the script gives a true value, which it returns."""
        try:
            return WebDriverWait(self.driver, PATIENCE, poll_frequency=0.05).until(
                lambda driver: driver.execute_script(script, *args))
        except WebDriverException:
            check(False, "in time: " + what)
            return None

    def view(self, width):
        self.cdp("Emulation.setDeviceMetricsOverride",
                 {"width": width, "height": 844, "deviceScaleFactor": 1, "mobile": True})

    def text_size(self, text):
        """The phone's text size, as a reader sets it. Chromium keeps it in
        the page's process, which a new page may not share: set after the
        page is open, and read back."""
        self.cdp("Page.setFontSizes", {"fontSizes": {"standard": text, "fixed": text * 13 // 16}})
        self.until("return getComputedStyle(document.documentElement).fontSize === arguments[0]",
                   "the text to be {} px".format(text), "{}px".format(text))

    def scheme(self, scheme):
        self.cdp("Emulation.setEmulatedMedia",
                 {"features": [{"name": "prefers-color-scheme", "value": scheme}]})
        self.until("return matchMedia('(prefers-color-scheme: ' + arguments[0] + ')').matches",
                   "the page to be shown " + scheme, scheme)

    def open(self, url):
        self.driver.get(url)
        self.until("return !!window.shoppingPage && window.shoppingPage.listId !== ''",
                   "the page to be whole: " + url)

    def screenshots(self, path, footer):
        """What the phone shows at the top of the page, and at its foot."""
        self.js("window.scrollTo(0, 0)")
        self.driver.save_screenshot(path + ".png")
        if footer:
            self.js("document.querySelector('footer').scrollIntoView({block: 'end'})")
            self.driver.save_screenshot(path + "-foot.png")
            self.js("window.scrollTo(0, 0)")

    def line(self, selector):
        return self.driver.find_element(By.CSS_SELECTOR, selector)


def axe(browser, source, what):
    """Runs axe-core on the page as it is now; every violation fails."""
    if not browser.js("return typeof window.axe === 'object'"):
        browser.js(source)
    results = browser.driver.execute_async_script(
        "var done = arguments[arguments.length - 1];"
        "axe.run(document, {resultTypes: ['violations']}).then("
        "  function (r) { done({violations: r.violations}); },"
        "  function (e) { done({error: String(e)}); });")
    if "error" in results:
        check(False, "axe-core runs on {}: {}".format(what, results["error"]))
        return
    violations = results["violations"]
    for violation in violations:
        print("     {} ({}): {}".format(violation["id"], violation["impact"], violation["help"]))
        for node in violation["nodes"][:5]:
            print("       at {}: {}".format(" ".join(node["target"]),
                                           node["failureSummary"].replace("\n", " ")))
        if len(violation["nodes"]) > 5:
            print("       and {} more".format(len(violation["nodes"]) - 5))
    check(not violations, "axe-core finds no violation on {}{}".format(
        what, "" if not violations else ": " + ", ".join(v["id"] for v in violations)))


def reflows(browser, width, what):
    """Nothing scrolls sideways, nothing is cut off at the right, and a
    name keeps a column wide enough to read."""
    wide = browser.js("return Math.max(document.documentElement.scrollWidth, document.body.scrollWidth)")
    check(wide <= width, "{}: the page is no wider than the screen ({} of {} px)".format(what, wide, width))
    out = browser.js(
        "var w = arguments[0]; return Array.from(document.querySelectorAll('body *'))"
        ".filter(function (e) { var r = e.getBoundingClientRect();"
        " return r.width > 0 && (r.left < -0.5 || r.right > w + 0.5); })"
        ".map(function (e) { return e.tagName.toLowerCase() + (e.id ? '#' + e.id : '')"
        " + (e.className ? '.' + String(e.className).split(' ').join('.') : ''); });", width)
    check(not out, "{}: everything is inside the screen{}".format(what, ": " + ", ".join(out[:8]) if out else ""))
    # A name's column is the button it is on, beside the Missing button or
    # above it.
    narrow = browser.js(
        "return Math.min.apply(null, Array.from(document.querySelectorAll('li.line button.tick'))"
        ".map(function (b) { return b.getBoundingClientRect().width; }))")
    check(narrow >= width * 0.5,
          "{}: a name has at least half the screen's width ({:.0f} px)".format(what, narrow))


def write(writer, path, lines, *flags):
    list_id = uuid.uuid4().hex
    subprocess.run([writer] + list(flags) + [path, str(lines), list_id, TRANSLATIONS], check=True)
    return list_id


def lengthen(path):
    """The same page with long names, as the desktop would have made it."""
    with open(path, encoding="utf-8") as f:
        html = f.read()
    for short, long in LONG_NAMES.items():
        if short not in html:
            check(False, "the page holds {!r} to lengthen".format(short))
        html = html.replace(short, long.replace("'", "&apos;"))
    html = html.replace("Corner Shop", LONG_STORE)
    html = html.replace("<h2>Aisle 1</h2>", "<h2>{}</h2>".format(LONG_AISLE))
    with open(path, "w", encoding="utf-8") as f:
        f.write(html)


def tick(browser, live):
    """A line bought, a line not in the shop, a coupon line bought, and the
    result shown as text: all by keyboard."""
    for button in ("li.line button.tick", "li.line[data-state='open'] button.miss",
                   "li.line[data-state='open']:has(.coupon) button.tick", "#copy"):
        browser.line(button).send_keys(Keys.ENTER)
    states = browser.js("return window.shoppingPage.states().map(function (l) { return l.state; })")
    check(states.count("bought") == 2 and states.count("missing") == 1,
          "three lines are ticked: {}".format(states))
    if live:
        browser.until("return document.getElementById('home').getAttribute('data-home') === 'home'",
                      "the ticks to reach home")
    browser.until("return document.getElementById('copy-status').textContent !== ''",
                  "Copy result to say where the result is")


def one_page(browser, source, shots, kind, names, url, view, schemes):
    """Fresh, then ticked, in each scheme."""
    name, width, text = view
    live = kind == "live"
    browser.view(width)
    browser.open(url)
    browser.text_size(text)
    if live:
        browser.until("return document.getElementById('home').getAttribute('data-home') === 'home'",
                      "the first exchange with home")
    for state in ("fresh", "ticked"):
        if state == "ticked":
            tick(browser, live)
        for scheme in schemes:
            browser.scheme(scheme)
            what = "the {} page ({}), {}, {}, {}".format(kind, names, state, name, scheme)
            browser.screenshots(os.path.join(shots, "accessibility-{}-{}-{}-{}-{}".format(
                kind, names.replace(" ", "-"), name, scheme, state)), state == "ticked")
            axe(browser, source, what)
            reflows(browser, width, what)
    browser.cdp("Emulation.setEmulatedMedia", {"features": []})


# (page, names, view, schemes): usual names in every view and scheme; long
# names and German change the layout, not the colours, and need the narrow
# view most.
CASES = ([(kind, "usual names", view, SCHEMES) for kind in ("shopping", "live") for view in VIEWS] +
         [(kind, "long names", VIEWS[1], SCHEMES[:1]) for kind in ("shopping", "live")] +
         [(kind, "German", VIEWS[1], SCHEMES[1:]) for kind in ("shopping", "live")])

TRANSLATIONS = ""


def main():
    global TRANSLATIONS
    if len(sys.argv) != 5:
        print(__doc__, file=sys.stderr)
        return 2
    writer, TRANSLATIONS, axe_file, shots = sys.argv[1:]
    if not os.path.exists(axe_file):
        # A skip even where Chromium is required: npm may be out of reach.
        chromium.skip("axe-core is not installed at {} (script/test installs it with npm ci from "
             "tests/browser/package-lock.json; is npm missing?)".format(axe_file))
    with open(axe_file, encoding="utf-8") as f:
        source = f.read()
    os.makedirs(shots, exist_ok=True)
    work = tempfile.mkdtemp(prefix="larderbox-accessibility-")
    server = http.server.ThreadingHTTPServer(("127.0.0.1", 0), Home)
    server.daemon_threads = True
    threading.Thread(target=server.serve_forever, daemon=True).start()
    live_url = "http://127.0.0.1:{}/s/".format(server.server_address[1])
    browser = Browser(os.path.join(work, "profile"))
    try:
        for kind, names, view, schemes in CASES:
            # Twelve lines, one of them a coupon line. A page of its own
            # each time, so that no ticks of another are in storage.
            page = os.path.join(work, "{}-{}-{}.html".format(kind, names.replace(" ", "-"), view[0]))
            flags = (["--live"] if kind == "live" else []) + (["--german"] if names == "German" else [])
            list_id = write(writer, page, 12, *flags)
            if names == "long names":
                lengthen(page)
            if kind == "live":
                with open(page, "rb") as f:
                    Home.page = f.read()
                with Home.lock:
                    Home.list_id = list_id
                    Home.lines = {key: "open" for key in
                                  re.findall(r'data-key="([^"]+)"', Home.page.decode())}
                url = live_url
            else:
                url = "file://" + page
            one_page(browser, source, shots, kind, names, url, view, schemes)
    finally:
        browser.driver.quit()
        server.shutdown()
        shutil.rmtree(work, ignore_errors=True)
    if failures:
        print("{} check(s) failed".format(len(failures)))
        return 1
    return 0


if __name__ == "__main__":
    sys.exit(main())
