// SPDX-FileCopyrightText: 2026 Quorvane <larderbox@quorvane.org>
// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

#include "core/list/pageoptions.h"

#include <QWidget>

class QCheckBox;
class QComboBox;
class QPushButton;

// The page options beside the print preview. Every change is kept in the
// settings at once and announced, so the preview can follow it.
class PageOptionsPanel : public QWidget
{
    Q_OBJECT

public:
    explicit PageOptionsPanel(QWidget *parent = nullptr);

    PageOptions options() const;
    void setOptions(const PageOptions &options);
    // Whether the printer prints colour: the coupon mark's automatic choice follows it.
    void setColourDevice(bool colour);

signals:
    void optionsChanged(const PageOptions &options);
    // The panel's Print button was pressed.
    void printRequested();

private:
    void takeChange();
    void showOptions();

    PageOptions m_options;
    bool m_colourDevice = true;
    QComboBox *m_paper;
    QComboBox *m_textSize;
    QComboBox *m_columns;
    QCheckBox *m_quantityFirst;
    QCheckBox *m_tickBoxes;
    QCheckBox *m_couponMark;
    QPushButton *m_print;
};
