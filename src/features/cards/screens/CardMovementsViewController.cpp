/*
 * Shows the movements kept on the current card as table rows and loads them when the screen opens,
 * the card changes or the user retries. loadMovsForCard() stores the reply on the card it was
 * asked for, and the table reads it back through shownPage(), so the screen holds no list of its
 * own. A tap passes through rectForSelf() first and didPressMovement() next; the rectangle stored
 * by the first is where the second starts the transition. That one transition object then serves
 * both opening and closing.
 */
#include "features/cards/screens/CardMovementsViewController.h"

#include "app/base/NVEmptyView.h"
#include "app/base/RetryEmptyView.h"
#include "app/shared/GrowFromRectViewTransition.h"
#include "app/shell/ScreenIdentifiers.h"
#include "app/shell/StoryboardNorvik.h"
#include "client/core/ErrorCodes.h"
#include "client/core/ResultModels.h"
#include "client/models/cards/CardMovementWrapper.h"
#include "client/models/cards/CardMovementsWrapper.h"
#include "client/models/cards/CardWrapper.h"
#include "client/requests/cards/CardMovementsService.h"
#include "features/accounts/MovementCell.h"
#include "features/cards/screens/CardMovementsDetailViewController.h"
#include "platform/Error.h"
#include "platform/NVLocalized.h"
#include "platform/lists/TableView.h"
#include "platform/views/View.h"
#include "ui/controls/ZELUIButton.h"
#include "ui/style/BrandPalette.h"

#include <QLabel>

#include <utility>

CardMovementsViewController::CardMovementsViewController(SessionCalls &calls, QWidget *parent)
    : CardScreen(calls, parent),
      m_transition(std::make_unique<GrowFromRectViewTransition>(transitionSeconds))
{
}

CardMovementsViewController::~CardMovementsViewController()
{
    // The table is a child widget, destroyed later than this class's data source and delegate
    // parts, so it must let go of them here. It is null if the view was never loaded.
    if (m_tableView) {
        m_tableView->setDataSource(nullptr);
        m_tableView->setDelegate(nullptr);
    }
}

void CardMovementsViewController::viewDidLoad()
{
    CardScreen::viewDidLoad();
    setupCardScreen(NVLocalized("CARD_MOVEMENTS"));
    m_tableView = new TableView(this);
    View::setBackgroundColor(m_tableView->viewport(), BrandPalette::lightBackground());
    m_tableView->registerCell<MovementCell>(QString::fromLatin1(MovementCell::identifier));
    m_tableView->setAllowsSelection(false);
    m_middleView = new QWidget(m_tableView->viewport());
    View::setBackgroundColor(m_middleView, BrandPalette::lightGreen());
    // The line lies in the same viewport as the rows and must not take their taps.
    m_middleView->setAttribute(Qt::WA_TransparentForMouseEvents);
    m_middleView->hide();

    NVEmptyView *empty = emptyView();
    RetryEmptyView::setup(empty, QStringLiteral("empty_movs"), [this] {
        showLoader();
        loadMovsForCard(card());
    });
    setCustomEmptyViewForEmptyDataset(empty);
    // Until the first reply, no rows means "not known yet", so the empty view is held back.
    setShowEmptyDataset(false);
    m_tableView->setEmptyDataSetSource(this);
    m_tableView->setEmptyDataSetDelegate(this);
    m_tableView->setDataSource(this);
    m_tableView->setDelegate(this);

    showLoader();
    loadMovsForCard(card());
}

void CardMovementsViewController::resizeEvent(QResizeEvent *event)
{
    CardScreen::resizeEvent(event);
    if (!m_tableView)
        return;
    m_tableView->setGeometry(0, contentTop(), width(), height() - contentTop());
    // Only the size is set here; the horizontal place comes from the rows in
    // cellForRowAtIndexPath().
    m_middleView->resize(1, m_tableView->viewport()->height());
}

void CardMovementsViewController::cardChanged()
{
    showLoader();
    // Reloading before the request drops the previous card's rows at once and shows the page this
    // card kept from an earlier visit, if it has one.
    reloadTable();
    loadMovsForCard(card());
}

void CardMovementsViewController::loadMovsForCard(const std::shared_ptr<CardWrapper> &asked)
{
    // Callers have already shown the loader, so with no card to ask for it has to be hidden here.
    if (!asked) {
        hideLoader();
        return;
    }
    // The reply belongs to the card it was asked for, whichever card shows when it comes; the failure of a card no
    // longer shown says nothing.
    call(
        std::make_shared<CardMovementsService>(asked->cardId),
        [this, asked](const QVariant &result) {
            // Stored before the check below. If the user moves from card A to card B while A
            // loads, A still gets its page, but the table and the loader are left to B's load.
            asked->movementsWrapper = ResultModels::modelOf<CardMovementsWrapper>(result);
            if (asked != card())
                return;
            NVEmptyView *empty = emptyView();
            empty->emptyButton()->hide();
            empty->emptyLabel()->setText(NVLocalized("EMPTY_MOVS"));
            setShowEmptyDataset(true);
            reloadTable();
            hideLoader();
        },
        [this, asked](const Error &) {
            if (asked != card())
                return;
            setShowEmptyDataset(true);
            reloadTable();
            hideLoader();
        },
        {.telling = {.stillShown = [this, asked] { return asked == card(); }}});
}

const CardMovementsWrapper *CardMovementsViewController::shownPage() const
{
    // Null both without a card and before a first reply. The card owns the page and a new reply
    // replaces it, so callers must not hold on to this pointer.
    return card() ? card()->movementsWrapper.get() : nullptr;
}

void CardMovementsViewController::reloadTable()
{
    // Nothing else hides the line, so a change from a card with rows to one without would leave it
    // standing.
    if (!shownPage() || shownPage()->cardMovements.isEmpty())
        m_middleView->hide();
    m_tableView->reloadData();
}

int CardMovementsViewController::numberOfRowsInSection(TableView *, int)
{
    const CardMovementsWrapper *page = shownPage();
    return page ? int(page->cardMovements.size()) : 0;
}

TableViewCell *CardMovementsViewController::cellForRowAtIndexPath(TableView *tableView, const IndexPath &indexPath)
{
    // The cast relies on viewDidLoad() registering MovementCell under this identifier.
    auto *cell = static_cast<MovementCell *>(
        tableView->dequeueReusableCell(QString::fromLatin1(MovementCell::identifier), indexPath));
    cell->setDelegate(this);
    // There is no null check, as the row count comes from the same page and is 0 without one.
    cell->setMov(shownPage()->cardMovements.at(indexPath.row()));
    // Each row built moves the one shared line to its own left column and puts it behind the rows.
    m_middleView->move(cell->viewConstant(), 0);
    m_middleView->show();
    m_middleView->lower();
    return cell;
}

int CardMovementsViewController::heightForRowAtIndexPath(TableView *, const IndexPath &)
{
    return MovementCell::rowHeight;
}

QRect CardMovementsViewController::rectForSelf(MovementCell *cell)
{
    // The cell asks just before it reports a tap: the detail grows from the whole row, not from the part tapped.
    m_selectedRect = QRect(cell->mapTo(window(), QPoint(0, 0)), cell->size());
    return m_selectedRect;
}

void CardMovementsViewController::didPressMovement(const std::shared_ptr<BaseWrapper> &mov, const QRect &)
{
    // Rows are handed over as the base type; anything but a card movement opens nothing.
    auto movement = std::dynamic_pointer_cast<CardMovementWrapper>(mov);
    auto *detail = qobject_cast<CardMovementsDetailViewController *>(
        StoryboardNorvik::instantiateViewController(ScreenId::cardMovementsDetailViewController));
    if (!movement || !detail)
        return;
    // Origin, movement and delegate are set before presenting, because presenting is what asks for
    // the animation and loads the detail's rows.
    m_transition->setOriginFrame(m_selectedRect);
    detail->setMovement(movement);
    detail->setTransitioningDelegate(this);
    presentViewController(detail, true);
}

ViewControllerAnimatedTransitioning *
CardMovementsViewController::animationControllerForPresentedController(ViewController *, ViewController *)
{
    m_transition->setPresenting(true);
    return m_transition.get();
}

ViewControllerAnimatedTransitioning *
CardMovementsViewController::animationControllerForDismissedController(ViewController *)
{
    // Only the direction changes: the origin frame from the tap still stands, so the detail goes
    // back to the row it came from. This screen keeps ownership of the object returned.
    m_transition->setPresenting(false);
    return m_transition.get();
}
