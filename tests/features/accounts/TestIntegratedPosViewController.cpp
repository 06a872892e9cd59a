/*
 * Checks that the doughnut chart, the tab strip and the balance of the integrated position screen
 * stay on the same entry, whichever of them is used to choose it, for both assets and debts.
 * Helpers reach into the widgets, so the tests click real sectors and tabs and compare the values
 * that were drawn. Data comes from the sandbox's ledger or from a reply that serve puts in place
 * before the screen opens. After a choice, verifyOnEntry compares all three parts with the entry
 * at that index.
 */
#include "app/base/NVEmptyView.h"
#include "client/models/accounts/AssetWrapper.h"
#include "client/models/dashboard/AccountAssetWrapper.h"
#include "client/models/dashboard/IntegratedPositionWrapper.h"
#include "features/accounts/screens/IntegratedPosViewController.h"
#include "features/accounts/screens/PositionChart.h"
#include "platform/NVLocalized.h"
#include "platform/views/SegmentedControl.h"
#include "platform/views/Window.h"
#include "sandbox/SandboxBank.h"
#include "sandbox/SandboxResponse.h"
#include "sandbox/SandboxServer.h"
#include "support/AppFixture.h"
#include "support/AppTestCase.h"
#include "support/DemoCustomers.h"
#include "support/HomeDriver.h"
#include "support/LeafScreenDriver.h"
#include "support/LoginDriver.h"
#include "support/MenuDriver.h"
#include "support/Screenshots.h"
#include "support/TestRegistry.h"
#include "ui/controls/ZELTabSelector.h"
#include "ui/controls/ZELUIButton.h"
#include "ui/format/CurrencyFormat.h"
#include "ui/style/BrandPalette.h"

#include <QAbstractButton>
#include <QChart>
#include <QChartView>
#include <QJsonArray>
#include <QJsonObject>
#include <QLabel>
#include <QPieSeries>
#include <QPieSlice>
#include <QTest>
#include <QtMath>

namespace TestIntegratedPosViewControllerScope {

using namespace DemoCustomers;

using namespace LoginDriver;

// Used both to set a reply and to count the requests for it.
const QString positionPath = QStringLiteral("accounts/integratedPosition");

QJsonObject asset(const QString &amount)
{
    return {{"amount", amount}, {"currency", "MZN"}};
}

// Entries named by their descriptions, each with its converted amount ("" for none).
QJsonArray entries(const QList<QPair<QString, QString>> &list)
{
    QJsonArray array;
    for (const auto &[description, amount] : list) {
        QJsonObject entry{{"description", description}};
        // An entry without an amount gets no "converted" key at all, the case for which formatted
        // expects "-".
        if (!amount.isEmpty())
            entry.insert(QStringLiteral("converted"), asset(amount));
        array.append(entry);
    }
    return array;
}

QJsonObject position(const QJsonArray &assets, const QJsonArray &debts)
{
    // The totals are fixed and do not follow the entries passed in, so tests built on this compare
    // the entries and not the totals.
    return {{"totalAssets", asset("1000.00")},
            {"totalDebt", asset("-1500.00")},
            {"accountsAssets", assets},
            {"accountsDebt", debts}};
}

void serve(AppFixture &app, const SandboxResponse &reply)
{
    // Has to be in place before the screen opens: switching sides later sends no new request, as
    // joaoHasNoDebts checks.
    app.server().setFault("GET", positionPath,
                          {.status = reply.status, .contentType = reply.contentType, .body = reply.body});
}

// The screen's doughnut, drawn by the chart module the app loads when a doughnut is first made; null when it did not
// load.
QChartView *doughnut(IntegratedPosViewController *screen)
{
    return screen->piChart()->findChild<QChartView *>();
}

QPieSeries *series(QChartView *chart)
{
    // The result is null when the chart has no series yet. Callers use it without a check, so they
    // call this while a doughnut with entries is shown.
    return qobject_cast<QPieSeries *>(chart->chart()->series().value(0));
}

QList<double> sectors(QChartView *chart)
{
    // Values come in sector order, which matches the order of the tabs. They are sizes and so not
    // negative: a debt of -1500.00 is a sector of 1500.
    QList<double> values;
    for (QPieSlice *slice : series(chart)->slices())
        values << slice->value();
    return values;
}

QList<QAbstractButton *> tabs(ZELTabSelector *strip)
{
    QList<QAbstractButton *> buttons = strip->contentView()->findChildren<QAbstractButton *>();
    // findChildren follows the object tree and not the layout, so the buttons are sorted by x.
    // Index 0 is then the leftmost tab and matches the entry with the same index.
    std::sort(buttons.begin(), buttons.end(), [](auto *a, auto *b) { return a->x() < b->x(); });
    return buttons;
}

QStringList tabTitles(ZELTabSelector *strip)
{
    QStringList titles;
    // Titles are read from the accessible names, left to right, so they can be compared with the
    // entries' descriptions in order.
    for (QAbstractButton *tab : tabs(strip))
        titles << tab->accessibleName();
    return titles;
}

// Clicks the chart inside the sector: three quarters of the radius out, at its middle angle.
void clickSector(QChartView *chart, int index)
{
    QPieSlice *slice = series(chart)->slices().at(index);
    // The middle of the sector: one that starts at 90 degrees and spans 60 is clicked at 120.
    const qreal angle = qDegreesToRadians(slice->startAngle() + slice->angleSpan() / 2);
    // The hole takes half the radius and the pie fills the chart, so the ring runs from 0.5 to 1.0
    // of the radius and 0.75 is its middle. With a chart 200 wide that is 75 from the centre; at
    // 0.4 the click would land in the hole.
    const qreal radius = chart->width() / 2.0 * 0.75;
    const QPointF centre(chart->width() / 2.0, chart->height() / 2.0);
    // Qt measures pie angles clockwise from twelve o'clock, while y grows downwards. Hence sine
    // for x and minus cosine for y: 0 degrees lies straight above the centre and 90 to its right.
    const QPoint at = (centre + QPointF(radius * qSin(angle), -radius * qCos(angle))).toPoint();
    // A chart view is a graphics view, which takes its mouse events through the viewport, so the
    // click is sent there.
    QTest::mouseClick(chart->viewport(), Qt::LeftButton, {}, at);
}

void chooseSide(IntegratedPosViewController *screen, int side)
{
    // Side 0 is the assets and side 1 the debts. The buttons are used in the order findChildren
    // gives them, without the sorting that tabs does, so that order has to be the order of the
    // segments.
    const QList<QAbstractButton *> segments =
        screen->activesPassivesSegmentedControl()->findChildren<QAbstractButton *>();
    QTest::mouseClick(segments.at(side), Qt::LeftButton);
}

QString formatted(const std::shared_ptr<AccountAssetWrapper> &entry)
{
    // The balance text expected for an entry, made with the formatter and not read from the
    // screen. An entry without a converted amount is expected to show "-".
    return entry->converted ? CurrencyFormat::money(entry->converted->amountDecimal()) : QStringLiteral("-");
}

// The integrated position from the side menu: the chart, the strip and the balance of either side.
class TestIntegratedPosViewController : public AppTestCase
{
    Q_OBJECT

    IntegratedPosViewController *open(const QString &user = maria, const QString &password = mariaPassword)
    {
        return LeafScreenDriver::openLeaf<IntegratedPosViewController>(*m_app, user, password,
                                                                       {QStringLiteral("MENU_POSITION")});
    }

    // Chart, strip and balance all show the entry.
    static void verifyOnEntry(IntegratedPosViewController *screen, int index)
    {
        // The index counts within the side on show, since data() holds the entries of that side. A
        // failed comparison marks the test as failed but returns from this helper alone, so the
        // calling test goes on.
        QCOMPARE(screen->piChart()->highlightedIndex(), index);
        QCOMPARE(screen->accountSelector()->index(), qint64(index));
        QCOMPARE(screen->balanceLabel()->text(), formatted(screen->data().at(index)));
    }

private Q_SLOTS:
    void mariasAssetsAndDebts()
    {
        IntegratedPosViewController *screen = open();
        QVERIFY(screen);
        QCOMPARE(screen->title(), NVLocalized("MENU_POSITION"));
        const auto assets = screen->integratedPos()->accountAssets;
        QCOMPARE(assets.size(), 5);
        QChartView *chart = doughnut(screen);
        QVERIFY(chart);
        QVERIFY(chart->isVisible());
        // One sector for each asset, the empty euro account included, which keeps sector and tab
        // indexes the same.
        QCOMPARE(series(chart)->count(), 5);
        // clickSector depends on this hole size and the pie size below: its 0.75 lies in the ring
        // because of them.
        QCOMPARE(series(chart)->holeSize(), 0.5);
        QCOMPARE(series(chart)->pieSize(), 1.0);
        QVERIFY(!chart->chart()->legend()->isVisible());
        // Sector 0 is the highlighted one at this point and is not compared. From there the
        // colours alternate: 1 and 3 in brand green, 2 and 4 in light green.
        for (int i = 1; i < 5; ++i)
            QCOMPARE(series(chart)->slices().at(i)->color(),
                     i % 2 ? BrandPalette::brandGreen() : BrandPalette::lightGreen());
        QCOMPARE(screen->accountSelector()->btnWidth(), 200.0);
        QStringList descriptions;
        for (const auto &entry : assets)
            descriptions << entry->accountDescription;
        QCOMPARE(tabTitles(screen->accountSelector()), descriptions);
        verifyOnEntry(screen, 0);
        QCOMPARE(screen->totalBalanceLabel()->text(),
                 CurrencyFormat::money(screen->integratedPos()->totalAssets->amountDecimal()));
        QVERIFY(saveScreenshot(m_app->window(), QStringLiteral("position-assets")));

        // The empty EUR account converts at the bank's rate: an empty sector and nothing in meticais.
        const int eur = int(descriptions.indexOf(QStringLiteral("Conta em Euros")));
        // A missing tab would give -1, which must stop the test here, before it is used as an
        // index for the sectors and the tabs.
        QVERIFY(eur >= 0);
        QCOMPARE(series(chart)->slices().at(eur)->value(), 0.0);
        QTest::mouseClick(tabs(screen->accountSelector()).at(eur), Qt::LeftButton);
        QCOMPARE(screen->balanceLabel()->text().trimmed(), QStringLiteral("0,00"));
        QCOMPARE(screen->accCurrencyLabel()->text(), QStringLiteral("MZN"));
        QVERIFY(saveScreenshot(m_app->window(), QStringLiteral("position-euro-account")));

        // The choice now goes the other way, from the chart to the strip and the balance. The euro
        // tab was chosen before, so all three have to move.
        clickSector(chart, 2);
        verifyOnEntry(screen, 2);
        QVERIFY(saveScreenshot(m_app->window(), QStringLiteral("position-sector-tapped")));

        chooseSide(screen, 1);
        QCOMPARE(screen->selectedTab(), 1);
        // The chart draws the size of the debt without its sign, while the balance label below
        // keeps the minus.
        QCOMPARE(sectors(chart), QList<double>{1250000});
        QCOMPARE(screen->balanceLabel()->text().trimmed(), QStringLiteral("-1.250.000,00"));
        verifyOnEntry(screen, 0);
        QVERIFY(saveScreenshot(m_app->window(), QStringLiteral("position-debts")));
    }

    // An account whose currency has no rate: its tab and the total it belongs to say why there is no figure.
    void anAccountWithoutARateSaysWhy()
    {
        // The currency is changed in the sandbox's ledger before the screen opens, so the position
        // it loads already holds an account that cannot be converted.
        m_app->sandbox().bank().ledger().account(maria, QStringLiteral("A1005"))->currency = QStringLiteral("CHF");
        IntegratedPosViewController *screen = open();
        QVERIFY(screen);
        const QString noTotal = QStringLiteral("Sem câmbio de CHF, o total não pode ser calculado.");
        QCOMPARE(screen->totalBalanceLabel()->text(), noTotal);
        // The account keeps its description when its currency changes, so its tab is still found
        // under the euro name.
        const int francs = int(tabTitles(screen->accountSelector()).indexOf(QStringLiteral("Conta em Euros")));
        QVERIFY(francs >= 0);
        QTest::mouseClick(tabs(screen->accountSelector()).at(francs), Qt::LeftButton);
        QCOMPARE(screen->balanceLabel()->text(), QStringLiteral("Sem câmbio de CHF, o saldo não pode ser convertido."));
        // The reason is shown in a type that is not bold; the bold one has to return with the next
        // amount, which is checked after the first tab is chosen.
        QVERIFY(!screen->balanceLabel()->font().bold());
        QVERIFY(saveScreenshot(m_app->window(), QStringLiteral("position-without-a-rate")));
        // Another entry shows its amount in the large type again.
        QTest::mouseClick(tabs(screen->accountSelector()).at(0), Qt::LeftButton);
        verifyOnEntry(screen, 0);
        QVERIFY(screen->balanceLabel()->font().bold());
        // The debts are all converted: their total stands.
        chooseSide(screen, 1);
        QCOMPARE(screen->totalBalanceLabel()->text().trimmed(), QStringLiteral("-1.250.000,00"));
    }

    void joaoHasNoDebts()
    {
        IntegratedPosViewController *screen = open(joao, joaoPassword);
        QVERIFY(screen);
        QCOMPARE(screen->data().size(), 3);
        // Without debts the chart, strip and balance give way to the empty text. Coming back to
        // the assets has to restore them, on the first entry.
        chooseSide(screen, 1);
        QVERIFY(!screen->piChart()->isVisible());
        QVERIFY(screen->chartEmptyView()->isVisible());
        QCOMPARE(screen->chartEmptyLabel()->text(), NVLocalized("ACCOUNT_DEBT_EMPTY"));
        QVERIFY(!screen->accountSelector()->isVisible());
        QVERIFY(!screen->balanceLabel()->isVisible());
        QVERIFY(!screen->balanceInfoLabel()->isVisible());
        QVERIFY(saveScreenshot(m_app->window(), QStringLiteral("position-debts-empty")));

        chooseSide(screen, 0);
        QVERIFY(screen->piChart()->isVisible());
        QVERIFY(!screen->chartEmptyView()->isVisible());
        QCOMPARE(series(doughnut(screen))->count(), 3);
        verifyOnEntry(screen, 0);
        // Both sides come in a single reply, so going to the debts and back sends no second
        // request.
        QCOMPARE(m_app->requestsTo(positionPath), 1);
    }

    void fixtureReplies_data()
    {
        // Each row gives its values in the order of these columns. The first three set up the
        // case, the others are what the screen should show; "empty" is the text expected in place
        // of the chart or the screen.
        QTest::addColumn<QByteArray>("body");
        QTest::addColumn<int>("status");
        QTest::addColumn<int>("side");
        QTest::addColumn<QList<double>>("values");
        QTest::addColumn<QStringList>("titles");
        QTest::addColumn<QString>("balance");
        QTest::addColumn<QString>("empty");

        // Gives just the body of a successful envelope; the status is a column of its own, so the
        // rows name it separately.
        const auto ok = [](const QJsonValue &data) {
            return SandboxResponse::envelope(QStringLiteral("ok"), QString(), data).body;
        };
        // The balance expected is that of the first entry, 100,00, since nothing has been chosen
        // yet.
        QTest::newRow("three accounts") << ok(
            position(entries({{"Conta A", "100.00"}, {"Conta B", "300.00"}, {"Conta C", "600.00"}}), {}))
                                        << 200 << 0 << QList<double>{100, 300, 600}
                                        << QStringList{"Conta A", "Conta B", "Conta C"} << "100,00" << QString();
        QTest::newRow("a debt of -1500.00")
            << ok(position(entries({{"Conta A", "100.00"}}), entries({{"Crédito", "-1500.00"}}))) << 200 << 1
            << QList<double>{1500} << QStringList{"Crédito"} << "-1.500,00" << QString();
        // An amount that is no number still gets a sector, of size 0, so that sectors and tabs
        // keep the same count; its balance reads "-".
        QTest::newRow("a non-numeric converted amount")
            << ok(position(entries({{"Conta A", "abc"}, {"Conta B", "10.00"}}), {})) << 200 << 0 << QList<double>{0, 10}
            << QStringList{"Conta A", "Conta B"} << "-" << QString();
        // The bank's description has to appear as it was sent, even when it equals a key of the
        // app's own texts.
        QTest::newRow("a description equal to a string key")
            << ok(position(entries({{"RETRY_BUTTON", "10.00"}}), {})) << 200 << 0 << QList<double>{10}
            << QStringList{"RETRY_BUTTON"} << "10,00" << QString();
        // The same failing reply is tried on both sides, because its message has to stay whichever
        // side is chosen.
        QTest::newRow("a failing reply, assets")
            << SandboxResponse::failure(500, "internal_error", "Posição indisponível").body << 500 << 0
            << QList<double>{} << QStringList{} << QString() << "Posição indisponível";
        QTest::newRow("a failing reply, debts")
            << SandboxResponse::failure(500, "internal_error", "Posição indisponível").body << 500 << 1
            << QList<double>{} << QStringList{} << QString() << "Posição indisponível";
        // A null data value in a successful reply counts as having no entries: the text for empty
        // assets is expected, not the failure view.
        QTest::newRow("a success without data") << ok(QJsonValue()) << 200 << 0 << QList<double>{} << QStringList{}
                                                << QString() << NVLocalized("ACCOUNT_ASSETS_EMPTY");
    }

    void fixtureReplies()
    {
        QFETCH(QByteArray, body);
        QFETCH(int, status);
        QFETCH(int, side);
        QFETCH(QList<double>, values);
        QFETCH(QStringList, titles);
        QFETCH(QString, balance);
        QFETCH(QString, empty);
        // The login runs first, with the sandbox's ordinary replies; the row's reply is put in
        // place between it and the opening of the screen.
        QVERIFY(MenuDriver::logInWithMenu(*m_app, maria, mariaPassword));
        serve(*m_app, SandboxResponse{.status = status, .contentType = "application/json", .body = body});
        IntegratedPosViewController *screen = open();
        QVERIFY(screen);
        if (side == 1)
            chooseSide(screen, 1);
        if (status != 200) {
            // The reason once, over the screen, with a retry: no alert over it.
            QVERIFY(screen->emptyView()->isVisible());
            QCOMPARE(screen->emptyView()->emptyLabel()->text(), empty);
            QVERIFY(screen->emptyView()->emptyButton()->isVisible());
            // An alert could still follow the reply, so the check for alerts waits until the app
            // has gone quiet.
            QVERIFY(AppFixture::waitUntilQuiet());
            QVERIFY(LoginDriver::alerts().isEmpty());
            QVERIFY(saveScreenshot(m_app->window(), QStringLiteral("position-failed")));
            return;
        }
        // Without entries the checks end here, before the doughnut's series is read.
        if (values.isEmpty()) {
            QVERIFY(!screen->piChart()->isVisible());
            QCOMPARE(screen->chartEmptyLabel()->text(), empty);
            QVERIFY(!screen->accountSelector()->isVisible());
            return;
        }
        QCOMPARE(sectors(doughnut(screen)), values);
        QCOMPARE(tabTitles(screen->accountSelector()), titles);
        // The money text ends in a no-break space where a currency would go.
        QCOMPARE(screen->balanceLabel()->text().trimmed(), balance);
        verifyOnEntry(screen, 0);
    }

    void aTabIndexPastTheLastChoosesTheFirst()
    {
        IntegratedPosViewController *screen = open();
        QVERIFY(screen);
        // Moves the choice away from the first entry, so that index 0 at the end is a result of
        // the call and not the state the screen opened in.
        clickSector(doughnut(screen), 3);
        // Called directly, since there is no tab to click at this index: the five assets end at
        // index 4.
        screen->accountSelector()->pressedTabAtIndex(9);
        QCOMPARE(screen->piChart()->highlightedIndex(), 0);
        QCOMPARE(screen->balanceLabel()->text(), formatted(screen->data().at(0)));
    }

    void aSideSwitchPutsEverythingOnTheFirstEntry()
    {
        QVERIFY(MenuDriver::logInWithMenu(*m_app, maria, mariaPassword));
        // Both sides have four entries, so index 3 would be valid on the debts too. Ending on
        // entry 0 therefore shows a real reset and not the handling of an index past the end.
        const QJsonArray four = entries({{"A", "1.00"}, {"B", "2.00"}, {"C", "3.00"}, {"D", "4.00"}});
        const QJsonArray fourDebts = entries({{"E", "-5.00"}, {"F", "-6.00"}, {"G", "-7.00"}, {"H", "-8.00"}});
        serve(*m_app, SandboxResponse::envelope(QStringLiteral("ok"), QString(), position(four, fourDebts)));
        IntegratedPosViewController *screen = open();
        QVERIFY(screen);
        QTest::mouseClick(tabs(screen->accountSelector()).at(3), Qt::LeftButton);
        verifyOnEntry(screen, 3);
        chooseSide(screen, 1);
        QCOMPARE(tabTitles(screen->accountSelector()), (QStringList{"E", "F", "G", "H"}));
        verifyOnEntry(screen, 0);
        // The first debt, E, with its sign. Had index 3 been kept, this would read -8,00.
        QCOMPARE(screen->balanceLabel()->text().trimmed(), QStringLiteral("-5,00"));
    }
};

NORVIK_TEST_MAIN(TestIntegratedPosViewController)
} // namespace TestIntegratedPosViewControllerScope
#include "TestIntegratedPosViewController.moc"
