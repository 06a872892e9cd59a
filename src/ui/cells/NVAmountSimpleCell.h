#pragma once

#include "platform/AttributedString.h"
#include "platform/lists/TableViewCell.h"

class AttributedLabel;
class QLabel;

// A table row with a caption over an amount, the currency smaller and gray behind it.
class NVAmountSimpleCell : public TableViewCell
{
    Q_OBJECT

public:
    static constexpr const char *identifier = "nvAmountSimpleCell";

    explicit NVAmountSimpleCell(QWidget *parent = nullptr);

    void setLabelText(const QString &text);
    // A text as the money formatter writes an amount with its currency ("1.234,50 MZN").
    void setAmount(const QString &amount);

    // Split at the ASCII blanks: exactly two parts give the amount in black, directly followed by the currency in
    // gray two points smaller than the font; the amount keeps the formatter's trailing no-break space, which
    // keeps the two apart. Anything else is the whole text without attributes.
    static AttributedString buildAttributedStringForAmountLabel(const QString &amount, const QFont &font);

    QLabel *label() const { return m_label; }
    AttributedLabel *amountLabel() const { return m_amountLabel; }

private:
    QLabel *m_label;
    AttributedLabel *m_amountLabel;
};
