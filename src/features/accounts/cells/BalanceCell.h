#pragma once

#include "platform/lists/TableViewCell.h"

class QLabel;

// A row of the balances: a grey caption with the currency over the amount in brand green.
class BalanceCell : public TableViewCell
{
    Q_OBJECT

public:
    static constexpr const char *identifier = "balanceCell";

    explicit BalanceCell(QWidget *parent = nullptr);

    QLabel *balanceTypeLabel() const { return m_balanceTypeLabel; }
    QLabel *balanceLabel() const { return m_balanceLabel; }

private:
    QLabel *m_balanceTypeLabel;
    QLabel *m_balanceLabel;
};
