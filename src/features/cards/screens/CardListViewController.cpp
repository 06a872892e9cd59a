/*
 * Fills a stack of tiles with the cards that getAllCards() loads, and falls back to an empty view
 * with a retry when no cards are held. The load starts in viewDidLoad() and ends in one of two
 * callbacks, which update the tiles or leave them, then settle the empty view and hide the loader.
 * A cancellation notice only sets a flag, which the next viewWillAppear() turns into a new load.
 * Tiles and the screens presented from them share the same card objects, so a change made there
 * reaches the tile.
 */
#include "features/cards/screens/CardListViewController.h"

#include "app/base/NVEmptyView.h"
#include "app/base/RetryEmptyView.h"
#include "app/shell/Mivra.h"
#include "app/shell/ScreenIdentifiers.h"
#include "app/shell/StoryboardNorvik.h"
#include "client/core/ResultModels.h"
#include "client/models/cards/CardWrapper.h"
#include "client/requests/cards/CardListService.h"
#include "features/cards/cells/CardCell.h"
#include "features/cards/cells/CardStackView.h"
#include "features/cards/screens/CardScreen.h"
#include "platform/NVLocalized.h"
#include "platform/NotificationCenter.h"
#include "platform/views/NavigationController.h"
#include "platform/views/View.h"
#include "ui/controls/ZELUIButton.h"
#include "ui/style/BrandPalette.h"

#include <QLabel>

#include <algorithm>
#include <iterator>
#include <utility>

CardListViewController::CardListViewController(SessionCalls &calls, QWidget *parent)
    : GenericViewController(calls, parent)
{
}

CardListViewController::~CardListViewController()
{
    // The observer's lambda holds a bare pointer to this screen, so a notice posted after the
    // screen is gone would run on a dead object.
    NotificationCenter::defaultCenter()->removeObserver(this);
}

void CardListViewController::viewDidLoad()
{
    GenericViewController::viewDidLoad();
    View::setBackgroundColor(this, BrandPalette::lightBackground());
    m_stackView = new CardStackView(this);
    View::setBackgroundColor(m_stackView->viewport(), BrandPalette::lightBackground());
    connect(m_stackView, &CardStackView::tileTapped, this, &CardListViewController::tileTapped);

    NVEmptyView *empty = emptyView();
    RetryEmptyView::setup(empty, QStringLiteral("empty_cards"), [this] { getAllCards(); });
    setCustomEmptyViewForEmptyDataset(empty);
    // A cancellation is made on a card screen over the list: the tiles show their cards' state at once, and the
    // list reads the bank's cards again as it shows.
    NotificationCenter::defaultCenter()->addObserver(this, QString::fromLatin1(cardCancellationNotification),
                                                     [this](const NotificationCenter::Notification &) {
                                                         // Setting a tile's own card again makes no change of
                                                         // card; it has the tile take up the state that the
                                                         // shared object holds now.
                                                         for (CardCell *cell : m_stackView->cells())
                                                             cell->setCard(cell->card());
                                                         // Several notices before the list next shows still
                                                         // cost one load, since they set the same flag.
                                                         m_readAgain = true;
                                                     });
    setShowEmptyDataset(false);
    getAllCards();
}

void CardListViewController::viewWillAppear(bool animated)
{
    GenericViewController::viewWillAppear(animated);
    Mivra::setupNavigationBarAtRoot(this);
    // Reads and clears the flag in one step, so showing again without a new notice loads nothing.
    // It starts false, which keeps the first showing from repeating the load of viewDidLoad().
    if (std::exchange(m_readAgain, false))
        getAllCards();
}

void CardListViewController::resizeEvent(QResizeEvent *event)
{
    GenericViewController::resizeEvent(event);
    if (!m_stackView)
        return;
    m_stackView->setGeometry(rect());
    emptyView()->setGeometry(rect());
}

void CardListViewController::getAllCards()
{
    showLoader();
    // A retry or a cancellation loads again: only the latest load's reply counts.
    call(
        std::make_shared<CardListService>(),
        [this](const QVariant &result) {
            // The empty view serves two cases: here the bank answered, so the retry button goes
            // and the texts speak of having no cards.
            NVEmptyView *empty = emptyView();
            empty->emptyButton()->hide();
            empty->emptyLabel()->setText(NVLocalized("EMPTY_CARDS"));
            empty->emptyDetailLabel()->setText(NVLocalized("EMPTY_CARDS_DETAILS"));
            setShowEmptyDataset(true);
            m_cardList = ResultModels::listOf<CardWrapper>(result);
            // An index into the old list means nothing in the new one, so a reload closes the open
            // tile.
            m_openIndex = -1;
            m_stackView->setCards(m_cardList, this);
            showEmptyState();
            hideLoader();
        },
        [this](const Error &) {
            // The failure leaves m_cardList alone: after a failed reload the earlier tiles stay,
            // and the empty view appears only if there were none.
            setShowEmptyDataset(true);
            showEmptyState();
            hideLoader();
        },
        {.kind = QByteArrayLiteral("cards")});
}

void CardListViewController::showEmptyState()
{
    NVEmptyView *empty = emptyView();
    empty->setVisible(shouldShowEmptyDataset() && m_cardList.isEmpty());
    empty->raise();
}

void CardListViewController::tileTapped(int index)
{
    // With tile 2 open, a tap on tile 0 gives -1 and closes tile 2; a second tap on tile 0 then
    // gives 0 and opens it.
    m_openIndex = m_openIndex >= 0 ? -1 : index;
    m_stackView->setOpenIndex(m_openIndex);
}

void CardListViewController::didPressMovementsBtnIn(CardCell *cell)
{
    presentForCard(ScreenId::cardMovementsViewController, cell);
}

void CardListViewController::didPressCancelCardBtnIn(CardCell *cell)
{
    presentForCard(ScreenId::cancelCardViewController, cell);
}

void CardListViewController::presentForCard(const QString &identifier, CardCell *cell)
{
    ViewController *screen = StoryboardNorvik::instantiateViewController(identifier);
    if (auto *cardScreen = dynamic_cast<CardScreen *>(screen)) {
        cardScreen->setCard(cell->card());
        // The pickers of movements and cancellation offer only cards that still work.
        CardScreen::Cards active;
        // Copies the pointers, not the cards. Of three cards with the second cancelled, the picker
        // gets the first and third, while the tapped card is set above whatever its state.
        std::copy_if(m_cardList.cbegin(), m_cardList.cend(), std::back_inserter(active),
                     [](const auto &card) { return !card->isCancelled(); });
        cardScreen->setCardArray(active);
    }
    // The screen shows its own loader while it loads.
    presentViewController(screen, true);
}
