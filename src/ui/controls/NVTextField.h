#pragma once

#include <QColor>
#include <QLineEdit>

// The app's text field: text, placeholder and editing area inset horizontally by the padding alone on both sides
// (nothing of the platform's frame added), and a placeholder colour of its own (light grey unless set).
class NVTextField : public QLineEdit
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

private:
    qint64 m_padding = 0;
    QColor m_placeholderColor;
};
