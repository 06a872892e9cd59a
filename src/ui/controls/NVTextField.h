#pragma once

#include <QColor>
#include <QLineEdit>

// The app's text field: text, placeholder and editing area inset horizontally by the padding on both sides, and
// a placeholder colour of its own (light grey unless set).
class NVTextField : public QLineEdit
{
    Q_OBJECT

public:
    explicit NVTextField(QWidget *parent = nullptr);

    qint64 padding() const { return m_padding; }
    void setPadding(qint64 padding);
    QColor placeholderColor() const { return m_placeholderColor; }
    // An invalid colour brings back light grey.
    void setPlaceholderColor(const QColor &color);

private:
    qint64 m_padding = 0;
    QColor m_placeholderColor;
};
