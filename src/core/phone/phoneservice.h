// SPDX-FileCopyrightText: 2026 Quorvane <larderbox@quorvane.org>
// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

#include <QByteArray>

// What the phone server hands out: the three things the live page needs and
// nothing else. The server has checked the secret, the origin and the sizes
// before it asks.
class PhoneService
{
public:
    virtual ~PhoneService() = default;

    // The live page, as UTF-8 HTML.
    virtual QByteArray page() = 0;
    // The list's state as JSON, which the page polls.
    virtual QByteArray state() = 0;
    // Applies the ticks in a JSON body from the page. Returns the JSON answer,
    // or an empty array when the body is not a batch of ticks.
    virtual QByteArray postTicks(const QByteArray &body) = 0;
};
