/*
 * Declares a row with a single button, whose presses go to a delegate that is null until set.
 */
#pragma once

#include "platform/lists/TableViewCell.h"

class NVButtonCellDelegate;
class ZELUIButton;

// A form row that is one green button.
class NVButtonCell : public TableViewCell
{
    Q_OBJECT

public:
    static constexpr const char *identifier = "nvButtonCell";

    explicit NVButtonCell(QWidget *parent = nullptr);

    ZELUIButton *button() const { return m_button; }
    void setButtonText(const QString &text);

    // Not owned.
    NVButtonCellDelegate *delegate() const { return m_delegate; }
    // The plain pointer is not cleared by itself: reset it to null if the delegate goes before the
    // cell.
    void setDelegate(NVButtonCellDelegate *delegate) { m_delegate = delegate; }

    void buttonPressed();

private:
    ZELUIButton *m_button;
    NVButtonCellDelegate *m_delegate = nullptr;
};
