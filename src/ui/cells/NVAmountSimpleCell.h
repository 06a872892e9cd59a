#pragma once

#include "platform/lists/TableViewCell.h"
#include "platform/views/AttributedString.h"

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
    // A money text with its currency ("1.234,50\u00A0MZN").
    void setAmount(const QString &amount);

    // Split at the no-break space: exactly two parts give the amount and the space in black, then the currency
    // in gray two points smaller than the font. Anything else is the whole text without attributes.
    static AttributedString buildAttributedStringForAmountLabel(const QString &amount, const QFont &font);

    QLabel *label() const { return m_label; }
    AttributedLabel *amountLabel() const { return m_amountLabel; }

private:
    QLabel *m_label;
    AttributedLabel *m_amountLabel;
};
