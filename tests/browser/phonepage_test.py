#!/usr/bin/env python3
# SPDX-FileCopyrightText: 2026 Quorvane <larderbox@quorvane.org>
# SPDX-License-Identifier: GPL-3.0-or-later
"""The phone pages in a real headless Chromium, where things go wrong: an
item twice on the list, a browser that keeps nothing, a page that arrives
slowly, a home that hangs or is out of reach, and a page in German.

  phonepage_test.py <phonepage_writer> <translations dir> <screenshot dir>

The pages come from a disk or from a stand-in for the desktop on 127.0.0.1;
nothing else is reachable. Exits 77 (skipped) with the reason when Chromium
cannot start here.
"""

import glob
import http.server
import json
import os
import shutil
import subprocess
import sys
import tempfile
import threading
import time

# The browser tests' one way of starting Chromium; no bytecode of it left
# in the source tree.
sys.dont_write_bytecode = True
import chromium  # noqa: E402  (skips, or fails, without selenium)
import standin  # noqa: E402
from selenium.common.exceptions import TimeoutException, WebDriverException
from selenium.webdriver.common.by import By
from selenium.webdriver.support.ui import WebDriverWait

LIST_ID = "5e1f00d5e1f00d5e1f00d5e1f00d5e1f"
# The live page's, with no ticks of the other pages.
LIVE_ID = "11fe11fe11fe11fe11fe11fe11fe11fe"

failures = []


def check(condition, what):
    print(("ok   " if condition else "FAIL ") + what, flush=True)
    if not condition:
        failures.append(what)


class Home(standin.Handler):
    """The desktop as a live page sees it, or a slow link to a page: the
    test says what each answer does."""
    page = b""
    # The page is sent up to here, then the rest once `rest` is set.
    split = None
    rest = threading.Event()
    lines = {}
    # Posts of ticks to leave unanswered, and the ticks taken.
    hang = 0
    taken = []
    lock = threading.Lock()

    def do_GET(self):
        if self.path == "/s/":
            page = Home.page
            if Home.split is None:
                self.reply(page, "text/html; charset=utf-8")
                return
            cut = page.index(Home.split)
            self.send_response(200)
            self.send_header("Content-Type", "text/html; charset=utf-8")
            self.send_header("Content-Length", str(len(page)))
            self.end_headers()
            self.wfile.write(page[:cut])
            self.wfile.flush()
            Home.rest.wait(60)
            self.wfile.write(page[cut:])
        elif self.path == "/s/state":
            self.reply(json.dumps({"list": LIVE_ID, "lines": Home.lines}).encode(),
                       "application/json")
        else:
            self.send_error(404)

    def do_POST(self):
        body = json.loads(self.rfile.read(int(self.headers["Content-Length"])))
        with Home.lock:
            hang = Home.hang > 0
            Home.hang -= 1
        if hang:
            # A request that never gets its answer, as on a link gone dead.
            time.sleep(60)
            return
        with Home.lock:
            for tick in body["ticks"]:
                Home.lines[tick["line"]] = tick["state"]
                Home.taken.append(tick["id"])
        self.reply(json.dumps({"accepted": [t["id"] for t in body["ticks"]],
                               "lines": Home.lines}).encode(), "application/json")


class Browser:
    def __init__(self, profile, downloads):
        options = chromium.options(profile)
        # driver.get returns at once: the slow page is tapped while it comes in.
        options.page_load_strategy = "none"
        # The driver answers a page's "leave?" itself; its log says it was asked.
        options.set_capability("goog:loggingPrefs", {"performance": "ALL"})
        options.add_experimental_option("perfLoggingPrefs",
                                        {"enableNetwork": False, "enablePage": True})
        self.driver = chromium.start(options)
        self.cdp("Emulation.setDeviceMetricsOverride",
                 {"width": 390, "height": 844, "deviceScaleFactor": 1, "mobile": True})
        self.cdp("Browser.setDownloadBehavior",
                 {"behavior": "allow", "downloadPath": downloads})
        self.cdp("Network.enable", {})

    def cdp(self, command, params):
        return self.driver.execute_cdp_cmd(command, params)

    def js(self, script, *args):
        return self.driver.execute_script(script, *args)

    def offline(self, off):
        self.cdp("Network.emulateNetworkConditions", {
            "offline": off, "latency": 0, "downloadThroughput": -1, "uploadThroughput": -1})

    def wait(self, script, what, timeout=30.0):
        try:
            WebDriverWait(self.driver, timeout, ignored_exceptions=(WebDriverException,)).until(
                lambda driver: driver.execute_script(script))
            return True
        except TimeoutException:
            check(False, "in time: " + what)
            return False

    def open(self, url):
        self.driver.get(url)
        self.wait("return !!window.shoppingPage && window.shoppingPage.listId !== ''",
                  "the page to be whole: " + url)

    def dialogs(self):
        """The kinds of dialog the page opened since the last call."""
        kinds = []
        for entry in self.driver.get_log("performance"):
            message = json.loads(entry["message"])["message"]
            if message.get("method") == "Page.javascriptDialogOpening":
                kinds.append(message["params"]["type"])
        return kinds

    def lines(self):
        return self.driver.find_elements(By.CSS_SELECTOR, "li.line")

    def keys(self):
        return [line.get_attribute("data-key") for line in self.lines()]

    def states(self):
        return [line.get_attribute("data-state") for line in self.lines()]

    def tap(self, index, button="tick"):
        self.lines()[index].find_element(By.CSS_SELECTOR, "button." + button).click()

    def home(self):
        return self.js("var s = document.getElementById('home'); return s && s.getAttribute('data-home');")


def write(writer, path, lines, *flags, list_id=LIST_ID):
    subprocess.run([writer] + list(flags) + [path, str(lines), list_id, TRANSLATIONS], check=True)


def the_same_item_twice(browser, writer, work):
    """A list file that holds Apples twice: two lines, two keys, two ticks."""
    page = os.path.join(work, "twice.html")
    write(writer, page, 5)
    browser.offline(True)
    # A tick stored by a page of today, where both lines shared "p1".
    browser.open("file://" + page)
    keys = browser.keys()
    check(len(keys) == len(set(keys)) == 5, "every line has a key of its own: {}".format(keys))
    check(keys[0] == "p1" and "p1.2" in keys, "the first Apples keeps p1, the second is p1.2")
    # Stored before the page's own script reads it, in the same document: a
    # write from the last document may not have reached the browser yet.
    stored = browser.cdp("Page.addScriptToEvaluateOnNewDocument", {"source":
                         "localStorage.setItem('larderbox.ticks." + LIST_ID + "', '{\"p1\":\"bought\"}');"})
    browser.open("file://" + page)
    browser.cdp("Page.removeScriptToEvaluateOnNewDocument", {"identifier": stored["identifier"]})
    second = keys.index("p1.2")
    check(browser.states()[0] == "bought" and browser.states()[second] == "open",
          "a tick stored under p1 ticks the first Apples only: {}".format(browser.states()))
    browser.tap(second, "miss")
    check(browser.states()[0] == "bought" and browser.states()[second] == "missing",
          "a tap on the second Apples leaves the first as it is")
    result = browser.js("return window.shoppingPage.result()")
    check(result.count("- [x] Apples \u00d7") == 1 and result.count("- [-] Apples \u00d7") == 1,
          "Copy result gives each Apples its own tick:\n" + result)
    check(not browser.driver.find_element(By.ID, "storage").is_displayed(),
          "a browser that keeps the ticks says nothing about storage")


def storage_that_keeps_nothing(browser, writer, work, shots):
    """Full storage and refused storage: the tick works, and the page says
    it lasts only until the next reload."""
    page = os.path.join(work, "full.html")
    write(writer, page, 5)
    for how, script in (
            ("full", "Storage.prototype.setItem = function () {"
                     " throw new DOMException('full', 'QuotaExceededError'); };"),
            ("refused", "Object.defineProperty(window, 'localStorage', {get: function () {"
                        " throw new DOMException('refused', 'SecurityError'); }});")):
        added = browser.cdp("Page.addScriptToEvaluateOnNewDocument", {"source": script})
        browser.open("file://" + page)
        note = browser.driver.find_element(By.ID, "storage")
        if how == "full":
            check(not note.is_displayed(), "full storage is not named before a tick is kept")
        browser.tap(1)
        check(browser.states()[1] == "bought", "with {} storage a tap still ticks".format(how))
        check(note.is_displayed() and "reloaded" in note.text,
              "with {} storage the page says a tick lasts until a reload: {!r}".format(how, note.text))
        check(note.get_attribute("role") == "alert", "the word on storage is announced")
        if how == "full":
            browser.driver.save_screenshot(os.path.join(shots, "phonepage-storage-390x844.png"))
        browser.cdp("Page.removeScriptToEvaluateOnNewDocument", {"identifier": added["identifier"]})


def taps_before_the_page_is_whole(browser, writer, work, port):
    """The lines have arrived, the rest of the page has not: a tap then shows
    at once and counts once the page is whole."""
    page = os.path.join(work, "slow.html")
    write(writer, page, 6)
    with open(page, "rb") as f:
        Home.page = f.read()
    Home.split = b"<footer>"
    Home.rest.clear()
    browser.offline(False)
    browser.driver.get("http://127.0.0.1:{}/s/".format(port))
    browser.wait("return document.querySelectorAll('li.line').length === 6",
                 "the lines to show before the page is whole")
    check(browser.js("return document.readyState") == "loading", "the page is still coming in")
    browser.tap(2)
    browser.tap(3, "miss")
    check(browser.states()[2] == "bought" and browser.states()[3] == "missing",
          "taps on a page still coming in show at once: {}".format(browser.states()))
    Home.rest.set()
    browser.wait("return window.shoppingPage.listId !== ''", "the page to be whole")
    states = browser.js("return window.shoppingPage.states().map(function (l) { return l.state; })")
    check(states[2] == "bought" and states[3] == "missing",
          "the early taps count once the page is whole: {}".format(states))
    check(browser.js("return document.getElementById('left').textContent") == "4 left",
          "the count takes the early taps")
    stored = json.loads(browser.js("return localStorage.getItem('larderbox.ticks.' + arguments[0])",
                                   LIST_ID) or "{}")
    key2, key3 = browser.keys()[2], browser.keys()[3]
    check(stored.get(key2) == "bought" and stored.get(key3) == "missing",
          "the early taps are kept: {}".format(stored))
    Home.split = None


def a_live_page_without_home(browser, writer, work, port, server, downloads, shots):
    """The live page against a home that hangs, then is out of reach."""
    page = os.path.join(work, "live.html")
    # Its requests given up after 1 s, and sent again at once.
    write(writer, page, 6, "--live", "--quick", list_id=LIVE_ID)
    with open(page, "rb") as f:
        Home.page = f.read()
    Home.lines = {}
    Home.taken = []
    url = "http://127.0.0.1:{}/s/".format(port)
    browser.open(url)
    browser.wait("return document.getElementById('home').getAttribute('data-home') === 'home'",
                 "the first exchange with home")

    # A post that never gets its answer holds up nothing for long.
    Home.hang = 1
    browser.tap(0)
    browser.wait("return document.getElementById('home').getAttribute('data-home') === 'waiting'",
                 "the tick to wait")
    browser.tap(1)
    if browser.wait("return document.getElementById('home').getAttribute('data-home') === 'home'",
                    "the ticks to reach home after a post that hung", 40.0):
        check(len(set(Home.taken)) == 2, "both ticks reached home: {}".format(Home.taken))
    key = browser.keys()[0]
    check(Home.lines.get(key) == "bought", "home has the first tick: {}".format(Home.lines))

    # Home out of reach: the page asks before it is left, and keeps itself.
    server.shutdown()
    server.server_close()
    browser.tap(2, "miss")
    browser.wait("return document.getElementById('home').getAttribute('data-home') === 'waiting'",
                 "the tick to wait with home out of reach")
    asks = browser.js("var e = new Event('beforeunload', {cancelable: true});"
                      " window.dispatchEvent(e); return e.defaultPrevented;")
    check(asks, "with a tick waiting, leaving the page asks first")
    browser.driver.save_screenshot(os.path.join(shots, "livepage-away-390x844.png"))

    keep = browser.driver.find_element(By.ID, "keep")
    keep.location_once_scrolled_into_view
    browser.driver.save_screenshot(os.path.join(shots, "livepage-keep-390x844.png"))
    keep.click()
    try:
        kept = WebDriverWait(browser.driver, 30).until(
            lambda _: glob.glob(os.path.join(downloads, "*.html")))
    except TimeoutException:
        kept = []
    check(len(kept) == 1, "Keep for the shop saves one page: {}".format(os.listdir(downloads)))
    if not kept:
        return
    check(os.path.basename(kept[0]).startswith("Grocery list for Corner Shop"),
          "the kept page is named by its list: " + os.path.basename(kept[0]))
    check("Corner Shop" in browser.driver.find_element(By.ID, "keep-note").text,
          "the page says where it kept itself")

    # In the shop: the network off, the kept page opened from the phone.
    browser.offline(True)
    browser.driver.switch_to.new_window("tab")
    browser.open("file://" + kept[0])
    check(browser.states()[:3] == ["bought", "bought", "missing"],
          "the kept page holds the ticks made on the live page: {}".format(browser.states()))
    check(browser.js("return document.getElementById('home') === null"
                     " && document.getElementById('keep') === null"),
          "the kept page is the shopping page, without the live page's parts")
    browser.tap(4)
    browser.driver.find_element(By.ID, "copy").click()
    result = browser.js("return document.getElementById('result').value")
    check(result.startswith("# Grocery list for Corner Shop on Thu Mar 5, 2026\n"),
          "its Copy result has the list's heading:\n" + result)
    check(result.count("- [x]") == 3 and result.count("- [-]") == 1,
          "its Copy result has every tick, the shop's one too:\n" + result)
    asks = browser.js("var e = new Event('beforeunload', {cancelable: true});"
                      " window.dispatchEvent(e); return e.defaultPrevented;")
    check(not asks, "the kept page lets itself be left")
    browser.driver.close()
    browser.driver.switch_to.window(browser.driver.window_handles[0])

    # A reload now, without home: the browser asks first (and the driver
    # answers for the user: the page is then gone, as the page said).
    browser.dialogs()
    browser.js("window.location.reload()")
    asked = []
    try:
        WebDriverWait(browser.driver, 20).until(lambda _: asked.extend(browser.dialogs()) or asked)
    except TimeoutException:
        pass
    check(asked == ["beforeunload"], "a reload with a tick waiting asks first: {}".format(asked))


def in_german(browser, writer, work):
    page = os.path.join(work, "de.html")
    write(writer, page, 3, "--german")
    browser.offline(True)
    browser.open("file://" + page)
    date = browser.driver.find_element(By.CSS_SELECTOR, ".date").text
    check(date == "Do., 5. M\u00e4rz 2026", "the page's date is German: {!r}".format(date))
    english = os.path.join(work, "en.html")
    write(writer, english, 3)
    browser.open("file://" + english)
    date = browser.driver.find_element(By.CSS_SELECTOR, ".date").text
    check(date == "Thu Mar 5, 2026", "in English the date is as before: {!r}".format(date))


def luminance(rgb):
    def channel(c):
        c = c / 255.0
        return c / 12.92 if c <= 0.04045 else ((c + 0.055) / 1.055) ** 2.4
    r, g, b = (channel(c) for c in rgb)
    return 0.2126 * r + 0.7152 * g + 0.0722 * b


def contrast(a, b):
    light, dark = sorted((luminance(a), luminance(b)), reverse=True)
    return (light + 0.05) / (dark + 0.05)


def rgb(css):
    return [int(float(x)) for x in css[css.index("(") + 1:css.index(")")].split(",")[:3]]


def for_every_reader(browser, writer, work, shots):
    """Large text on a narrow phone, bought lines that can still be read,
    and buttons named by their line."""
    page = os.path.join(work, "reader.html")
    write(writer, page, 8, list_id="0ead0ead0ead0ead0ead0ead0ead0ead")
    browser.offline(True)
    for width in (320, 390):
        browser.cdp("Emulation.setDeviceMetricsOverride",
                    {"width": width, "height": 844, "deviceScaleFactor": 1, "mobile": True})
        browser.cdp("Page.setFontSizes", {"fontSizes": {"standard": 32, "fixed": 26}})
        browser.open("file://" + page)
        wide = browser.js("return document.documentElement.scrollWidth")
        check(wide <= width, "at {} px and 200% text nothing scrolls sideways ({} px)".format(width, wide))
        out = browser.js("return Array.from(document.querySelectorAll('button')).filter(function (b) {"
                         " var r = b.getBoundingClientRect(); return r.right > innerWidth + 0.5; }).length")
        check(out == 0, "at {} px and 200% text every button is on the screen ({} off)".format(width, out))
        if width == 320:
            browser.driver.save_screenshot(os.path.join(shots, "shoppingpage-320-200pct.png"))
    browser.cdp("Page.setFontSizes", {"fontSizes": {"standard": 16, "fixed": 13}})
    browser.cdp("Emulation.setDeviceMetricsOverride",
                {"width": 390, "height": 844, "deviceScaleFactor": 1, "mobile": True})
    browser.open("file://" + page)
    browser.tap(0)
    bought = browser.lines()[0]
    for scheme in ("light", "dark"):
        browser.cdp("Emulation.setEmulatedMedia",
                    {"features": [{"name": "prefers-color-scheme", "value": scheme}]})
        fg = rgb(browser.js("return getComputedStyle(arguments[0].querySelector('.name')).color", bought))
        bg = rgb(browser.js("return getComputedStyle(document.body).backgroundColor"))
        opacity = browser.js("return getComputedStyle(arguments[0].querySelector('.tick')).opacity", bought)
        ratio = contrast(fg, bg)
        check(ratio >= 4.5 and opacity == "1",
              "a bought line reads at {:.1f}:1 in {} (opacity {})".format(ratio, scheme, opacity))
        check("line-through" in browser.js(
            "return getComputedStyle(arguments[0].querySelector('.text')).textDecorationLine", bought),
            "a bought line is struck through in " + scheme)
    browser.cdp("Emulation.setEmulatedMedia", {"features": []})
    name = bought.find_element(By.CSS_SELECTOR, ".name").text
    label = bought.find_element(By.CSS_SELECTOR, "button.miss").accessible_name
    # Its shown word first, so that a voice command by that word finds it.
    check(label == "Missing " + name, "a Missing button is named by its line: " + repr(label))
    browser.driver.find_element(By.ID, "copy").click()
    label = browser.driver.find_element(By.ID, "result").accessible_name
    check(label == "The result as text", "the result's text area has a name: " + repr(label))


TRANSLATIONS = ""


def main():
    global TRANSLATIONS
    if len(sys.argv) != 4:
        print(__doc__, file=sys.stderr)
        return 2
    writer, TRANSLATIONS, shots = sys.argv[1:]
    os.makedirs(shots, exist_ok=True)
    work = tempfile.mkdtemp(prefix="larderbox-phonepage-")
    downloads = os.path.join(work, "downloads")
    os.makedirs(downloads)
    server = http.server.ThreadingHTTPServer(("127.0.0.1", 0), Home)
    server.daemon_threads = True
    threading.Thread(target=server.serve_forever, daemon=True).start()
    port = server.server_address[1]
    browser = Browser(os.path.join(work, "profile"), downloads)
    try:
        the_same_item_twice(browser, writer, work)
        storage_that_keeps_nothing(browser, writer, work, shots)
        in_german(browser, writer, work)
        for_every_reader(browser, writer, work, shots)
        taps_before_the_page_is_whole(browser, writer, work, port)
        a_live_page_without_home(browser, writer, work, port, server, downloads, shots)
    finally:
        Home.rest.set()
        browser.driver.quit()
        shutil.rmtree(work, ignore_errors=True)
    if failures:
        print("{} check(s) failed".format(len(failures)))
        return 1
    return 0


if __name__ == "__main__":
    sys.exit(main())
