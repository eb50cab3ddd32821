// SPDX-FileCopyrightText: 2026 Quorvane <larderbox@quorvane.org>
// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

#include <QString>

// The lines of script that make the shopping page live (resources/phone):
// they send the phone's ticks to the page's own origin, take the desktop's,
// and say whether the ticks have reached home. They run after the page's own
// script, through window.shoppingPage.
namespace LivePageScript {

// How often the page talks with home, in milliseconds. Settable so that a
// test sees each step in a moment; the program keeps the defaults.
struct Timing
{
    // Asking for the desktop's ticks while every tick is home.
    int pollMs = 2000;
    // Trying again after home was out of reach.
    int retryMs = 3000;
    // A request with no answer by then is given up and sent again later.
    int requestMs = 8000;
};

// For every script made after the call.
void setTiming(const Timing &timing);
Timing timing();

// The script with its texts in the user's language and the timing above.
// Holds no "</script".
QString script();

} // namespace LivePageScript
