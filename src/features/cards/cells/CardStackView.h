#pragma once

#include <QList>
#include <QScrollArea>

#include <memory>

class CardCell;
class CardCellDelegate;
class CardWrapper;

// The card list's tiles, stacked as CardStackLayout places them. It draws the open tile its owner names; while
// a tile is open the list does not scroll. Coming to rest exactly at the end (no scroll for 150 ms), it eases up
// by 10 points.
class CardStackView : public QScrollArea
{
    Q_OBJECT

public:
    static constexpr double restSeconds = 0.15;
    static constexpr double settleSeconds = 0.2;
    static constexpr double layoutSeconds = 0.3;

    explicit CardStackView(QWidget *parent = nullptr);

    // One tile per card, in order; all closed.
    void setCards(const QList<std::shared_ptr<CardWrapper>> &cards, CardCellDelegate *delegate);
    const QList<CardCell *> &cells() const { return m_cells; }

    int openIndex() const { return m_openIndex; }
    // Lays the tiles out again, animated, for that tile open (-1: none).
    void setOpenIndex(int index);
    bool isScrollEnabled() const { return m_openIndex < 0; }
    int contentHeight() const;

Q_SIGNALS:
    // A click on the tile outside its buttons.
    void tileTapped(int index);

protected:
    void resizeEvent(QResizeEvent *event) override;
    void wheelEvent(QWheelEvent *event) override;

private:
    void layoutTiles(bool animated);
    void scrolled();

    QWidget *m_content;
    QList<CardCell *> m_cells;
    int m_openIndex = -1;
    // Counts scroll moves, so that a rest check knows whether the list moved since it was asked.
    quint64 m_scrollMoves = 0;
};
