// SPDX-FileCopyrightText: 2026 Quorvane <larderbox@quorvane.org>
// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

#include <QtGlobal>
#include <QtTest>

// For a test that cannot drive Chromium here: a skip with the reason, except
// where Chromium was installed for the tests (script/test sets
// LARDERBOX_REQUIRE_BROWSER, as tests/browser/chromium.py reads it too).
// There it is a failure with the reason, so that the test cannot pass by never
// running.
#define LARDERBOX_SKIP_WITHOUT_BROWSER(reason)                                                     \
    do {                                                                                           \
        if (!qEnvironmentVariableIsEmpty("LARDERBOX_REQUIRE_BROWSER"))                             \
            QFAIL(reason);                                                                         \
        QSKIP(reason);                                                                             \
    } while (false)
