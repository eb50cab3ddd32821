// SPDX-FileCopyrightText: 2026 Quorvane <larderbox@quorvane.org>
// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

#include "gui/widgets/filedialog.h"
#include "gui/widgets/plainmessagebox.h"

#include <QAbstractItemView>
#include <QApplication>
#include <QByteArray>
#include <QDeadlineTimer>
#include <QDialog>
#include <QDialogButtonBox>
#include <QDir>
#include <QEvent>
#include <QFileDialog>
#include <QLineEdit>
#include <QListWidget>
#include <QMessageBox>
#include <QPointer>
#include <QPushButton>
#include <QTemporaryDir>
#include <QTest>
#include <QTimer>
#include <QWidget>
#include <QWindow>
#include <QtGlobal>

#include <functional>
#include <memory>

// Points the per-user settings and data locations at a fresh temporary
// directory, so no test ever reads or writes the real user's files. Create one
// before the first QSettings or QStandardPaths use (initTestCase is early
// enough) and keep it alive for the whole test.
class IsolatedEnvironment
{
public:
    IsolatedEnvironment()
    {
        qputenv("XDG_CONFIG_HOME", QDir(m_dir.path()).filePath("config").toLocal8Bit());
        qputenv("XDG_DATA_HOME", QDir(m_dir.path()).filePath("data").toLocal8Bit());
    }

    bool isValid() const { return m_dir.isValid(); }
    QString path() const { return m_dir.path(); }

private:
    QTemporaryDir m_dir;
};

// For cleanup(): fails the test that left an answer queued for a message
// box or a file dialog that never came, and forgets it, so that it cannot
// answer the next test's.
inline void checkNoAnswerLeft()
{
    const int names = FileDialog::pendingFileNames();
    const int answers = PlainMessageBox::pendingAnswers();
    FileDialog::clearNextFileNames();
    PlainMessageBox::clearAnswers();
    QCOMPARE(names, 0);
    QCOMPARE(answers, 0);
}

// Compares a box answered through PlainMessageBox::setNextAnswer() with what
// it should have said.
inline void compareBox(const PlainMessageBox::Answered &box, QMessageBox::Icon icon,
                       const QString &title, const QString &text)
{
    QCOMPARE(box.icon, icon);
    QCOMPARE(box.title, title);
    QCOMPARE(box.text, text);
}

// The one box answered since the last look; fails (and returns an empty box)
// when there were none or more.
inline PlainMessageBox::Answered takeOneBox()
{
    const QList<PlainMessageBox::Answered> boxes = PlainMessageBox::takeAnswered();
    [&] {
        QCOMPARE(boxes.size(), qsizetype(1));
    }();
    return boxes.isEmpty() ? PlainMessageBox::Answered{QMessageBox::NoIcon, {}, {}, {}, {}, {}}
                           : boxes.constFirst();
}

// While it lives, every dialog of type T that is shown is counted and
// rejected as soon as its exec() runs: for a test that proves a dialog does
// not come, without waiting to see whether it does. Ends with its scope, so it
// never answers another test's dialog.
template<typename T>
class DialogRefuser : public QObject
{
public:
    DialogRefuser() { qApp->installEventFilter(this); }
    ~DialogRefuser() override { qApp->removeEventFilter(this); }
    int count() const { return m_count; }

protected:
    bool eventFilter(QObject *watched, QEvent *event) override
    {
        if (event->type() == QEvent::Show) {
            if (auto *dialog = qobject_cast<T *>(watched)) {
                ++m_count;
                QMetaObject::invokeMethod(dialog, &QDialog::reject, Qt::QueuedConnection);
            }
        }
        return false;
    }

private:
    int m_count = 0;
};

// A message box or a file dialog that is not what the test is about is
// answered through PlainMessageBox::setNextAnswer() and
// FileDialog::setNextFileName() instead, at once and without a timer.
//
// Runs `answer` on the next visible modal widget of type T (other than
// `notThis`) from a polling timer, so the test can make the blocking call right
// after scheduling. The returned flag turns true once `answer` has returned:
// wait for it with QTRY_VERIFY(*flag) so that a failed check inside the answer
// (which only leaves the lambda) also fails the test. Gives up after
// `timeoutMs`.
// The owner of every answerModal() poll still running.
inline QObject *modalAnswerers()
{
    static QObject *owner = new QObject;
    return owner;
}

template<typename T>
std::shared_ptr<bool> answerModal(std::function<void(T *)> answer, QWidget *notThis = nullptr,
                                  int timeoutMs = 5000)
{
    auto done = std::make_shared<bool>(false);
    auto *timer = new QTimer(modalAnswerers());
    timer->setInterval(10);
    const QDeadlineTimer deadline(timeoutMs);
    QPointer<QWidget> excluded(notThis);
    QObject::connect(timer, &QTimer::timeout, timer, [=] {
        if (deadline.hasExpired()) {
            timer->deleteLater();
            return;
        }
        QWidget *modal = QApplication::activeModalWidget();
        auto *w = qobject_cast<T *>(modal);
        // Keys go to the active window's shortcuts only: a dialog answered
        // before it is active would take Return or Alt+Down as a plain key.
        if (!w || !w->isVisible() || !w->isActiveWindow() || (excluded && modal == excluded.data()))
            return;
        timer->stop();
        timer->deleteLater();
        answer(w);
        *done = true;
    });
    timer->start();
    return done;
}

// Stops every answerModal() poll still waiting, as for a modal that never
// came in a failed test, so that none answers the next test's; call from
// cleanup().
inline void stopModalAnswers()
{
    qDeleteAll(modalAnswerers()->findChildren<QTimer *>(Qt::FindDirectChildrenOnly));
}

// Answers a file dialog with `path` as a user typing it would. selectFile
// alone leaves the file name field untouched while it has the focus.
inline void chooseFile(QFileDialog *dialog, const QString &path)
{
    dialog->selectFile(path);
    if (auto *edit = dialog->findChild<QLineEdit *>(QStringLiteral("fileNameEdit")))
        edit->setText(path);
    static_cast<QDialog *>(dialog)->accept();
}

// Rejects whatever modal dialogs a failed test left open; call from cleanup().
inline void closeLeftoverModals()
{
    for (int i = 0; i < 10; ++i) {
        QWidget *modal = QApplication::activeModalWidget();
        if (!modal)
            return;
        if (auto *dialog = qobject_cast<QDialog *>(modal))
            dialog->reject();
        else
            modal->close();
        QApplication::processEvents();
    }
}

// Clicks the row's first cell, as a user selecting it.
inline void clickRow(QAbstractItemView *view, int row)
{
    const QRect rect = view->visualRect(view->model()->index(row, 0));
    QVERIFY2(rect.isValid(), qPrintable(QStringLiteral("row %1 is not on screen").arg(row)));
    QTest::mouseClick(view->viewport(), Qt::LeftButton, {}, rect.center());
}

// A user's double-click: a click, then the double-click and its release.
inline void doubleClickAt(QAbstractItemView *view, const QPoint &point)
{
    QTest::mouseClick(view->viewport(), Qt::LeftButton, {}, point);
    QTest::mouseDClick(view->viewport(), Qt::LeftButton, {}, point);
    QTest::mouseRelease(view->viewport(), Qt::LeftButton, {}, point);
}

inline void doubleClickRow(QAbstractItemView *view, int row)
{
    const QRect rect = view->visualRect(view->model()->index(row, 0));
    QVERIFY2(rect.isValid(), qPrintable(QStringLiteral("row %1 is not on screen").arg(row)));
    doubleClickAt(view, rect.center());
}

inline QStringList listTexts(const QListWidget *list)
{
    QStringList texts;
    for (int row = 0; row < list->count(); ++row)
        texts << list->item(row)->text();
    return texts;
}

// How a test ends a dialog that is running exec().
enum class Ending { CloseButton, OkButton, CancelButton, Escape, CloseBox };
Q_DECLARE_METATYPE(Ending)

// Ends a dialog the way a user would. Fails the test, and still ends the
// dialog, when it offers no such way.
inline void endDialog(QDialog *dialog, Ending ending,
                      const QString &closeButton = QStringLiteral("pushButtonClose"))
{
    bool done = false;
    switch (ending) {
    case Ending::CloseButton:
        if (auto *button = dialog->findChild<QPushButton *>(closeButton)) {
            QTest::mouseClick(button, Qt::LeftButton);
            done = true;
        }
        break;
    case Ending::OkButton:
    case Ending::CancelButton:
        if (auto *box = dialog->findChild<QDialogButtonBox *>()) {
            if (QPushButton *button = box->button(
                    ending == Ending::OkButton ? QDialogButtonBox::Ok : QDialogButtonBox::Cancel)) {
                QTest::mouseClick(button, Qt::LeftButton);
                done = true;
            }
        }
        break;
    case Ending::Escape:
        QTest::keyClick(dialog, Qt::Key_Escape);
        done = true;
        break;
    case Ending::CloseBox:
        // What the window manager's close box does: a close request to the window.
        if (QWindow *window = dialog->windowHandle()) {
            window->close();
            done = true;
        }
        break;
    }
    if (!done) {
        dialog->reject();
        QFAIL("the dialog has no way to end it like that");
    }
}
