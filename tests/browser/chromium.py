# SPDX-FileCopyrightText: 2026 Quorvane <larderbox@quorvane.org>
# SPDX-License-Identifier: GPL-3.0-or-later
"""The headless Chromium every browser test drives, started the same way for
each: a fresh profile, no sync, updates or first-run screens, and nothing
but loopback reachable.

A test that cannot have Chromium (no selenium, no browser or driver, or a
browser that will not start) exits 77, which CTest reads as skipped, with
the reason. Where Chromium was installed for the tests, as script/test does,
LARDERBOX_REQUIRE_BROWSER is set and that is a failure instead: a browser
test must not pass silently by never running.
"""

import os
import shutil
import sys

SKIP = 77
REQUIRE = "LARDERBOX_REQUIRE_BROWSER"


def skip(reason):
    """Skips for a reason that is not Chromium's, even where it is required."""
    print("SKIP: " + reason, flush=True)
    sys.exit(SKIP)


def unavailable(reason):
    """Chromium cannot be had: a skip, or a failure where it is required."""
    if os.environ.get(REQUIRE):
        print("FAIL: {} ({} is set: Chromium was installed for this test)".format(reason, REQUIRE),
              flush=True)
        sys.exit(1)
    skip(reason)


try:
    from selenium import webdriver
    from selenium.common.exceptions import WebDriverException
    from selenium.webdriver.chrome.service import Service
except ImportError as error:
    unavailable("python3-selenium is not installed ({})".format(error))

BINARY = shutil.which("chromium") or "/usr/bin/chromium"
DRIVER = shutil.which("chromedriver") or "/usr/bin/chromedriver"

FLAGS = ("--headless", "--disable-gpu", "--disable-background-networking",
         "--disable-component-update", "--disable-sync", "--no-first-run",
         "--disable-quic", "--disable-dev-shm-usage",
         # Anything but loopback goes to a closed port.
         "--proxy-server=http://127.0.0.1:9",
         # A phone's screen.
         "--window-size=390,844")


def options(profile, *extra):
    """The options every test starts with, its profile in `profile`; `extra`
    flags come after the shared ones. A test sets more on what it gets."""
    if not os.path.exists(BINARY) or not os.path.exists(DRIVER):
        unavailable("chromium and chromium-driver are not installed")
    result = webdriver.ChromeOptions()
    result.binary_location = BINARY
    for flag in FLAGS + ("--user-data-dir=" + profile,) + tuple(extra):
        result.add_argument(flag)
    # Chromium refuses its sandbox to root.
    if os.geteuid() == 0:
        result.add_argument("--no-sandbox")
    return result


def start(chrome_options, on_failure=None):
    """The driver of a Chromium started with `chrome_options`. When it will
    not start, `on_failure` (if given) tidies up before the skip or failure."""
    try:
        return webdriver.Chrome(service=Service(DRIVER), options=chrome_options)
    except WebDriverException as error:
        if on_failure:
            on_failure()
        unavailable("Chromium cannot start here: " + str(error).strip().splitlines()[0])
