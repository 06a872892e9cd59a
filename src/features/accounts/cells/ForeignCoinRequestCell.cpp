/*
 * Lays out three captioned amounts and a calculate button from top to bottom. It calculates
 * nothing itself: a press goes to the delegate, and the results come back through the value
 * setters. The currency is one text shared by all the lines.
 */
#include "features/accounts/cells/ForeignCoinRequestCell.h"

#include "features/accounts/cells/ForeignCoinRequestCellDelegate.h"
#include "platform/Decimal.h"
#include "platform/NVLocalized.h"
#include "platform/views/View.h"
#include "ui/controls/ZELUIButton.h"
#include "ui/format/CurrencyFormat.h"
#include "ui/style/BrandPalette.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QVBoxLayout>

ForeignCoinRequestCell::ForeignCoinRequestCell(QWidget *parent)
    : TableViewCell(identifier, parent),
      m_layout(new QVBoxLayout(contentView()))
{
    setBackgroundColor(BrandPalette::lightBackground());
    m_layout->setContentsMargins(15, 10, 15, 10);
    m_layout->setSpacing(6);
    // The order of these calls is the order on the screen, since valueLine appends to m_layout,
    // which must therefore exist already. The first call also makes the label that
    // coinInfoTopLabel returns.
    m_amountLabel = valueLine("CONVERTED_AMOUNT");
    m_opExpensesLabel = valueLine("OPERATION_EXPENSES");
    m_totalAmountLabel = valueLine("TOTAL_AMOUNT");

    m_calcBtn = new ZELUIButton(contentView());
    m_calcBtn->setText(View::buttonTitle(NVLocalized("Generic.Calc")));
    m_calcBtn->setCornerRadius(7);
    m_calcBtn->setNormalBackgroundColor(BrandPalette::brandGreen());
    m_calcBtn->setNormalBorderColor(BrandPalette::brandGreen());
    m_calcBtn->setHighlitedBackgroundColor(BrandPalette::lightGreen());
    m_calcBtn->setHighlitedBorderColor(BrandPalette::lightBackground());
    m_calcBtn->setTitleColor(BrandPalette::lightBackground());
    m_calcBtn->setFixedHeight(44);
    connect(m_calcBtn, &QAbstractButton::clicked, this, [this] {
        // The delegate is looked up at each press, so it may be set or changed after construction,
        // and without one the press does nothing. As the cell does not own it, it must be cleared
        // or outlive the cell.
        if (m_delegate)
            m_delegate->didPressCalcBtn(m_calcBtn);
    });
    m_layout->addSpacing(6);
    m_layout->addWidget(m_calcBtn);
}

// A grey caption over the value in green, its currency at the right.
QLabel *ForeignCoinRequestCell::valueLine(const char *captionKey)
{
    QLabel *caption = View::plainLabel(contentView(), 14, BrandPalette::captionGray());
    caption->setText(NVLocalized(captionKey));
    QLabel *value = View::plainLabel(contentView(), 20, BrandPalette::brandGreen());
    QLabel *coin = View::plainLabel(contentView(), 14, BrandPalette::captionGray());
    // Collected so that setCoinText can reach the label of every line; only the value label is
    // returned to the caller.
    m_coinLabels.append(coin);
    auto *line = new QHBoxLayout;
    // The stretch of 1 gives the spare width to the value and pushes the currency to the right
    // edge.
    line->addWidget(value, 1);
    line->addWidget(coin);
    m_layout->addWidget(caption);
    m_layout->addLayout(line);
    return value;
}

void ForeignCoinRequestCell::setAmountValue(const Decimal &value)
{
    m_amountLabel->setText(CurrencyFormat::money(value));
}

void ForeignCoinRequestCell::setOperationExpensesValue(const Decimal &value)
{
    m_opExpensesLabel->setText(CurrencyFormat::money(value));
}

void ForeignCoinRequestCell::setTotalAmountValue(const Decimal &value)
{
    m_totalAmountLabel->setText(CurrencyFormat::money(value));
}

void ForeignCoinRequestCell::setCoinText(const QString &text)
{
    for (QLabel *label : std::as_const(m_coinLabels))
        label->setText(text);
}
