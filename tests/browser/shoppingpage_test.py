#!/usr/bin/env python3
# SPDX-FileCopyrightText: 2026 Quorvane <larderbox@quorvane.org>
# SPDX-License-Identifier: GPL-3.0-or-later
"""The shopping page in a real headless Chromium, opened from disk with the
network off.

  shoppingpage_test.py check <writepage> <screenshot dir>
      ticks, reloads, marks a line missing, copies the result, shows names
      that hold markup as text, and takes phone-sized screenshots.
  shoppingpage_test.py tick <page.html> <result file> --buy NAME... --missing NAME...
      ticks the named lines as a user would and writes what "Copy result"
      gives: the phone's half of the round trip.

Exits 77 (skipped) with the reason when Chromium cannot start here.
"""

import argparse
import json
import os
import shutil
import subprocess
import sys
import tempfile
import time

# The browser tests' one way of starting Chromium; no bytecode of it left
# in the source tree.
sys.dont_write_bytecode = True
import chromium  # noqa: E402  (skips, or fails, without selenium)
from selenium.common.exceptions import NoAlertPresentException, TimeoutException
from selenium.webdriver.support.wait import WebDriverWait
from selenium.webdriver.common.by import By

PHONE = {"width": 390, "height": 844, "deviceScaleFactor": 1, "mobile": True}


class Browser:
    """A headless Chromium with a fresh profile that can reach nothing: the
    network is emulated offline, and any request that still left would go to
    a closed port on loopback."""

    def __init__(self):
        self.profile = tempfile.mkdtemp(prefix="larderbox-chromium-")
        # Loopback too goes to the closed port: the page is a file.
        options = chromium.options(self.profile, "--proxy-bypass-list=<-loopback>")
        options.set_capability("goog:loggingPrefs", {"performance": "ALL"})
        self.driver = chromium.start(
            options, lambda: shutil.rmtree(self.profile, ignore_errors=True))
        self.cdp("Network.enable", {})
        self.cdp("Network.emulateNetworkConditions", {
            "offline": True, "latency": 0, "downloadThroughput": -1, "uploadThroughput": -1})
        self.cdp("Emulation.setDeviceMetricsOverride", PHONE)
        # Records any alert the page would raise, before the page's own script.
        self.cdp("Page.addScriptToEvaluateOnNewDocument", {"source":
                 "window.__alerts = []; window.alert = function (m) { window.__alerts.push(String(m)); };"})

    def cdp(self, command, params):
        return self.driver.execute_cdp_cmd(command, params)

    def js(self, script, *args):
        return self.driver.execute_script(script, *args)

    def open(self, path):
        self.driver.get("file://" + os.path.abspath(path))
        self.js("return document.readyState")

    def requests(self):
        """Every address that a page opened from a file asked for since the
        last call, other than files; the browser's own pages are not ours."""
        urls = []
        for entry in self.driver.get_log("performance"):
            message = json.loads(entry["message"])["message"]
            if message.get("method") != "Network.requestWillBeSent":
                continue
            params = message["params"]
            url = params["request"]["url"]
            if params.get("documentURL", "").startswith("file:") and not url.startswith("file:"):
                urls.append(url)
        return urls

    def line(self, name):
        """The page's line whose name shows exactly this text."""
        for line in self.driver.find_elements(By.CSS_SELECTOR, "li.line"):
            if line.find_element(By.CSS_SELECTOR, ".name").text == name:
                return line
        raise AssertionError("no line named {!r} on the page".format(name))

    def state(self, name):
        return self.line(name).get_attribute("data-state")

    def tap(self, name, button=".tick"):
        self.line(name).find_element(By.CSS_SELECTOR, button).click()

    def reload(self, within=40):
        """Reloads the page as a thumb would. On a busy or freshly started
        machine Chromium now and then hands the new document a storage with
        nothing in it, though the browser holds the page's ticks (they reach
        its disk all the same), and a few reloads in a row may all get it:
        such a document is waited on and reloaded again, for as long as
        `within` seconds allow. A page that dropped or never stored its ticks
        still fails, as every document then finds the storage bare."""
        def stored(driver):
            return driver.execute_script("return window.localStorage.length") > 0

        if not stored(self.driver):
            self.driver.refresh()  # nothing stored that a bare storage could hide
            return
        end = time.monotonic() + within
        reloads = 0
        while True:
            self.driver.refresh()
            reloads += 1
            try:
                WebDriverWait(self.driver, 2, poll_frequency=0.05).until(stored)
                return
            except TimeoutException:
                if time.monotonic() > end:
                    break
        check(False, "{} reloads in {} s found the page's storage empty".format(reloads, within))

    def copy_result(self):
        self.driver.find_element(By.ID, "copy").click()
        return self.js("return document.getElementById('result').value")

    def close(self):
        try:
            self.driver.quit()
        finally:
            shutil.rmtree(self.profile, ignore_errors=True)


failures = []


def check(condition, what):
    print(("ok   " if condition else "FAIL ") + what)
    if not condition:
        failures.append(what)


def run_check(writepage, shots):
    work = tempfile.mkdtemp(prefix="larderbox-page-")
    page = os.path.join(work, "page.html")
    subprocess.run([writepage, page, "check-list-1"], check=True)
    browser = Browser()
    try:
        browser.open(page)
        asked = browser.requests()
        check(asked == [], "the page asks for nothing over the network: {}".format(asked))

        # The line the desktop ticked arrives ticked; the rest are to buy.
        check(browser.state("Bread") == "bought", "a line ticked on the desktop shows ticked")
        check(browser.js("return document.getElementById('left').textContent") == "6 left",
              "the count of lines left counts the six still to buy")

        browser.tap("Apples")
        browser.tap("Milk")
        check(browser.state("Apples") == "bought" and browser.state("Milk") == "bought",
              "two taps tick two lines")
        decoration = browser.js(
            "return getComputedStyle(arguments[0].querySelector('.text')).textDecorationLine",
            browser.line("Apples"))
        check("line-through" in decoration, "a ticked line is struck through")
        check(browser.js("return document.getElementById('left').textContent") == "4 left",
              "the count follows the ticks")

        browser.reload()
        check(browser.state("Apples") == "bought" and browser.state("Milk") == "bought",
              "both ticks survive a reload")
        check(browser.state("Oranges") == "open", "an untouched line stays to buy after a reload")

        browser.tap("Butter", ".miss")
        check(browser.state("Butter") == "missing", "the second button marks a line missing")
        mark = browser.line("Butter").find_element(By.CSS_SELECTOR, ".missing-mark")
        check(mark.is_displayed() and mark.text == "not in the shop",
              "a missing line says so in words")
        browser.tap("Oranges")
        browser.tap("Oranges")
        check(browser.state("Oranges") == "open", "a second tap undoes a tick")

        heights = browser.js(
            "return Array.from(document.querySelectorAll('button'))"
            ".map(function (b) { return b.getBoundingClientRect().height; })")
        check(min(heights) >= 44, "every tap target is at least 44 px high ({:.0f})".format(min(heights)))

        # Names that hold markup are text, and nothing of them runs.
        names = browser.js("return Array.from(document.querySelectorAll('.name'))"
                           ".map(function (n) { return n.textContent; })")
        check("<img src=x onerror=alert(1)>" in names, "an <img> name shows as text")
        check("<script>window.injected = 1</script> & \"Fish\" 'n' chips" in names,
              "a name with <script>, quotes and & shows literally")
        check(browser.js("return document.querySelectorAll('img').length") == 0,
              "the page holds no image element")
        check(browser.js("return document.querySelectorAll('script').length") == 1,
              "the page holds only its own script")
        check(browser.js("return window.injected === undefined && window.__alerts.length === 0"),
              "no name ran any script")
        try:
            browser.driver.switch_to.alert
            check(False, "no alert is open")
        except NoAlertPresentException:
            check(True, "no alert is open")
        check(browser.js("return document.querySelector('h1').textContent") == "Corner <Shop>",
              "the store name shows as text")

        result = browser.copy_result()
        expected = "\n".join([
            "# Grocery list for Corner \\<Shop> on Thu Mar 5, 2026",
            "",
            "## Produce",
            "- [x] Apples \u00d72",
            "- [ ] Oranges \u00d71 (coupon)",
            "",
            "## Dairy & \\<Eggs>",
            "- [-] Butter \u00d71 (not in the shop)",
            "- [x] Milk \u00d71",
            "",
            "## Unassigned",
            "- [ ] \\<img src=x onerror=alert(1)>",
        ])
        check(result.startswith(expected + " \u00d71\n"), "Copy result gives the task lines:\n" + result)
        check("- [x] Bread \u00d71" in result, "the desktop's tick is in the result")
        check("- [ ] \\<script>window.injected = 1\\</script> & \"Fish\" 'n' chips \u00d73" in result,
              "a name with markup is escaped in the result")

        os.makedirs(shots, exist_ok=True)
        for scheme in ("light", "dark"):
            browser.cdp("Emulation.setEmulatedMedia",
                        {"features": [{"name": "prefers-color-scheme", "value": scheme}]})
            background = browser.js("return getComputedStyle(document.body).backgroundColor")
            check(background == ("rgb(255, 255, 255)" if scheme == "light" else "rgb(18, 18, 18)"),
                  "the {} scheme paints the {} background ({})".format(scheme, scheme, background))
            browser.js("window.scrollTo(0, 0)")
            path = os.path.join(shots, "shoppingpage-390x844-{}.png".format(scheme))
            browser.driver.save_screenshot(path)
            print("screenshot: " + path)

        # Another list's page shares none of these ticks.
        other = os.path.join(work, "other.html")
        subprocess.run([writepage, other, "check-list-2"], check=True)
        browser.open(other)
        check(browser.state("Apples") == "open" and browser.state("Butter") == "open",
              "a page of another list id starts without these ticks")
        asked = browser.requests()
        check(asked == [], "nothing was asked over the network: {}".format(asked))
    finally:
        browser.close()
        shutil.rmtree(work, ignore_errors=True)


def run_tick(page, result_file, buy, missing):
    browser = Browser()
    try:
        browser.open(page)
        for name in buy:
            browser.tap(name)
        for name in missing:
            browser.tap(name, ".miss")
        browser.reload()
        result = browser.copy_result()
        asked = browser.requests()
        check(asked == [], "the page asks for nothing over the network: {}".format(asked))
        with open(result_file, "w", encoding="utf-8") as out:
            out.write(result)
    finally:
        browser.close()


def main():
    parser = argparse.ArgumentParser()
    commands = parser.add_subparsers(dest="command", required=True)
    checking = commands.add_parser("check")
    checking.add_argument("writepage")
    checking.add_argument("screenshots")
    ticking = commands.add_parser("tick")
    ticking.add_argument("page")
    ticking.add_argument("result")
    ticking.add_argument("--buy", nargs="*", default=[])
    ticking.add_argument("--missing", nargs="*", default=[])
    args = parser.parse_args()
    if args.command == "check":
        run_check(args.writepage, args.screenshots)
    else:
        run_tick(args.page, args.result, args.buy, args.missing)
    if failures:
        print("{} check(s) failed".format(len(failures)))
        return 1
    return 0


if __name__ == "__main__":
    sys.exit(main())
