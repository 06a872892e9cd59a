#include "app/base/NVEmptyView.h"
#include "app/shared/GrowFromRectViewTransition.h"
#include "client/models/cards/CardMovementWrapper.h"
#include "client/models/cards/CardMovementsWrapper.h"
#include "client/models/cards/CardWrapper.h"
#include "features/accounts/MovementCell.h"
#include "features/cards/cells/CardSummaryView.h"
#include "features/cards/screens/CardListViewController.h"
#include "features/cards/screens/CardMovementsDetailViewController.h"
#include "features/cards/screens/CardMovementsViewController.h"
#include "platform/NVLocalized.h"
#include "platform/lists/TableView.h"
#include "platform/views/InputView.h"
#include "platform/views/Window.h"
#include "support/AppFixture.h"
#include "support/AppTestCase.h"
#include "support/CardsDriver.h"
#include "support/DemoCustomers.h"
#include "support/LoginDriver.h"
#include "support/MessagesDriver.h"
#include "support/Screenshots.h"
#include "support/TestRegistry.h"
#include "ui/controls/ZELUIButton.h"

#include <QLabel>
#include <QTest>

namespace TestCardMovementsViewControllerScope {

using namespace CardsDriver;

// Names C1001 alone, so counts and faults on this path leave requests for the other cards
// untouched.
const QString movementsPath = QStringLiteral("cards/C1001/movementsV2");

// The table keeps its movements in section 0, so this is the number of movements shown for the
// current card.
int rows(CardMovementsViewController *screen)
{
    return screen->tableView()->numberOfRowsInSection(0);
}

// The card movements from a tile against the stand-in bank: the first page, the detail grown from a row, the
// card picker, and replies that land on the card they were asked for.
class TestCardMovementsViewController : public AppTestCase
{
    Q_OBJECT

    // maria's list, then C1001's movements once its first page shows.
    CardMovementsViewController *openLoaded(CardListViewController *&list)
    {
        // list is filled in for the caller even when the movements fail to open, and is null if
        // the login helper gave none.
        list = logInAndOpen(*m_app, DemoCustomers::maria, DemoCustomers::mariaPassword);
        CardMovementsViewController *screen = list ? openMovements(list, 0) : nullptr;
        // Waits for the rows first and the loader second, so callers start with a full page and
        // nothing covering the screen. Null comes back if the list, the screen or either wait
        // fails.
        if (!screen || !AppFixture::waitFor([screen] { return rows(screen) == 20; }) || !LoginDriver::waitForNoLoader())
            return nullptr;
        return screen;
    }

private Q_SLOTS:
    // One long walk in which each step starts from the state the last one left: page, detail,
    // back, C1003, C1001, C1002, C1001 again, then back to the list.
    void theRoadFromATileThroughTheDetailAndThePicker()
    {
        CardListViewController *list = nullptr;
        CardMovementsViewController *screen = openLoaded(list);
        QVERIFY(screen);
        QCOMPARE(screen->card()->cardId, QStringLiteral("C1001"));
        QCOMPARE(screen->title(), QStringLiteral("Movimentos"));
        QCOMPARE(screen->summaryView()->cardNumberLabel()->text(), QStringLiteral("428563******4471"));
        QVERIFY(screen->summaryView()->cardBalanceLabel()->isVisible());
        QCOMPARE(screen->summaryView()->cardBalanceLabel()->text(), QStringLiteral("Cartão de débito"));
        QCOMPARE(m_app->requestsTo(movementsPath), 1);
        // The movements request is the last one in the journal at this point, so its query is the
        // one that has to ask for 20.
        QCOMPARE(m_app->server().journal().constLast().query.value(QStringLiteral("size")), QStringLiteral("20"));
        QVERIFY(screen->middleView()->isVisible());
        QCOMPARE(screen->middleView()->x(), movementRow(screen, 0)->viewConstant());
        // The page stays the first: scrolling to the end asks for nothing more.
        movementRow(screen, 19);
        // Waits for outstanding requests before counting, so that one set off by reaching the last
        // row would be included in the count.
        QVERIFY(AppFixture::waitForRequestsDone());
        QCOMPARE(m_app->requestsTo(movementsPath), 1);
        movementRow(screen, 0);
        QVERIFY(saveScreenshot(m_app->window(), QStringLiteral("cards-movements")));

        // Taken before the detail opens, as the frame from which the transition has to grow.
        const QRect rowRect = screen->rectForSelf(movementRow(screen, 0));
        CardMovementsDetailViewController *detail = openDetail(screen, 0);
        QVERIFY(detail);
        QCOMPARE(screen->transition()->originFrame(), rowRect);
        QCOMPARE(screen->transition()->duration(), 0.3);
        QCOMPARE(detail->detailLabel(0)->text(), QStringLiteral("Compra Shoprite"));
        QCOMPARE(detail->titleLabel(4)->text(), NVLocalized("VALUE"));
        QCOMPARE(detail->title(), NVLocalized("MOVEMENT_DETAIL"));
        QVERIFY(saveScreenshot(m_app->window(), QStringLiteral("cards-movement-detail")));
        QVERIFY(close(detail));
        // Closing the detail has to uncover the same movements screen, not a new one, for the
        // picker steps below to continue on its state.
        QCOMPARE(presented<CardMovementsViewController>(list), screen);

        // Done without moving the picker takes its first card.
        pickCard(screen, 2);
        // C1003 has two movements, so a count of 2 shows that the old page of 20 has been
        // replaced.
        QVERIFY(AppFixture::waitFor([screen] { return rows(screen) == 2; }));
        QCOMPARE(screen->card()->cardId, QStringLiteral("C1003"));
        QVERIFY(!screen->summaryView()->cardBalanceLabel()->isVisible());
        QTest::mouseClick(screen->summaryView(), Qt::LeftButton);
        QVERIFY(screen->pickerInputView()->isPresented());
        QVERIFY(saveScreenshot(m_app->window(), QStringLiteral("cards-movements-picker")));
        QTest::mouseClick(screen->pickerInputView()->doneButton(), Qt::LeftButton);
        QCOMPARE(screen->card()->cardId, QStringLiteral("C1001"));
        QVERIFY(screen->summaryView()->cardBalanceLabel()->isVisible());
        // Compared straight after the click, with no wait: C1001's page was loaded at the start
        // and its 20 rows are expected back at once.
        QCOMPARE(rows(screen), 20);

        pickCard(screen, 1);
        // A row count cannot tell when this load ends, since C1002 has none. The wrapper can: it
        // is null until a reply is stored and then set, even for an empty page.
        QVERIFY(AppFixture::waitFor([screen] { return screen->card()->movementsWrapper != nullptr; }));
        QVERIFY(LoginDriver::waitForNoLoader());
        QCOMPARE(rows(screen), 0);
        NVEmptyView *empty = screen->emptyView();
        QVERIFY(empty->isVisible());
        QCOMPARE(empty->emptyLabel()->text(), NVLocalized("EMPTY_MOVS"));
        // An empty page is a successful answer, so the text is shown without the retry button that
        // a failure brings.
        QVERIFY(!empty->emptyButton()->isVisible());
        QVERIFY(!screen->summaryView()->cardBalanceLabel()->isVisible());
        QVERIFY(!screen->middleView()->isVisible());

        pickCard(screen, 0);
        QVERIFY(LoginDriver::waitForNoLoader());
        QCOMPARE(rows(screen), 20);
        QVERIFY(screen->summaryView()->cardBalanceLabel()->isVisible());

        QVERIFY(close(screen));
        QCOMPARE(CardsDriver::listScreen(*m_app), list);
        // The list is still the same object and has not asked for its cards again, whatever was
        // opened above it.
        QCOMPARE(m_app->requestsTo(QStringLiteral("cards/getCards")), 1);
        QVERIFY(!LoginDriver::hasLoader());
    }

    // Leaves the picker in two ways other than Done and expects the card, its rows and the
    // server's journal to stay as they were.
    void cancelAndAClickElsewhereKeepTheCard()
    {
        CardListViewController *list = nullptr;
        CardMovementsViewController *screen = openLoaded(list);
        QVERIFY(screen);
        // Drops the requests made while opening, so the count of 0 at the end covers just the
        // picker steps.
        m_app->server().clearJournal();

        pickCard(screen, 2, false);
        QCOMPARE(screen->card()->cardId, QStringLiteral("C1001"));
        QTest::mouseClick(screen->summaryView(), Qt::LeftButton);
        QVERIFY(screen->pickerInputView()->isPresented());
        QTest::mouseClick(screen->tableView()->viewport(), Qt::LeftButton, {}, QPoint(5, 5));
        // Either a null picker view or one that is no longer presented counts as closed. The
        // pointer is read afresh on each poll because it may turn null in between.
        QVERIFY(AppFixture::waitFor(
            [screen] { return !screen->pickerInputView() || !screen->pickerInputView()->isPresented(); }));
        QCOMPARE(screen->card()->cardId, QStringLiteral("C1001"));
        QCOMPARE(m_app->requestsTo(movementsPath), 0);
        QCOMPARE(rows(screen), 20);
    }

    void aLateReplyLandsOnTheCardItWasAskedFor_data()
    {
        QTest::addColumn<bool>("fails");
        QTest::newRow("a late page") << false;
        QTest::newRow("a late failure") << true;
    }
    // Opens C1001 with its reply held back, switches to C1002 while that reply is pending, and
    // then lets it arrive. The reply may change C1001's stored data but nothing on the screen,
    // whether it brings a page or an error.
    void aLateReplyLandsOnTheCardItWasAskedFor()
    {
        QFETCH(bool, fails);
        // A default fault with just a delay lets the normal page through late; the other row
        // delays an error by the same 800 ms.
        SandboxFault held = fails ? MessagesDriver::serverError("Movimentos indisponíveis.") : SandboxFault();
        held.delayMs = 800;
        m_app->server().setFault("GET", movementsPath, held);
        CardListViewController *list = logInAndOpen(*m_app, DemoCustomers::maria, DemoCustomers::mariaPassword);
        QVERIFY(list);
        // Holding the card itself lets the test look at its wrapper after the screen has moved on
        // to another one.
        const std::shared_ptr<CardWrapper> first = list->cardList().at(0);
        CardMovementsViewController *screen = openMovements(list, 0);
        QVERIFY(screen);
        QVERIFY(LoginDriver::hasLoader());
        pickCard(screen, 1);
        QCOMPARE(screen->card()->cardId, QStringLiteral("C1002"));
        // C1002's load ends while C1001's is still held back: its empty page shows and the loader goes.
        QVERIFY(AppFixture::waitFor(
            [screen] { return screen->card()->movementsWrapper != nullptr && !LoginDriver::hasLoader(); }));
        // Shows that the order is the intended one: C1002 has finished and C1001's reply is still
        // outstanding. The delay has to outlast the switch and C1002's load for this to hold.
        QVERIFY(!first->movementsWrapper);
        QCOMPARE(screen->emptyView()->emptyLabel()->text(), NVLocalized("EMPTY_MOVS"));

        QVERIFY(AppFixture::waitForRequestsDone());
        // The late page is stored on the card that asked for it, and a late failure leaves that
        // card without a wrapper.
        QCOMPARE(first->movementsWrapper != nullptr, !fails);
        if (!fails)
            QCOMPARE(first->movementsWrapper->cardMovements.size(), 20);
        // From here on C1002 has to look as it did before the reply: no rows from C1001, no error
        // text and no retry button.
        QCOMPARE(screen->card()->cardId, QStringLiteral("C1002"));
        QCOMPARE(rows(screen), 0);
        QVERIFY(screen->emptyView()->isVisible());
        QCOMPARE(screen->emptyView()->emptyLabel()->text(), NVLocalized("EMPTY_MOVS"));
        QVERIFY(!screen->emptyView()->emptyButton()->isVisible());
        QVERIFY(!LoginDriver::hasLoader());
    }

    void aFailedLoadOffersARetryForTheCardShown()
    {
        m_app->server().setFault("GET", movementsPath, MessagesDriver::serverError("Movimentos indisponíveis."));
        CardListViewController *list = logInAndOpen(*m_app, DemoCustomers::maria, DemoCustomers::mariaPassword);
        QVERIFY(list);
        CardMovementsViewController *screen = openMovements(list, 0);
        QVERIFY(screen);
        NVEmptyView *empty = screen->emptyView();
        // The button is what sets a failed load apart from an empty one, so its appearance is the
        // sign that the failure has been handled.
        QVERIFY(AppFixture::waitFor([empty] { return empty->emptyButton()->isVisible(); }));
        QVERIFY(LoginDriver::waitForNoLoader());
        QCOMPARE(empty->emptyLabel()->text(), QStringLiteral("Movimentos indisponíveis."));

        m_app->server().clearFaults();
        QTest::mouseClick(empty->emptyButton(), Qt::LeftButton);
        // The retry has to load C1001, the card on screen: 20 rows are its full page, and the
        // empty view has to give way to them.
        QVERIFY(AppFixture::waitFor([screen] { return rows(screen) == 20; }));
        QVERIFY(LoginDriver::waitForNoLoader());
        QVERIFY(!empty->isVisible());
    }
};

NORVIK_TEST_MAIN(TestCardMovementsViewController)
} // namespace TestCardMovementsViewControllerScope
#include "TestCardMovementsViewController.moc"
