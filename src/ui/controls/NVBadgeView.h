#pragma once

#include <QColor>
#include <QFont>
#include <QWidget>

class AnchorTracker;
class QLabel;

// A counter badge whose centre sits rightOffset left of its anchor's right edge and topOffset below its top edge,
// following the anchor's size and place. A circle for short counts, a pill for long ones; hidden while the count
// is below 1 or the anchor is hidden. It floats over the anchor's window, above the anchor, so that the anchor
// does not clip it (a badge on a corner shows whole), and goes with the anchor.
class NVBadgeView : public QWidget
{
    Q_OBJECT

public:
    explicit NVBadgeView(QWidget *anchor);

    QWidget *anchor() const;

    qint64 badgeValue() const { return m_badgeValue; }
    // Below 1 the badge hides and keeps its last text; it never counts below 0.
    void setBadgeValue(qint64 value);
    void increment();
    void decrement();

    QColor textColor() const { return m_textColor; }
    void setTextColor(const QColor &color);
    QColor badgeColor() const { return m_badgeColor; }
    void setBadgeColor(const QColor &color);
    QFont badgeFont() const { return m_font; }
    void setBadgeFont(const QFont &font);
    // Take effect at the next layout.
    qreal topOffset() const { return m_topOffset; }
    void setTopOffset(qreal offset);
    qreal rightOffset() const { return m_rightOffset; }
    void setRightOffset(qreal offset);

    QLabel *valueLabel() const { return m_valueLabel; }
    void layoutBadgeSubviews();

protected:
    void paintEvent(QPaintEvent *event) override;

private:
    void followAnchor();
    void updateVisibility();

    QLabel *m_valueLabel;
    qint64 m_badgeValue = 0;
    QColor m_textColor;
    QColor m_badgeColor = Qt::red;
    QFont m_font;
    qreal m_topOffset = 0;
    qreal m_rightOffset = 0;
    AnchorTracker *m_tracker;
};
