#pragma once

#include "app/base/GenericViewController.h"
#include "features/cards/cells/CardCellDelegate.h"

#include <memory>

class CardStackView;
class CardWrapper;

// The customer's cards as stacked tiles. Loads them once per visit (and on retry). One tile opens at a time:
// with none open a tap opens the tapped tile, with one open any tap only closes it. A tile's buttons present
// the card's movements or its cancellation.
class CardListViewController : public GenericViewController, public CardCellDelegate
{
    Q_OBJECT

public:
    using Cards = QList<std::shared_ptr<CardWrapper>>;
    // Posted by a card's cancellation: "known" true when it succeeded (the tiles show the card's new state at
    // once), false when its outcome is unknown (the list loads what the bank holds).
    static constexpr const char *cardCancellationNotification = "NVCardCancellation";

    explicit CardListViewController(QWidget *parent = nullptr);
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
};
