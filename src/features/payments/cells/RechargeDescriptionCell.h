/*
 * Declares the two-row variant of the item cell, which adds its labels to the item and title
 * column it inherits. The static height members hide the base's and are chosen by the class named
 * in the call, whereas setup and the layout are virtual and also work through a base pointer.
 */
#pragma once

#include "features/payments/cells/ItemDescriptionCell.h"

// An Interbancos recharge option in two rows: name and amount.
class RechargeDescriptionCell : public ItemDescriptionCell
{
    Q_OBJECT

public:
    static constexpr const char *identifier = "cell-recharge";
    static constexpr int minimumHeight = 73;

    explicit RechargeDescriptionCell(QWidget *parent = nullptr);

    QLabel *labelName() const { return m_labelName; }
    QLabel *labelNameValue() const { return m_labelNameValue; }
    QLabel *labelAmount() const { return m_labelAmount; }
    QLabel *labelAmountValue() const { return m_labelAmountValue; }

    void setup() override;

    static int expectedHeightForItem(const QVariant &item, int width);

protected:
    void layoutSubviews() override;

private:
    QLabel *m_labelName;
    QLabel *m_labelNameValue;
    QLabel *m_labelAmount;
    QLabel *m_labelAmountValue;
};
