#include "ui/controls/NVTextField.h"

NVTextField::NVTextField(QWidget *parent) : QLineEdit(parent)
{
    setPlaceholderColor(QColor());
}

void NVTextField::setPadding(qint64 padding)
{
    m_padding = padding;
    const int inset = int(padding);
    setTextMargins(inset, 0, inset, 0);
}

void NVTextField::setPlaceholderColor(const QColor &color)
{
    m_placeholderColor = color;
    QPalette palette = this->palette();
    palette.setColor(QPalette::PlaceholderText, color.isValid() ? color : QColor(Qt::lightGray));
    setPalette(palette);
}
