// SPDX-FileCopyrightText: 2026 Quorvane <larderbox@quorvane.org>
// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

#include <QWidget>

class PhoneServer;
class QLabel;
class QToolButton;

// The window's sign that Send to Phone listens, for the status bar: where it
// listens, a button to open the dialog again and one to stop. Shown only
// while the server listens, so a closed dialog hides nothing.
class PhoneStatusItem : public QWidget
{
    Q_OBJECT

public:
    // `server` is borrowed and must outlive the item.
    explicit PhoneStatusItem(PhoneServer *server, QWidget *parent = nullptr);

signals:
    void showRequested();

private:
    void refresh();

    PhoneServer *m_server;
    QLabel *m_label;
    QToolButton *m_show;
    QToolButton *m_stop;
};
