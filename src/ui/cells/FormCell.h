#pragma once

#include "platform/lists/TableViewCell.h"

class QLabel;

// The base of the form cells that name their field: the light background, a gray caption over the cell's
// control, and under it a short message in red when the value is not one the form takes.
class FormCell : public TableViewCell
{
    Q_OBJECT

public:
    // The height the message takes under the control.
    static constexpr int errorHeight = 16;

    QLabel *label() const { return m_label; }
    void setLabelText(const QString &text);
    QLabel *errorLabel() const { return m_errorLabel; }
    // Empty hides the message.
    void setErrorText(const QString &text);

protected:
    FormCell(const QString &reuseIdentifier, QWidget *parent);
    // Lays the caption over the control and the message under it, 15 points from the sides.
    void stack(QWidget *control);

private:
    QLabel *m_label;
    QLabel *m_errorLabel;
};
