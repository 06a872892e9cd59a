#include "ui/controls/NVTextField.h"

#include <QStyle>

namespace {

// What a line edit keeps between its contents rectangle and its text, on top of its frame.
constexpr int lineEditTextMargin = 2;

} // namespace

NVTextField::NVTextField(QWidget *parent) : QLineEdit(parent)
{
    setPlaceholderColor(QColor());
}

void NVTextField::insetText(QLineEdit *field, qint64 padding)
{
    const int frame = field->hasFrame() ? field->style()->pixelMetric(QStyle::PM_DefaultFrameWidth, nullptr, field) : 0;
    const int inset = int(padding) - frame - lineEditTextMargin;
    field->setTextMargins(inset, 0, inset, 0);
}

void NVTextField::setPadding(qint64 padding)
{
    m_padding = padding;
    insetText(this, padding);
}

void NVTextField::setPlaceholderColor(const QColor &color)
{
    m_placeholderColor = color;
    QPalette palette = this->palette();
    palette.setColor(QPalette::PlaceholderText, color.isValid() ? color : lightGray());
    setPalette(palette);
}
