#pragma once

#include "platform/lists/ReusableCell.h"

class QLabel;

// A table row. Custom cells build their own content; the Default and Subtitle styles carry a text label (and a
// detail label under it), both plain text. Its paintEvent fills the whole row first: subclasses painting more call it
// before they do.
class TableViewCell : public ReusableCell
{
    Q_OBJECT

public:
    enum class Style { Custom, Default, Subtitle };

    explicit TableViewCell(const QString &reuseIdentifier = QString(), QWidget *parent = nullptr);
    TableViewCell(Style style, const QString &reuseIdentifier, QWidget *parent = nullptr);

    // Null in the Custom style; the detail label is null unless the style is Subtitle.
    QLabel *textLabel() const { return m_textLabel; }
    QLabel *detailTextLabel() const { return m_detailTextLabel; }

    // The line under the row, from the left inset to the right edge; an invalid colour draws none. The table
    // sets the colour; rows may change the inset.
    void setSeparatorColor(const QColor &color);
    int separatorInset() const { return m_separatorInset; }
    void setSeparatorInset(int left);

    // How far the content is slid to the left to uncover swipe actions (0 or negative).
    int swipeOffset() const { return m_swipeOffset; }
    void setSwipeOffset(int offset);

    void prepareForReuse() override;

protected:
    void paintEvent(QPaintEvent *event) override;
    QRect contentRect() const override;

private:
    QLabel *m_textLabel = nullptr;
    QLabel *m_detailTextLabel = nullptr;
    QColor m_separatorColor;
    int m_separatorInset = 15;
    int m_swipeOffset = 0;
};
