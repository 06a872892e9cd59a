#pragma once

#include "platform/lists/TableViewCell.h"

#include <QImage>
#include <QMargins>

class QLabel;

// A chat row: a balloon image drawn nine-slice (its corners and tail keep their shape) behind a plain-text label.
// The customer's own messages sit on the right, the others on the left; the content insets move the balloon in
// from its side. The text is wrapped at the maximum width and kept within fixed margins inside the balloon.
class MessageBubbleCell : public TableViewCell
{
    Q_OBJECT

public:
    static constexpr int textMarginTop = 8;
    static constexpr int textMarginBottom = 8;
    static constexpr int textMarginLeft = 12;
    static constexpr int textMarginRight = 12;
    // Above and below the balloon in its row.
    static constexpr int rowPadding = 10;

    MessageBubbleCell(const QString &reuseIdentifier, int maxTextWidth, QWidget *parent = nullptr);

    QLabel *textView() const { return m_textView; }
    QImage balloonImage() const { return m_balloon; }
    // The balloon and the parts of it that do not stretch.
    void setBalloonImage(const QImage &image, const QMargins &capInsets);
    void setMessageFont(const QFont &font);
    void setTextColor(const QColor &color);
    QMargins contentInsets() const { return m_contentInsets; }
    void setContentInsets(const QMargins &insets);
    bool isFromMe() const { return m_fromMe; }
    void setMessage(const QString &text, bool fromMe);
    // Where the balloon is drawn, in the cell.
    QRect balloonRect() const;

    void layoutSubviews();

protected:
    void paintEvent(QPaintEvent *event) override;
    void resizeEvent(QResizeEvent *event) override;

private:
    QLabel *m_textView;
    QImage m_balloon;
    QMargins m_capInsets;
    QMargins m_contentInsets;
    int m_maxTextWidth;
    bool m_fromMe = false;
};
