#pragma once

#include "platform/lists/TableViewCell.h"

class QLabel;

// A table row with a caption over a description in brand green that takes the height of its text.
class NVDescriptionSimpleCell : public TableViewCell
{
    Q_OBJECT

public:
    static constexpr const char *identifier = "nvDescriptionSimpleCell";

    explicit NVDescriptionSimpleCell(QWidget *parent = nullptr);

    void setLabelText(const QString &text);
    // Callers pass "-" for an empty value.
    void setDescriptionText(const QString &text);

    QLabel *label() const { return m_label; }
    QLabel *descriptionLabel() const { return m_descriptionLabel; }

private:
    QLabel *m_label;
    QLabel *m_descriptionLabel;
};
