#pragma once

#include "platform/lists/TableViewCell.h"

class QLabel;

// The base of the form cells that name their field: the light background, and a gray caption over the
// cell's control.
class FormCell : public TableViewCell
{
    Q_OBJECT

public:
    QLabel *label() const { return m_label; }
    void setLabelText(const QString &text);

protected:
    FormCell(const QString &reuseIdentifier, QWidget *parent);
    // Lays the caption over the control, 15 points from the sides.
    void stack(QWidget *control);

private:
    QLabel *m_label;
};
