#!/usr/bin/env python3
# SPDX-FileCopyrightText: 2026 Quorvane <larderbox@quorvane.org>
# SPDX-License-Identifier: GPL-3.0-or-later
"""An old live page in a real headless Chromium, reloaded after its list was
replaced or its trip finished on the computer.

  oldpage_test.py <page address> <reason> <words>

<reason> ("replaced" or "finished") and <words> are what the page's notice
should carry.

Talks with tst_oldpage, which runs the server: each step prints one line on
stdout and waits for one line on stdin. Exits 77 (skipped) with the reason
when Chromium cannot start here, or fails where it is required (see
tests/browser/chromium.py).
"""

import json
import os
import shutil
import sys
import tempfile

# The browser tests' one way of starting Chromium; no bytecode of it left
# in the source tree.
sys.dont_write_bytecode = True
sys.path.insert(0, os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", "browser"))
import chromium  # noqa: E402  (skips, or fails where required, without selenium)
from selenium.common.exceptions import TimeoutException  # noqa: E402
from selenium.webdriver.common.by import By  # noqa: E402
from selenium.webdriver.support.wait import WebDriverWait  # noqa: E402


def start_browser(profile):
    driver = chromium.start(chromium.options(profile))
    driver.execute_cdp_cmd("Network.enable", {})
    return driver


def say(line):
    print(line, flush=True)


def expect(word):
    line = sys.stdin.readline().strip()
    if line != word:
        raise AssertionError("expected {!r} from the desktop, got {!r}".format(word, line))


def wait_for(driver, script, what, timeout=15.0):
    try:
        WebDriverWait(driver, timeout, poll_frequency=0.02).until(
            lambda d: d.execute_script(script))
    except TimeoutException:
        raise AssertionError("timed out waiting for " + what) from None


def offline(driver, off):
    driver.execute_cdp_cmd("Network.emulateNetworkConditions", {
        "offline": off, "latency": 0, "downloadThroughput": -1, "uploadThroughput": -1})


def home_is(state):
    return ("var s = document.getElementById('home');"
            " return !!s && s.getAttribute('data-home') === '" + state + "';")


def stored_is(key, state):
    return ("var t = JSON.parse(window.localStorage.getItem('larderbox.ticks.' +"
            " window.shoppingPage.listId) || '{}'); return t['" + key + "'] === '" + state + "';")


def state_of(driver, key):
    return driver.find_element(By.CSS_SELECTOR, 'li.line[data-key="' + key + '"]') \
        .get_attribute("data-state")


def tap(driver, key, button="tick"):
    driver.find_element(By.CSS_SELECTOR, 'li.line[data-key="' + key + '"] button.' + button) \
        .click()


def run(driver, url, reason, expected_words):
    driver.get(url)
    wait_for(driver, home_is("home"), "the first exchange with home")
    tap(driver, "p1")
    wait_for(driver, stored_is("p1", "bought"), "Apples stored as bought")
    wait_for(driver, home_is("home"), "the tick to reach home")
    # Out of reach while the list is replaced, so that the first word the
    # page has from home after it is the answer to Milk's tick.
    offline(driver, True)
    wait_for(driver, home_is("away"), "home to be out of reach")
    say("ticked")
    expect("replaced")

    # Milk ticked after the list was replaced: it is refused, and stays on
    # the phone.
    tap(driver, "p3", "miss")
    wait_for(driver, home_is("waiting"), "Milk's tick to wait")
    offline(driver, False)
    wait_for(driver, home_is("gone"), "the page to find its list gone")
    wait_for(driver, stored_is("p3", "missing"), "Milk stored as missing")
    list_id = driver.execute_script("return window.shoppingPage.listId;")

    # The phone reloads, which asks the server again: the old page comes back
    # with words at its top.
    driver.refresh()
    wait_for(driver, "return !!document.getElementById('replaced');", "the words on the old page")
    notice = driver.find_element(By.ID, "replaced")
    words = notice.text
    if expected_words not in words or "Copy result" not in words:
        raise AssertionError("the words should say what happened ({!r}): {!r}".format(
            expected_words, words))
    if notice.get_attribute("data-reason") != reason:
        raise AssertionError("the notice should give its reason as {!r}: {!r}".format(
            reason, notice.get_attribute("data-reason")))
    if driver.execute_script("return window.shoppingPage.listId;") != list_id:
        raise AssertionError("the old page should keep its list id")
    if "Caviar" in driver.page_source:
        raise AssertionError("the old address showed the new list")
    wait_for(driver, home_is("gone"), "the reloaded page to find its list gone")
    if state_of(driver, "p1") != "bought" or state_of(driver, "p3") != "missing":
        raise AssertionError("the phone's ticks should show: {} {}".format(
            state_of(driver, "p1"), state_of(driver, "p3")))

    driver.find_element(By.ID, "copy").click()
    wait_for(driver, "return document.getElementById('result').value.length > 0;",
             "the result")
    result = driver.execute_script("return document.getElementById('result').value;")
    for expected in ("- [x] Apples", "- [-] Milk", "- [ ] Bread"):
        if expected not in result:
            raise AssertionError("Copy result should hold {!r}: {!r}".format(expected, result))
    if "Caviar" in result:
        raise AssertionError("the result holds the new list: " + repr(result))
    say("kept")
    expect("done")


def main():
    if len(sys.argv) != 4:
        print(__doc__, file=sys.stderr)
        return 2
    url, reason, expected_words = sys.argv[1:4]
    if not url.startswith("http://127.0.0.1:") and not url.startswith("http://[::1]:"):
        raise AssertionError("only loopback: " + url)
    profile = tempfile.mkdtemp(prefix="larderbox-oldpage-")
    try:
        driver = start_browser(profile)
        try:
            run(driver, url, reason, expected_words)
        finally:
            driver.quit()
    finally:
        shutil.rmtree(profile, ignore_errors=True)
    return 0


if __name__ == "__main__":
    sys.exit(main())
