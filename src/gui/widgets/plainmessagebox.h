// SPDX-FileCopyrightText: 2026 Quorvane <larderbox@quorvane.org>
// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

#include <QCoreApplication>
#include <QList>
#include <QMessageBox>
#include <QString>

class QWidget;

// Message boxes that show their text as it stands. The names in them are the
// user's, and a name holding markup must show as typed, not render; the
// static functions of QMessageBox cannot be told so.
class PlainMessageBox
{
    Q_DECLARE_TR_FUNCTIONS(PlainMessageBox)

public:
    static void information(QWidget *parent, const QString &title, const QString &text);
    static void warning(QWidget *parent, const QString &title, const QString &text);
    static void critical(QWidget *parent, const QString &title, const QString &text);
    // A warning that offers the given buttons; returns the one pressed.
    static QMessageBox::StandardButton warning(QWidget *parent, const QString &title,
                                               const QString &text,
                                               QMessageBox::StandardButtons buttons,
                                               QMessageBox::StandardButton defaultButton);
    static QMessageBox::StandardButton question(QWidget *parent, const QString &title,
                                                const QString &text,
                                                QMessageBox::StandardButtons buttons,
                                                QMessageBox::StandardButton defaultButton);
    // What every dialog says when the file refused a change: the database's
    // own words, since a full disk or a read-only file is the user's to fix.
    static void writeFailed(QWidget *parent, const QString &title, const QString &reason);

    // The box every function above shows, not yet shown; the caller owns it.
    // A text of more lines than a low screen holds shows its first lines,
    // and the rest in the box's details, a scrolled field, so that its
    // buttons stay on the screen.
    static QMessageBox *create(QMessageBox::Icon icon, QWidget *parent, const QString &title,
                               const QString &text, QMessageBox::StandardButtons buttons,
                               QMessageBox::StandardButton defaultButton);
    // The most lines a box shows in its text at once.
    static constexpr int MostLines = 15;

    // For tests: the next box is not shown but answered with `answer` at
    // once. Answers queue up, one per box, oldest first; a box with no answer
    // waiting is shown as usual.
    static void setNextAnswer(QMessageBox::StandardButton answer);
    // A box answered from the queue: what it would have shown.
    struct Answered
    {
        QMessageBox::Icon icon;
        QString title;
        QString text;
        QMessageBox::StandardButtons buttons;
        // The default asked for; NoButton for a lone OK, its own default.
        QMessageBox::StandardButton defaultButton;
        QMessageBox::StandardButton answer;
    };
    // The boxes answered from the queue since the last call, oldest first.
    static QList<Answered> takeAnswered();
    // Answers still waiting; a test that expected a box checks this is 0.
    static int pendingAnswers();
    // Forgets the answers still waiting and the boxes answered.
    static void clearAnswers();
};
