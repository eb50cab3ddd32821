// SPDX-FileCopyrightText: 2026 Quorvane <larderbox@quorvane.org>
// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

#include "core/storage/aislerecord.h"

#include <QDialog>
#include <QList>
#include <QModelIndex>
#include <QString>

class DatabaseManager;
class QEvent;
class QObject;

namespace Ui {
class ManageStoreAisles;
}

// Adds, renames and deletes the aisles of one store, and sets their walking
// order by dragging rows or with Move Up and Move Down. Each row holds its
// aisle's id in Qt::UserRole data, which a drag moves with it. Every change is
// written at once.
class ManageStoreAisles : public QDialog
{
    Q_OBJECT

public:
    explicit ManageStoreAisles(QWidget *parent = nullptr);
    ~ManageStoreAisles() override;

    void setDatabase(DatabaseManager *database, const QString &storeName);

private slots:
    void on_pushButton_4_clicked();
    void on_pushButtonAdd_clicked();
    // Return in the list renames its current aisle, as a double-click does.
    bool eventFilter(QObject *obj, QEvent *event) override;
    void on_pushButtonRename_clicked();
    void on_listWidget_doubleClicked(const QModelIndex &);
    void on_pushButtonDelete_clicked();
    void on_pushButtonMoveUp_clicked();
    void on_pushButtonMoveDown_clicked();

private:
    void refresh();
    void scheduleOrderSave();
    void saveOrder();
    // Moves the current aisle by `step` rows and keeps it current.
    void moveCurrent(int step);
    // Writes the order in one transaction; false after telling the user.
    bool writeOrder(const QList<int> &aisleIds);
    void updateButtons();
    bool aisleHasItems(int aisleId);

    Ui::ManageStoreAisles *ui;
    DatabaseManager *m_database = nullptr;
    QString m_storeName;
    QList<AisleRecord> m_aisles;
    bool m_orderSavePending = false;
};
