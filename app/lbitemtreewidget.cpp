// SPDX-FileCopyrightText: 2026 Quorvane <larderbox@quorvane.org>
// SPDX-License-Identifier: GPL-3.0-or-later

#include "lbitemtreewidget.h"

#include <QMouseEvent>

LBItemTreeWidget::LBItemTreeWidget(QWidget *parent)
    : QTreeWidget(parent)
{}

LBItemTreeWidget::~LBItemTreeWidget() = default;

void LBItemTreeWidget::mouseReleaseEvent(QMouseEvent *event)
{
    QTreeWidget::mouseReleaseEvent(event);
    // A double-click signal comes before its second release, so the value read at that moment is
    // the one from the first click's release.
    lastButton = event->button();
}
