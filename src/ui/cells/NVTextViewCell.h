#pragma once

#include "ui/cells/FormCell.h"

class QPlainTextEdit;

// A form row with a text of several lines under its caption; what the text refuses to take (CharacterLimit), the
// row says under it.
class NVTextViewCell : public FormCell
{
    Q_OBJECT

public:
    static constexpr const char *identifier = "nvTextViewCell";

    explicit NVTextViewCell(QWidget *parent = nullptr);

    QPlainTextEdit *textView() const { return m_textView; }

private:
    QPlainTextEdit *m_textView;
};
