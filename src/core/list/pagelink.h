// SPDX-FileCopyrightText: 2026 Quorvane <larderbox@quorvane.org>
// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

#include <QString>

// The link of a line on the window's page: "NO:<item id>" for a plain line,
// "YES:<item id>" for a coupon line (see ListPage).
namespace PageLink {

// Reads a line's link. The kind is read ignoring case, since QUrl lower-cases
// a scheme; the id is a positive decimal number of ASCII digits and nothing
// else. False, with the outputs untouched, for anything else.
bool read(const QString &href, int *itemId, bool *coupon);

} // namespace PageLink
