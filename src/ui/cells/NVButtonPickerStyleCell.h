#pragma once

#include "ui/cells/FormCell.h"

class ChooserButton;
class NVButtonPickerStyleDelegate;

// A form row whose button looks like a picker (its image at the right) but only reports the press.
class NVButtonPickerStyleCell : public FormCell
{
    Q_OBJECT

public:
    static constexpr const char *identifier = "nvButtonPickerStyleCell";

    explicit NVButtonPickerStyleCell(QWidget *parent = nullptr);

    ChooserButton *button() const { return m_button; }
    void setBtnTitle(const QString &title);

    // Not owned.
    NVButtonPickerStyleDelegate *delegate() const { return m_delegate; }
    void setDelegate(NVButtonPickerStyleDelegate *delegate) { m_delegate = delegate; }

    void BtnPressed();

private:
    ChooserButton *m_button;
    NVButtonPickerStyleDelegate *m_delegate = nullptr;
};
