#pragma once

#include "features/accounts/MovementCellDelegate.h"
#include "features/cards/screens/CardScreen.h"
#include "platform/lists/TableViewDataSource.h"
#include "platform/lists/TableViewDelegate.h"
#include "platform/views/ViewControllerTransitioningDelegate.h"

#include <memory>

class CardMovementsWrapper;
class GrowFromRectViewTransition;
class SessionCalls;
class TableView;

// The first page (20) of one card's movements, under the card's band; the band's picker switches to another
// card of the list. Each page is kept on the card it was asked for, and shows only while that card is shown.
// The screen shows and hides its own loader. A tap on a row presents its detail, grown out of the row.
class CardMovementsViewController : public CardScreen,
                                    public TableViewDataSource,
                                    public TableViewDelegate,
                                    public MovementCellDelegate,
                                    public ViewControllerTransitioningDelegate
{
    Q_OBJECT

public:
    static constexpr double transitionSeconds = 0.3;

    explicit CardMovementsViewController(SessionCalls &calls, QWidget *parent = nullptr);
    ~CardMovementsViewController() override;

    TableView *tableView() const { return m_tableView; }
    // The vertical line in line with the rows' left column; hidden until a row shows.
    QWidget *middleView() const { return m_middleView; }
    GrowFromRectViewTransition *transition() const { return m_transition.get(); }
    // The tapped row in window coordinates, where the detail grows from.
    QRect selectedRect() const { return m_selectedRect; }

    void loadMovsForCard(const std::shared_ptr<CardWrapper> &card);

    int numberOfRowsInSection(TableView *tableView, int section) override;
    TableViewCell *cellForRowAtIndexPath(TableView *tableView, const IndexPath &indexPath) override;
    int heightForRowAtIndexPath(TableView *tableView, const IndexPath &indexPath) override;

    QRect rectForSelf(MovementCell *cell) override;
    void didPressMovement(const std::shared_ptr<BaseWrapper> &mov, const QRect &rect) override;

    ViewControllerAnimatedTransitioning *animationControllerForPresentedController(ViewController *presented,
                                                                                   ViewController *presenting) override;
    ViewControllerAnimatedTransitioning *animationControllerForDismissedController(ViewController *dismissed) override;

protected:
    void viewDidLoad() override;
    void resizeEvent(QResizeEvent *event) override;
    void cardChanged() override;

private:
    // The rows of the card shown: its kept page.
    const CardMovementsWrapper *shownPage() const;
    void reloadTable();

    TableView *m_tableView = nullptr;
    QWidget *m_middleView = nullptr;
    std::unique_ptr<GrowFromRectViewTransition> m_transition;
    QRect m_selectedRect;
};
