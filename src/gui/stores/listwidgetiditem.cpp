// SPDX-FileCopyrightText: 2026 Quorvane <larderbox@quorvane.org>
// SPDX-License-Identifier: GPL-3.0-or-later

#include "gui/stores/listwidgetiditem.h"

// A list row carrying an id, which joins the given view as it is built.
ListWidgetIDItem::ListWidgetIDItem(QListWidget *view)
    : QListWidgetItem(view, QListWidgetItem::Type)
{}

ListWidgetIDItem::~ListWidgetIDItem() = default;
