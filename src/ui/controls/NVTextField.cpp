/*
 * Insets a line edit's text through its text margins and keeps an optional view at the right edge.
 * The left margin follows the padding; the right one is the view's width when there is a view,
 * else a copy of the left. Whatever changes the padding, the view or the field's size must end in
 * placeRightView, which settles both.
 */
#include "ui/controls/NVTextField.h"

#include <QResizeEvent>
#include <QStyle>

namespace {

// What a line edit keeps between its contents rectangle and its text, on top of its frame.
constexpr int lineEditTextMargin = 2;

} // namespace

NVTextField::NVTextField(QWidget *parent) : ForwardingTextField(parent)
{
    setPlaceholderColor(QColor());
}

void NVTextField::insetText(QLineEdit *field, qint64 padding)
{
    const int frame = field->hasFrame() ? field->style()->pixelMetric(QStyle::PM_DefaultFrameWidth, nullptr, field) : 0;
    // Padding 10 with a frame of 1 gives margins of 10 - 1 - 2 = 7; a padding below frame plus 2
    // gives negative ones.
    const int inset = int(padding) - frame - lineEditTextMargin;
    field->setTextMargins(inset, 0, inset, 0);
}

void NVTextField::setPadding(qint64 padding)
{
    m_padding = padding;
    insetText(this, padding);
    placeRightView();
}

void NVTextField::setPlaceholderColor(const QColor &color)
{
    m_placeholderColor = color;
    QPalette palette = this->palette();
    palette.setColor(QPalette::PlaceholderText, color.isValid() ? color : lightGray());
    setPalette(palette);
}

void NVTextField::setRightView(QWidget *view)
{
    delete m_rightView.data();
    m_rightView = view;
    if (view) {
        view->setParent(this);
        view->show();
    }
    placeRightView();
}

void NVTextField::resizeEvent(QResizeEvent *event)
{
    ForwardingTextField::resizeEvent(event);
    placeRightView();
}

void NVTextField::placeRightView()
{
    QMargins margins = textMargins();
    // Replaces the right margin insetText set.
    margins.setRight(m_rightView ? m_rightView->width() : margins.left());
    setTextMargins(margins);
    if (m_rightView)
        m_rightView->move(width() - m_rightView->width(), (height() - m_rightView->height()) / 2);
}
