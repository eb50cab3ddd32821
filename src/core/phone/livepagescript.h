// SPDX-FileCopyrightText: 2026 Quorvane <larderbox@quorvane.org>
// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

#include <QString>

// The lines of script that make the shopping page live (resources/phone):
// they send the phone's ticks to the page's own origin, take the desktop's,
// and say whether the ticks have reached home. They run after the page's own
// script, through window.shoppingPage.
namespace LivePageScript {

// The script with its texts in the user's language. Holds no "</script".
QString script();

} // namespace LivePageScript
