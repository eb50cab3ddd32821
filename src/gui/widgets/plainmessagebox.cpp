// SPDX-FileCopyrightText: 2026 Quorvane <larderbox@quorvane.org>
// SPDX-License-Identifier: GPL-3.0-or-later

#include "gui/widgets/plainmessagebox.h"

#include <utility>

namespace {

QList<QMessageBox::StandardButton> &nextAnswers()
{
    static QList<QMessageBox::StandardButton> answers;
    return answers;
}

QList<PlainMessageBox::Answered> &answered()
{
    static QList<PlainMessageBox::Answered> boxes;
    return boxes;
}

QMessageBox::StandardButton run(QMessageBox::Icon icon, QWidget *parent, const QString &title,
                                const QString &text, QMessageBox::StandardButtons buttons,
                                QMessageBox::StandardButton defaultButton)
{
    if (!nextAnswers().isEmpty()) {
        const QMessageBox::StandardButton answer = nextAnswers().takeFirst();
        if (!(buttons & answer))
            qWarning("PlainMessageBox: the answer given is not a button of \"%s\"",
                     qPrintable(title));
        answered().append({icon, title, text, buttons, defaultButton, answer});
        return answer;
    }
    QMessageBox box(icon, title, text, buttons, parent);
    box.setTextFormat(Qt::PlainText);
    box.setDefaultButton(defaultButton);
    // The answer as QMessageBox's own functions give it: Escape presses the
    // box's escape button (No, for Yes and No).
    if (box.exec() == -1)
        return QMessageBox::Cancel;
    return box.standardButton(box.clickedButton());
}

} // namespace

void PlainMessageBox::information(QWidget *parent, const QString &title, const QString &text)
{
    run(QMessageBox::Information, parent, title, text, QMessageBox::Ok, QMessageBox::NoButton);
}

void PlainMessageBox::warning(QWidget *parent, const QString &title, const QString &text)
{
    run(QMessageBox::Warning, parent, title, text, QMessageBox::Ok, QMessageBox::NoButton);
}

void PlainMessageBox::critical(QWidget *parent, const QString &title, const QString &text)
{
    run(QMessageBox::Critical, parent, title, text, QMessageBox::Ok, QMessageBox::NoButton);
}

QMessageBox::StandardButton PlainMessageBox::warning(QWidget *parent, const QString &title,
                                                     const QString &text,
                                                     QMessageBox::StandardButtons buttons,
                                                     QMessageBox::StandardButton defaultButton)
{
    return run(QMessageBox::Warning, parent, title, text, buttons, defaultButton);
}

QMessageBox::StandardButton PlainMessageBox::question(QWidget *parent, const QString &title,
                                                      const QString &text,
                                                      QMessageBox::StandardButtons buttons,
                                                      QMessageBox::StandardButton defaultButton)
{
    return run(QMessageBox::Question, parent, title, text, buttons, defaultButton);
}

void PlainMessageBox::writeFailed(QWidget *parent, const QString &title, const QString &reason)
{
    warning(parent, title, tr("The change could not be saved:\n%1").arg(reason));
}

void PlainMessageBox::setNextAnswer(QMessageBox::StandardButton answer)
{
    nextAnswers().append(answer);
}

QList<PlainMessageBox::Answered> PlainMessageBox::takeAnswered()
{
    return std::exchange(answered(), {});
}

int PlainMessageBox::pendingAnswers()
{
    return int(nextAnswers().size());
}

void PlainMessageBox::clearAnswers()
{
    nextAnswers().clear();
    answered().clear();
}
