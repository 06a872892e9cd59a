#include "app/session/NVSessionManager.h"
#include "app/shared/RequestResponseViewController.h"
#include "client/models/accounts/BankAccountWrapper.h"
#include "client/models/accounts/BankBranchWrapper.h"
#include "client/models/exchange/BankCheckTypeWrapper.h"
#include "features/accounts/screens/AccountSelectorViewController.h"
#include "features/accounts/screens/BankCheckViewController.h"
#include "features/accounts/screens/BranchesViewController.h"
#include "platform/Decimal.h"
#include "platform/NVLocalized.h"
#include "platform/views/AlertView.h"
#include "platform/views/InputView.h"
#include "platform/views/NavigationController.h"
#include "platform/views/PickerView.h"
#include "platform/views/Window.h"
#include "sandbox/SandboxBank.h"
#include "sandbox/SandboxFault.h"
#include "sandbox/SandboxLedger.h"
#include "support/AccountsDriver.h"
#include "support/AppFixture.h"
#include "support/AppTestCase.h"
#include "support/DemoCustomers.h"
#include "support/KeyboardDriver.h"
#include "support/LoginDriver.h"
#include "support/MenuDriver.h"
#include "support/RefusalCheck.h"
#include "support/RepeatDriver.h"
#include "support/Screenshots.h"
#include "support/SilentBank.h"
#include "support/TestRegistry.h"
#include "ui/controls/NVTextField.h"
#include "ui/controls/ZELUIButton.h"
#include "ui/format/CurrencyFormat.h"

#include <QLabel>
#include <QListWidget>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QTest>

namespace TestBankCheckViewControllerScope {

const QString sendPath = QStringLiteral("checks/issue/sendmail");
const QString typesPath = QStringLiteral("checks/types");
const QString branchesPath = QStringLiteral("branches");
// In the order they are tapped: the menu section, then its row. checkKeys.last() is therefore the
// row alone, for when the section is already open.
const QStringList checkKeys{QStringLiteral("MENU_CHECKSCARDS"), QStringLiteral("MENU_CHECKSCARDS_CHECKS")};

// The message is joined into the JSON as raw bytes with no escaping, so it has to be UTF-8 text
// without quotes, backslashes or line breaks, or the body stops being valid JSON.
SandboxFault failure(int status, const QByteArray &message)
{
    return {.status = status,
            .contentType = "application/json",
            .body = "{\"code\":\"server_error\",\"errorLevel\":\"ERROR\",\"message\":\"" + message + "\"}"};
}

// visualItemRect() answers in the viewport's coordinates, so the click goes to the list's viewport
// and not to the list itself. Rows count from 0: row 1 is the second book.
void clickRow(PickerView *picker, int row)
{
    auto *list = picker->findChild<QListWidget *>();
    QTest::mouseClick(list->viewport(), Qt::LeftButton, {}, list->visualItemRect(list->item(row)).center());
}

// The cheque-book request, opened from the side menu against the stand-in bank: the account the picker would
// offer, the type wheel, the quantity, the branch, the checks before sending, the result and the reset.
class TestBankCheckViewController : public AppTestCase
{
    Q_OBJECT

    BankCheckViewController *openForm()
    {
        // The whole && chain is the condition of the ?: operator. A null form stops it before the
        // waits use the pointer, and a wait that runs out also gives nullptr, so one QVERIFY(form)
        // in the caller covers every way the opening can fail.
        auto *form = AccountsDriver::openAsMaria<BankCheckViewController>(*m_app, checkKeys);
        return form && AppFixture::waitFor([form] { return !form->isLoading(); }) && LoginDriver::waitForNoLoader()
            ? form
            : nullptr;
    }

    // Keeps the journal's order, so first() and constLast() are the earliest and latest sends
    // since the journal was last cleared. A send whose reply was dropped is counted too: the
    // lost-answer test expects 2 after one dropped and one answered.
    QList<SandboxRequest> sends()
    {
        QList<SandboxRequest> sent;
        for (const SandboxRequest &request : m_app->server().journal()) {
            if (request.path == sendPath)
                sent.append(request);
        }
        return sent;
    }

    // Clears first because the form opens with 1 in the field, which would otherwise mix with the
    // new digits. The text goes in as key presses and not through setText(), so the field's own
    // filtering applies. An empty text just leaves the field empty, which the "no quantity" row
    // uses.
    static void typeQuantity(BankCheckViewController *form, const QString &text)
    {
        form->amountTextField()->clear();
        QTest::keyClicks(form->amountTextField(), text);
    }

    // The pointer is set inside the polled condition. While another screen is on top the cast
    // gives null, so a result page that does not arrive in time comes back as null, and callers
    // check for that before using it.
    RequestResponseViewController *resultScreen()
    {
        RequestResponseViewController *result = nullptr;
        AppFixture::waitFor([&] {
            result = qobject_cast<RequestResponseViewController *>(MenuDriver::frontStack(*m_app)->topViewController());
            return result && result->isVisible();
        });
        return result;
    }

private Q_SLOTS:
    void opensWithTheFirstOfferedAccountTypeAndBranch()
    {
        BankCheckViewController *form = openForm();
        QVERIFY(form);
        QCOMPARE(form->account()->accountId, QStringLiteral("A1001"));
        QCOMPARE(form->findChild<AccountBand *>()->numberLabel()->text(), QStringLiteral("00012345678901"));
        // The header's caption names the available balance, which the book balance is not.
        const BankAccountWrapper &account = *form->account();
        // Checks the sample data itself: with equal amounts the label comparison below would pass
        // whichever of the two balances the form showed.
        QVERIFY(account.availableBalance != account.balance);
        QCOMPARE(form->accBalanceLabel()->text(),
                 CurrencyFormat::money(Decimal::fromString(account.availableBalance), QStringLiteral("MZN")));
        QCOMPARE(form->bankCheckTypeBtn()->text(), QStringLiteral("Livro de 25 cheques"));
        QCOMPARE(form->deliveryBtn()->text(), QStringLiteral("Agência Maputo Baixa"));
        QCOMPARE(form->amountTextField()->text(), QStringLiteral("1"));
        saveScreenshot(m_app->window(), QStringLiteral("cheque-form"));

        AccountSelectorViewController *picker = AccountsDriver::openPicker(*m_app, form->accNumberBtn());
        QVERIFY(picker);
        // The list is compared whole, so an extra card, a missing one or a change of order fails
        // here.
        QCOMPARE(AccountsDriver::cardIds(picker), (QStringList{"A1001", "A1003", "A1005"}));
        QVERIFY(AccountsDriver::chooseAccount(*m_app, picker, QStringLiteral("A1003")));
        QCOMPARE(form->account()->accountId, QStringLiteral("A1003"));
        QCOMPARE(form->findChild<AccountBand *>()->numberLabel()->text(), QStringLiteral("00012345678903"));
        // The currency code is joined to the amount by a no-break space (U+00A0); an ordinary
        // space in the expected text would not match.
        QVERIFY(form->accBalanceLabel()->text().endsWith(QStringLiteral("\u00A0USD")));
    }

    // Qt Test runs the test of the same name once for each row here. "last" is the path whose
    // answer is held back and "failing" the path that answers 503, empty when none does. In the
    // final row both are the type list, so the load that ends last is also the one that fails.
    void theLoaderHidesWhenTheLastLoadEnds_data()
    {
        QTest::addColumn<QString>("last");
        QTest::addColumn<QString>("failing");
        QTest::newRow("types last") << typesPath << QString();
        QTest::newRow("branches last, types failing") << branchesPath << typesPath;
        QTest::newRow("accounts last, types failing") << QStringLiteral("accounts") << typesPath;
        QTest::newRow("types last and failing") << typesPath << typesPath;
    }

    void theLoaderHidesWhenTheLastLoadEnds()
    {
        QFETCH(QString, last);
        QFETCH(QString, failing);
        QVERIFY(AccountsDriver::logInAsMaria(*m_app));
        if (!failing.isEmpty())
            m_app->server().setFault("GET", failing, failure(503, "Indisponível."));
        // When one path is both last and failing, its fault has to carry the error and the delay
        // together: "types last and failing" answers 503 after 800 ms. In the other rows the held
        // path gets the delay alone.
        SandboxFault held = last == failing ? failure(503, "Indisponível.") : SandboxFault();
        held.delayMs = 800;
        m_app->server().setFault("GET", last, held);
        // Clearing after the login keeps any request made while logging in out of the counts of
        // exactly one below.
        m_app->server().clearJournal();
        QVERIFY(MenuDriver::openMenu(*m_app));
        for (const QString &key : checkKeys)
            QVERIFY(MenuDriver::tapRow(MenuDriver::menu(*m_app), key));
        // The two quick loads have ended; the held one keeps the loader up.
        QVERIFY(AppFixture::waitFor([&] {
            return m_app->requestsTo(typesPath) == 1 && m_app->requestsTo(branchesPath) == 1
                && m_app->requestsTo(QStringLiteral("accounts")) == 1;
        }));
        auto *form = qobject_cast<BankCheckViewController *>(MenuDriver::frontScreen(*m_app));
        QVERIFY(form);
        // A failed type list says so; the other quick loads have filled their buttons.
        QVERIFY(AppFixture::waitFor([&] {
            // The held load is excused and the other two must show their effect. In "branches
            // last, types failing" that means an alert for the types and a chosen account, while
            // the branch may still be missing. In "types last" typesDone stays false, and the last
            // == typesPath part lets the condition through.
            const bool typesDone = failing == typesPath ? !LoginDriver::alerts().isEmpty() : bool(form->selectedType());
            return (typesDone || last == typesPath) && (form->selectedBranch() || last == branchesPath)
                && (form->account() || last == QStringLiteral("accounts"));
        }));
        // This has to be reached within the 800 ms delay. A form that dropped its loader at the
        // first finished load, or at the first failure, would be caught here.
        QVERIFY(form->isLoading());
        QVERIFY(LoginDriver::hasLoader());
        QVERIFY(AppFixture::waitFor([form] { return !form->isLoading(); }));
        QVERIFY(LoginDriver::waitForNoLoader());
    }

    void typesAndBranchesComeFromTheSessionTheSecondTime()
    {
        // The first opening fills the session with the types and branches. Its form pointer is not
        // kept, because the menu brings up the screen again below.
        QVERIFY(openForm());
        m_app->server().clearJournal();
        // The delay leaves time to see the loader while the accounts are still on their way; an
        // immediate answer could end the load before hasLoader() is asked.
        m_app->server().setFault("GET", QStringLiteral("accounts"), {.delayMs = 300});
        QVERIFY(MenuDriver::openMenu(*m_app));
        QVERIFY(MenuDriver::tapRow(MenuDriver::menu(*m_app), QStringLiteral("MENU_CHECKSCARDS_CHECKS")));
        QVERIFY(AppFixture::waitFor([&] { return m_app->requestsTo(QStringLiteral("accounts")) == 1; }));
        auto *form = qobject_cast<BankCheckViewController *>(MenuDriver::frontScreen(*m_app));
        QVERIFY(form);
        QVERIFY(LoginDriver::hasLoader());
        QVERIFY(AppFixture::waitFor([form] { return !form->isLoading(); }));
        QVERIFY(LoginDriver::waitForNoLoader());
        QCOMPARE(form->bankCheckTypeBtn()->text(), QStringLiteral("Livro de 25 cheques"));
        // The journal was cleared after the first opening, so zero means that the second one asked
        // for neither list, while the accounts were asked for again.
        QCOMPARE(m_app->requestsTo(typesPath), 0);
        QCOMPARE(m_app->requestsTo(branchesPath), 0);
    }

    // The reply puts two accounts before A1001 that the picker does not offer in the first test:
    // A1002, of type DP, and A1006, of type DO. Taking the first account of the list would give
    // A1002, and going by the type DO alone would give A1006, so only the picker's own choice of
    // accounts leads to A1001.
    void theDefaultAccountIsOneThePickerOffers()
    {
        QVERIFY(AccountsDriver::logInAsMaria(*m_app));
        // Set between the login and the opening of the screen, so the replaced list is the one the
        // form loads. openAsMaria() does both in one call and leaves no room for this.
        m_app->server().setFault(
            "GET", QStringLiteral("accounts"),
            {.status = 200,
             .contentType = "application/json",
             .body =
                 "{\"code\":\"ok\",\"data\":{\"bankAccountTypeView\":[{\"id\":\"DP\",\"description\":\"Prazo\"},"
                 "{\"id\":\"DO\",\"description\":\"Ordem\"}],\"bankAccountView\":["
                 "{\"id\":\"A1002\",\"accountNumber\":\"00012345678902\",\"accountType\":\"DP\",\"currency\":\"MZN\"},"
                 "{\"id\":\"A1006\",\"accountNumber\":\"00012345619001\",\"accountType\":\"DO\",\"currency\":\"MZN\"},"
                 "{\"id\":\"A1001\",\"accountNumber\":\"00012345678901\",\"accountType\":\"DO\",\"currency\":\"MZN\"}"
                 "]}}"});
        auto *form = AccountsDriver::openScreen<BankCheckViewController>(*m_app, checkKeys);
        QVERIFY(form);
        QVERIFY(AppFixture::waitFor([form] { return !form->isLoading(); }));
        QVERIFY(form->account());
        QCOMPARE(form->account()->accountId, QStringLiteral("A1001"));
    }

    void theTypeWheel()
    {
        BankCheckViewController *form = openForm();
        QVERIFY(form);
        QTest::mouseClick(form->bankCheckTypeBtn(), Qt::LeftButton);
        QVERIFY(form->typePicker());
        saveScreenshot(m_app->window(), QStringLiteral("cheque-type-wheel"));
        // Done on an untouched wheel has to leave the type the form opened with, so merely opening
        // the wheel changes nothing.
        QTest::mouseClick(form->typePickerInput()->doneButton(), Qt::LeftButton);
        QCOMPARE(form->selectedType()->checkTypeDescription, QStringLiteral("Livro de 25 cheques"));

        // Scrolling chooses at once, and Cancel keeps it.
        QTest::mouseClick(form->bankCheckTypeBtn(), Qt::LeftButton);
        clickRow(form->typePicker(), 1);
        QTest::mouseClick(form->typePickerInput()->cancelButton(), Qt::LeftButton);
        QCOMPARE(form->selectedType()->checkTypeDescription, QStringLiteral("Livro de 50 cheques"));
        QCOMPARE(form->bankCheckTypeBtn()->text(), QStringLiteral("Livro de 50 cheques"));

        // A tap beside the wheel closes it, as Cancel does.
        QTest::mouseClick(form->bankCheckTypeBtn(), Qt::LeftButton);
        QVERIFY(form->typePickerInput()->isPresented());
        // The balance label serves as a point outside the wheel. The closing is waited for, since
        // the input view need not be gone by the time the click returns.
        QTest::mouseClick(form->accBalanceLabel(), Qt::LeftButton);
        QVERIFY(AppFixture::waitFor([form] { return !form->typePickerInput()->isPresented(); }));
    }

    // The wheel offers the books of the account's currency: the meticais books for a meticais account, the dollar
    // book once the dollar account is chosen, and the meticais books again, the one chosen before kept.
    void theBooksOfTheAccountsCurrency()
    {
        BankCheckViewController *form = openForm();
        QVERIFY(form);
        QCOMPARE(form->account()->currency, QStringLiteral("MZN"));
        QTest::mouseClick(form->bankCheckTypeBtn(), Qt::LeftButton);
        // The full list is compared, so a dollar book slipping in among the meticais ones would
        // fail, as would a missing book.
        QCOMPARE(form->typePicker()->rows(), (QStringList{"Livro de 25 cheques", "Livro de 50 cheques"}));
        clickRow(form->typePicker(), 1);
        QTest::mouseClick(form->typePickerInput()->doneButton(), Qt::LeftButton);

        AccountSelectorViewController *picker = AccountsDriver::openPicker(*m_app, form->accNumberBtn());
        QVERIFY(picker);
        QVERIFY(AccountsDriver::chooseAccount(*m_app, picker, QStringLiteral("A1003")));
        QVERIFY(AppFixture::waitFor([&] { return MenuDriver::frontStack(*m_app)->topViewController() == form; }));
        // The 50-cheque book chosen above is in meticais and cannot stay selected for a USD
        // account. The button changes to the dollar book by itself, before the wheel is opened
        // again.
        QCOMPARE(form->bankCheckTypeBtn()->text(), QStringLiteral("Livro de 25 cheques em dólares"));
        QTest::mouseClick(form->bankCheckTypeBtn(), Qt::LeftButton);
        QCOMPARE(form->typePicker()->rows(), QStringList{"Livro de 25 cheques em dólares"});
        saveScreenshot(m_app->window(), QStringLiteral("cheque-dollar-books"));
        QTest::mouseClick(form->typePickerInput()->doneButton(), Qt::LeftButton);

        picker = AccountsDriver::openPicker(*m_app, form->accNumberBtn());
        QVERIFY(picker);
        QVERIFY(AccountsDriver::chooseAccount(*m_app, picker, QStringLiteral("A1001")));
        QVERIFY(AppFixture::waitFor([&] { return MenuDriver::frontStack(*m_app)->topViewController() == form; }));
        // The 50-cheque book picked earlier on this account does not come back: after the detour
        // through the dollar account the form shows the first meticais book, as when it was
        // opened.
        QCOMPARE(form->bankCheckTypeBtn()->text(), QStringLiteral("Livro de 25 cheques"));
    }

    // An account in a currency the bank issues no books in says so where the type is chosen, and sends nothing.
    void noBooksInTheAccountsCurrency()
    {
        QVERIFY(AccountsDriver::logInAsMaria(*m_app));
        // The type load succeeds and brings one book, in USD, while the form opens on an account
        // in MZN. Nothing is left after matching the currencies, so the button carries the
        // explanation and selectedType() is null.
        m_app->server().setFault("GET", typesPath,
                                 {.status = 200,
                                  .contentType = "application/json",
                                  .body = "{\"code\":\"ok\",\"data\":{\"types\":[{\"id\":3,\"checkTypeDescription\":"
                                          "\"Livro de 25 cheques em dólares\",\"currency\":\"USD\"}]}}"});
        auto *form = AccountsDriver::openScreen<BankCheckViewController>(*m_app, checkKeys);
        QVERIFY(form);
        QVERIFY(AppFixture::waitFor([form] { return !form->isLoading(); }));
        QVERIFY(LoginDriver::waitForNoLoader());
        QCOMPARE(form->bankCheckTypeBtn()->text(), QStringLiteral("Não há livros de cheques na moeda desta conta"));
        QVERIFY(!form->selectedType());
        saveScreenshot(m_app->window(), QStringLiteral("cheque-no-books"));
    }

    void aTypedQuantitySurvivesTheBranchPicker()
    {
        BankCheckViewController *form = openForm();
        QVERIFY(form);
        // The field takes digits alone: of the keys 3, a, comma and 5, the letter and the comma
        // are dropped and 35 remains. The comma does not act as a decimal sign.
        typeQuantity(form, QStringLiteral("3a,5"));
        QCOMPARE(form->amountTextField()->text(), QStringLiteral("35"));
        QTest::mouseClick(form->deliveryBtn(), Qt::LeftButton);
        BranchesViewController *branches = nullptr;
        QVERIFY(AppFixture::waitFor([&] {
            branches = qobject_cast<BranchesViewController *>(MenuDriver::frontStack(*m_app)->topViewController());
            return branches && branches->isVisible();
        }));
        // Leaves the branch list without choosing. The form coming back on top must not count as a
        // fresh start here, unlike the return from a result, which puts the quantity back to 1.
        QVERIFY(AccountsDriver::clickBack(branches));
        QVERIFY(AppFixture::waitFor([&] { return MenuDriver::frontStack(*m_app)->topViewController() == form; }));
        QCOMPARE(form->amountTextField()->text(), QStringLiteral("35"));
        QCOMPARE(form->deliveryBtn()->text(), QStringLiteral("Agência Maputo Baixa"));
    }

    // Each row leaves out one thing. The first two spoil the quantity while the types and branches
    // load normally; the last two type a valid 2, so the missing type or branch is what has to
    // stop the send.
    void anIncompleteFormSendsNothing_data()
    {
        QTest::addColumn<QString>("quantity");
        QTest::addColumn<QString>("emptyPath");
        QTest::newRow("no quantity") << QString() << QString();
        QTest::newRow("quantity 0") << QStringLiteral("0") << QString();
        QTest::newRow("no type") << QStringLiteral("2") << typesPath;
        QTest::newRow("no branch") << QStringLiteral("2") << branchesPath;
    }

    void anIncompleteFormSendsNothing()
    {
        QFETCH(QString, quantity);
        QFETCH(QString, emptyPath);
        QVERIFY(AccountsDriver::logInAsMaria(*m_app));
        // The two missing choices come about differently: the types are a successful answer with
        // an empty list, the branches a load that fails with 503.
        if (emptyPath == typesPath)
            m_app->server().setFault("GET", typesPath,
                                     {.status = 200,
                                      .contentType = "application/json",
                                      .body = "{\"code\":\"ok\",\"data\":{\"types\":[]}}"});
        if (emptyPath == branchesPath)
            m_app->server().setFault("GET", branchesPath, failure(503, "Agências indisponíveis."));
        auto *form = AccountsDriver::openScreen<BankCheckViewController>(*m_app, checkKeys);
        QVERIFY(form);
        QVERIFY(AppFixture::waitFor([form] { return !form->isLoading(); }));
        QVERIFY(LoginDriver::waitForNoLoader());
        typeQuantity(form, quantity);
        m_app->server().clearJournal();
        QTest::mouseClick(form->sendRequestBtn(), Qt::LeftButton);
        AlertView *alert = LoginDriver::waitForAlert();
        QVERIFY(alert);
        QCOMPARE(LoginDriver::alertTexts(alert).value(0), QStringLiteral("Erro"));
        if (emptyPath == branchesPath)
            saveScreenshot(m_app->window(), QStringLiteral("cheque-incomplete"));
        alert->dismissWithClickedButtonIndex(0, false);
        // An empty journal right after the click would prove little, as a request could still be
        // on its way. Waiting for running requests to end first makes the check below meaningful.
        QVERIFY(AppFixture::waitForRequestsDone());
        QVERIFY(sends().isEmpty());
    }

    void failedBranchesLoadAgainFromTheBranchButton()
    {
        QVERIFY(AccountsDriver::logInAsMaria(*m_app));
        m_app->server().setFault("GET", branchesPath, failure(503, "Agências indisponíveis."));
        auto *form = AccountsDriver::openScreen<BankCheckViewController>(*m_app, checkKeys);
        QVERIFY(form);
        QVERIFY(AppFixture::waitFor([form] { return !form->isLoading(); }));
        QVERIFY(LoginDriver::waitForNoLoader());
        QVERIFY(!form->selectedBranch());
        // With the fault gone the next branch load can succeed, but nothing reloads until the
        // button is pressed.
        m_app->server().clearFaults();
        QTest::mouseClick(form->deliveryBtn(), Qt::LeftButton);
        QVERIFY(AppFixture::waitFor([&] {
            auto *top = qobject_cast<BranchesViewController *>(MenuDriver::frontStack(*m_app)->topViewController());
            // Waits for the 13 branches and not just for the screen, since the screen can be on
            // top before its list has arrived.
            return top && top->branches().size() == 13;
        }));
        // No branch was tapped in the list: the late load alone gives the form the same default
        // that it has after a normal opening.
        QCOMPARE(form->deliveryBtn()->text(), QStringLiteral("Agência Maputo Baixa"));
    }

    void aValidSendShowsTheResultAndANewRequestResets()
    {
        BankCheckViewController *form = openForm();
        QVERIFY(form);
        // Another account than the first, so that the reset shows.
        AccountSelectorViewController *picker = AccountsDriver::openPicker(*m_app, form->accNumberBtn());
        QVERIFY(picker);
        QVERIFY(AccountsDriver::chooseAccount(*m_app, picker, QStringLiteral("A1003")));
        // The dollar account's book is the dollar one: the bank refuses a book of another currency.
        QTest::mouseClick(form->bankCheckTypeBtn(), Qt::LeftButton);
        clickRow(form->typePicker(), 2);
        QTest::mouseClick(form->typePickerInput()->doneButton(), Qt::LeftButton);
        typeQuantity(form, QStringLiteral("2"));
        form->instructionsTextView()->setPlainText(QStringLiteral("Entregar ao titular"));
        // Holds the answer for 300 ms so that the button can be seen disabled and pressed a second
        // time while the first send is still running.
        m_app->server().setFault("POST", sendPath, {.delayMs = 300});
        m_app->server().clearJournal();
        QTest::mouseClick(form->sendRequestBtn(), Qt::LeftButton);
        // Disabled while it runs: a second press sends nothing.
        QVERIFY(!form->sendRequestBtn()->isEnabled());
        QTest::mouseClick(form->sendRequestBtn(), Qt::LeftButton);
        RequestResponseViewController *result = resultScreen();
        QVERIFY(result);
        const QList<SandboxRequest> sent = sends();
        // Read after the result page has come up, so a send started by the second press would be
        // in the journal by now and make this 2.
        QCOMPARE(sent.size(), 1);
        const QJsonObject body = sent.first().json;
        QCOMPARE(body.value(u"account").toString(), QStringLiteral("A1003"));
        // QJsonValue::toString() gives an empty string for a JSON number. Going through QVariant
        // accepts the id and the quantity whether they are sent as numbers or as strings.
        QCOMPARE(body.value(u"chequeType").toVariant().toString(), QStringLiteral("3"));
        QCOMPARE(body.value(u"branch").toString(), QStringLiteral("0101"));
        QCOMPARE(body.value(u"quantity").toVariant().toString(), QStringLiteral("2"));
        QCOMPARE(body.value(u"instructions").toString(), QStringLiteral("Entregar ao titular"));
        QCOMPARE(body.value(u"currency").toString(), QStringLiteral("USD"));
        QVERIFY(result->messageLabel()->text().contains(QStringLiteral("livro(s) de cheques")));
        saveScreenshot(m_app->window(), QStringLiteral("cheque-result"));

        QTest::mouseClick(result->requestButton(), Qt::LeftButton);
        QVERIFY(AppFixture::waitFor([&] { return MenuDriver::frontStack(*m_app)->topViewController() == form; }));
        // Account, type, quantity and instructions all differed from the opening values before the
        // send, so each of these checks can tell a reset field from one left alone.
        QCOMPARE(form->account()->accountId, QStringLiteral("A1001"));
        QCOMPARE(form->selectedType()->checkTypeDescription, QStringLiteral("Livro de 25 cheques"));
        QCOMPARE(form->amountTextField()->text(), QStringLiteral("1"));
        QVERIFY(form->instructionsTextView()->toPlainText().isEmpty());
        QCOMPARE(form->deliveryBtn()->text(), QStringLiteral("Agência Maputo Baixa"));
        QVERIFY(form->sendRequestBtn()->isEnabled());
    }

    void backFromTheResultStartsTheFormAgain()
    {
        BankCheckViewController *form = openForm();
        QVERIFY(form);
        typeQuantity(form, QStringLiteral("3"));
        form->instructionsTextView()->setPlainText(QStringLiteral("Entregar ao titular"));
        QTest::mouseClick(form->sendRequestBtn(), Qt::LeftButton);
        RequestResponseViewController *result = resultScreen();
        QVERIFY(result);
        // The form opened the stack: back from the result is back on it, as a new request leaves it.
        QVERIFY(AccountsDriver::clickBack(result));
        QVERIFY(AppFixture::waitFor([&] { return MenuDriver::frontStack(*m_app)->topViewController() == form; }));
        // The quantity was 3 and the instructions were filled in, so neither value of the order
        // just sent is carried into the next one.
        QCOMPARE(form->amountTextField()->text(), QStringLiteral("1"));
        QVERIFY(form->instructionsTextView()->toPlainText().isEmpty());
        saveScreenshot(m_app->window(), QStringLiteral("cheque-after-back"));
    }

    // The bank takes the instructions on one line: a family emoji's joiners and a line break are refused as they
    // come, typed or pasted, said under the text in its words, the button moving down, and the bank gets the
    // instructions without them.
    void theInstructionsRefuseWhatTheBankRefusesAndSaySo_data()
    {
        QTest::addColumn<QString>("entered");
        QTest::addColumn<bool>("pasted");
        // The family is entered both by keys and by paste because the two reach the text edit by
        // different routes, and the refusal has to hold on both.
        QTest::newRow("a family typed") << RefusalCheck::family() << false;
        QTest::newRow("a family pasted") << RefusalCheck::family() << true;
        QTest::newRow("a line break pasted") << QStringLiteral("\nportaria") << true;
    }
    void theInstructionsRefuseWhatTheBankRefusesAndSaySo()
    {
        QFETCH(QString, entered);
        QFETCH(bool, pasted);
        BankCheckViewController *form = openForm();
        QVERIFY(form);
        typeQuantity(form, QStringLiteral("3"));
        QPlainTextEdit *instructions = form->instructionsTextView();
        // A scroll area receives the mouse on its viewport, so the click goes there to give the
        // editor the focus before the keys.
        QTest::mouseClick(instructions->viewport(), Qt::LeftButton);
        QTest::keyClicks(instructions, QStringLiteral("Entregar ao titular"));
        KeyboardDriver::enter(instructions, entered, pasted);
        // The refused entry is dropped as a whole. With "\nportaria" not only the line break is
        // missing from the text but the word after it too, and what was typed before stays as it
        // was.
        QCOMPARE(instructions->toPlainText(), QStringLiteral("Entregar ao titular"));
        // Compared with an empty string and not reduced to a yes or no, so a failure prints
        // whatever saidBy() returned.
        QCOMPARE(RefusalCheck::saidBy(instructions, QStringLiteral("Instruções")), QString());
        QVERIFY(saveScreenshot(m_app->window(), QStringLiteral("cheque-instructions-refused")));

        m_app->server().clearJournal();
        QTest::mouseClick(form->sendRequestBtn(), Qt::LeftButton);
        QVERIFY(resultScreen());
        const QList<SandboxRequest> sent = sends();
        QCOMPARE(sent.size(), 1);
        QCOMPARE(sent.first().json.value(u"instructions").toString(), QStringLiteral("Entregar ao titular"));
    }

    void aFailedSendSaysWhyAndStaysOnTheForm()
    {
        BankCheckViewController *form = openForm();
        QVERIFY(form);
        typeQuantity(form, QStringLiteral("4"));
        // Set after the form has loaded and on the POST alone, so the refusal meets nothing but
        // the send.
        m_app->server().setFault("POST", sendPath, failure(400, "Conta sem cheques disponíveis."));
        QTest::mouseClick(form->sendRequestBtn(), Qt::LeftButton);
        AlertView *alert = LoginDriver::waitForAlert();
        QVERIFY(alert);
        QVERIFY(LoginDriver::alertTexts(alert).contains(QStringLiteral("Conta sem cheques disponíveis.")));
        // A refused order was not made, so the form keeps the 4 and enables the button again for
        // another try. Only a finished order leads to the reset that the tests above check.
        QCOMPARE(MenuDriver::frontStack(*m_app)->topViewController(), form);
        QCOMPARE(form->amountTextField()->text(), QStringLiteral("4"));
        QVERIFY(form->sendRequestBtn()->isEnabled());
    }

    // The bank made the order but its answer was lost: no read of the bank lists such orders, so the customer reads
    // that it may have been made. The form stays usable: a different order goes at once, an identical one, on this
    // form or on the screen opened again from the menu, is asked about before it goes: Cancelar sends nothing,
    // "Fazer outra" sends it once.
    void aLostAnswerIsToldAndOnlyAnIdenticalOrderAsked_data()
    {
        // "reopened" opens the screen again from the menu between the two orders. "another" is the
        // answer given to the question; the first row never reaches the question, so its value
        // there has no effect.
        QTest::addColumn<bool>("reopened");
        QTest::addColumn<QString>("quantity"); // the second order's; empty: the same
        QTest::addColumn<bool>("another");
        QTest::newRow("a different quantity") << false << QStringLiteral("3") << false;
        QTest::newRow("the same, cancelled") << false << QString() << false;
        QTest::newRow("the same, made again") << false << QString() << true;
        QTest::newRow("opened again, cancelled") << true << QString() << false;
        QTest::newRow("opened again, made again") << true << QString() << true;
    }
    void aLostAnswerIsToldAndOnlyAnIdenticalOrderAsked()
    {
        QFETCH(bool, reopened);
        QFETCH(QString, quantity);
        QFETCH(bool, another);
        BankCheckViewController *form = openForm();
        QVERIFY(form);
        // The request still arrives and stands in the journal, and just the reply is lost. The
        // counts further down therefore start from 1 before the second order.
        m_app->server().setFault("POST", sendPath, {.dropReply = true});
        m_app->server().clearJournal();
        QTest::mouseClick(form->sendRequestBtn(), Qt::LeftButton);
        AlertView *alert = LoginDriver::waitForAlert();
        QVERIFY(alert);
        QVERIFY(LoginDriver::alertTexts(alert).contains(NVLocalized("Error.OutcomeUnknown.ChequeBook.Msg")));
        saveScreenshot(m_app->window(), QStringLiteral("cheque-lost-answer"));
        alert->dismissWithClickedButtonIndex(0, false);
        QCOMPARE(MenuDriver::frontStack(*m_app)->topViewController(), form);
        QVERIFY(form->sendRequestBtn()->isEnabled());

        // From here the bank answers normally, so whether the second order is asked about depends
        // on the first one and not on a new failure.
        m_app->server().clearFaults();
        if (reopened) {
            // The menu keeps its section open: the leaf alone.
            form = AccountsDriver::openScreen<BankCheckViewController>(*m_app, {checkKeys.last()});
            QVERIFY(form);
            QVERIFY(AppFixture::waitFor([form] { return !form->isLoading(); }) && LoginDriver::waitForNoLoader());
        }
        // The first order went out with the opening quantity of 1, so 3 makes this a different
        // order. With an empty quantity the field is left alone and the two orders are identical.
        if (!quantity.isEmpty())
            typeQuantity(form, quantity);
        QTest::mouseClick(form->sendRequestBtn(), Qt::LeftButton);
        if (!quantity.isEmpty()) {
            QVERIFY(resultScreen());
            // The check for no alerts comes after everything has settled, so a question that
            // appeared late would still be found.
            QVERIFY(AppFixture::waitUntilQuiet());
            QVERIFY(LoginDriver::alerts().isEmpty());
            QCOMPARE(sends().size(), 2);
            QCOMPARE(sends().constLast().json.value(u"quantity").toString(), quantity);
            return;
        }
        const QString question = RepeatDriver::answer(another);
        // Just the fixed start of the sentence is compared; on a failure the full text is printed.
        QVERIFY2(question.startsWith(QStringLiteral("Ainda não se sabe se o pedido de cheques das ")),
                 qPrintable(question));
        QVERIFY(AppFixture::waitUntilQuiet());
        // 1 is the lost order by itself, so cancelling sent nothing. 2 is the lost order and one
        // repeat, so agreeing sent it once and not twice.
        QCOMPARE(sends().size(), another ? 2 : 1);
        if (another)
            QVERIFY(resultScreen());
        else
            QVERIFY(form->sendRequestBtn()->isEnabled());
    }

    // A send whose answer never came reloads the session's accounts: the balance header shows what the bank
    // holds now, as the pickers do.
    void theBalanceFollowsTheReloadAfterAnUnknownOutcome()
    {
        BankCheckViewController *form = openForm();
        QVERIFY(form);
        const QString before = form->accBalanceLabel()->text();
        SandboxAccount *account =
            m_app->sandbox().bank().ledger().account(DemoCustomers::maria, QStringLiteral("A1001"));
        QVERIFY(account);
        // The ledger is changed behind the form's back once it has loaded. The label goes on
        // showing the old amount until the accounts are read again, so the new amount can only
        // come from a reload.
        account->availableBalance = account->availableBalance - Decimal::fromString(QStringLiteral("150"));
        const QString after = CurrencyFormat::money(account->availableBalance, QStringLiteral("MZN"));
        // If both amounts were written alike, the wait for the new text below would pass without
        // any reload.
        QVERIFY(after != before);
        m_app->server().clearJournal();
        SilentBank silent(*m_app, "POST", sendPath, SilentBank::Acts);
        QTest::mouseClick(form->sendRequestBtn(), Qt::LeftButton);
        QVERIFY(AppFixture::waitFor([this] { return m_app->requestsTo(QStringLiteral("accounts")) == 1; }));
        QVERIFY(LoginDriver::waitForNoLoader());
        // The request is counted before its answer has been shown, so the text needs a wait of its
        // own.
        QVERIFY(AppFixture::waitFor([&] { return form->accBalanceLabel()->text() == after; }));
        QCOMPARE(form->account()->accountId, QStringLiteral("A1001"));
        // The reload reads the accounts again but must not repeat the order.
        QCOMPARE(sends().size(), 1);
        QVERIFY(form->sendRequestBtn()->isEnabled());
    }

    void theHeaderCollapsesOnlyOnSmallScreens_data()
    {
        // "height" is the window's height and "header" the header's expected height while the
        // keyboard is up: 0 at 568, the full height at 667.
        QTest::addColumn<int>("height");
        QTest::addColumn<int>("header");
        QTest::newRow("568") << 568 << 0;
        QTest::newRow("667") << 667 << AccountBand::headerHeight;
    }

    void theHeaderCollapsesOnlyOnSmallScreens()
    {
        QFETCH(int, height);
        QFETCH(int, header);
        BankCheckViewController *form = openForm();
        QVERIFY(form);
        // Changes the height alone and keeps the width. It comes before the instructions take the
        // focus, so the window already has its final size when the keyboard is shown.
        m_app->window()->setFixedSize(m_app->window()->width(), height);
        QTest::mouseClick(form->instructionsTextView()->viewport(), Qt::LeftButton);
        QVERIFY(AppFixture::waitFor([form] { return form->instructionsTextView()->hasFocus(); }));
        // The first condition is for the keyboard shown, the second for it hidden again. At 568
        // the header goes to 0 and has to return to its full height; at 667 both conditions ask
        // for the full height, so it must not have shrunk.
        QVERIFY(AccountsDriver::showAndHideKeyboard(
            *m_app, [&] { return form->topViewHeight() == header; },
            [&] { return form->topViewHeight() == AccountBand::headerHeight; }));
    }
};

NORVIK_TEST_MAIN(TestBankCheckViewController)
} // namespace TestBankCheckViewControllerScope
#include "TestBankCheckViewController.moc"
