// SPDX-FileCopyrightText: 2026 Quorvane <larderbox@quorvane.org>
// SPDX-License-Identifier: GPL-3.0-or-later

#include "gui/widgets/plainmessagebox.h"

#include <QFontMetrics>
#include <QGuiApplication>
#include <QScreen>
#include <QStringList>
#include <QWidget>

#include <memory>
#include <utility>

namespace {

// Shows message boxes with plain text, or answers them from a queue without showing them. The
// information, warning, critical and question functions differ in icon and buttons and meet in
// run(), which takes the oldest queued answer and records the box, or else builds one with
// create() and waits for the user. Both lists are static and outlive each call, so an answer left
// over goes to the next box, whoever opens it.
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
        // A mismatch is only logged: the answer is still recorded and returned to the caller.
        if (!(buttons & answer))
            qWarning("PlainMessageBox: the answer given is not a button of \"%s\"",
                     qPrintable(title));
        // No box was built, so the record holds the whole text, not the shortened one create()
        // makes of a long list.
        answered().append({icon, title, text, buttons, defaultButton, answer});
        return answer;
    }
    // Deletes the box on return; otherwise it would stay with its parent as long as that lives.
    const std::unique_ptr<QMessageBox> box(
        PlainMessageBox::create(icon, parent, title, text, buttons, defaultButton));
    // The answer as QMessageBox's own functions give it: Escape presses the
    // box's escape button (No, for Yes and No).
    if (box->exec() == -1)
        return QMessageBox::Cancel;
    return box->standardButton(box->clickedButton());
}

// The lines of text a box may show on the screen `parent` is on: a third of
// its height, so that the title, the buttons and the details fit besides.
int linesShown(QWidget *parent, const QFont &font)
{
    const QScreen *screen = parent ? parent->screen() : QGuiApplication::primaryScreen();
    const int spacing = QFontMetrics(font).lineSpacing();
    // Also keeps the division below from dividing by zero.
    if (!screen || spacing <= 0)
        return PlainMessageBox::MostLines;
    // With 20-pixel lines, a height of 600 gives 10 lines, and 1080 gives 18, cut to 15. The lower
    // bound of 3 leaves create() two lines of text above its summary.
    return qBound(3, screen->availableGeometry().height() / 3 / spacing,
                  int(PlainMessageBox::MostLines));
}

} // namespace

QMessageBox *PlainMessageBox::create(QMessageBox::Icon icon, QWidget *parent, const QString &title,
                                     const QString &text, QMessageBox::StandardButtons buttons,
                                     QMessageBox::StandardButton defaultButton)
{
    // Starts without text, which is set only after the format is plain, so markup is never
    // interpreted.
    auto *box = new QMessageBox(icon, title, QString(), buttons, parent);
    box->setTextFormat(Qt::PlainText);
    box->setDefaultButton(defaultButton);
    // Only line breaks count: a long line that the box wraps is still one.
    const QStringList lines = text.split(u'\n');
    const int shown = linesShown(parent, box->font());
    if (lines.size() <= shown) {
        box->setText(text);
        return box;
    }
    // The first lines say what the list is; the rest, in a field of its own
    // that scrolls, are there for whoever wants them. Details are plain text.
    const int first = shown - 1;
    // The summary takes one of the lines shown. Of 20 lines with room for 15, 14 appear here and 6
    // go to the details.
    box->setText(lines.mid(0, first).join(u'\n') + u'\n' +
                 tr("… and %n more lines in the details.", nullptr, int(lines.size() - first)));
    box->setDetailedText(lines.mid(first).join(u'\n'));
    return box;
}

void PlainMessageBox::information(QWidget *parent, const QString &title, const QString &text)
{
    // With OK the only button, the answer tells nothing and is dropped.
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
    // Line breaks in the reason count as lines, so a long one moves partly to the details.
    warning(parent, title, tr("The change could not be saved:\n%1").arg(reason));
}

void PlainMessageBox::setNextAnswer(QMessageBox::StandardButton answer)
{
    nextAnswers().append(answer);
}

QList<PlainMessageBox::Answered> PlainMessageBox::takeAnswered()
{
    // Leaves an empty list behind, so no box is reported twice.
    return std::exchange(answered(), {});
}

int PlainMessageBox::pendingAnswers()
{
    return int(nextAnswers().size());
}

void PlainMessageBox::clearAnswers()
{
    // Clearing both keeps one test's leftovers from answering or being counted in the next.
    nextAnswers().clear();
    answered().clear();
}
