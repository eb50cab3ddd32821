#!/usr/bin/env python3
# SPDX-FileCopyrightText: 2026 Quorvane <larderbox@quorvane.org>
# SPDX-License-Identifier: GPL-3.0-or-later
"""The live page in a real headless Chromium, against the desktop's server on
loopback, through a cut and a restored connection.

  livepage_test.py <page address> <screenshot dir>

Talks with the test program that runs the server: each step prints one line
on stdout and waits for one line on stdin, so the program can check the
desktop's side, stop or start its server, and answer. Exits 77 (skipped)
with the reason when Chromium cannot start here.
"""

import json
import os
import shutil
import sys
import tempfile

# The browser tests' one way of starting Chromium; no bytecode of it left
# in the source tree.
sys.dont_write_bytecode = True
sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
import chromium  # noqa: E402  (skips, or fails where required, without selenium)
from selenium.common.exceptions import TimeoutException  # noqa: E402
from selenium.webdriver.common.by import By  # noqa: E402
from selenium.webdriver.support.wait import WebDriverWait  # noqa: E402


def start_browser(profile):
    options = chromium.options(profile)
    options.set_capability("goog:loggingPrefs", {"browser": "ALL"})
    driver = chromium.start(options)
    driver.execute_cdp_cmd("Emulation.setDeviceMetricsOverride",
                           {"width": 390, "height": 844, "deviceScaleFactor": 1, "mobile": True})
    driver.execute_cdp_cmd("Network.enable", {})
    driver.execute_cdp_cmd("Page.addScriptToEvaluateOnNewDocument", {"source":
                           "window.__alerts = []; window.alert = function (m) {"
                           " window.__alerts.push(String(m)); };"})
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
        return
    except TimeoutException:
        pass
    raise AssertionError("timed out waiting for " + what + "; home's state and the page's: " + str(driver.execute_async_script(
        "var done = arguments[0]; fetch(window.location.pathname + 'state').then(function (r) { return r.text(); })"
        ".then(function (t) { done([t, window.shoppingPage.states(), window.sessionStorage.length]); }, function (e) { done(String(e)); });")) + "; status: " + str(
        driver.execute_script("var s = document.getElementById('home');"
                              " return s && [s.getAttribute('data-home'), s.textContent];")))


def offline(driver, off):
    driver.execute_cdp_cmd("Network.emulateNetworkConditions", {
        "offline": off, "latency": 0, "downloadThroughput": -1, "uploadThroughput": -1})


def outbox_holds(count):
    return ("var o = JSON.parse(window.localStorage.getItem('larderbox.outbox.' +"
            " window.shoppingPage.listId) || '[]'); return o.length === " + str(count) + ";")


def home_is(state):
    return ("var s = document.getElementById('home');"
            " return !!s && s.getAttribute('data-home') === '" + state + "';")


def line(driver, key):
    return driver.find_element(By.CSS_SELECTOR, 'li.line[data-key="' + key + '"]')


def tap(driver, key, button="tick"):
    line(driver, key).find_element(By.CSS_SELECTOR, "button." + button).click()


def main():
    if len(sys.argv) != 3:
        print(__doc__, file=sys.stderr)
        return 2
    url, shots = sys.argv[1], sys.argv[2]
    if not url.startswith("http://127.0.0.1:") and not url.startswith("http://[::1]:"):
        raise AssertionError("only loopback: " + url)
    profile = tempfile.mkdtemp(prefix="larderbox-livepage-")
    try:
        driver = start_browser(profile)
        try:
            run(driver, url, shots)
        finally:
            driver.quit()
    finally:
        shutil.rmtree(profile, ignore_errors=True)
    return 0


def run(driver, url, shots):
    driver.get(url)
    wait_for(driver, home_is("home"), "the first exchange with home")
    driver.save_screenshot(os.path.join(shots, "livepage-390x844.png"))

    # Online: a tick goes home as it happens.
    tap(driver, "p1")
    wait_for(driver, home_is("home") + "", "the tick to reach home")
    say("ticked-online")
    expect("stopped")

    # Offline: two ticks wait on the phone, and the page says so.
    tap(driver, "p2")
    tap(driver, "c3", "miss")
    wait_for(driver, outbox_holds(2), "the two ticks in the phone's storage")
    wait_for(driver, home_is("waiting"), "the page to say ticks are waiting")
    outbox = driver.execute_script(
        "return window.localStorage.getItem('larderbox.outbox.' + window.shoppingPage.listId);")
    if len(json.loads(outbox)) != 2:
        raise AssertionError("two ticks should wait: " + outbox)
    driver.save_screenshot(os.path.join(shots, "livepage-waiting-390x844.png"))
    # Leaving now would lose the page: it asks first, and offers to keep itself.
    if not driver.execute_script("var e = new Event('beforeunload', {cancelable: true});"
                                 " window.dispatchEvent(e); return e.defaultPrevented;"):
        raise AssertionError("with ticks waiting, leaving the page should ask first")
    if not driver.find_element(By.ID, "keep").is_displayed():
        raise AssertionError("the page should offer Keep for the shop")
    say("ticked-offline")
    expect("started")

    # Back home: they arrive, and the page says they have.
    wait_for(driver, home_is("home"), "the waiting ticks to reach home")
    if driver.execute_script("var e = new Event('beforeunload', {cancelable: true});"
                             " window.dispatchEvent(e); return e.defaultPrevented;"):
        raise AssertionError("with every tick home, the page should let itself be left")
    say("home")
    expect("checked")

    # The same ticks once more, as a phone that lost the answer would send.
    status = driver.execute_async_script(
        "var done = arguments[arguments.length - 1];"
        "fetch(window.location.pathname + 'ticks', {method: 'POST',"
        " headers: {'Content-Type': 'application/json'},"
        " body: JSON.stringify({list: window.shoppingPage.listId, ticks: JSON.parse(arguments[0])})"
        "}).then(function (r) { return r.json(); }).then(function (j) {"
        " done(j.accepted.length); }, function (e) { done(String(e)); });", outbox)
    if status != 2:
        raise AssertionError("the resent ticks should be acknowledged: " + str(status))
    say("resent")
    expect("desktop-ticked")

    # The desktop's change (Eggs back to buy) shows on the phone; the name
    # holding markup is text.
    wait_for(driver, "return document.querySelector('li.line[data-key=\"c3\"]')"
             ".getAttribute('data-state') === 'open';", "the desktop's change")
    name = line(driver, "p4").find_element(By.CSS_SELECTOR, ".name").text
    if name != "<img src=x onerror=alert(1)>":
        raise AssertionError("the name should show as typed: " + repr(name))
    if driver.execute_script("return document.querySelectorAll('main img').length") != 0:
        raise AssertionError("a name became an element")
    if driver.execute_script("return window.__alerts.length") != 0:
        raise AssertionError("a name ran script")
    say("took-desktop")
    expect("line-added")

    # A line added on the desktop: the page finds its lines out of date and
    # brings the new one, keeping the phone's ticks.
    wait_for(driver, "return document.querySelectorAll('li.line').length === 5;",
             "the desktop's new line")
    if line(driver, "p2").get_attribute("data-state") != "bought":
        raise AssertionError("the phone's ticks should survive the reload")
    wait_for(driver, home_is("home"), "home after the reload")
    # Out of reach while the desktop starts a new list, so that the first
    # word the page has from home after it is the answer to its tick.
    offline(driver, True)
    wait_for(driver, home_is("away"), "home to be out of reach")
    say("reloaded")
    expect("renewed")

    # After New List the old page's tick is refused: the page finds its list
    # gone and sends nothing more.
    tap(driver, "p1")
    wait_for(driver, outbox_holds(1), "the tick in the phone's storage")
    offline(driver, False)
    wait_for(driver, home_is("gone"), "the page to find its list gone")
    driver.save_screenshot(os.path.join(shots, "livepage-gone-390x844.png"))
    say("gone")
    expect("done")


if __name__ == "__main__":
    sys.exit(main())
