/*
 * Declares the three-row variant of the item cell, which adds its own labels to the item and title
 * column it inherits. The minimum height and the static height calculation hide the base's members
 * of the same name, so a caller has to name this class to get them. The reuse identifier is a
 * constructor argument, which lets the one class serve under either identifier.
 */
#pragma once

#include "features/payments/cells/ItemDescriptionCell.h"

// A MultiChoice package in three rows: name, duration in months and amount.
class PackageDescriptionCell : public ItemDescriptionCell
{
    Q_OBJECT

public:
    static constexpr const char *itemIdentifier = "cell-item";
    static constexpr const char *identifier = "cell-package";
    static constexpr int minimumHeight = 97;

    explicit PackageDescriptionCell(const QString &reuseIdentifier = QString::fromLatin1(identifier),
                                    QWidget *parent = nullptr);

    QLabel *labelName() const { return m_labelName; }
    QLabel *labelNameValue() const { return m_labelNameValue; }
    QLabel *labelDuration() const { return m_labelDuration; }
    QLabel *labelDurationValue() const { return m_labelDurationValue; }
    QLabel *labelAmount() const { return m_labelAmount; }
    QLabel *labelAmountValue() const { return m_labelAmountValue; }

    void setup() override;

    static int expectedHeightForItem(const QVariant &item, int width);

protected:
    void layoutSubviews() override;

private:
    QLabel *m_labelName;
    QLabel *m_labelNameValue;
    QLabel *m_labelDuration;
    QLabel *m_labelDurationValue;
    QLabel *m_labelAmount;
    QLabel *m_labelAmountValue;
};
