/*
 * Drives the card list through the running app: each test logs in as a demo customer, reaches the
 * list, taps tiles or presses keys, and compares tile positions, openIndex() and the requests the
 * server saw. The customer chooses the case: maria has three cards, joao has a cancelled one and a
 * second access group, and ana has none. A server fault has to be set before the login helper
 * runs, because the list's first load happens inside it. Most state is read from the list screen
 * itself, whose open tile also decides whether the stack may scroll.
 */
#include "app/base/NVEmptyView.h"
#include "client/models/cards/CardWrapper.h"
#include "features/cards/cells/CardCell.h"
#include "features/cards/cells/CardStackView.h"
#include "features/cards/screens/CardListViewController.h"
#include "features/cards/screens/CardMovementsViewController.h"
#include "platform/views/Window.h"
#include "support/AppFixture.h"
#include "support/AppTestCase.h"
#include "support/CardsDriver.h"
#include "support/DemoCustomers.h"
#include "support/HomeDriver.h"
#include "support/KeyboardDriver.h"
#include "support/LoaderDriver.h"
#include "support/LoginDriver.h"
#include "support/MenuDriver.h"
#include "support/MessagesDriver.h"
#include "support/ProfileDriver.h"
#include "support/Screenshots.h"
#include "support/TestRegistry.h"
#include "ui/controls/ZELUIButton.h"

#include <QApplication>
#include <QLabel>
#include <QScrollBar>
#include <QTest>

namespace TestCardListViewControllerScope {

using namespace CardsDriver;

// Collects the ids in the order the list holds them, so comparing the result checks order and
// count as well as content.
QStringList cardIds(CardListViewController *list)
{
    QStringList ids;
    for (const auto &card : list->cardList())
        ids.append(card->cardId);
    return ids;
}

// The card list from the side menu against the stand-in bank: the stacked tiles and the one-open rule, the
// settle at the end, the empty and failed loads.
class TestCardListViewController : public AppTestCase
{
    Q_OBJECT

private Q_SLOTS:
    void opensOneTileAtATime()
    {
        CardListViewController *list = logInAndOpen(*m_app, DemoCustomers::maria, DemoCustomers::mariaPassword);
        // QVERIFY leaves the test on a null list, so the lines after it can use the pointer
        // freely.
        QVERIFY(list);
        QCOMPARE(list->title(), QStringLiteral("Cartões"));
        QCOMPARE(cardIds(list), (QStringList{"C1001", "C1002", "C1003"}));
        QCOMPARE(list->stackView()->cells().size(), 3);
        QVERIFY(!list->emptyView()->isVisible());
        QCOMPARE(tile(list, 0)->cardNumberLabel()->text(), QStringLiteral("428563******4471"));
        QCOMPARE(tile(list, 0)->validFromLabel()->text(), QStringLiteral("03/23"));
        QCOMPARE(tile(list, 0)->expiresInLabel()->text(), QStringLiteral("03/27"));
        // Closed tiles start 64 pixels apart. The same step is measured again after a tile has
        // been opened and closed, to show that the stack went back to its closed layout.
        QCOMPARE(tile(list, 1)->y() - tile(list, 0)->y(), 64);
        QVERIFY(saveScreenshot(m_app->window(), QStringLiteral("cards-stack-closed")));

        tapTile(list, 1);
        QCOMPARE(list->openIndex(), 1);
        QVERIFY(!list->stackView()->isScrollEnabled());
        // QRect::bottom() is top + height - 1, so the added 1 gives the first free pixel row and
        // 12 is the gap. A tile at y 64 with height 200 has its bottom at 263, which puts the next
        // tile at 276.
        QCOMPARE(tile(list, 2)->y(), tile(list, 1)->geometry().bottom() + 1 + 12);
        QVERIFY(saveScreenshot(m_app->window(), QStringLiteral("cards-stack-open")));

        // With a tile open, a tap on another only closes it.
        tapTile(list, 2);
        // An index of -1 means that no tile is open. Had the tap moved the opening to the tapped
        // tile, this would read 2.
        QCOMPARE(list->openIndex(), -1);
        QVERIFY(list->stackView()->isScrollEnabled());
        QCOMPARE(tile(list, 2)->y() - tile(list, 1)->y(), 64);

        // The same tap that only closed a moment ago now opens, because nothing is open any more.
        // A further tap on the open tile closes it again.
        tapTile(list, 2);
        QCOMPARE(list->openIndex(), 2);
        tapTile(list, 2);
        QCOMPARE(list->openIndex(), -1);
        // All the opening and closing works on the cards already loaded, so the first request
        // remains the single one.
        QCOMPARE(m_app->requestsTo(QStringLiteral("cards/getCards")), 1);
    }

    // By the keyboard alone: Tab stops only where the stacked tiles show, Space on a tile's top opens it, and the
    // open tile's buttons take Tab and Return.
    void theTilesByKeyboardAlone()
    {
        CardListViewController *list = logInAndOpen(*m_app, DemoCustomers::maria, DemoCustomers::mariaPassword);
        QVERIFY(list);
        // QApplication::focusWidget() is null while no window of the application is active, so the
        // window is activated before the first Tab.
        QApplication::setActiveWindow(m_app->window());
        QList<QWidget *> stops;
        // Walks the Tab chain until it comes back to a widget already seen. The limit of 40 keeps
        // the walk finite if the chain does not close.
        for (int tab = 0; tab < 40; ++tab) {
            KeyboardDriver::press(Qt::Key_Tab);
            QWidget *stop = QApplication::focusWidget();
            QVERIFY(stop);
            if (stops.contains(stop))
                break;
            stops.append(stop);
            // Stops outside the stack are collected but not tested. Inside it, each stop has to be
            // reachable by a click too, which a control covered by the next tile is not.
            if (list->stackView()->isAncestorOf(stop))
                QVERIFY2(LoaderDriver::takesClicks(stop),
                         qPrintable(QString::fromLatin1(stop->metaObject()->className())
                                    + QStringLiteral(" lies under a tile")));
        }

        // Gives the focused widget when it lies inside the second tile and null otherwise.
        // isAncestorOf() is false for the tile itself, so focus has to be on one of its children.
        const auto inSecondTile = [list]() -> QWidget * {
            QWidget *focus = QApplication::focusWidget();
            return focus && tile(list, 1)->isAncestorOf(focus) ? focus : nullptr;
        };
        QVERIFY(KeyboardDriver::tabTo(inSecondTile));
        QVERIFY(saveScreenshot(m_app->window(), QStringLiteral("cards-keyboard-on-a-tile")));
        KeyboardDriver::press(Qt::Key_Space);
        QVERIFY(AppFixture::waitFor([list] { return list->openIndex() == 1; }));
        // Space may open the tile and nothing else: a screen presented at this point would mean
        // that the key had also set off one of the tile's buttons.
        QVERIFY(!presentedScreen(list));

        CardCell *opened = tile(list, 1);
        QVERIFY(KeyboardDriver::tabTo([opened] { return opened->movBtn(); }));
        // Having focus is not enough. Return waits until the button is also reachable by a click,
        // so it is not pressed on a button that is still covered.
        QVERIFY(AppFixture::waitFor([opened] { return LoaderDriver::takesClicks(opened->movBtn()); }));
        KeyboardDriver::press(Qt::Key_Return);
        QVERIFY(AppFixture::waitFor([list] { return presented<CardMovementsViewController>(list) != nullptr; }));
        QCOMPARE(presented<CardMovementsViewController>(list)->card(), opened->card());
    }

    // Opens each of joao's tiles in turn and expects the status label on the cancelled card and
    // the two buttons on the others, never both on one tile.
    void aCancelledCardSaysSoAndOffersNothing()
    {
        CardListViewController *list = logInAndOpen(*m_app, DemoCustomers::joao, DemoCustomers::joaoPassword);
        QVERIFY(list);
        const int cancelled = int(cardIds(list).indexOf(QStringLiteral("C2004")));
        // indexOf() gives -1 when the id is missing. Without this check the loop would treat every
        // card as active and the cancelled case would go untested.
        QVERIFY(cancelled >= 0);
        for (int index = 0; index < list->cardList().size(); ++index) {
            tapTile(list, index);
            CardCell *shown = tile(list, index);
            const bool isCancelled = index == cancelled;
            QCOMPARE(shown->statusLabel()->isVisible(), isCancelled);
            QCOMPARE(shown->movBtn()->isVisible(), !isCancelled);
            QCOMPARE(shown->cancelBtn()->isVisible(), !isCancelled);
            if (isCancelled) {
                QCOMPARE(shown->statusLabel()->text(), QStringLiteral("Cancelado"));
                QVERIFY(saveScreenshot(m_app->window(), QStringLiteral("cards-cancelled-open")));
            }
            // The tile has to be closed before the next turn: with one open, the next tap would
            // only close it and the card at the next index would be checked while shut.
            tapTile(list, index);
        }
        // The movements and cancellation pickers offer only the cards that still work.
        CardMovementsViewController *movements = openMovements(list, cancelled == 0 ? 1 : 0);
        QVERIFY(movements);
        // An empty array would let the loop below pass without looking at a single card.
        QVERIFY(!movements->cardArray().isEmpty());
        for (const auto &card : movements->cardArray())
            QVERIFY(!card->isCancelled());
    }

    // A company's cards are the company's: under another company of the same person the list has only that one's.
    void underACompanyOnlyItsCards()
    {
        // Login and opening the list are separate steps here, because the access group has to be
        // switched between them for the list to load under the second company.
        QVERIFY(MenuDriver::logInWithMenu(*m_app, DemoCustomers::joao, DemoCustomers::joaoPassword));
        QVERIFY(HomeDriver::switchAccessGroup(QStringLiteral("G2002")));
        CardListViewController *list = openFromMenu(*m_app);
        QVERIFY(list);
        QCOMPARE(cardIds(list), QStringList{"C2101"});
        QCOMPARE(tile(list, 0)->card()->accountNumber, QStringLiteral("00078901234567"));
        QVERIFY(saveScreenshot(m_app->window(), QStringLiteral("cards-second-company")));
    }

    // Both entries lead to the same screen class; a row names the menu key and the title that key
    // has to produce.
    void bothMenuEntriesOpenTheList_data()
    {
        QTest::addColumn<QString>("entryKey");
        QTest::addColumn<QString>("title");
        QTest::newRow("cards") << "MENU_CHECKSCARDS_CARDS"
                               << "Cartões";
        QTest::newRow("prepaid cards") << "MENU_CHECKSCARDS_TAMSEL"
                                       << "Cartões pré-pagos";
    }
    void bothMenuEntriesOpenTheList()
    {
        QFETCH(QString, entryKey);
        QFETCH(QString, title);
        QVERIFY(MenuDriver::logInWithMenu(*m_app, DemoCustomers::maria, DemoCustomers::mariaPassword));
        CardListViewController *list = openFromMenu(*m_app, entryKey);
        QVERIFY(list);
        QCOMPARE(list->title(), title);
        // The prepaid entry changes the title but not the content: maria's three cards are listed
        // under either one.
        QCOMPARE(list->cardList().size(), 3);
    }

    // Checks that a scroll bar resting at its maximum moves back by 10, while one that stops 5
    // short of it keeps its place. With a maximum of 200, a value of 195 reads 195 and a value of
    // 200 settles at 190.
    void aListAtRestExactlyAtItsEndEasesUp()
    {
        CardListViewController *list = logInAndOpen(*m_app, DemoCustomers::maria, DemoCustomers::mariaPassword);
        QVERIFY(list);
        // A short window makes the three tiles scroll.
        CardStackView *stack = list->stackView();
        stack->resize(stack->width(), 300);
        QScrollBar *bar = stack->verticalScrollBar();
        // The range has to be larger than the offsets of 5 and 10 used below, so that neither
        // position comes near the top of the list.
        QVERIFY(bar->maximum() > 20);
        bar->setValue(bar->maximum() - 5);
        QVERIFY(AppFixture::waitFor([bar] { return bar->value() == bar->maximum() - 5; }));
        bar->setValue(bar->maximum());
        // Polled rather than compared at once, since the bar first takes the maximum and reaches
        // the eased position afterwards.
        QVERIFY(AppFixture::waitFor([bar] { return bar->value() == bar->maximum() - 10; }));

        // While a tile is open the wheel does not scroll.
        tapTile(list, 0);
        // Read after the tap, so that any movement caused by opening the tile is not mistaken for
        // scrolling by the wheel.
        const int offset = bar->value();
        // An angle delta of -240 is two notches of 120 towards the end of the list. The event goes
        // to the viewport, and sendEvent() returns only after it has been handled, so the bar can
        // be compared without a wait.
        QWheelEvent wheel(QPointF(50, 50), stack->mapToGlobal(QPointF(50, 50)), {}, QPoint(0, -240), Qt::NoButton,
                          Qt::NoModifier, Qt::NoScrollPhase, false);
        QCoreApplication::sendEvent(stack->viewport(), &wheel);
        QCOMPARE(bar->value(), offset);
    }

    void anEmptyListShowsItsEmptyStateWithoutRetry()
    {
        CardListViewController *list = logInAndOpen(*m_app, DemoCustomers::ana, DemoCustomers::anaPassword);
        QVERIFY(list);
        QVERIFY(list->cardList().isEmpty());
        NVEmptyView *empty = list->emptyView();
        QVERIFY(empty->isVisible());
        QCOMPARE(empty->emptyLabel()->text(), QStringLiteral("Não tem cartões."));
        QCOMPARE(empty->emptyDetailLabel()->text(), QStringLiteral("Os seus cartões aparecem aqui."));
        // The same empty view serves a failed load, where the button is offered. Here the load
        // succeeded with no cards, so there is nothing to retry.
        QVERIFY(!empty->emptyButton()->isVisible());
        QVERIFY(saveScreenshot(m_app->window(), QStringLiteral("cards-empty")));
    }

    // Runs one load into a fault and a second one without it, and follows the empty view from the
    // error text to being hidden behind three tiles.
    void aFailedLoadShowsTheServersMessageAndRetryLoadsTheTiles()
    {
        // Set before login, as the request it has to catch is sent while the helper opens the
        // list. The markup in the message is there to show that server text is displayed
        // literally.
        m_app->server().setFault("GET", QStringLiteral("cards/getCards"),
                                 MessagesDriver::serverError("Cartões <b>indisponíveis</b>."));
        CardListViewController *list = logInAndOpen(*m_app, DemoCustomers::maria, DemoCustomers::mariaPassword);
        QVERIFY(list);
        NVEmptyView *empty = list->emptyView();
        QVERIFY(empty->isVisible());
        QCOMPARE(empty->emptyLabel()->text(), QStringLiteral("Cartões <b>indisponíveis</b>."));
        QCOMPARE(empty->emptyLabel()->textFormat(), Qt::PlainText);
        QVERIFY(empty->emptyButton()->isVisible());

        // The fault has to be lifted before the click, or the retry would run into it as well.
        m_app->server().clearFaults();
        QTest::mouseClick(empty->emptyButton(), Qt::LeftButton);
        QVERIFY(AppFixture::waitFor([list] { return list->cardList().size() == 3; }));
        QVERIFY(LoginDriver::waitForNoLoader());
        QVERIFY(!empty->isVisible());
        QCOMPARE(list->stackView()->cells().size(), 3);
        // Two requests in all: the failed one and the one sent by the retry button.
        QCOMPARE(m_app->requestsTo(QStringLiteral("cards/getCards")), 2);
    }
};

NORVIK_TEST_MAIN(TestCardListViewController)
} // namespace TestCardListViewControllerScope
#include "TestCardListViewController.moc"
