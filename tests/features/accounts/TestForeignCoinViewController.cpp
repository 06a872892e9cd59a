/*
 * Checks the exchange-rates screen by mouse and by keyboard: the currency wheel, the selling and
 * buying values, the hand-over to the request form, and the states with no rates or a failed load.
 * The wheel only proposes a currency: Done, or Return or Space on its rows, commits it, while
 * Cancel, Escape or a tap outside leaves the shown one alone. The table is loaded when the screen
 * opens, so a test that needs a special answer logs in first, sets the fault and then opens the
 * screen.
 */
#include "app/base/NVEmptyView.h"
#include "features/accounts/screens/ForeignCoinRequestViewController.h"
#include "features/accounts/screens/ForeignCoinViewController.h"
#include "platform/views/AttributedLabel.h"
#include "platform/views/FocusRing.h"
#include "platform/views/InputView.h"
#include "platform/views/NavigationController.h"
#include "platform/views/PickerView.h"
#include "platform/views/Window.h"
#include "sandbox/SandboxFault.h"
#include "support/AccountsDriver.h"
#include "support/AppFixture.h"
#include "support/AppTestCase.h"
#include "support/DemoCustomers.h"
#include "support/KeyboardDriver.h"
#include "support/LoginDriver.h"
#include "support/MenuDriver.h"
#include "support/Screenshots.h"
#include "support/TestRegistry.h"
#include "ui/controls/ChooserButton.h"
#include "ui/controls/ZELUIButton.h"

#include <QApplication>
#include <QLabel>
#include <QListWidget>
#include <QPushButton>
#include <QTest>

namespace TestForeignCoinViewControllerScope {

const QString tablePath = QStringLiteral("exchange/table");
const QStringList exchangeKeys{QStringLiteral("MENU_OTHERS"), QStringLiteral("MENU_OTHERS_EXCHANGES")};

// Wraps table rows in the bank's success answer. The rows are raw JSON objects separated by
// commas, and an empty argument gives a valid answer with an empty list.
SandboxFault tableReply(const QByteArray &items)
{
    return {.status = 200,
            .contentType = "application/json",
            .body = "{\"code\":\"ok\",\"data\":{\"originCurrency\":\"MZN\",\"exchangeTableEntryViewList\":[" + items
                + "]}}"};
}

// The request form's test has a helper of the same name and signature; the enclosing namespaces
// keep the two apart if both are linked into one program.
void clickRow(PickerView *picker, int row)
{
    auto *list = picker->findChild<QListWidget *>();
    QTest::mouseClick(list->viewport(), Qt::LeftButton, {}, list->visualItemRect(list->item(row)).center());
}

// Drops the space around the value, including a no-break space, so the tests can compare plain
// numbers.
QString shown(QLabel *label)
{
    return label->text().trimmed();
}

// The exchange rates, opened from the side menu against the stand-in bank: the type-1 currencies in the wheel,
// the values of the one shown, the currency handed to the request form, and the screen's own failure state.
class TestForeignCoinViewController : public AppTestCase
{
    Q_OBJECT

    ForeignCoinViewController *openRates()
    {
        if (!MenuDriver::logInWithMenu(*m_app, DemoCustomers::maria, DemoCustomers::mariaPassword)
            || !LoginDriver::waitForNoLoader())
            return nullptr;
        auto *rates = AccountsDriver::openScreen<ForeignCoinViewController>(*m_app, exchangeKeys);
        return rates && LoginDriver::waitForNoLoader() ? rates : nullptr;
    }

    // One complete visit to the wheel, ended with Done or with Cancel. The picker is checked after
    // the tap on the button, since that tap is what brings it up.
    static void choose(ForeignCoinViewController *rates, int row, bool done)
    {
        QTest::mouseClick(rates->coinBtn(), Qt::LeftButton);
        QVERIFY(rates->coinPicker());
        clickRow(rates->coinPicker(), row);
        QPushButton *button = done ? rates->coinPickerInput()->doneButton() : rates->coinPickerInput()->cancelButton();
        QTest::mouseClick(button, Qt::LeftButton);
    }

private Q_SLOTS:
    // Starts from the currency shown first (USD) and follows the title and both values through
    // three visits: scroll only, Done, and a tap outside.
    void theTypeOneCurrenciesAndTheValuesOfTheOneChosen()
    {
        ForeignCoinViewController *rates = openRates();
        QVERIFY(rates);
        // The table is asked for by the customer's own currency; the foreign ones come back as its
        // rows.
        QCOMPARE(m_app->sandbox().last(tablePath).query.value(QStringLiteral("currency")), QStringLiteral("MZN"));
        QCOMPARE(rates->coinBtn()->title(), QStringLiteral("USD"));
        QCOMPARE(shown(rates->sellingValueLabel()), QStringLiteral("64,25"));
        QCOMPARE(shown(rates->buyingValueLabel()), QStringLiteral("63,25"));
        QVERIFY(rates->infoLabel()->text().startsWith(QStringLiteral("Nota:")));
        saveScreenshot(m_app->window(), QStringLiteral("exchange-rates"));

        QTest::mouseClick(rates->coinBtn(), Qt::LeftButton);
        QVERIFY(rates->coinPicker());
        // These rows, in this order, are what the row numbers in the other tests rely on: 1 is
        // EUR, 2 is ZAR and 3 is GBP.
        QCOMPARE(rates->coinPicker()->rows(), (QStringList{"USD", "EUR", "ZAR", "GBP"}));
        clickRow(rates->coinPicker(), 1);
        // Scrolling alone changes nothing on the screen.
        QCOMPARE(rates->coinBtn()->title(), QStringLiteral("USD"));
        saveScreenshot(m_app->window(), QStringLiteral("exchange-rates-wheel"));
        QTest::mouseClick(rates->coinPickerInput()->doneButton(), Qt::LeftButton);
        QCOMPARE(rates->coinBtn()->title(), QStringLiteral("EUR"));
        QCOMPARE(shown(rates->sellingValueLabel()), QStringLiteral("69,87"));
        QCOMPARE(shown(rates->buyingValueLabel()), QStringLiteral("68,12"));
        saveScreenshot(m_app->window(), QStringLiteral("exchange-rates-eur"));

        // A tap beside the wheel closes it and changes nothing.
        QTest::mouseClick(rates->coinBtn(), Qt::LeftButton);
        QVERIFY(rates->coinPickerInput()->isPresented());
        // Moves the wheel to GBP first, so that closing it from outside has a pending choice to
        // discard; EUR must remain.
        clickRow(rates->coinPicker(), 3);
        QTest::mouseClick(rates->infoLabel(), Qt::LeftButton);
        QVERIFY(AppFixture::waitFor([rates] { return !rates->coinPickerInput()->isPresented(); }));
        QCOMPARE(rates->coinBtn()->title(), QStringLiteral("EUR"));
    }

    // Tab to the currency, Space: the wheel comes up with the keys in it.
    InputView *openWheelByKeyboard(ForeignCoinViewController *rates)
    {
        // Qt reports a focus widget only for the active window, so without this the focus checks
        // would see null.
        QApplication::setActiveWindow(m_app->window());
        if (!KeyboardDriver::tabTo([rates] { return rates->coinBtn(); }))
            return nullptr;
        KeyboardDriver::press(Qt::Key_Space);
        // Fetched after Space, as the input belongs to the opened wheel. Null tells the caller
        // that the key did not present it.
        InputView *input = rates->coinPickerInput();
        return input && input->isPresented() ? input : nullptr;
    }

    // The keys pressed once Down went twice (to ZAR), and the currency shown after.
    void theWheelByKeyboardAlone_data()
    {
        // Tab goes from the rows to Cancel, then Done, then back to the rows. One Tab therefore
        // ends on Cancel and keeps USD, two end on Done and three are back on the rows, where
        // Return commits ZAR.
        QTest::addColumn<QList<int>>("keys");
        QTest::addColumn<QString>("currency");
        QTest::newRow("Return on the rows") << QList<int>{Qt::Key_Return} << QStringLiteral("ZAR");
        QTest::newRow("Space on the rows") << QList<int>{Qt::Key_Space} << QStringLiteral("ZAR");
        QTest::newRow("Escape") << QList<int>{Qt::Key_Escape} << QStringLiteral("USD");
        QTest::newRow("Tab, Space on Cancel") << QList<int>{Qt::Key_Tab, Qt::Key_Space} << QStringLiteral("USD");
        QTest::newRow("Tab, Tab, Return on Done")
            << QList<int>{Qt::Key_Tab, Qt::Key_Tab, Qt::Key_Return} << QStringLiteral("ZAR");
        QTest::newRow("round with Tab, Return on the rows")
            << QList<int>{Qt::Key_Tab, Qt::Key_Tab, Qt::Key_Tab, Qt::Key_Return} << QStringLiteral("ZAR");
    }

    void theWheelByKeyboardAlone()
    {
        QFETCH(QList<int>, keys);
        QFETCH(QString, currency);
        ForeignCoinViewController *rates = openRates();
        QVERIFY(rates);
        InputView *input = openWheelByKeyboard(rates);
        QVERIFY(input);
        // The keys must work without a click, so opening the wheel has to move the focus into the
        // picker by itself.
        QVERIFY(rates->coinPicker()->isAncestorOf(QApplication::focusWidget()));
        KeyboardDriver::press(Qt::Key_Down);
        KeyboardDriver::press(Qt::Key_Down);
        // From USD at row 0, two steps down lead to ZAR at row 2.
        QCOMPARE(rates->coinPicker()->selectedRow(), 2);
        for (int key : keys) {
            // Checked before each key: if Tab had left the wheel, the next key would act on the
            // screen behind it.
            QVERIFY(input->isAncestorOf(QApplication::focusWidget()));
            KeyboardDriver::press(Qt::Key(key));
        }
        QVERIFY(!input->isPresented());
        QCOMPARE(rates->coinBtn()->title(), currency);
        // However the wheel was closed, focus and ring return to the button that opened it, so a
        // keyboard user goes on from the same place.
        QCOMPARE(QApplication::focusWidget(), rates->coinBtn());
        QCOMPARE(FocusRing::ringed(), rates->coinBtn());
    }

    // While the wheel is up, Tab stays in a closed circle of rows, Cancel and Done, and the ring
    // follows the focus.
    void tabGoesRoundTheWheelOnly()
    {
        ForeignCoinViewController *rates = openRates();
        QVERIFY(rates);
        InputView *input = openWheelByKeyboard(rates);
        QVERIFY(input);
        // Whatever has the focus on opening is taken as the rows and is the point the circle must
        // come back to.
        QWidget *rows = QApplication::focusWidget();
        QCOMPARE(FocusRing::ringed(), rows);
        saveScreenshot(m_app->window(), QStringLiteral("keyboard-ring-picker-rows"));
        KeyboardDriver::press(Qt::Key_Tab);
        QCOMPARE(QApplication::focusWidget(), input->cancelButton());
        QCOMPARE(FocusRing::ringed(), input->cancelButton());
        saveScreenshot(m_app->window(), QStringLiteral("keyboard-ring-picker-cancel"));
        // The arrow keys also move between the two buttons, here from Cancel to Done.
        KeyboardDriver::press(Qt::Key_Right);
        QCOMPARE(QApplication::focusWidget(), input->doneButton());
        KeyboardDriver::press(Qt::Key_Tab);
        QCOMPARE(QApplication::focusWidget(), rows);
        // Backwards from the rows must land on Done, which shows that the circle closes in both
        // directions.
        KeyboardDriver::press(Qt::Key_Backtab, Qt::ShiftModifier);
        QCOMPARE(QApplication::focusWidget(), input->doneButton());
        QVERIFY(input->isPresented());
    }

    void theFormGetsTheCurrencyShown_data()
    {
        QTest::addColumn<int>("doneRow");
        QTest::addColumn<QString>("currency");
        // -1 stands for not touching the wheel, so the form must get the currency shown by
        // default.
        QTest::newRow("wheel never opened") << -1 << QStringLiteral("USD");
        QTest::newRow("EUR, then GBP cancelled") << 1 << QStringLiteral("EUR");
    }

    void theFormGetsTheCurrencyShown()
    {
        QFETCH(int, doneRow);
        QFETCH(QString, currency);
        ForeignCoinViewController *rates = openRates();
        QVERIFY(rates);
        if (doneRow >= 0) {
            choose(rates, doneRow, true);
            // A cancelled visit after a committed one: GBP is scrolled to and dropped, and the
            // form must still receive EUR.
            choose(rates, 3, false);
        }
        QCOMPARE(rates->coinBtn()->title(), currency);
        QTest::mouseClick(rates->requestCoinBtn(), Qt::LeftButton);
        ForeignCoinRequestViewController *form = nullptr;
        QVERIFY(AppFixture::waitFor([&] {
            form =
                qobject_cast<ForeignCoinRequestViewController *>(MenuDriver::frontStack(*m_app)->topViewController());
            return form && form->isVisible();
        }));
        QCOMPARE(form->selectedCoin(), currency);
        // The form offers the same currencies as the wheel, in the same order, not just the chosen
        // one.
        QCOMPARE(form->stringsFromCoins(), (QStringList{"USD", "EUR", "ZAR", "GBP"}));
    }

    void nothingToShowOrRequest_data()
    {
        QTest::addColumn<SandboxFault>("reply");
        // Rows do arrive here, but both are of type 2, which the screen does not list, so the
        // outcome must be the same as for an empty table.
        QTest::newRow("no type-1 row") << tableReply(
            "{\"currency\":\"USD\",\"type\":\"2\",\"sellValue\":\"64.9\",\"buyValue\":\"62.8\"},"
            "{\"currency\":\"CNY\",\"type\":\"2\",\"sellValue\":\"9.1\",\"buyValue\":\"0\"}");
        QTest::newRow("empty table") << tableReply("");
        // A success answer whose data is null must be handled like an empty table and not as a
        // failure.
        QTest::newRow("no table") << SandboxFault{
            .status = 200, .contentType = "application/json", .body = "{\"code\":\"ok\",\"data\":null}"};
    }

    void nothingToShowOrRequest()
    {
        QFETCH(SandboxFault, reply);
        QVERIFY(MenuDriver::logInWithMenu(*m_app, DemoCustomers::maria, DemoCustomers::mariaPassword));
        QVERIFY(LoginDriver::waitForNoLoader());
        // Placed between the login and the opening, because opening the screen is what asks for
        // the table.
        m_app->server().setFault("GET", tablePath, reply);
        auto *rates = AccountsDriver::openScreen<ForeignCoinViewController>(*m_app, exchangeKeys);
        QVERIFY(rates);
        QVERIFY(LoginDriver::waitForNoLoader());
        // With no currency to show, the title and both values fall back to a dash, and both
        // buttons are disabled so that neither an empty wheel nor a form without a currency can be
        // opened.
        QCOMPARE(rates->coinBtn()->title(), QStringLiteral("-"));
        QCOMPARE(shown(rates->sellingValueLabel()), QStringLiteral("-"));
        QCOMPARE(shown(rates->buyingValueLabel()), QStringLiteral("-"));
        QVERIFY(!rates->coinBtn()->isEnabled());
        QVERIFY(!rates->requestCoinBtn()->isEnabled());
        // The press on the disabled button must leave the rates screen on top.
        QTest::mouseClick(rates->requestCoinBtn(), Qt::LeftButton);
        QCOMPARE(MenuDriver::frontStack(*m_app)->topViewController(), rates);
    }

    // A 503 puts the empty view on the screen with the bank's own message and a button. Pressing
    // it loads the table again and brings the screen to its normal state.
    void aFailedTableSaysWhyAndRetryShowsIt()
    {
        QVERIFY(MenuDriver::logInWithMenu(*m_app, DemoCustomers::maria, DemoCustomers::mariaPassword));
        QVERIFY(LoginDriver::waitForNoLoader());
        m_app->server().setFault(
            "GET", tablePath,
            {.status = 503,
             .contentType = "application/json",
             .body = "{\"code\":\"server_error\",\"errorLevel\":\"ERROR\",\"message\":\"Câmbios indisponíveis.\"}"});
        auto *rates = AccountsDriver::openScreen<ForeignCoinViewController>(*m_app, exchangeKeys);
        QVERIFY(rates);
        QVERIFY(LoginDriver::waitForNoLoader());
        NVEmptyView *empty = rates->foreignCoinEmptyView();
        QVERIFY(AppFixture::waitFor([empty] { return empty->isVisible(); }));
        QCOMPARE(empty->emptyLabel()->text(), QStringLiteral("Câmbios indisponíveis."));
        QVERIFY(empty->emptyButton()->isVisible());
        saveScreenshot(m_app->window(), QStringLiteral("exchange-rates-failed"));

        m_app->server().clearFaults();
        // Cleared together with the fault and before the press, so the count of 1 below is the
        // retry alone.
        m_app->server().clearJournal();
        QTest::mouseClick(empty->emptyButton(), Qt::LeftButton);
        // The title turns to USD once the new table is in, so it serves as the sign that the retry
        // has finished.
        QVERIFY(AppFixture::waitFor([&] { return rates->coinBtn()->title() == QStringLiteral("USD"); }));
        QVERIFY(!empty->isVisible());
        QCOMPARE(m_app->requestsTo(tablePath), 1);
        QVERIFY(rates->requestCoinBtn()->isEnabled());
    }
};

// The moc output for the class is included below, after its definition, as a Q_OBJECT class in a
// .cpp requires.
NORVIK_TEST_MAIN(TestForeignCoinViewController)
} // namespace TestForeignCoinViewControllerScope
#include "TestForeignCoinViewController.moc"
