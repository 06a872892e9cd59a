#pragma once

#include "platform/views/AttributedString.h"

#include <QImage>
#include <QPushButton>

class AttributedLabel;

// The button of a picker-looking row: its title on the left (plain, or in runs of colour and font, on as many
// lines as it has) and its image pushed to the right, so that it reads as "tap to choose".
class ChooserButton : public QPushButton
{
    Q_OBJECT

public:
    explicit ChooserButton(QWidget *parent = nullptr);

    QString title() const;
    void setTitle(const QString &title);
    void setAttributedTitle(const AttributedString &title);
    AttributedLabel *titleLabel() const { return m_title; }

    QImage image() const { return m_image; }
    void setImage(const QImage &image);

    QSize sizeHint() const override;

protected:
    void paintEvent(QPaintEvent *event) override;
    void resizeEvent(QResizeEvent *event) override;

private:
    QRect imageRect() const;

    AttributedLabel *m_title;
    QImage m_image;
};
