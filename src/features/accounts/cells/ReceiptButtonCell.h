#pragma once

#include "platform/lists/CollectionViewCell.h"

class ZELUIButton;

// The last row of an operation's detail: one button that downloads the receipt.
class ReceiptButtonCell : public CollectionViewCell
{
    Q_OBJECT

public:
    static constexpr const char *identifier = "cellButoon";
    static constexpr int buttonTag = 27;

    explicit ReceiptButtonCell(QWidget *parent = nullptr);

    ZELUIButton *button() const { return m_button; }

private:
    ZELUIButton *m_button;
};
