/*
 * Drives the SYSAPP payment screen against the sandbox bank for two operators, jue and inss, and
 * compares what the screen shows with what reached the server and the ledger. The usual path is to
 * open the form, type a reference, have it checked, go Next to the summary and Next again to pay;
 * steps 0 and 1 are the form and the summary. Faults set on the sandbox server replace, delay or
 * drop a reply, and have to be in place before the request they are meant for. The server's
 * journal counts requests, so tests clear it just before the part they measure.
 */
#include "PaymentFormDriver.h"
#include "SYSAPPPaymentDriver.h"
#include "client/models/accounts/BankAccountWrapper.h"
#include "client/models/payments/PaymentOperationResultWrapper.h"
#include "features/payments/PaymentParameterKey.h"
#include "features/payments/cells/NVOperationResultCollectionViewCell.h"
#include "features/payments/cells/TextParameterCell.h"
#include "features/payments/cells/ValidateButtonCell.h"
#include "features/payments/screens/PaymentResultSection.h"
#include "features/payments/screens/SYSAPPPaymentViewController.h"
#include "platform/Decimal.h"
#include "platform/NVLocalized.h"
#include "platform/lists/CollectionView.h"
#include "platform/views/AlertView.h"
#include "sandbox/SandboxBank.h"
#include "sandbox/SandboxFault.h"
#include "sandbox/SandboxLedger.h"
#include "sandbox/SandboxServer.h"
#include "support/AppFixture.h"
#include "support/AppTestCase.h"
#include "support/DemoCustomers.h"
#include "support/LoginDriver.h"
#include "support/TestRegistry.h"
#include "ui/cells/NVAccCollectionViewCell.h"
#include "ui/controls/NVTextField.h"
#include "ui/controls/ZELStepButtonsView.h"
#include "ui/controls/ZELUIButton.h"
#include "ui/format/CurrencyFormat.h"

#include <QLabel>
#include <QTest>

namespace TestSYSAPPPaymentScope {

using namespace DemoCustomers;

namespace K = PaymentParameterKey;
using namespace PaymentFormDriver;
using namespace SYSAPPPaymentDriver;

// Used to look up the last payment sent, to count payments and to make one fail, so they have to
// match the paths the app posts to.
const QString juePayPath = QStringLiteral("payments/sysapp/jue/pay");
const QString inssPayPath = QStringLiteral("payments/sysapp/inss/pay");

// The placeholder stands where the reference goes in the path, so a fault set on the pattern need
// not name the reference being checked.
const QString jueCheckPattern = QStringLiteral("payments/sysapp/jue/validate/{referenceId}");
const QString inssCheckPattern = QStringLiteral("payments/sysapp/inss/validate/{referenceId}");
// An INSS check that answers, with success, that the reference is not valid.
const QByteArray inssCheckNotValid = R"({"code": "ok", "message": "Referência INSS inválida.",
    "data": {"referencia": "210000000001", "valid": false}})";
// A valid INSS check that gives no amount due.
const QByteArray inssCheckWithoutAmount = R"({"code": "ok", "message": "",
    "data": {"referencia": "210000000001", "valid": true}})";
// A success that carries nothing of the check.
const QByteArray checkWithoutDetails = R"({"code": "ok", "message": "", "data": null})";
// A valid JUE check that names no currency.
const QByteArray checkWithoutCurrency = R"({"code": "ok", "message": "", "data": {"valorReferencia": "75.50",
    "moedaReferencia": "", "valid": true, "descricaoStatusPagamento": "PaymentNotDone"}})";

// The texts an alert shows, or nothing without one; the alert is closed.
QStringList closeAlert()
{
    // This does not wait for an alert, so callers first wait until the requests are done or the
    // alert is up.
    const QList<AlertView *> shown = LoginDriver::alerts();
    if (shown.isEmpty())
        return {};
    // With several alerts open, only the last in the list is read and closed. Its texts are read
    // before it is dismissed, so a closed alert is never touched. They come title first, then
    // message, which is why callers use value(0) and value(1); on an empty list these give an
    // empty string, so a missing alert fails the comparison instead of crashing.
    AlertView *alert = shown.constLast();
    const QStringList texts = LoginDriver::alertTexts(alert);
    alert->dismissWithClickedButtonIndex(0, false);
    return texts;
}

// An empty string means no error text, but it is also the answer when the row or its label does
// not exist. Where the row's presence matters, a test has to check that separately.
QString errorOf(SYSAPPPaymentViewController *screen, const QString &key)
{
    TextParameterCell *cell = cellFor(screen, key);
    return cell && cell->errorLabel() ? cell->errorLabel()->text() : QString();
}

// The SYSAPP reference payment as a customer makes it: the reference checked with the bank (JUE and INSS), the
// status alerts, Edit, the amount due from the check (typed only where an INSS check gives none), and the payment
// through to the result.
class TestSYSAPPPayment : public AppTestCase
{
    Q_OBJECT

    SYSAPPPaymentViewController *openAsMaria(const QString &operatorName, const QString &account = "A1001")
    {
        // Opens the payment without the menu; the tests that need the whole route through the menu
        // call openFromMenu instead.
        return openPayment(*m_app, maria, mariaPassword, operatorName, account);
    }

    // Reads the sandbox ledger directly, so the figure is the bank's own and not one the app has
    // loaded earlier, and reading it sends no request that would disturb the journal. The user
    // must own the account, because the result is dereferenced at once.
    Decimal balance(const QString &user, const QString &account)
    {
        return m_app->sandbox().bank().ledger().account(user, account)->balance;
    }

private Q_SLOTS:
    // Section 0 holds two items and section 1 none. Section 1 is where the amount row appears
    // after a valid check, so it is there from the start and only its item count changes, from 0
    // to 1 and back to 0 on Edit.
    void openFormHasNoAmount()
    {
        SYSAPPPaymentViewController *screen = openAsMaria(jue);
        QVERIFY(screen);
        QCOMPARE(screen->title(), jue);
        CollectionView *list = screen->collectionView();
        QCOMPARE(list->numberOfSections(), 2);
        QCOMPARE(list->numberOfItemsInSection(0), 2);
        QCOMPARE(list->numberOfItemsInSection(1), 0);
        QCOMPARE(cellFor(screen, K::reference)->labelTitle()->text(), NVLocalized("Payments.Reference"));
        QVERIFY(cellFor(screen, K::reference)->isEditable());
        ValidateButtonCell *check = validateCell(screen);
        QVERIFY(check);
        QCOMPARE(check->height(), ValidateButtonCell::rowHeight);
        QCOMPARE(check->button()->text(), NVLocalized("Payments.MultiChoice.CardNumber.Validate"));
    }

    // Each row is one reference with the full outcome expected of its check. A refusal by the bank
    // shows an alert and leaves the field's error empty; an empty field does the reverse and sends
    // no request.
    void referenceCheck_data()
    {
        QTest::addColumn<QString>("operatorName");
        QTest::addColumn<QString>("reference");
        QTest::addColumn<bool>("valid");
        QTest::addColumn<QString>("amount");    // the amount row's text once valid
        QTest::addColumn<QStringList>("alert"); // title and message; none when empty
        QTest::addColumn<QString>("error");     // under the reference
        QTest::addColumn<int>("checks");        // requests sent

        // A reference refused by its status is a failure like an unknown one: the same title.
        const QString error = NVLocalized("ERROR");
        // Builds the expected alert with the screen's own statusMessageKey. The rows therefore
        // prove which status was picked and that it was shown under the error title, but not the
        // wording of the message.
        const auto status = [&](qint64 paymentStatus) {
            return QStringList{error, NVLocalized(SYSAPPPaymentViewController::statusMessageKey(paymentStatus))};
        };
        // The amount is written as the field shows it, with a point between thousands and a comma
        // before the decimals: 2500.00 is 2.500,00.
        QTest::newRow("JUE valid") << jue << "202400000001" << true << "2.500,00" << QStringList() << "" << 1;
        QTest::newRow("JUE paid") << jue << "202400000002" << false << "" << status(1) << "" << 1;
        QTest::newRow("JUE paid, not validated") << jue << "202400000003" << false << "" << status(2) << "" << 1;
        QTest::newRow("JUE not valid, unpaid") << jue << "202400000004" << false << "" << status(0) << "" << 1;
        // This message is spelled out instead of being looked up through NVLocalized, as are those
        // of the refused INSS rows below.
        QTest::newRow("JUE unknown") << jue << "202499999999" << false << ""
                                     << QStringList{error, "O elemento pedido não existe."} << "" << 1;
        QTest::newRow("INSS valid") << inss << "210000000001" << true << "3.000,00" << QStringList() << "" << 1;
        QTest::newRow("INSS unknown") << inss << "219999999999" << false << ""
                                      << QStringList{error, "A referência não existe para esta entidade."} << "" << 1;
        QTest::newRow("INSS out of time")
            << inss << "210000000009" << false << ""
            << QStringList{error, "A referência INSS está fora do prazo de pagamento."} << "" << 1;
        // The error belongs to the field and the request count is 0: an empty reference is stopped
        // on the screen before the bank is asked.
        QTest::newRow("nothing typed") << jue << "" << false << "" << QStringList()
                                       << NVLocalized("Generic.Error.Empty") << 0;
        QTest::newRow("typed and deleted")
            << inss << "2\b" << false << "" << QStringList() << NVLocalized("Generic.Error.Empty") << 0;
    }
    // Runs once for each row above and checks the alert, the validity flag, the button, the lock
    // on the reference and the amount row together, since all of them have to change with the same
    // check.
    void referenceCheck()
    {
        QFETCH(QString, operatorName);
        QFETCH(QString, reference);
        QFETCH(bool, valid);
        QFETCH(QString, amount);
        QFETCH(QStringList, alert);
        QFETCH(QString, error);
        QFETCH(int, checks);
        SYSAPPPaymentViewController *screen = openAsMaria(operatorName);
        QVERIFY(screen);
        // Cleared after the screen has opened, so that only requests caused by the press below are
        // counted.
        m_app->server().clearJournal();
        typeInto(screen, K::reference, reference);
        pressValidate(screen);
        // Both waits come before the alert is read, because closeAlert looks only once. Waiting
        // for an alert would not do here, since the valid and the empty rows expect none.
        QVERIFY(AppFixture::waitForRequestsDone());
        QVERIFY(LoginDriver::waitForNoLoader());
        QCOMPARE(checkCount(*m_app), checks);
        QCOMPARE(closeAlert(), alert);
        QCOMPARE(screen->isValidReference(), valid);
        QCOMPARE(errorOf(screen, K::reference), error);
        // The same button serves both states: it offers Edit while a valid check holds and
        // Validate otherwise.
        QCOMPARE(
            validateCell(screen)->button()->text(),
            NVLocalized(valid ? "Payments.MultiChoice.CardNumber.Edit" : "Payments.MultiChoice.CardNumber.Validate"));
        // The reference is locked while its check holds, so the text in the field cannot drift
        // away from what the bank confirmed. Edit is the way to unlock it.
        QCOMPARE(cellFor(screen, K::reference)->isEditable(), !valid);
        QCOMPARE(screen->collectionView()->numberOfItemsInSection(1), valid ? 1 : 0);
        if (!valid) {
            // No amount without a valid check.
            QVERIFY(!screen->form().values()->contains(K::amount));
            return;
        }
        TextParameterCell *amountCell = cellFor(screen, K::amount);
        QVERIFY(amountCell);
        QCOMPARE(amountCell->labelTitle()->text(), NVLocalized("Payments.Manual.Amount") + " (MZN)");
        // No-break spaces are removed before comparing, so only the digits and separators count.
        QCOMPARE(amountCell->textField()->text().remove(QChar(0x00A0)), amount);
        // The amount due is the bank's, the JUE's and the INSS's alike.
        QVERIFY(!amountCell->isEditable());
    }

    // The reply names no currency, and the amount's title falls back to MZN. The value still comes
    // from the reply: 75.50 is shown as 75,50.
    void emptyCurrencyTitlesMzn()
    {
        SYSAPPPaymentViewController *screen = openAsMaria(jue);
        QVERIFY(screen);
        // Set once the screen is open, so the fault is in place for the check sent below. The
        // given body stands in for the answer the sandbox would have built for this reference.
        m_app->server().setFault("GET", jueCheckPattern,
                                 SandboxFault{.contentType = "application/json", .body = checkWithoutCurrency});
        typeInto(screen, K::reference, QStringLiteral("202400000001"));
        pressValidate(screen);
        QVERIFY(AppFixture::waitFor([&] { return cellFor(screen, K::amount) != nullptr; }));
        QCOMPARE(cellFor(screen, K::amount)->labelTitle()->text(), NVLocalized("Payments.Manual.Amount") + " (MZN)");
        QCOMPARE(cellFor(screen, K::amount)->textField()->text(), QStringLiteral("75,50"));
    }

    // A success code alone does not validate a reference. With null data there is nothing to
    // confirm it, so the screen shows an error and puts no amount in the form. Only the alert's
    // title is compared.
    void checkWithoutDetailsIsNotValid()
    {
        SYSAPPPaymentViewController *screen = openAsMaria(jue);
        QVERIFY(screen);
        m_app->server().setFault("GET", jueCheckPattern,
                                 SandboxFault{.contentType = "application/json", .body = checkWithoutDetails});
        typeInto(screen, K::reference, QStringLiteral("202400000001"));
        pressValidate(screen);
        QVERIFY(LoginDriver::waitForAlert());
        QCOMPARE(closeAlert().value(0), NVLocalized("ERROR"));
        QVERIFY(!screen->isValidReference());
        QVERIFY(!screen->form().values()->contains(K::amount));
    }

    // The reply succeeds, yet its valid flag is false, and the flag decides. The message carried
    // in the reply is the one the alert shows. The reference used is one the sandbox would
    // otherwise accept, so the refusal can only come from the fault.
    void inssCheckThatSaysNotValidIsNotValid()
    {
        SYSAPPPaymentViewController *screen = openAsMaria(inss);
        QVERIFY(screen);
        m_app->server().setFault("GET", inssCheckPattern,
                                 SandboxFault{.contentType = "application/json", .body = inssCheckNotValid});
        typeInto(screen, K::reference, QStringLiteral("210000000001"));
        pressValidate(screen);
        QVERIFY(LoginDriver::waitForAlert());
        QCOMPARE(closeAlert(), (QStringList{NVLocalized("ERROR"), u"Referência INSS inválida."_qs}));
        QVERIFY(!screen->isValidReference());
        QCOMPARE(screen->collectionView()->numberOfItemsInSection(1), 0);
    }

    // Edit has to undo everything a valid check brought: the flag, the amount in the form, the
    // amount row and the lock on the reference. Anything left behind could let Next go on with an
    // amount that belongs to a different reference.
    void editRemovesTheCheckAndItsAmount()
    {
        SYSAPPPaymentViewController *screen = openAsMaria(jue);
        QVERIFY(screen);
        typeInto(screen, K::reference, QStringLiteral("202400000001"));
        pressValidate(screen);
        QVERIFY(AppFixture::waitFor([&] { return screen->isValidReference(); }));
        // Cleared between the check and Edit, so the count of 0 below shows that Edit sends no
        // request of its own. The payment count at the end of the test also starts from here.
        m_app->server().clearJournal();
        // The second press on the same button is Edit. No wait follows, because the screen is
        // expected to have changed by the time the press returns.
        pressValidate(screen);
        QCOMPARE(checkCount(*m_app), 0);
        QVERIFY(!screen->isValidReference());
        QVERIFY(!screen->form().values()->contains(K::amount));
        QCOMPARE(screen->collectionView()->numberOfItemsInSection(1), 0);
        QVERIFY(cellFor(screen, K::reference)->isEditable());
        QCOMPARE(validateCell(screen)->button()->text(), NVLocalized("Payments.MultiChoice.CardNumber.Validate"));
        // The reference is still in the field after Edit, so the error asks for a check and does
        // not say that the field is empty.
        next(screen);
        QCOMPARE(screen->currentStep(), qint64(0));
        QCOMPARE(errorOf(screen, K::reference), NVLocalized("Payments.Error.ValidateFirst"));

        // Another reference is never paid with the old amount: Next asks for its check.
        typeInto(screen, K::reference, QStringLiteral("\b4"));
        // The keys typed above delete the last digit and add a 4, turning 202400000001 into
        // 202400000004. That is the reference the data rows list as not valid and unpaid, with
        // status 0.
        next(screen);
        QCOMPARE(screen->currentStep(), qint64(0));
        QCOMPARE(errorOf(screen, K::reference), NVLocalized("Payments.Error.ValidateFirst"));
        // A check calling it not valid brings no amount either.
        pressValidate(screen);
        QVERIFY(AppFixture::waitForRequestsDone());
        QVERIFY(LoginDriver::waitForNoLoader());
        // Index 1 is the alert's message, here the one for status 0.
        QCOMPARE(closeAlert().value(1), NVLocalized(SYSAPPPaymentViewController::statusMessageKey(0)));
        next(screen);
        QCOMPARE(screen->currentStep(), qint64(0));
        QCOMPARE(errorOf(screen, K::reference), NVLocalized("Payments.Error.ValidateFirst"));
        // None of the three presses on Next may have sent a payment.
        QCOMPARE(m_app->requestsTo(juePayPath), 0);
    }

    void nextWithNothingTyped()
    {
        SYSAPPPaymentViewController *screen = openAsMaria(inss);
        QVERIFY(screen);
        next(screen);
        QCOMPARE(screen->currentStep(), qint64(0));
        QCOMPARE(errorOf(screen, K::reference), NVLocalized("Generic.Error.Empty"));
        // There is no amount row before a valid check, so the amount's error has no cell to be
        // read from and is taken from the form's map of invalid values. Next marks both missing
        // values, not just the one on screen.
        QCOMPARE(screen->form().invalid()->value(K::amount), NVLocalized("Generic.Error.Empty"));
    }

    // A second press while a check is under way has to be ignored. Otherwise the reference would
    // be checked twice, and the later answer could change a screen that the first one had already
    // settled.
    void oneCheckAtATime()
    {
        SYSAPPPaymentViewController *screen = openAsMaria(jue);
        QVERIFY(screen);
        // Holds the answer back for 600 ms, so the second press surely comes while the first check
        // is open. The answer itself is the usual one, and the reference still ends up valid.
        m_app->server().setFault("GET", jueCheckPattern, SandboxFault{.delayMs = 600});
        m_app->server().clearJournal();
        typeInto(screen, K::reference, QStringLiteral("202400000001"));
        pressValidate(screen);
        // Calls the screen's handler directly instead of clicking, so the result does not depend
        // on whether the button can be clicked during a check. What is tested is the screen's own
        // guard.
        screen->checkButtonPressed();
        QVERIFY(AppFixture::waitFor([&] { return screen->isValidReference(); }));
        // Waits for every request to finish before counting, so that a late second check would be
        // seen.
        QVERIFY(AppFixture::waitForRequestsDone());
        QCOMPARE(checkCount(*m_app), 1);
        QVERIFY(closeAlert().isEmpty());
    }

    // A valid check without an amount opens an empty amount row that the customer fills in. The
    // reference stays checked, so Next complains about the amount alone.
    void inssAmountIsTypedWhenTheCheckGivesNone()
    {
        SYSAPPPaymentViewController *screen = openAsMaria(inss);
        QVERIFY(screen);
        m_app->server().setFault("GET", inssCheckPattern,
                                 SandboxFault{.contentType = "application/json", .body = inssCheckWithoutAmount});
        typeInto(screen, K::reference, QStringLiteral("210000000001"));
        pressValidate(screen);
        QVERIFY(AppFixture::waitFor([&] { return cellFor(screen, K::amount) != nullptr; }));
        QCOMPARE(cellFor(screen, K::amount)->textField()->placeholderText(), QStringLiteral("0,00"));
        next(screen);
        QCOMPARE(screen->currentStep(), qint64(0));
        QCOMPARE(errorOf(screen, K::amount), NVLocalized("Generic.Error.Empty"));
        QCOMPARE(errorOf(screen, K::reference), QString());
        typeInto(screen, K::amount, QStringLiteral("300000"));
        // The last two digits typed are the decimals, so the keys 300000 read as 3.000,00.
        QCOMPARE(cellFor(screen, K::amount)->textField()->text().remove(QChar(0x00A0)), QStringLiteral("3.000,00"));
        // The form keeps the plain number, without separators or trailing decimals: 3.000,00 in
        // the field is 3000 here.
        QCOMPARE(screen->form().values()->value(K::amount).toString(), QStringLiteral("3000"));
        // Edit drops the typed amount with the check.
        pressValidate(screen);
        QVERIFY(!screen->form().values()->contains(K::amount));
        // Checks the same reference again. The fault still applies and gives no amount once more,
        // so the empty field at the end shows that the amount typed earlier did not come back.
        pressValidate(screen);
        QVERIFY(AppFixture::waitFor([&] { return cellFor(screen, K::amount) != nullptr; }));
        QCOMPARE(cellFor(screen, K::amount)->textField()->text(), QString());
    }

    // The amount is given twice: as the plain number for the payment request and as the summary
    // formats it. The two operators differ in the path they post to and in the name of the field
    // that carries the reference.
    void summaryAndPayment_data()
    {
        QTest::addColumn<QString>("operatorName");
        QTest::addColumn<QString>("reference");
        QTest::addColumn<QString>("amount");
        QTest::addColumn<QString>("amountShown"); // on the summary
        QTest::addColumn<QString>("payPath");
        QTest::addColumn<QString>("referenceField");

        QTest::newRow("JUE") << jue << "202400000001"
                             << "2500.00"
                             << "2.500,00" << juePayPath << "referenciaJUE";
        QTest::newRow("INSS") << inss << "210000000001"
                              << "3000.00"
                              << "3.000,00" << inssPayPath << "referencia";
    }
    // Follows one payment from the checked form to the request the bank received, so that what the
    // customer saw on the summary can be compared with what was sent.
    void summaryAndPayment()
    {
        QFETCH(QString, operatorName);
        QFETCH(QString, reference);
        QFETCH(QString, amount);
        QFETCH(QString, amountShown);
        QFETCH(QString, payPath);
        QFETCH(QString, referenceField);
        SYSAPPPaymentViewController *screen = openAsMaria(operatorName);
        QVERIFY(screen);
        QVERIFY(checkAndFill(screen, reference));
        next(screen);
        QCOMPARE(screen->currentStep(), qint64(1));
        CollectionView *list = screen->collectionView();
        // The summary has three sections where the form has two, with the account in the first.
        // Its reference and amount rows can no longer be edited and the check button is gone, so
        // the values shown are the values paid.
        QCOMPARE(list->numberOfSections(), 3);
        QVERIFY(qobject_cast<NVAccCollectionViewCell *>(list->cellForItemAtIndexPath(IndexPath(0, 0))));
        QCOMPARE(cellFor(screen, K::reference)->textField()->text(), reference);
        QCOMPARE(cellFor(screen, K::amount)->textField()->text().remove(QChar(0x00A0)), amountShown);
        QVERIFY(!cellFor(screen, K::reference)->isEditable());
        QVERIFY(!cellFor(screen, K::amount)->isEditable());
        QVERIFY(!validateCell(screen));
        next(screen);
        QVERIFY(waitForResult(screen));
        // Read only after the result has appeared, when the payment request is sure to have
        // reached the sandbox.
        const SandboxRequest sent = m_app->sandbox().last(payPath);
        QCOMPARE(sent.field(QStringLiteral("operatorId")), screen->wrapper()->operatorId);
        QCOMPARE(sent.field(referenceField), reference);
        // Compared as numbers, so the test does not depend on how many decimals the app writes.
        QCOMPARE(Decimal::fromString(sent.field(QStringLiteral("amount"))), Decimal::fromString(amount));
        QCOMPARE(sent.field(QStringLiteral("accountId")), QStringLiteral("A1001"));
    }

    // A refused payment leaves the customer on the summary, with the screen ready for another try.
    // The account has 15,00 and the reference costs 2.500,00, so the bank turns it down.
    void failedPaymentKeepsTheSummary()
    {
        // The old account with 15,00 still pays, and cannot cover the reference.
        m_app->sandbox().bank().ledger().account(maria, QStringLiteral("A1007"))->visible = true;
        // The account was made visible in the ledger before this call, so that it is already there
        // when the app opens the payment from it.
        SYSAPPPaymentViewController *screen = openAsMaria(jue, QStringLiteral("A1007"));
        QVERIFY(screen);
        QVERIFY(checkAndFill(screen, QStringLiteral("202400000001")));
        next(screen);
        next(screen);
        AlertView *alert = LoginDriver::waitForAlert();
        QVERIFY(alert);
        QCOMPARE(
            LoginDriver::alertTexts(alert),
            (QStringList{NVLocalized("ERROR"), QStringLiteral("Saldo insuficiente para realizar esta operação.")}));
        alert->dismissWithClickedButtonIndex(0, false);
        // The alert can be up before the screen has finished with the payment, so the end of the
        // paying state is waited for and not read once.
        QVERIFY(AppFixture::waitFor([&] { return !screen->isPaying(); }));
        QCOMPARE(screen->currentStep(), qint64(1));
    }

    // The bank makes the payment but its reply is lost, so the app cannot tell from the request
    // alone whether money moved. It must not simply pay again: it has to find out what happened
    // and then show the result.
    void anUnansweredPaymentMayHaveBeenMade()
    {
        SYSAPPPaymentViewController *screen = openAsMaria(jue);
        QVERIFY(screen);
        QVERIFY(checkAndFill(screen, QStringLiteral("202400000001")));
        next(screen);
        // Taken after the check and before the payment, so the difference below is that of the
        // payment alone.
        const Decimal before = balance(maria, QStringLiteral("A1001"));
        // Only the reply is dropped. The request still reaches the bank and is carried out there,
        // as the lower balance below proves.
        m_app->server().setFault("POST", juePayPath, SandboxFault{.dropReply = true});
        m_app->server().clearJournal();
        QCOMPARE(payAndAnswerFailure(screen), NVLocalized("Outcome.Payment.Done.Msg"));
        QVERIFY(!screen->isPaying());
        // Paid once at the bank, as its payments history says: the screen shows its result, and sends nothing more.
        QCOMPARE(balance(maria, QStringLiteral("A1001")), before - Decimal::fromString(u"2500.00"));
        // Counted from the clearing of the journal above, so this is an accounts request made
        // after the payment and not the one from opening the app.
        QVERIFY(AppFixture::waitFor([&] { return m_app->requestsTo(QStringLiteral("accounts")) == 1; }));
        QVERIFY(waitForResult(screen));
        // Lets everything still under way finish first, so that a payment sent again would be
        // included in the count.
        QVERIFY(AppFixture::waitForRequestsDone());
        QCOMPARE(m_app->requestsTo(juePayPath), 1);
    }

    // Pays a reference and then tries it again on a new screen. The first check finds it payable;
    // after the payment the bank reports status 1, the same answer as in the row for a paid JUE
    // reference, so the second attempt gets no further than the form.
    void paidReferenceStopsAtTheCheck()
    {
        SYSAPPPaymentViewController *screen = openFromMenu(*m_app, maria, mariaPassword, jue, QStringLiteral("A1001"));
        QVERIFY(screen);
        QVERIFY(checkAndFill(screen, QStringLiteral("202400000001")));
        next(screen);
        next(screen);
        QVERIFY(waitForResult(screen));
        // "Novo pagamento": back on the picker, then the same account and reference again.
        next(screen);
        // From here on the variable points to the new screen. The cast gives null if payAgain
        // returned some other kind of screen, and the next check catches that.
        screen = qobject_cast<SYSAPPPaymentViewController *>(payAgain(*m_app, QStringLiteral("A1001")));
        QVERIFY(screen);
        // The picker has reloaded the balances under its loader meanwhile.
        QVERIFY(LoginDriver::waitForNoLoader());
        typeInto(screen, K::reference, QStringLiteral("202400000001"));
        pressValidate(screen);
        QVERIFY(AppFixture::waitForRequestsDone());
        QVERIFY(LoginDriver::waitForNoLoader());
        QCOMPARE(closeAlert(),
                 (QStringList{NVLocalized("ERROR"), NVLocalized(SYSAPPPaymentViewController::statusMessageKey(1))}));
        QVERIFY(!screen->isValidReference());
        next(screen);
        QCOMPARE(screen->currentStep(), qint64(0));
        // The journal is not cleared in this test, so this covers both attempts: the first one
        // paid and the second sent nothing.
        QCOMPARE(m_app->requestsTo(juePayPath), 1);
    }

    // Each operator is paid once by maria, whose payment goes through at once, and once by joao,
    // whose payment has to wait for other signatures. The references and amounts are the same for
    // both, so only the customer makes the difference.
    void fromTheMenu_data()
    {
        QTest::addColumn<QString>("user");
        QTest::addColumn<QString>("password");
        QTest::addColumn<QString>("account");
        QTest::addColumn<QString>("operatorName");
        QTest::addColumn<QString>("reference");
        QTest::addColumn<QString>("amount");

        QTest::newRow("JUE") << maria << mariaPassword << "A1001" << jue << "202400000001"
                             << "2500.00";
        QTest::newRow("INSS") << maria << mariaPassword << "A1001" << inss << "210000000001"
                              << "3000.00";
        QTest::newRow("JUE, signed") << joao << joaoPassword << "A2001" << jue << "202400000001"
                                     << "2500.00";
        QTest::newRow("INSS, signed") << joao << joaoPassword << "A2001" << inss << "210000000001"
                                      << "3000.00";
    }
    // Goes the whole way from the menu to the result and then splits by customer. A completed
    // payment shows a receipt and lowers the balance; a pending one shows the request again and
    // leaves the balance as it was.
    void fromTheMenu()
    {
        QFETCH(QString, user);
        QFETCH(QString, password);
        QFETCH(QString, account);
        QFETCH(QString, operatorName);
        QFETCH(QString, reference);
        QFETCH(QString, amount);
        // Read before the app is opened for this user, so nothing done on the screen can already
        // be part of it.
        const Decimal before = balance(user, account);
        SYSAPPPaymentViewController *screen = openFromMenu(*m_app, user, password, operatorName, account);
        QVERIFY(screen);
        QVERIFY(checkAndFill(screen, reference));
        next(screen);
        next(screen);
        QVERIFY(waitForResult(screen));
        QVERIFY(LoginDriver::waitForNoLoader());
        QVERIFY(LoginDriver::alerts().isEmpty());
        CollectionView *list = screen->collectionView();
        // Section 0 holds the outcome message in both cases. Its icon tells a completed payment
        // from a pending one.
        const auto *message =
            qobject_cast<NVOperationResultCollectionViewCell *>(list->cellForItemAtIndexPath(IndexPath(0, 0)));
        QVERIFY(message);
        if (user == maria) {
            // The completed result has the message in section 0, the account in 1, the receipt
            // card in 2 and the paid details in 3. The pending one has four sections and no
            // receipt card is looked for.
            QCOMPARE(list->numberOfSections(), 5);
            QCOMPARE(message->iconName(), QStringLiteral("icon_selected"));
            QVERIFY(qobject_cast<NVAccCollectionViewCell *>(list->cellForItemAtIndexPath(IndexPath(1, 0))));
            QCOMPARE(list->cellForItemAtIndexPath(IndexPath(2, 0))->reuseIdentifier(),
                     QString::fromLatin1(PaymentResultSection::receiptIdentifier));
            // Each row is compared as its label, an equals sign and its value. Comparing the whole
            // list also fixes the order and rules out extra rows.
            QCOMPARE(resultRows(screen, 3),
                     (QStringList{NVLocalized("Payments.Reference") + u'=' + reference,
                                  NVLocalized("Payments.Manual.Amount") + u'='
                                      + CurrencyFormat::formatAsSignedWithCurrency(amount, "MZN")}));
            QVERIFY(receiptText(screen).contains(QStringLiteral("Referência: ") + reference));
            // Exactly the amount of the reference has left the account: 2500.00 for JUE or 3000.00
            // for INSS.
            QCOMPARE(balance(user, account), before - Decimal::fromString(amount));
            return;
        }
        // Waiting for the other signatures: the message, then what was asked, read-only.
        QCOMPARE(list->numberOfSections(), 4);
        QCOMPARE(message->iconName(), QStringLiteral("icon_transfer_pending"));
        auto *accountCell = qobject_cast<NVAccCollectionViewCell *>(list->cellForItemAtIndexPath(IndexPath(1, 0)));
        QVERIFY(accountCell);
        QCOMPARE(accountCell->account()->accountId, account);
        // The rows with the request are in the last section, so the list is scrolled to it before
        // they are looked up.
        list->scrollToItemAtIndexPath(IndexPath(3, 0), CollectionView::ScrollPosition::None);
        QCOMPARE(cellFor(screen, K::reference)->textField()->text(), reference);
        QVERIFY(!cellFor(screen, K::reference)->isEditable());
        QVERIFY(!cellFor(screen, K::amount)->textField()->text().isEmpty());
        QVERIFY(!cellFor(screen, K::amount)->isEditable());
        // The result holds the amount as plain text, such as 2500.00, and not as the field formats
        // it, so it is compared as a string.
        QCOMPARE(screen->resultSection()->result()->amount, amount);
        // Nothing is taken from the account while the payment waits for signatures.
        QCOMPARE(balance(user, account), before);
    }
};

NORVIK_TEST_MAIN(TestSYSAPPPayment)
} // namespace TestSYSAPPPaymentScope
#include "TestSYSAPPPayment.moc"
