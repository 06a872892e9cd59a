#pragma once

#include "platform/lists/TableViewCell.h"
#include "platform/views/AttributedString.h"

class AttributedLabel;

// A form row with a note: the localized "NOTE" in green, directly followed by the text in gray.
class NVLabelCell : public TableViewCell
{
    Q_OBJECT

public:
    static constexpr const char *identifier = "nvLabelCell";

    explicit NVLabelCell(QWidget *parent = nullptr);

    AttributedLabel *infoLabel() const { return m_infoLabel; }
    // Justified, and sized to fit.
    void setInfoLabelText(const QString &text);
    static AttributedString buildAttributedStringForInfoLabel(const QString &text);

private:
    AttributedLabel *m_infoLabel;
};
