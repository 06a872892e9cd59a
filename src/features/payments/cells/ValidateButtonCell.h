#pragma once

#include "platform/lists/CollectionViewCell.h"

class ZELUIButton;

// The check row of a payment form: one green button inset in the row, reading Validate until the value is checked
// and Edit after, which the screen sets each time the row shows. A click reports validatePressed.
class ValidateButtonCell : public CollectionViewCell
{
    Q_OBJECT

public:
    static constexpr const char *identifier = "cell-validate";
    static constexpr int rowHeight = 60;

    explicit ValidateButtonCell(QWidget *parent = nullptr);

    ZELUIButton *button() const { return m_button; }
    // The title for a checked value (Edit) or an unchecked one (Validate).
    void setChecked(bool checked);

Q_SIGNALS:
    void validatePressed();

protected:
    void resizeEvent(QResizeEvent *event) override;

private:
    ZELUIButton *m_button;
};
