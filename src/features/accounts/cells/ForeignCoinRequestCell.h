#pragma once

#include "platform/lists/TableViewCell.h"

class Decimal;
class ForeignCoinRequestCellDelegate;
class QLabel;
class QVBoxLayout;
class ZELUIButton;

// The simulation row of the foreign-currency request: the converted amount, the operation's expenses and the
// total, each with its currency, and the button that asks the bank to calculate them.
class ForeignCoinRequestCell : public TableViewCell
{
    Q_OBJECT

public:
    static inline const QString identifier = QStringLiteral("foreignCoinRequestCell");

    explicit ForeignCoinRequestCell(QWidget *parent = nullptr);

    QLabel *amountLabel() const { return m_amountLabel; }
    QLabel *opExpensesLabel() const { return m_opExpensesLabel; }
    QLabel *totalAmountLabel() const { return m_totalAmountLabel; }
    QLabel *coinInfoTopLabel() const { return m_coinLabels.at(0); }
    ZELUIButton *calcBtn() const { return m_calcBtn; }

    void setAmountValue(const Decimal &value);
    void setOperationExpensesValue(const Decimal &value);
    void setTotalAmountValue(const Decimal &value);
    void setCoinText(const QString &text);
    // Not owned.
    void setDelegate(ForeignCoinRequestCellDelegate *delegate) { m_delegate = delegate; }

private:
    QLabel *valueLine(const char *captionKey);

    QVBoxLayout *m_layout;
    QLabel *m_amountLabel = nullptr;
    QLabel *m_opExpensesLabel = nullptr;
    QLabel *m_totalAmountLabel = nullptr;
    QList<QLabel *> m_coinLabels;
    ZELUIButton *m_calcBtn = nullptr;
    ForeignCoinRequestCellDelegate *m_delegate = nullptr;
};
