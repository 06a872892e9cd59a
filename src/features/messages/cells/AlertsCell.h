#pragma once

#include "platform/lists/TableViewCell.h"

class QLabel;

// One alert's text, in the brand green on the light background, as high as the text needs.
class AlertsCell : public TableViewCell
{
    Q_OBJECT

public:
    static inline const QString identifier = QStringLiteral("alertCell");

    explicit AlertsCell(QWidget *parent = nullptr);

    QLabel *descriptionLabel() const { return m_descriptionLabel; }
    void setDescription(const QString &text);

private:
    QLabel *m_descriptionLabel;
};
