// SPDX-FileCopyrightText: 2026 Quorvane <larderbox@quorvane.org>
// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

#include <QListWidgetItem>

class QListWidget;

// A list row that remembers which database row it shows. The list widget's
// internal move keeps the item object, so the id survives a drag.
class ListWidgetIDItem : public QListWidgetItem
{
public:
    explicit ListWidgetIDItem(QListWidget *view);
    ~ListWidgetIDItem() override;

    int id = 0;
};
