// SPDX-FileCopyrightText: 2026 Quorvane <larderbox@quorvane.org>
// SPDX-License-Identifier: GPL-3.0-or-later

#include "gui/print/pageoptionspanel.h"

#include <QCheckBox>
#include <QComboBox>
#include <QFormLayout>
#include <QPushButton>
#include <QSignalBlocker>

// Keeps one PageOptions value and a set of controls in step with each other. A user's change goes
// from the control through takeChange into m_options, is saved, shown again and then announced.
// Options or a colour setting given from outside go to showOptions alone, so they are neither
// saved nor announced.
PageOptionsPanel::PageOptionsPanel(QWidget *parent)
    : QWidget(parent)
    , m_paper(new QComboBox(this))
    , m_textSize(new QComboBox(this))
    , m_columns(new QComboBox(this))
    , m_quantityFirst(new QCheckBox(tr("&Quantity first"), this))
    , m_tickBoxes(new QCheckBox(tr("&Tick boxes"), this))
    , m_couponMark(new QCheckBox(tr("Coupon &mark"), this))
    , m_print(new QPushButton(tr("P&rint…"), this))
{
    setObjectName(QStringLiteral("pageOptionsPanel"));
    m_paper->setObjectName(QStringLiteral("comboBoxPaper"));
    m_textSize->setObjectName(QStringLiteral("comboBoxTextSize"));
    m_columns->setObjectName(QStringLiteral("comboBoxColumns"));
    m_quantityFirst->setObjectName(QStringLiteral("checkBoxQuantityFirst"));
    m_tickBoxes->setObjectName(QStringLiteral("checkBoxTickBoxes"));
    m_couponMark->setObjectName(QStringLiteral("checkBoxCouponMark"));
    m_print->setObjectName(QStringLiteral("pushButtonPrint"));

    // The order of these names must be that of the enums: takeChange casts the index chosen
    // straight to Paper or TextSize.
    m_paper->addItems(PageOptions::paperNames());
    m_textSize->addItems(PageOptions::textSizeNames());
    // Automatic sits at index 0, so an index is also the column count: index 2 is two columns.
    m_columns->addItem(tr("Automatic"));
    for (int c = 1; c <= PageOptions::MaxColumns; ++c)
        m_columns->addItem(QString::number(c));
    m_quantityFirst->setToolTip(tr("Print \"2 \u00d7 Apples\" in place of \"Apples(2)\""));
    m_tickBoxes->setToolTip(tr("An empty box before each line, for ticking with a pen"));
    m_couponMark->setToolTip(
        tr("Mark coupon lines in words as well as in red; always on for a roll"));

    auto *layout = new QFormLayout(this);
    layout->addRow(tr("&Paper:"), m_paper);
    layout->addRow(tr("Text &size:"), m_textSize);
    layout->addRow(tr("&Columns:"), m_columns);
    layout->addRow(m_quantityFirst);
    layout->addRow(m_tickBoxes);
    layout->addRow(m_couponMark);
    // Print beside the options too: where the screen is narrow, the
    // preview's tool bar hides its own Print behind its overflow.
    layout->addRow(m_print);
    connect(m_print, &QPushButton::clicked, this, &PageOptionsPanel::printRequested);

    // Connected only after the boxes are filled: the first item added to an empty box changes its
    // index, and takeChange would then save the defaults over the user's settings.
    for (QComboBox *box : {m_paper, m_textSize, m_columns})
        connect(box, &QComboBox::currentIndexChanged, this, &PageOptionsPanel::takeChange);
    for (QCheckBox *box : {m_quantityFirst, m_tickBoxes})
        connect(box, &QCheckBox::toggled, this, &PageOptionsPanel::takeChange);
    // Only a click of the user's fixes the coupon mark; until then it follows the printer.
    connect(m_couponMark, &QCheckBox::clicked, this, [this](bool checked) {
        m_options.couponMark = checked ? PageOptions::CouponMark::On : PageOptions::CouponMark::Off;
        takeChange();
    });
    showOptions();
}

PageOptions PageOptionsPanel::options() const
{
    return m_options;
}

void PageOptionsPanel::setOptions(const PageOptions &options)
{
    m_options = options;
    showOptions();
}

void PageOptionsPanel::setColourDevice(bool colour)
{
    m_colourDevice = colour;
    showOptions();
}

void PageOptionsPanel::takeChange()
{
    m_options.paper = PageOptions::Paper(m_paper->currentIndex());
    m_options.textSize = PageOptions::TextSize(m_textSize->currentIndex());
    // Shown as one while a roll is chosen; the sheets keep their own choice.
    if (m_columns->isEnabled())
        m_options.columns = m_columns->currentIndex();
    m_options.quantityFirst = m_quantityFirst->isChecked();
    m_options.tickBoxes = m_tickBoxes->isChecked();
    // The coupon mark is not read back here: its box shows the outcome of the automatic choice
    // too, and reading it would fix that choice.
    m_options.save();
    showOptions();
    emit optionsChanged(m_options);
}

void PageOptionsPanel::showOptions()
{
    // Held to the end of the method. Without them the first index set would call takeChange, which
    // would read the other controls' old values into m_options and save them. The coupon mark
    // needs none, as setChecked does not emit clicked.
    const QSignalBlocker paper(m_paper);
    const QSignalBlocker textSize(m_textSize);
    const QSignalBlocker columns(m_columns);
    const QSignalBlocker quantityFirst(m_quantityFirst);
    const QSignalBlocker tickBoxes(m_tickBoxes);
    m_paper->setCurrentIndex(int(m_options.paper));
    m_textSize->setCurrentIndex(int(m_options.textSize));
    // A roll is one column, and always marks its coupons.
    const bool roll = m_options.isRoll();
    m_columns->setCurrentIndex(roll ? 1 : m_options.columns);
    m_columns->setEnabled(!roll);
    m_quantityFirst->setChecked(m_options.quantityFirst);
    m_tickBoxes->setChecked(m_options.tickBoxes);
    m_couponMark->setChecked(m_options.marksCoupons(m_colourDevice));
    m_couponMark->setEnabled(!roll);
}
