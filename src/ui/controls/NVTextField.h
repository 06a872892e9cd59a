#pragma once

#include "ui/controls/ForwardingTextField.h"

#include <QColor>
#include <QPointer>

// The app's text field: text, placeholder and editing area inset horizontally by the padding alone on both sides
// (nothing of the platform's frame added), a placeholder colour of its own (light grey unless set), a delegate asked
// before every edit, and an optional view at its right (a currency, a unit).
class NVTextField : public ForwardingTextField
{
    Q_OBJECT

public:
    explicit NVTextField(QWidget *parent = nullptr);

    // The platform's light grey: two thirds white.
    static QColor lightGray() { return QColor::fromRgbF(2.0f / 3, 2.0f / 3, 2.0f / 3); }
    // Sets the field's margins so that its text starts `padding` from each side of the field.
    static void insetText(QLineEdit *field, qint64 padding);

    qint64 padding() const { return m_padding; }
    void setPadding(qint64 padding);
    QColor placeholderColor() const { return m_placeholderColor; }
    // An invalid colour brings back light grey.
    void setPlaceholderColor(const QColor &color);

    QWidget *rightView() const { return m_rightView; }
    // Takes the view, keeps its size and shows it always at the field's right, vertically centred, the text
    // stopping short of it; it replaces (and deletes) an earlier one.
    void setRightView(QWidget *view);

protected:
    void resizeEvent(QResizeEvent *event) override;

private:
    void placeRightView();

    qint64 m_padding = 0;
    QColor m_placeholderColor;
    QPointer<QWidget> m_rightView;
};
