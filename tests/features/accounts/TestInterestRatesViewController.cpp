/*
 * Drives the term-deposit rates screen through the running app: log in, go through the side menu,
 * then read the cards the collection view shows. One test uses the server's usual six bands; the
 * others set a fault on the rates path before the screen is opened, so that its first load gets
 * the chosen reply. Cards are read through two helpers, one that scrolls an item into view and one
 * that flattens its labels into a list.
 */
#include "app/base/NVEmptyView.h"
#include "features/accounts/cells/InterestRateCell.h"
#include "features/accounts/screens/InterestRatesViewController.h"
#include "platform/lists/CollectionView.h"
#include "platform/views/Window.h"
#include "sandbox/SandboxFault.h"
#include "support/AccountsDriver.h"
#include "support/AppFixture.h"
#include "support/AppTestCase.h"
#include "support/DemoCustomers.h"
#include "support/LoginDriver.h"
#include "support/MenuDriver.h"
#include "support/Screenshots.h"
#include "support/TestRegistry.h"
#include "ui/controls/ZELUIButton.h"

#include <QLabel>
#include <QTest>

namespace TestInterestRatesViewControllerScope {

// Given to setFault together with "GET". It has to match the path the screen requests, or the
// tests with a fault would get the usual bands.
const QString ratesPath = QStringLiteral("terms/interestRates");

// The term-deposit rates, opened from the side menu's term-deposit leaf against the stand-in bank.
class TestInterestRatesViewController : public AppTestCase
{
    Q_OBJECT

    InterestRatesViewController *openRates()
    {
        // QVERIFY returns without a value, so it can't be used in a helper that returns a pointer.
        // A failed step gives null instead, and the caller's QVERIFY(screen) reports it.
        if (!MenuDriver::logInWithMenu(*m_app, DemoCustomers::maria, DemoCustomers::mariaPassword)
            || !LoginDriver::waitForNoLoader())
            return nullptr;
        return AccountsDriver::openScreen<InterestRatesViewController>(
            *m_app, {QStringLiteral("MENU_OTHERS"), QStringLiteral("MENU_OTHERS_FUTURE_TERMS")});
    }

    // Scrolls to the item before asking for its cell, with a pass of the event loop in between so
    // that the view can catch up. The cast gives null for a missing cell or one of another class,
    // and callers use the result unchecked, so the item must exist.
    static InterestRateCell *card(InterestRatesViewController *screen, int item)
    {
        const IndexPath path = IndexPath::forItem(item, 0);
        screen->collectionView()->scrollToItemAtIndexPath(path, CollectionView::ScrollPosition::None);
        QCoreApplication::processEvents();
        return qobject_cast<InterestRateCell *>(screen->collectionView()->cellForItemAtIndexPath(path));
    }

    static QStringList texts(InterestRateCell *cell)
    {
        // The order is duration, minimum, its currency, maximum, its currency, rate. Expected
        // lists must follow it.
        return {cell->durationLabel()->text(), cell->minValueLabel()->text(),    cell->minCurrencyLabel()->text(),
                cell->maxValueLabel()->text(), cell->maxCurrencyLabel()->text(), cell->rateLabel()->text()};
    }

private Q_SLOTS:
    void showsTheBandsInTheServersOrder()
    {
        InterestRatesViewController *screen = openRates();
        QVERIFY(screen);
        // Stops the test here on a wrong count, before the loop asks for cards that don't exist.
        QCOMPARE(screen->collectionView()->numberOfItemsInSection(0), 6);
        QStringList durations;
        for (int item = 0; item < 6; ++item)
            durations << card(screen, item)->durationLabel()->text();
        // The order is deliberately not sorted: sorting by duration would give 90, 90, 180, 180,
        // 365, 365 and fail here.
        QCOMPARE(durations,
                 (QStringList{"Prazo: 90 dias", "Prazo: 90 dias", "Prazo: 180 dias", "Prazo: 365 dias",
                              "Prazo: 180 dias", "Prazo: 365 dias"}));
        // Item 4 is the second band of 180 days. Comparing its amounts and currency as well shows
        // that the right one of the two is in that place.
        QCOMPARE(texts(card(screen, 4)),
                 (QStringList{"Prazo: 180 dias", "500,00", "USD", "250.000,00", "USD", "Taxa: 2,10 %"}));
        InterestRateCell *first = card(screen, 0);
        // The width follows the viewport: one 375 wide would give a card of 325. The height is
        // fixed.
        QCOMPARE(first->size(), QSize(screen->collectionView()->viewport()->width() - 50, 178));
        QCOMPARE(first->x(), InterestRatesViewController::inset);
        saveScreenshot(m_app->window(), QStringLiteral("interest-rates"));
    }

    void aMinimumOfOneThousandIsGrouped()
    {
        QVERIFY(MenuDriver::logInWithMenu(*m_app, DemoCustomers::maria, DemoCustomers::mariaPassword));
        QVERIFY(LoginDriver::waitForNoLoader());
        // One band with three edge cases: a minimum that needs a thousands separator, a maximum
        // that is no number, and a rate that already has its percent sign.
        m_app->server().setFault(
            "GET", ratesPath,
            {.status = 200,
             .contentType = "application/json",
             .body =
                 "{\"code\":\"ok\",\"data\":{\"rates\":[{\"durationInDays\":\"30\",\"minimum\":{\"value\":\"1000\","
                 "\"currency\":\"MZN\"},\"maximum\":{\"value\":\"abc\",\"currency\":\"MZN\"},\"rate\":\"7,5%\"}]}}"});
        auto *screen = AccountsDriver::openScreen<InterestRatesViewController>(
            *m_app, {QStringLiteral("MENU_OTHERS"), QStringLiteral("MENU_OTHERS_FUTURE_TERMS")});
        QVERIFY(screen);
        QCOMPARE(screen->collectionView()->numberOfItemsInSection(0), 1);
        // "1000" becomes "1.000,00", "abc" becomes a dash that keeps its currency beside it, and
        // "7,5%" is shown as it came.
        QCOMPARE(texts(card(screen, 0)), (QStringList{"Prazo: 30 dias", "1.000,00", "MZN", "-", "MZN", "Taxa: 7,5%"}));
    }

    void aFailedLoadSaysWhyAndRetries()
    {
        QVERIFY(MenuDriver::logInWithMenu(*m_app, DemoCustomers::maria, DemoCustomers::mariaPassword));
        QVERIFY(LoginDriver::waitForNoLoader());
        m_app->server().setFault("GET", ratesPath,
                                 {.status = 503,
                                  .contentType = "application/json",
                                  .body = "{\"code\":\"server_error\",\"message\":\"Taxas indisponíveis.\"}"});
        auto *screen = AccountsDriver::openScreen<InterestRatesViewController>(
            *m_app, {QStringLiteral("MENU_OTHERS"), QStringLiteral("MENU_OTHERS_FUTURE_TERMS")});
        QVERIFY(screen);
        NVEmptyView *empty = screen->emptyView();
        // The reply is handled after the screen opens, so the empty view has to be waited for.
        QVERIFY(AppFixture::waitFor([&] { return empty->isVisible(); }));
        QCOMPARE(empty->emptyLabel()->text(), QStringLiteral("Taxas indisponíveis."));
        QVERIFY(empty->emptyButton()->isVisible());
        saveScreenshot(m_app->window(), QStringLiteral("interest-rates-failed"));

        // Must come before the click, or the retry would meet the same 503.
        m_app->server().clearFaults();
        QTest::mouseClick(empty->emptyButton(), Qt::LeftButton);
        // Six items mean that the retry got the usual bands and that the list was filled from
        // them.
        QVERIFY(AppFixture::waitFor([&] { return screen->collectionView()->numberOfItemsInSection(0) == 6; }));
        QVERIFY(LoginDriver::waitForNoLoader());
        QVERIFY(!empty->isVisible());
    }
};

NORVIK_TEST_MAIN(TestInterestRatesViewController)
} // namespace TestInterestRatesViewControllerScope
#include "TestInterestRatesViewController.moc"
