#pragma once

#include "app/base/GenericViewController.h"
#include "features/cards/cells/CardCellDelegate.h"

#include <memory>

class CardStackView;
class CardWrapper;
class SessionCalls;

// The customer's cards as stacked tiles. Loads them once per visit (and on retry), and again as it shows after a
// cancellation was answered or its answer lost. One tile opens at a time: with none open a tap opens the tapped
// tile, with one open any tap only closes it. A tile's buttons present the card's movements or its cancellation.
class CardListViewController : public GenericViewController, public CardCellDelegate
{
    Q_OBJECT

public:
    using Cards = QList<std::shared_ptr<CardWrapper>>;
    // Posted by a card's cancellation at its reply, its lost answer and each answer of the bank's record: the tiles
    // show their cards' state at once, and the list reads the bank's cards again as it shows.
    static constexpr const char *cardCancellationNotification = "NVCardCancellation";

    explicit CardListViewController(SessionCalls &calls, QWidget *parent = nullptr);
    ~CardListViewController() override;

    const Cards &cardList() const { return m_cardList; }
    CardStackView *stackView() const { return m_stackView; }
    // -1 while every tile is closed.
    int openIndex() const { return m_openIndex; }

    void getAllCards();

    void didPressMovementsBtnIn(CardCell *cell) override;
    void didPressCancelCardBtnIn(CardCell *cell) override;

protected:
    void viewDidLoad() override;
    void viewWillAppear(bool animated) override;
    void resizeEvent(QResizeEvent *event) override;

private:
    void tileTapped(int index);
    void presentForCard(const QString &identifier, CardCell *cell);
    void showEmptyState();

    Cards m_cardList;
    CardStackView *m_stackView = nullptr;
    int m_openIndex = -1;
    // A cancellation was answered, or its answer lost, since the list last showed.
    bool m_readAgain = false;
};
