/*
 * Drives the foreign-currency request form through its widgets against a sandbox server, and
 * checks both what the screen shows and what the server received. Tests reach the form with
 * openForm, which passes through the rates screen and picks EUR there. They then fill the amount
 * with typeAmount and run the simulation with calculate, because the form refuses to confirm an
 * amount it has not simulated. Faults set on the server play the bank's failures and delays. The
 * server's journal shows what was sent, so a test that counts confirmations clears it before the
 * press in question.
 */
#include "app/session/NVSessionManager.h"
#include "app/shared/RequestResponseViewController.h"
#include "client/models/accounts/BankBranchWrapper.h"
#include "client/session/Session.h"
#include "client/session/SessionCalls.h"
#include "features/accounts/cells/ForeignCoinRequestCell.h"
#include "features/accounts/screens/BranchesViewController.h"
#include "features/accounts/screens/ForeignCoinRequestViewController.h"
#include "features/accounts/screens/ForeignCoinViewController.h"
#include "platform/NVLocalized.h"
#include "platform/lists/TableView.h"
#include "platform/views/AlertView.h"
#include "platform/views/AttributedLabel.h"
#include "platform/views/InputView.h"
#include "platform/views/NavigationController.h"
#include "platform/views/PickerView.h"
#include "platform/views/Window.h"
#include "sandbox/SandboxFault.h"
#include "support/AccountsDriver.h"
#include "support/AppFixture.h"
#include "support/AppTestCase.h"
#include "support/DemoCustomers.h"
#include "support/LoginDriver.h"
#include "support/MenuDriver.h"
#include "support/RepeatDriver.h"
#include "support/Screenshots.h"
#include "support/TestRegistry.h"
#include "ui/cells/NVButtonCell.h"
#include "ui/cells/NVButtonPickerStyleCell.h"
#include "ui/cells/NVCurrencyTextFieldCell.h"
#include "ui/cells/NVPickerCell.h"
#include "ui/controls/ChooserButton.h"
#include "ui/controls/NVTextField.h"
#include "ui/controls/ZELUIButton.h"

#include <QClipboard>
#include <QGuiApplication>
#include <QLabel>
#include <QListWidget>
#include <QPushButton>
#include <QTest>

namespace TestForeignCoinRequestViewControllerScope {

const QString validatePath = QStringLiteral("exchange/validate");
const QString requestPath = QStringLiteral("exchange/request");
const QString branchesPath = QStringLiteral("branches");
const QStringList exchangeKeys{QStringLiteral("MENU_OTHERS"), QStringLiteral("MENU_OTHERS_EXCHANGES")};
using Row = ForeignCoinRequestViewController::Row;

// Builds an error answer whose message the form is expected to show in an alert. The message is
// spliced into the JSON without escaping, so it must not contain quotes or backslashes.
SandboxFault failure(int status, const QByteArray &message)
{
    return {.status = status,
            .contentType = "application/json",
            .body = "{\"code\":\"server_error\",\"errorLevel\":\"ERROR\",\"message\":\"" + message + "\"}"};
}

void clickRow(PickerView *picker, int row)
{
    auto *list = picker->findChild<QListWidget *>();
    // A list view takes mouse events on its viewport, and visualItemRect gives viewport
    // coordinates, so the click must go there and not to the list itself. The row must exist,
    // since its item is used directly.
    QTest::mouseClick(list->viewport(), Qt::LeftButton, {}, list->visualItemRect(list->item(row)).center());
}

// Finds the cell of a form row (section 0) as the table holds it now. The cast gives null when the
// row has no cell or a cell of another class, so a wrong Row and Cell pairing shows up as null.
template <class Cell>
Cell *cellAt(ForeignCoinRequestViewController *form, int row)
{
    return qobject_cast<Cell *>(form->tableView()->cellForRowAtIndexPath(IndexPath::forRow(row, 0)));
}

// Looked up from the table at each call, so a wait can call it repeatedly while the table rebuilds
// its rows. Null means the row has no cell yet.
NVTextField *amountField(ForeignCoinRequestViewController *form)
{
    auto *cell = cellAt<NVCurrencyTextFieldCell>(form, Row::amountRow);
    return cell ? cell->textField() : nullptr;
}

// Serves the rows built as button cells, such as confirmRow. The branch row uses a different cell
// class and would give null here.
ZELUIButton *button(ForeignCoinRequestViewController *form, int row)
{
    auto *cell = cellAt<NVButtonCell>(form, row);
    return cell ? cell->button() : nullptr;
}

// The three simulation values as shown, without their no-break space.
QStringList simulation(ForeignCoinRequestViewController *form)
{
    auto *cell = cellAt<ForeignCoinRequestCell>(form, Row::simulationRow);
    if (!cell)
        return {};
    // The order is equivalent, expenses, total, and the expected lists must follow it. A missing
    // cell gives an empty list, which is not the same as zero.
    return {cell->amountLabel()->text().trimmed(), cell->opExpensesLabel()->text().trimmed(),
            cell->totalAmountLabel()->text().trimmed()};
}

// What simulation() returns before a calculation and after one is dropped. Tests compare with it
// both to wait for a result and to check that an old one is gone.
const QStringList zero{"0,00", "0,00", "0,00"};

// The currency code at the right of the amount field.
QLabel *currencyLabel(ForeignCoinRequestViewController *form)
{
    // The label is the field's right view, so it can only be found through the amount cell; null
    // if the cell is absent or the right view is not a QLabel.
    NVTextField *field = amountField(form);
    return field ? qobject_cast<QLabel *>(field->rightView()) : nullptr;
}

// The foreign-currency request, reached as a customer does (the exchange rates, then the request button)
// against the stand-in bank: the amount field, the simulation, the branch, the confirmation and the reset.
class TestForeignCoinRequestViewController : public AppTestCase
{
    Q_OBJECT

    QString m_shownSellingValue; // as the rates screen showed it for the currency handed over

    // The rates screen, EUR chosen with Done, then the form.
    ForeignCoinRequestViewController *openForm(bool logIn = true)
    {
        // With logIn false the login is skipped, for a test that has logged in already and set a
        // fault between the login and the form. Failures return null, because QVERIFY cannot be
        // used in a function that returns a value; callers verify the pointer.
        if (logIn
            && (!MenuDriver::logInWithMenu(*m_app, DemoCustomers::maria, DemoCustomers::mariaPassword)
                || !LoginDriver::waitForNoLoader()))
            return nullptr;
        auto *rates = AccountsDriver::openScreen<ForeignCoinViewController>(*m_app, exchangeKeys);
        if (!rates || !LoginDriver::waitForNoLoader())
            return nullptr;
        QTest::mouseClick(rates->coinBtn(), Qt::LeftButton);
        // Row 1 is EUR; the wheel starts on USD at row 0. The currency counts only once Done is
        // pressed, so the selling value is read after that and belongs to EUR.
        clickRow(rates->coinPicker(), 1);
        QTest::mouseClick(rates->coinPickerInput()->doneButton(), Qt::LeftButton);
        m_shownSellingValue = rates->sellingValueLabel()->text().trimmed();
        QTest::mouseClick(rates->requestCoinBtn(), Qt::LeftButton);
        ForeignCoinRequestViewController *form = topForm();
        // The form being visible is not enough: its own loading must also be over before a test
        // touches the rows.
        return form && LoginDriver::waitForNoLoader() ? form : nullptr;
    }

    ForeignCoinRequestViewController *topForm()
    {
        ForeignCoinRequestViewController *form = nullptr;
        // The push is not immediate, so the top of the stack is polled until it is a visible form.
        // The cast leaves null while another screen is on top.
        AppFixture::waitFor([&] {
            form =
                qobject_cast<ForeignCoinRequestViewController *>(MenuDriver::frontStack(*m_app)->topViewController());
            return form && form->isVisible();
        });
        return form;
    }

    // Replaces whatever the field holds: select all, delete, then type key by key so that the
    // field's formatting runs on each character. Without a comma the digits fill from the right,
    // so "100" passes through 0,01 and 0,10 and ends as 1,00, an amount of 1 and not 100.
    static void typeAmount(ForeignCoinRequestViewController *form, const QString &text)
    {
        NVTextField *field = amountField(form);
        field->setFocus();
        QTest::keyClick(field, Qt::Key_A, Qt::ControlModifier);
        QTest::keyClick(field, Qt::Key_Backspace);
        QTest::keyClicks(field, text);
    }

    // Presses the calculate button and waits for the whole round trip. Use it when the calculation
    // should succeed; the test of a failing one presses the button itself and waits for the alert.
    bool calculate(ForeignCoinRequestViewController *form)
    {
        // Counted before the click, so earlier calculations in the same test do not matter. The
        // wait wants exactly one more, so a press that sent two requests would not pass as one.
        const int before = m_app->requestsTo(validatePath);
        QTest::mouseClick(cellAt<ForeignCoinRequestCell>(form, Row::simulationRow)->calcBtn(), Qt::LeftButton);
        // The count rises when the request reaches the server, which is before the form has its
        // answer, hence the two further waits.
        return AppFixture::waitFor([&] { return m_app->requestsTo(validatePath) == before + 1; })
            && AppFixture::waitForRequestsDone() && LoginDriver::waitForNoLoader();
    }

    // Picks the confirmations out of the journal in the order they arrived, leaving out the
    // simulation and branch calls. It counts from the last clearJournal.
    QList<SandboxRequest> requests()
    {
        QList<SandboxRequest> sent;
        for (const SandboxRequest &request : m_app->server().journal()) {
            if (request.path == requestPath)
                sent.append(request);
        }
        return sent;
    }

    BranchesViewController *topPicker()
    {
        BranchesViewController *picker = nullptr;
        // Same polling as in topForm: the branch list may have to load before its screen comes up.
        AppFixture::waitFor([&] {
            picker = qobject_cast<BranchesViewController *>(MenuDriver::frontStack(*m_app)->topViewController());
            return picker && picker->isVisible();
        });
        return picker;
    }

private Q_SLOTS:
    // The amount is typed as on the transfer and payment forms: digits from the right, a comma for the units,
    // groups, and at most 12 whole digits.
    void theAmountIsTypedAsOnTheForms_data()
    {
        QTest::addColumn<QString>("typed");
        QTest::addColumn<QString>("shown");
        // The third column is the value as the form's number prints it, with a dot and without
        // trailing zeros: 0,10 reads "0.1".
        QTest::addColumn<QString>("amount");
        QTest::newRow("letters") << QStringLiteral("1a2b") << QStringLiteral("0,12") << QStringLiteral("0.12");
        // The comma fixes where the units end. Without it the same five digits would read 123,45;
        // with it the third decimal is refused and 12,34 stays.
        QTest::newRow("third decimal") << QStringLiteral("12,345") << QStringLiteral("12,34")
                                       << QStringLiteral("12.34");
        QTest::newRow("groups") << QStringLiteral("123456") << QStringLiteral("1.234,56") << QStringLiteral("1234.56");
        QTest::newRow("sign and space") << QStringLiteral("-1 0") << QStringLiteral("0,10") << QStringLiteral("0.1");
        // Of the 15 digits typed, the first 14 fill 12 whole digits and 2 decimals; the last one
        // is dropped and does not push the others along.
        QTest::newRow("a 13th whole digit") << QStringLiteral("123456789012345") << QStringLiteral("123.456.789.012,34")
                                            << QStringLiteral("123456789012.34");
    }

    // Checks the text and the number separately, since the request is built from the number while
    // the customer reads the text.
    void theAmountIsTypedAsOnTheForms()
    {
        QFETCH(QString, typed);
        QFETCH(QString, shown);
        QFETCH(QString, amount);
        ForeignCoinRequestViewController *form = openForm();
        QVERIFY(form);
        QCOMPARE(form->selectedCoin(), QStringLiteral("EUR"));
        QCOMPARE(amountField(form)->placeholderText(), QStringLiteral("0,00"));
        typeAmount(form, typed);
        QCOMPARE(amountField(form)->text(), shown);
        QCOMPARE(form->amount().toString(), amount);
    }

    // A paste is read as a written amount, with the dot as grouping and the comma as decimal mark,
    // and not as digits filling from the right.
    void aPastedAmountIsThatAmount()
    {
        ForeignCoinRequestViewController *form = openForm();
        QVERIFY(form);
        typeAmount(form, QStringLiteral("7"));
        NVTextField *field = amountField(form);
        // The 7 typed before shows as 0,07. Selecting it makes the paste replace it, so the result
        // must hold no trace of the old digit.
        field->selectAll();
        QGuiApplication::clipboard()->setText(QStringLiteral("1.000,50"));
        QTest::keySequence(field, QKeySequence::Paste);
        QCOMPARE(amountField(form)->text(), QStringLiteral("1.000,50"));
        QCOMPARE(form->amount().toString(), QStringLiteral("1000.5"));
        saveScreenshot(m_app->window(), QStringLiteral("exchange-request-pasted-amount"));
    }

    void aCalculationShowsTheBanksAmounts()
    {
        ForeignCoinRequestViewController *form = openForm();
        QVERIFY(form);
        QCOMPARE(simulation(form), zero);
        // Captions in sentence case, and the MZN equivalent named apart from the typed amount.
        QCOMPARE(cellAt<NVPickerCell>(form, Row::coinRow)->label()->text(), QStringLiteral("Moeda"));
        QCOMPARE(cellAt<NVCurrencyTextFieldCell>(form, Row::amountRow)->label()->text(), QStringLiteral("Montante"));
        QStringList simulationCaptions;
        // Gathers the texts of the labels inside the simulation cell, so the check does not depend
        // on which label carries the caption.
        for (QLabel *label : cellAt<ForeignCoinRequestCell>(form, Row::simulationRow)->findChildren<QLabel *>())
            simulationCaptions.append(label->text());
        QVERIFY(simulationCaptions.contains(QStringLiteral("Contravalor")));
        QVERIFY(!simulationCaptions.contains(QStringLiteral("Montante")));
        saveScreenshot(m_app->window(), QStringLiteral("exchange-request"));
        typeAmount(form, QStringLiteral("1234,50"));
        QVERIFY(calculate(form));
        const SandboxRequest sent = m_app->sandbox().last(validatePath);
        QCOMPARE(sent.query.value(QStringLiteral("currencyOrigin")), QStringLiteral("MZN"));
        QCOMPARE(sent.query.value(QStringLiteral("currencyDestination")), QStringLiteral("EUR"));
        // The query carries the plain number with a dot and no grouping, so 1.234,50 goes out as
        // "1234.5".
        QCOMPARE(sent.query.value(QStringLiteral("value")), QStringLiteral("1234.5"));
        // The labels are waited for as well, so the comparison below does not depend on how soon
        // they are filled after the answer.
        QVERIFY(AppFixture::waitFor([&] { return simulation(form) != zero; }));
        // The equivalent is the amount at the selling value the rates screen showed: 1.234,50 x 69,87.
        QCOMPARE(m_shownSellingValue, QStringLiteral("69,87"));
        // 1234.5 x 69.87 is 86254.515, shown rounded as 86.254,52. Adding the expenses of 1.293,82
        // gives the total of 87.548,34. A change of the sandbox's EUR rate changes these numbers,
        // and the check of the selling value above fails first.
        QCOMPARE(simulation(form), (QStringList{"86.254,52", "1.293,82", "87.548,34"}));
        QCOMPARE(cellAt<ForeignCoinRequestCell>(form, Row::simulationRow)->coinInfoTopLabel()->text(),
                 QStringLiteral("MZN"));
        saveScreenshot(m_app->window(), QStringLiteral("exchange-request-simulated"));
    }

    void aChangeDropsTheSimulation_data()
    {
        QTest::addColumn<bool>("changeCurrency");
        QTest::newRow("amount") << false;
        QTest::newRow("currency") << true;
    }

    // A simulation holds for one amount and one currency. Changing either must put the three
    // values back to zero at once, so that no old result stands beside new input.
    void aChangeDropsTheSimulation()
    {
        QFETCH(bool, changeCurrency);
        ForeignCoinRequestViewController *form = openForm();
        QVERIFY(form);
        typeAmount(form, QStringLiteral("100"));
        QVERIFY(calculate(form));
        QVERIFY(AppFixture::waitFor([&] { return simulation(form) != zero; }));
        if (changeCurrency) {
            // Taken as a copy before the change, because the label may be restyled or replaced
            // when the currency changes; it is looked up again afterwards.
            const QFont currencyBefore = currencyLabel(form)->font();
            auto *coin = cellAt<NVPickerCell>(form, Row::coinRow);
            const int titleBefore = QFontInfo(coin->dateBtn()->titleLabel()->font()).pixelSize();
            QTest::mouseClick(coin->dateBtn(), Qt::LeftButton);
            QVERIFY(coin->inputView());
            // Row 3 is GBP in the wheel's order USD, EUR, ZAR, GBP.
            clickRow(coin->inputView()->findChild<PickerView *>(), 3);
            QTest::mouseClick(coin->inputView()->doneButton(), Qt::LeftButton);
            QCOMPARE(form->selectedCoin(), QStringLiteral("GBP"));
            // The chosen code, and the currency beside the amount, read in the same type as before, not larger.
            QCOMPARE(QFontInfo(coin->dateBtn()->titleLabel()->font()).pixelSize(), titleBefore);
            QCOMPARE(currencyLabel(form)->text(), QStringLiteral("GBP"));
            QCOMPARE(currencyLabel(form)->font().pixelSize(), currencyBefore.pixelSize());
            // QFont::pixelSize is -1 for a font set in points, so equal values there could hide a
            // difference. QFontInfo gives the size really used.
            QCOMPARE(QFontInfo(currencyLabel(form)->font()).pixelSize(), QFontInfo(currencyBefore).pixelSize());
            saveScreenshot(m_app->window(), QStringLiteral("exchange-request-currency-changed"));
        } else {
            // One more digit moves the others to the left: 1,00 followed by 5 is 10,05.
            QTest::keyClick(amountField(form), Qt::Key_5);
            QCOMPARE(form->amount().toString(), QStringLiteral("10.05"));
        }
        QCOMPARE(simulation(form), zero);
    }

    void aFailedCalculationSaysWhy()
    {
        ForeignCoinRequestViewController *form = openForm();
        QVERIFY(form);
        typeAmount(form, QStringLiteral("100"));
        // Set after the form has opened and right before the press, so the calculation is the call
        // that meets it.
        m_app->server().setFault("GET", validatePath, failure(400, "Simulação indisponível."));
        QTest::mouseClick(cellAt<ForeignCoinRequestCell>(form, Row::simulationRow)->calcBtn(), Qt::LeftButton);
        AlertView *alert = LoginDriver::waitForAlert();
        QVERIFY(alert);
        QVERIFY(LoginDriver::alertTexts(alert).contains(QStringLiteral("Simulação indisponível.")));
        alert->dismissWithClickedButtonIndex(0, false);
        // A failed calculation leaves the values at zero and the customer on the same form, free
        // to try again.
        QCOMPARE(simulation(form), zero);
        QCOMPARE(MenuDriver::frontStack(*m_app)->topViewController(), form);
    }

    void confirmWithoutAnAmountSendsNothing()
    {
        ForeignCoinRequestViewController *form = openForm();
        QVERIFY(form);
        // Opening the form sends requests of its own; clearing here leaves the journal to the
        // confirmation alone.
        m_app->server().clearJournal();
        QTest::mouseClick(button(form, Row::confirmRow), Qt::LeftButton);
        AlertView *alert = LoginDriver::waitForAlert();
        QVERIFY(alert);
        QCOMPARE(LoginDriver::alertTexts(alert).value(0), QStringLiteral("Erro"));
        QVERIFY(LoginDriver::alertTexts(alert).contains(QStringLiteral("Indique o montante.")));
        alert->dismissWithClickedButtonIndex(0, false);
        // Waits before checking that nothing was sent; a request still on its way would otherwise
        // be missed and the test would pass wrongly.
        QVERIFY(AppFixture::waitForRequestsDone());
        QVERIFY(requests().isEmpty());
    }

    // The amount confirmed must be the one last simulated. Here 1,00 is simulated and then becomes
    // 10,00, so the first confirmation is refused with a message and the second, after a new
    // calculation, is sent.
    void onlyTheCalculatedAmountIsConfirmed()
    {
        ForeignCoinRequestViewController *form = openForm();
        QVERIFY(form);
        typeAmount(form, QStringLiteral("100"));
        QVERIFY(calculate(form));
        QVERIFY(AppFixture::waitFor([&] { return simulation(form) != zero; }));
        QTest::keyClick(amountField(form), Qt::Key_0);
        QCOMPARE(simulation(form), zero);
        m_app->server().clearJournal();
        QTest::mouseClick(button(form, Row::confirmRow), Qt::LeftButton);
        AlertView *alert = LoginDriver::waitForAlert();
        QVERIFY(alert);
        QVERIFY(LoginDriver::alertTexts(alert).contains(NVLocalized("FOREIGN_COIN_REQUEST_CALCULATE_FIRST")));
        saveScreenshot(m_app->window(), QStringLiteral("exchange-request-calculate-first"));
        alert->dismissWithClickedButtonIndex(0, false);
        QVERIFY(AppFixture::waitForRequestsDone());
        QVERIFY(requests().isEmpty());

        // Calculated again, the amount shown is the one sent.
        QVERIFY(calculate(form));
        QVERIFY(simulation(form) != zero);
        QTest::mouseClick(button(form, Row::confirmRow), Qt::LeftButton);
        QVERIFY(AppFixture::waitFor([&] { return requests().size() == 1; }));
        // "10" shows that the new amount went out and not the 1 simulated first. The value travels
        // as a JSON string; a JSON number would read as an empty string here.
        QCOMPARE(requests().first().json.value(u"value").toString(), QStringLiteral("10"));
    }

    // Follows a whole request: another branch, the simulation, one confirmation, the result, then
    // a new request from the result screen. The last part checks what is cleared (amount and
    // simulation) and what is kept (currency and branch).
    void aConfirmationShowsTheResultAndANewRequestClears()
    {
        ForeignCoinRequestViewController *form = openForm();
        QVERIFY(form);
        // A branch is already selected when the form opens, so a customer can confirm without
        // visiting the picker.
        QCOMPARE(form->selectedDependency()->name, QStringLiteral("Agência Maputo Baixa"));
        QTest::mouseClick(cellAt<NVButtonPickerStyleCell>(form, Row::branchRow)->button(), Qt::LeftButton);
        BranchesViewController *picker = topPicker();
        QVERIFY(picker);
        TableView *table = picker->tableView();
        auto *cell = table->cellForRowAtIndexPath(IndexPath::forRow(2, 0));
        QVERIFY(cell);
        // Copied before the tap, because the tap closes the picker and its list should not be read
        // after that. Index 2 matches the table row tapped below.
        const QString branchId = picker->branches().at(2)->branchId;
        // The cell's centre is translated to the viewport, which is the widget that receives the
        // click.
        QTest::mouseClick(table->viewport(), Qt::LeftButton, {}, cell->mapTo(table->viewport(), cell->rect().center()));
        QVERIFY(AppFixture::waitFor([&] { return MenuDriver::frontStack(*m_app)->topViewController() == form; }));
        QCOMPARE(form->selectedDependency()->branchId, branchId);
        const QString branchName = form->selectedDependency()->name;
        QCOMPARE(cellAt<NVButtonPickerStyleCell>(form, Row::branchRow)->button()->title(), branchName);

        typeAmount(form, QStringLiteral("250,5"));
        QVERIFY(calculate(form));
        saveScreenshot(m_app->window(), QStringLiteral("exchange-request-branch"));
        // The delay keeps the request running long enough to look at the disabled button and press
        // it again; with an instant answer the result screen could come first.
        m_app->server().setFault("POST", requestPath, {.delayMs = 300});
        m_app->server().clearJournal();
        QTest::mouseClick(button(form, Row::confirmRow), Qt::LeftButton);
        // One request per press: disabled while it runs.
        QVERIFY(!button(form, Row::confirmRow)->isEnabled());
        // A disabled button ignores the press. If it did not, the journal would hold two requests
        // and the size check below would fail.
        QTest::mouseClick(button(form, Row::confirmRow), Qt::LeftButton);
        RequestResponseViewController *result = nullptr;
        QVERIFY(AppFixture::waitFor([&] {
            result = qobject_cast<RequestResponseViewController *>(MenuDriver::frontStack(*m_app)->topViewController());
            return result && result->isVisible();
        }));
        const QList<SandboxRequest> sent = requests();
        QCOMPARE(sent.size(), 1);
        const QJsonObject body = sent.first().json;
        QCOMPARE(body.value(u"originCurrency").toString(), QStringLiteral("MZN"));
        QCOMPARE(body.value(u"destinationCurrency").toString(), QStringLiteral("EUR"));
        QCOMPARE(body.value(u"value").toString(), QStringLiteral("250.5"));
        QCOMPARE(body.value(u"branchId").toString(), branchId);
        // Exactly these four fields: a fifth one added to the request must be added to this test
        // as well.
        QCOMPARE(body.size(), 4);
        QVERIFY(result->messageLabel()->text().contains(branchName));
        saveScreenshot(m_app->window(), QStringLiteral("exchange-request-result"));

        QTest::mouseClick(result->requestButton(), Qt::LeftButton);
        QVERIFY(AppFixture::waitFor([&] { return MenuDriver::frontStack(*m_app)->topViewController() == form; }));
        // NaN is how the form says that there is no amount, which is different from an amount of
        // zero.
        QVERIFY(form->amount().isNaN());
        // The null check matters, because the amount row may be without a cell while the table is
        // rebuilt.
        QVERIFY(AppFixture::waitFor([&] { return amountField(form) && amountField(form)->text().isEmpty(); }));
        QCOMPARE(simulation(form), zero);
        QCOMPARE(form->selectedCoin(), QStringLiteral("EUR"));
        QCOMPARE(form->selectedDependency()->branchId, branchId);
        QVERIFY(button(form, Row::confirmRow)->isEnabled());
    }

    void backFromTheResultStartsTheFormAgain()
    {
        ForeignCoinRequestViewController *form = openForm();
        QVERIFY(form);
        typeAmount(form, QStringLiteral("250,5"));
        QVERIFY(calculate(form));
        // Cleared after the calculation and not again later, so the final count of 1 is the first
        // confirmation and shows that the second press added none.
        m_app->server().clearJournal();
        QTest::mouseClick(button(form, Row::confirmRow), Qt::LeftButton);
        RequestResponseViewController *result = nullptr;
        QVERIFY(AppFixture::waitFor([&] {
            result = qobject_cast<RequestResponseViewController *>(MenuDriver::frontStack(*m_app)->topViewController());
            return result && result->isVisible();
        }));

        // Back shows the form as a new request would: nothing left to send again.
        QVERIFY(AccountsDriver::clickBack(result));
        QVERIFY(AppFixture::waitFor([&] { return MenuDriver::frontStack(*m_app)->topViewController() == form; }));
        QVERIFY(AppFixture::waitFor([&] { return amountField(form) && amountField(form)->text().isEmpty(); }));
        QCOMPARE(simulation(form), zero);
        saveScreenshot(m_app->window(), QStringLiteral("exchange-request-after-back"));
        // With the amount gone, confirming ends in an alert and not in a second request for the
        // same money.
        QTest::mouseClick(button(form, Row::confirmRow), Qt::LeftButton);
        AlertView *alert = LoginDriver::waitForAlert();
        QVERIFY(alert);
        alert->dismissWithClickedButtonIndex(0, false);
        QVERIFY(AppFixture::waitForRequestsDone());
        QCOMPARE(requests().size(), 1);
    }

    // The bank's refusal reaches the customer in its own words. The amount stays at 1 (typed as
    // "100") and the button is enabled again, so the request can be corrected and sent without
    // starting over.
    void aFailedConfirmationSaysWhyAndStays()
    {
        ForeignCoinRequestViewController *form = openForm();
        QVERIFY(form);
        typeAmount(form, QStringLiteral("100"));
        QVERIFY(calculate(form));
        m_app->server().setFault("POST", requestPath, failure(400, "A agência indicada não existe."));
        QTest::mouseClick(button(form, Row::confirmRow), Qt::LeftButton);
        AlertView *alert = LoginDriver::waitForAlert();
        QVERIFY(alert);
        QVERIFY(LoginDriver::alertTexts(alert).contains(QStringLiteral("A agência indicada não existe.")));
        alert->dismissWithClickedButtonIndex(0, false);
        QCOMPARE(MenuDriver::frontStack(*m_app)->topViewController(), form);
        QCOMPARE(form->amount().toString(), QStringLiteral("1"));
        QVERIFY(button(form, Row::confirmRow)->isEnabled());
    }

    // The bank made the request but its answer was lost: no read of the bank lists such requests, so the customer
    // reads that it may have been made and where to confirm it. The confirmation stays usable: an identical request
    // is asked about before it goes, and Cancelar sends nothing.
    void aLostAnswerIsToldAndAnIdenticalRequestAsked()
    {
        ForeignCoinRequestViewController *form = openForm();
        QVERIFY(form);
        typeAmount(form, QStringLiteral("100"));
        QVERIFY(calculate(form));
        m_app->server().setFault("POST", requestPath, {.dropReply = true});
        // The first confirmation reaches the journal although its reply is dropped, so it is the
        // one request counted at the end.
        m_app->server().clearJournal();
        QTest::mouseClick(button(form, Row::confirmRow), Qt::LeftButton);
        AlertView *alert = LoginDriver::waitForAlert();
        QVERIFY(alert);
        QVERIFY(LoginDriver::alertTexts(alert).contains(NVLocalized("Error.OutcomeUnknown.ForeignCurrency.Msg")));
        saveScreenshot(m_app->window(), QStringLiteral("exchange-request-lost-answer"));
        alert->dismissWithClickedButtonIndex(0, false);
        QCOMPARE(MenuDriver::frontStack(*m_app)->topViewController(), form);
        QVERIFY(button(form, Row::confirmRow)->isEnabled());
        QTest::mouseClick(button(form, Row::confirmRow), Qt::LeftButton);
        // Answers the question with no and returns its text. The opening words are checked so that
        // another alert is not mistaken for it.
        const QString question = RepeatDriver::answer(false);
        QVERIFY2(question.startsWith(QStringLiteral("Ainda não se sabe se ")), qPrintable(question));
        // Gives a request sent despite the refusal time to show up before the count.
        QVERIFY(AppFixture::waitUntilQuiet());
        QCOMPARE(requests().size(), 1);
    }

    // The first opening leaves the branches in the session. The second must take them from there:
    // no loader, a branch selected at once and no call to the branches path.
    void branchesInTheSessionOpenTheFormWithoutALoader()
    {
        ForeignCoinRequestViewController *first = openForm();
        QVERIFY(first);
        QVERIFY(!SessionCalls::shared()->session()->branches().isEmpty());
        // Cleared after the first opening, whose own load of the branches would otherwise be
        // counted.
        m_app->server().clearJournal();
        QVERIFY(AccountsDriver::clickBack(first));
        auto *rates = qobject_cast<ForeignCoinViewController *>(MenuDriver::frontScreen(*m_app));
        QVERIFY(rates);
        // The pop takes time; the request button is pressed only once the rates screen is on top
        // again.
        QVERIFY(AppFixture::waitFor([&] { return MenuDriver::frontStack(*m_app)->topViewController() == rates; }));
        QTest::mouseClick(rates->requestCoinBtn(), Qt::LeftButton);
        ForeignCoinRequestViewController *form = topForm();
        QVERIFY(form);
        QVERIFY(!LoginDriver::hasLoader());
        QVERIFY(form->selectedDependency());
        // A late load in the background would also break the rule, so running requests are allowed
        // to finish before counting.
        QVERIFY(AppFixture::waitForRequestsDone());
        QCOMPARE(m_app->requestsTo(branchesPath), 0);
    }

    void failedBranchesLoadAgainFromTheBranchButton()
    {
        QVERIFY(MenuDriver::logInWithMenu(*m_app, DemoCustomers::maria, DemoCustomers::mariaPassword));
        QVERIFY(LoginDriver::waitForNoLoader());
        // Must come after the login and before the form opens, so that the load of the branches
        // for the form is what fails. That is why openForm is told not to log in.
        m_app->server().setFault("GET", branchesPath, failure(503, "Agências indisponíveis."));
        ForeignCoinRequestViewController *form = openForm(false);
        QVERIFY(form);
        // The form still opens without branches: nothing is selected and the branch button has an
        // empty title.
        QVERIFY(!form->selectedDependency());
        QVERIFY(cellAt<NVButtonPickerStyleCell>(form, Row::branchRow)->button()->title().isEmpty());
        m_app->server().clearFaults();
        // With nothing loaded, this press first fetches the branches and then shows the picker.
        // The form also gets its usual first branch, just as if the load had worked on opening.
        QTest::mouseClick(cellAt<NVButtonPickerStyleCell>(form, Row::branchRow)->button(), Qt::LeftButton);
        BranchesViewController *picker = topPicker();
        QVERIFY(picker);
        QCOMPARE(picker->branches().size(), 13);
        QCOMPARE(form->selectedDependency()->name, QStringLiteral("Agência Maputo Baixa"));
    }
};

// Stays below the class it names. The class has Q_OBJECT inside a .cpp, so its moc output has to
// be included at the end, after the full definition.
NORVIK_TEST_MAIN(TestForeignCoinRequestViewController)
} // namespace TestForeignCoinRequestViewControllerScope
#include "TestForeignCoinRequestViewController.moc"
