/*
 * Pays recharges through the app's own screens and checks the outcome on both sides: what the
 * screen shows, and what the sandbox bank's ledger and request journal hold. A typical test opens
 * the form at step 0, chooses an option, goes to the summary at step 1 and presses on to send the
 * payment and reach the result. Faults and silences are set on the sandbox server before the
 * request they are meant for, and balances are read before sending, so that a debit can be
 * measured. Counting the requests to an option's pay path shows whether a payment was sent once,
 * twice or not again. The later tests lose the answer on purpose and follow how the form finds out
 * from the payments history what happened.
 */
#include "PaymentFormDriver.h"
#include "RechargePaymentDriver.h"
#include "client/models/payments/IBRechargeWrapper.h"
#include "client/models/payments/PaymentOperationResultWrapper.h"
#include "features/accounts/OperationAccPickerCell.h"
#include "features/payments/PaymentParameterKey.h"
#include "features/payments/cells/NVOperationResultCollectionViewCell.h"
#include "features/payments/cells/RechargeDescriptionCell.h"
#include "features/payments/cells/TextParameterCell.h"
#include "features/payments/screens/DropdownPickerOverlayView.h"
#include "features/payments/screens/IBRechargeViewController.h"
#include "features/payments/screens/PaymentResultSection.h"
#include "features/transfers/OperationAccPickerViewController.h"
#include "platform/Decimal.h"
#include "platform/NVLocalized.h"
#include "platform/lists/CollectionView.h"
#include "platform/views/AlertView.h"
#include "platform/views/AttributedLabel.h"
#include "platform/views/NavigationItem.h"
#include "platform/views/View.h"
#include "sandbox/SandboxBank.h"
#include "sandbox/SandboxFault.h"
#include "sandbox/SandboxLedger.h"
#include "sandbox/SandboxRequest.h"
#include "sandbox/SandboxResponse.h"
#include "sandbox/SandboxServer.h"
#include "support/AppFixture.h"
#include "support/AppTestCase.h"
#include "support/DemoCustomers.h"
#include "support/LoginDriver.h"
#include "support/MenuDriver.h"
#include "support/RepeatDriver.h"
#include "support/ScreenWalk.h"
#include "support/Screenshots.h"
#include "support/SilentBank.h"
#include "support/TestRegistry.h"
#include "support/TransferDriver.h"
#include "ui/cells/UIPickerCollectionViewCell.h"
#include "ui/controls/NVTextField.h"
#include "ui/controls/ZELStepButtonsView.h"
#include "ui/format/CurrencyFormat.h"
#include "ui/format/MoneyFormatter.h"
#include "ui/format/NumberFormatterNorvik.h"

#include <QApplication>
#include <QJsonArray>
#include <QJsonObject>
#include <QLabel>
#include <QPushButton>
#include <QScopeGuard>
#include <QTest>

namespace TestRechargePaymentScope {

namespace K = PaymentParameterKey;
using namespace PaymentFormDriver;
using namespace RechargePaymentDriver;

// The request for the option list. The form makes it on opening, so a test that wants another
// reply sets its fault on this path before opening the screen.
const QString listPath = QStringLiteral("payments/interbancos/recharge/entity/10002");

// Turns a ready response into a fault, so the server gives it in place of its own reply. Status,
// content type and body are carried over, and the fault's other fields keep their defaults.
SandboxFault replyWith(const SandboxResponse &response)
{
    return SandboxFault{.status = response.status, .contentType = response.contentType, .body = response.body};
}

// The option's reference is part of the path: "CR500" gives
// payments/interbancos/recharge/CR500/entity/10002/pay. Faults and request counts made with it
// therefore concern one option, and a payment of CR1000 does not add to the count for CR500.
QString payPath(const QString &recharge)
{
    return QStringLiteral("payments/interbancos/recharge/%1/entity/10002/pay").arg(recharge);
}

// Builds the expected text with the app's own number formatter, so the tests compare with the
// form's way of writing an amount and do not repeat its separators.
QString money(int amount)
{
    return NumberFormatterNorvik::NVNumberFormatterForCurrentThread().stringFromNumber(Decimal(amount));
}

// Reads the choice from the form's values, not from the label on screen. With nothing chosen the
// conversion gives a null pointer, and the answer is an empty string.
QString chosenReference(IBRechargeViewController *screen)
{
    const auto option = screen->form().values()->value(K::recharge).value<std::shared_ptr<IBRechargeWrapper>>();
    return option ? option->reference : QString();
}

// The reuse identifier of each section's cell, scrolled into view in turn.
QStringList sectionCells(GenericPaymentViewController *screen)
{
    CollectionView *list = screen->collectionView();
    QStringList cells;
    for (int section = 0; section < list->numberOfSections(); ++section) {
        // A cell is asked for after its section has been scrolled to, since a list need not hold
        // cells for sections out of view.
        list->scrollToItemAtIndexPath(IndexPath(section, 0), CollectionView::ScrollPosition::None);
        CollectionViewCell *cell = list->cellForItemAtIndexPath(IndexPath(section, 0));
        // A missing cell adds an empty string, so the later entries keep their section's index and
        // the comparison shows where the gap is.
        cells.append(cell ? cell->reuseIdentifier() : QString());
    }
    return cells;
}

// The recharge payment as a customer makes it: the option list and the drop-down picker, the summary, the payment
// against the stand-in bank and the result, for a private customer and for a company.
class TestRechargePayment : public AppTestCase
{
    Q_OBJECT

    Decimal balance(const QString &user, const QString &account)
    {
        // Read from the bank's ledger, not from the screen, so it tells what the bank did whatever
        // the app shows. The user and the account must exist there, because the result is
        // dereferenced directly.
        return m_app->sandbox().bank().ledger().account(user, account)->balance;
    }

    IBRechargeViewController *openAsMaria()
    {
        return openRecharge(*m_app, DemoCustomers::maria, DemoCustomers::mariaPassword, QStringLiteral("A1001"));
    }

private Q_SLOTS:
    // The walk over every screen cannot open this one alone: it needs the operator the payments menu chose.
    void walkedByTabAlone()
    {
        // Qt gives keyboard focus to widgets of the active window, so without this the walk by Tab
        // would have nothing to move.
        QApplication::setActiveWindow(m_app->window());
        IBRechargeViewController *screen = openAsMaria();
        QVERIFY(screen);
        QVERIFY(AppFixture::waitUntilQuiet());
        // The walk starts once the loader is gone, so that it meets the form in the state a
        // customer would use.
        QVERIFY(LoginDriver::waitForNoLoader());
        const ScreenWalk::Walk walk = ScreenWalk::walk(screen);
        QVERIFY2(walk.faults.isEmpty(), qPrintable(walk.faults.join(u"; ")));
    }

    void endToEnd_data()
    {
        QTest::addColumn<QString>("user");
        QTest::addColumn<QString>("password");
        QTest::addColumn<QString>("account");
        QTest::addColumn<QStringList>("sections");
        QTest::addColumn<QStringList>("rows"); // "title=value" from section 3 on; the signed layout's own rows
        QTest::addColumn<bool>("paid");

        const QString result = QString::fromLatin1(NVOperationResultCollectionViewCell::identifier);
        const QString account = QStringLiteral("NVAccCollectionViewCell");
        const QString info = QString::fromLatin1(PaymentResultSection::infoIdentifier);
        // Seven sections are expected here: result, account and receipt at 0 to 2, then four info
        // rows at 3 to 6. The four entries of "rows" are those sections in order.
        QTest::newRow("private customer")
            << DemoCustomers::maria << DemoCustomers::mariaPassword << "A1001"
            << QStringList{result, account, PaymentResultSection::receiptIdentifier, info, info, info, info}
            << QStringList{NVLocalized("Payments.Entity") + "=10002", NVLocalized("Payments.Reference") + "=CR500",
                           NVLocalized("Payments.Manual.Amount") + u'='
                               + CurrencyFormat::formatAsSignedWithCurrency("500.00", "MZN"),
                           NVLocalized("OPERATION_DATE") + "=14-03-26"}
            << true;
        // While signatures are missing, the result shows the chosen option and the amount in the
        // form's own cells in place of receipt and info rows. Its "rows" are therefore labelled by
        // the test itself, as "choice=" and "amount=".
        QTest::newRow("company, waiting for signatures")
            << "joao.machava"
            << "Empresa2024"
            << "A2001"
            << QStringList{result, account, UIPickerCollectionViewCell::identifier, TextParameterCell::identifier}
            << QStringList{"choice=Credelec 500 MT", "amount=" + money(500)} << false;
    }
    void endToEnd()
    {
        QFETCH(QString, user);
        QFETCH(QString, password);
        QFETCH(QString, account);
        QFETCH(QStringList, sections);
        QFETCH(QStringList, rows);
        QFETCH(bool, paid);
        // The bank's clock at a known noon: the result shows the bank's date, whatever the time of day.
        m_app->sandbox().bank().sessions().setClock(QDateTime(QDate(2026, 3, 14), QTime(12, 0)));
        // Taken before the payment, as the final check is a difference: 500 less for the private
        // customer, no change for the company.
        const Decimal before = balance(user, account);
        IBRechargeViewController *screen = RechargePaymentDriver::openFromMenu(*m_app, user, password, account);
        QVERIFY(screen);
        QCOMPARE(screen->title(), edmCredelec);
        QVERIFY(choose(screen, QStringLiteral("Credelec 500 MT")));
        next(screen);
        QCOMPARE(stepShown(screen), QStringLiteral("3. Resumo"));
        // The summary has three sections: the source account, the chosen option and its amount.
        // The description card shown beside the choice on the form is not among them.
        QCOMPARE(sectionCells(screen),
                 (QStringList{"NVAccCollectionViewCell", UIPickerCollectionViewCell::identifier,
                              TextParameterCell::identifier}));
        // This press leaves the summary and sends the payment. The wait that follows covers the
        // bank's answer and the building of the result.
        next(screen);
        QVERIFY(waitForResult(screen));
        QCOMPARE(sectionCells(screen), sections);
        if (paid) {
            // Section 3 is the first info row, after the message, the account and the receipt.
            QCOMPARE(resultRows(screen, 3), rows);
            QVERIFY(receiptText(screen).contains(QStringLiteral("Referência: CR500")));
            // Money and the bank's date in the app's forms.
            for (const QString &line : {QStringLiteral("Montante: 500,00 MZN"), QStringLiteral("Data: 14-03-26 12:00")})
                QVERIFY2(receiptText(screen).contains(line), qPrintable(receiptText(screen)));
            QCOMPARE(balance(user, account), before - Decimal(500));
        } else {
            CollectionView *list = screen->collectionView();
            auto *message =
                qobject_cast<NVOperationResultCollectionViewCell *>(list->cellForItemAtIndexPath(IndexPath(0, 0)));
            // The icon tells a payment that waits for signatures from an executed one, although
            // the request itself succeeded.
            QCOMPARE(message->iconName(), QStringLiteral("icon_transfer_pending"));
            auto *choice = qobject_cast<UIPickerCollectionViewCell *>(list->cellForItemAtIndexPath(IndexPath(2, 0)));
            auto *amount = qobject_cast<TextParameterCell *>(list->cellForItemAtIndexPath(IndexPath(3, 0)));
            // Both texts are read from the cells on screen, so the test covers what a company user
            // sees and not just the form's values.
            QCOMPARE(
                (QStringList{"choice=" + choice->selectionLabel()->text(), "amount=" + amount->textField()->text()}),
                rows);
            // Entity, reference and date belong to an executed payment.
            for (const QString &key : {K::entity, K::reference, K::date})
                QVERIFY(!screen->form().values()->contains(key));
            // Waiting for signatures moves no money, so the balance has to be exactly the one read
            // at the start.
            QCOMPARE(balance(user, account), before);
        }
        // Holds for both kinds of customer: executed or waiting, the payment went out in one
        // request.
        QCOMPARE(m_app->requestsTo(payPath(QStringLiteral("CR500"))), 1);
    }

    void emptyOptionListOffersNothing()
    {
        // The reply is a success whose list is empty. That differs from a failing list: no alert
        // is expected, and the form still shows its choice section.
        m_app->server().setFault("GET", listPath,
                                 replyWith(SandboxResponse::envelope(QStringLiteral("ok"), QString(),
                                                                     QJsonObject{{"vouchersList", QJsonArray()}})));
        IBRechargeViewController *screen = openAsMaria();
        QVERIFY(screen);
        QCOMPARE(screen->collectionView()->numberOfSections(), 1);
        // With nothing to choose, the field keeps its prompt.
        QCOMPARE(choiceShown(screen), NVLocalized("Payments.Recharges.Recharge.Query"));
        DropdownPickerOverlayView *overlay = openChoices(screen);
        QVERIFY(overlay);
        QCOMPARE(overlay->collection()->numberOfSections(), 0);
        // Done is pressed with no option in the list. The overlay must close all the same and must
        // not write a choice into the form.
        QTest::mouseClick(overlay->doneButton(), Qt::LeftButton);
        // The overlay leaves the screen some time after the click, so the test waits until it is
        // no longer among the screen's children before reading the form.
        QVERIFY(AppFixture::waitFor([&] { return !screen->findChild<DropdownPickerOverlayView *>(); }));
        QVERIFY(!screen->form().values()->contains(K::recharge));
        QCOMPARE(screen->collectionView()->numberOfSections(), 1);
        // Without a choice the form does not go on.
        next(screen);
        QCOMPARE(screen->currentStep(), qint64(0));
    }

    void choosingAndChoosingAgain()
    {
        IBRechargeViewController *screen = openAsMaria();
        QVERIFY(screen);
        QCOMPARE(screen->collectionView()->numberOfSections(), 1);
        // The picker starts on the first option.
        DropdownPickerOverlayView *overlay = openChoices(screen);
        QVERIFY(overlay);
        // The preselected first option is just the picker's starting position. Cancelling must not
        // turn it into a choice, which the check on the form's values below confirms.
        QCOMPARE(overlay->selectedIndex(), 0);
        QTest::mouseClick(overlay->cancelButton(), Qt::LeftButton);
        QVERIFY(AppFixture::waitFor([&] { return !screen->findChild<DropdownPickerOverlayView *>(); }));
        QVERIFY(!screen->form().values()->contains(K::recharge));

        QVERIFY(choose(screen, QStringLiteral("Credelec 500 MT")));
        QCOMPARE(chosenReference(screen), QStringLiteral("CR500"));
        // Choosing also fills in the amount, kept as plain text with two decimals and a point. How
        // it is drawn as money is checked on the summary in another test.
        QCOMPARE(screen->form().values()->value(K::amount).toString(), QStringLiteral("500.00"));
        // The second section is the card describing the option, which exists once something has
        // been chosen.
        QCOMPARE(screen->collectionView()->numberOfSections(), 2);
        QCOMPARE(choiceShown(screen), QStringLiteral("Credelec 500 MT"));
        auto *card =
            qobject_cast<RechargeDescriptionCell *>(screen->collectionView()->cellForItemAtIndexPath(IndexPath(1, 0)));
        QVERIFY(card);
        QCOMPARE(card->labelNameValue()->text(), QStringLiteral("Credelec 500 MT"));

        // Opened again, the picker shows the current option.
        overlay = openChoices(screen);
        QVERIFY(overlay);
        // Indexes count from 0, so the 500 MT option is the second in the list and the 1000 MT
        // one, chosen next, the third.
        QCOMPARE(overlay->selectedIndex(), 1);
        QVERIFY(tapChoice(overlay, QStringLiteral("Credelec 1000 MT")));
        QTest::mouseClick(overlay->doneButton(), Qt::LeftButton);
        QVERIFY(AppFixture::waitFor([&] { return !screen->findChild<DropdownPickerOverlayView *>(); }));
        QCOMPARE(chosenReference(screen), QStringLiteral("CR1000"));
        QCOMPARE(screen->form().values()->value(K::amount).toString(), QStringLiteral("1000.00"));
        // The card is still the cell fetched before the second choice. The check relies on that
        // cell being updated in place: if the list replaced it, this pointer would no longer be
        // valid.
        QCOMPARE(card->labelNameValue()->text(), QStringLiteral("Credelec 1000 MT"));
        QCOMPARE(openChoices(screen)->selectedIndex(), 2);
    }

    void paysTheOptionsReferenceAndAmount()
    {
        IBRechargeViewController *screen = openAsMaria();
        QVERIFY(screen);
        QVERIFY(choose(screen, QStringLiteral("Credelec 1000 MT")));
        next(screen);
        // The summary's amount is the option's, drawn as money; it cannot be typed.
        TextParameterCell *amount = cellFor(screen, K::amount);
        QVERIFY(amount);
        // The form holds "1000.00", while the field shows what the number formatter makes of 1000.
        QCOMPARE(amount->textField()->text(), money(1000));
        QCOMPARE(amount->labelTitle()->text(), NVLocalized("Payments.Recharge.Package.Amount") + " (MZN)");
        QVERIFY(!amount->isEditable());
        next(screen);
        QVERIFY(waitForResult(screen));
        // The last request to this option's path, read after the result is up, when the payment
        // has certainly been received.
        const SandboxRequest pay = m_app->sandbox().last(payPath(QStringLiteral("CR1000")));
        QCOMPARE(pay.method, QByteArray("POST"));
        QCOMPARE(pay.field(QStringLiteral("operatorId")), QStringLiteral("OP-EDM-CREDELEC"));
        // Parsed before comparing, so the test settles the amount that was sent and not the way it
        // was written.
        QCOMPARE(Decimal::fromString(pay.field(QStringLiteral("amount"))), Decimal(1000));
        QCOMPARE(pay.field(QStringLiteral("originAccount")), QStringLiteral("A1001"));
    }

    void failingListAlertsAndLeavesTheFormEmpty()
    {
        // Set before the screen opens, because the list is requested on opening. The bank's own
        // text in the reply is what the alert must show below the error title.
        m_app->server().setFault("GET", listPath,
                                 replyWith(SandboxResponse::failure(500, QStringLiteral("error"),
                                                                    QStringLiteral("Recargas indisponíveis."))));
        IBRechargeViewController *screen = openAsMaria();
        QVERIFY(screen);
        AlertView *alert = LoginDriver::waitForAlert();
        QVERIFY(alert);
        QCOMPARE(LoginDriver::alertTexts(alert), (QStringList{NVLocalized("ERROR"), "Recargas indisponíveis."}));
        QCOMPARE(alert->buttonTitleAtIndex(0), NVLocalized("Generic.OK"));
        // The alert is dismissed before the form is looked at, and the test then waits for the
        // loader to go, so the checks see the form at rest.
        alert->dismissWithClickedButtonIndex(0, false);
        QVERIFY(LoginDriver::waitForNoLoader());
        // After a failure there is no list at all, as opposed to an empty one. The form then has
        // no section, where an empty list leaves it with one.
        QVERIFY(!screen->recharges());
        QCOMPARE(screen->collectionView()->numberOfSections(), 0);
        // Pressing on without any option must leave the form at step 0.
        next(screen);
        QCOMPARE(screen->currentStep(), qint64(0));
    }

    void failedPaymentSaysWhyAndKeepsTheSummary()
    {
        // A1007 is made visible before the login so that the payment can start from it. Its
        // balance does not cover the 100 MT recharge, which is what makes the bank refuse.
        m_app->sandbox().bank().ledger().account(DemoCustomers::maria, QStringLiteral("A1007"))->visible = true;
        IBRechargeViewController *screen =
            openRecharge(*m_app, DemoCustomers::maria, DemoCustomers::mariaPassword, QStringLiteral("A1007"));
        QVERIFY(screen);
        QVERIFY(choose(screen, QStringLiteral("Credelec 100 MT")));
        next(screen);
        // The first press went to the summary; this one sends the payment.
        next(screen);
        AlertView *alert = LoginDriver::waitForAlert();
        QVERIFY(alert);
        QCOMPARE(LoginDriver::alertTexts(alert),
                 (QStringList{NVLocalized("ERROR"), "Saldo insuficiente para realizar esta operação."}));
        alert->dismissWithClickedButtonIndex(0, false);
        // The screen stops paying some time after the refusal arrives. Waiting for that makes sure
        // the step read next is the final one.
        QVERIFY(AppFixture::waitFor([&] { return !screen->isPaying(); }));
        // Step 1 is the summary, so the customer can see what was refused without filling in the
        // form again.
        QCOMPARE(screen->currentStep(), qint64(1));
        QCOMPARE(m_app->requestsTo(payPath(QStringLiteral("CR100"))), 1);
    }

    // The bank executing it, silent until it cuts the connection: back on the picker, the card reads the
    // balance after the debit, not the one the payment started from.
    void anUnansweredRechargeLeavesThePickerWithTheBanksBalance()
    {
        IBRechargeViewController *screen = openAsMaria();
        QVERIFY(screen);
        QVERIFY(choose(screen, QStringLiteral("Credelec 1000 MT")));
        next(screen);
        // Read on the summary, before the payment is sent, and compared with the ledger once the
        // bank has made it.
        const Decimal before = balance(DemoCustomers::maria, QStringLiteral("A1001"));
        // Only the payment meets silence: the accounts' reload that follows it is answered with the usual timeout.
        SilentBank silent(*m_app, "POST", payPath(QStringLiteral("CR1000")), SilentBank::Acts);
        // Empties the request record, so the accounts loaded at login do not count and the single
        // "accounts" request expected below is the reload after the payment.
        m_app->server().clearJournal();
        QCOMPARE(payAndAnswerFailure(screen), NVLocalized("Outcome.Payment.Done.Msg"));
        QVERIFY(!screen->isPaying());
        QCOMPARE(balance(DemoCustomers::maria, QStringLiteral("A1001")), before - Decimal(1000));
        // Exactly one reload: none would leave the old balance on the card.
        QVERIFY(AppFixture::waitFor([&] { return m_app->requestsTo(QStringLiteral("accounts")) == 1; }));
        QVERIFY(waitForResult(screen));

        // "Novo pagamento".
        next(screen);
        // Stays null while another screen is in front, since the cast then fails. The wait also
        // asks for visibility, so the picker is really shown when its cells are read.
        OperationAccPickerViewController *picker = nullptr;
        QVERIFY(AppFixture::waitFor([&] {
            picker = qobject_cast<OperationAccPickerViewController *>(MenuDriver::frontScreen(*m_app));
            return picker && picker->isVisible();
        }));
        // The card shows the balance the bank checks: the available one, moved by the same debit.
        const Decimal available =
            m_app->sandbox().bank().ledger().account(DemoCustomers::maria, QStringLiteral("A1001"))->availableBalance;
        const QString after = CurrencyFormat::money(available, QString());
        // Keeps the part before the first no-break space, so that the comparison does not depend
        // on what follows it. With no such space, indexOf gives -1 and left returns the whole
        // text.
        const QString digits = after.left(after.indexOf(u'\u00A0'));
        OperationAccPickerCell *card = nullptr;
        // The cell is fetched again on every try, because the list may replace it when the
        // reloaded accounts arrive. A pointer kept from an earlier try could be stale.
        QVERIFY2(AppFixture::waitFor([&] {
                     card = qobject_cast<OperationAccPickerCell *>(
                         picker->collectionView()->cellForItemAtIndexPath(IndexPath::forItem(0, 0)));
                     return card && card->availableBalanceLabel()->text().contains(digits);
                 }),
                 qPrintable((card ? card->availableBalanceLabel()->text() : QString()) + " / " + after));
        // Makes sure the balance just matched belongs to the account that paid.
        QCOMPARE(card->account()->accountId, QStringLiteral("A1001"));
        QVERIFY(saveScreenshot(m_app->window(), QStringLiteral("recharge-outcome-unknown-picker")));
        QVERIFY(AppFixture::waitForRequestsDone());
        // Losing the answer and going back to the picker must not have sent the recharge a second
        // time.
        QCOMPARE(m_app->requestsTo(payPath(QStringLiteral("CR1000"))), 1);
    }

    // After a recharge of unknown outcome the form goes on: one the bank made shows its result, one it never got
    // stays on the summary, ready to be sent. The same recharge again is asked about first while the first is open
    // (a new payment after the result): Cancelar sends nothing, "Fazer outra" sends it once.
    void afterAnUnknownOutcomeARepeatIsAskedFirst_data()
    {
        QTest::addColumn<bool>("bankActs");
        QTest::addColumn<QString>("again"); // the option chosen the second time
        QTest::addColumn<int>("amount");    // its amount
        QTest::addColumn<bool>("another");  // the answer to the question, when one comes
        const QString same = QStringLiteral("Credelec 500 MT");
        QTest::newRow("paid, reply lost; the same recharge, cancelled") << true << same << 500 << false;
        QTest::newRow("paid, reply lost; the same recharge, made again") << true << same << 500 << true;
        QTest::newRow("paid, reply lost; another recharge")
            << true << QStringLiteral("Credelec 1000 MT") << 1000 << false;
        // Here the first payment made no debit, so repeating the same recharge needs no question.
        QTest::newRow("never reached the bank; the same recharge") << false << same << 500 << false;
    }
    void afterAnUnknownOutcomeARepeatIsAskedFirst()
    {
        QFETCH(bool, bankActs);
        QFETCH(QString, again);
        QFETCH(int, amount);
        QFETCH(bool, another);
        const QString account = QStringLiteral("A1001");
        const QString first = QStringLiteral("Credelec 500 MT");
        // A question is expected when both hold: the bank made the first recharge and the same
        // option is chosen again. Choosing 1000 MT after 500 MT, or repeating one that never
        // arrived, goes straight through.
        const bool asked = bankActs && again == first;
        const Decimal before = balance(DemoCustomers::maria, account);
        IBRechargeViewController *screen =
            RechargePaymentDriver::openFromMenu(*m_app, DemoCustomers::maria, DemoCustomers::mariaPassword, account);
        QVERIFY(screen);
        QVERIFY(choose(screen, first));
        next(screen);
        // The two faults lose the answer at different points. With dropReply the bank makes the
        // payment and its reply is lost; with dropConnection the payment is never made. The app
        // sees no answer in either case, and the balance check below tells them apart.
        m_app->server().setFault("POST", payPath(QStringLiteral("CR500")),
                                 bankActs ? SandboxFault{.dropReply = true} : SandboxFault{.dropConnection = true});
        QCOMPARE(payAndAnswerFailure(screen),
                 NVLocalized(bankActs ? "Outcome.Payment.Done.Msg" : "Outcome.Payment.NotDone.Msg"));
        // Cleared before the second recharge, which uses the same path when the option is the same
        // and would otherwise be lost too.
        m_app->server().clearFaults();
        // What the first attempt cost: 500 when the bank made it, 0 when it did not. The final
        // balance check builds on it.
        const Decimal spent = bankActs ? Decimal(500) : Decimal();
        QCOMPARE(balance(DemoCustomers::maria, account), before - spent);
        if (bankActs) {
            // The bank's history showed it made: its result, with a way on.
            QVERIFY(waitForResult(screen));
            QVERIFY(screen->viewButtonsStep()->nextButton()->isEnabled());
            if (!another)
                QVERIFY(saveScreenshot(m_app->window(), QStringLiteral("recharge-outcome-done-result")));
            // "Novo pagamento": back on the picker, then the same account again.
            next(screen);
            // Paying again goes through the picker and gives a form to fill in anew, so the
            // variable is pointed at that one and the checks below concern the second payment.
            screen = qobject_cast<IBRechargeViewController *>(payAgain(*m_app, account));
            QVERIFY(screen);
            QVERIFY(AppFixture::waitForRequestsDone());
        } else {
            // The bank never got this one, so the form stayed on the summary. Going back one step
            // leads to the data, where the option can be chosen again.
            QCOMPARE(screen->currentStep(), qint64(1));
            QVERIFY(screen->viewButtonsStep()->nextButton()->isEnabled());
            previous(screen);
        }
        QVERIFY(choose(screen, again));
        next(screen);
        QCOMPARE(screen->currentStep(), qint64(1));
        QVERIFY(screen->viewButtonsStep()->nextButton()->isEnabled());
        next(screen);
        // The press just made has either raised the question or sent the payment, depending on the
        // row.
        if (asked) {
            const QString question = RepeatDriver::answer(another);
            QVERIFY2(question.startsWith(QStringLiteral("O banco confirmou que o pagamento das ")),
                     qPrintable(question));
            if (!another) {
                // The result of the one the bank made, and nothing sent.
                QVERIFY(waitForResult(screen));
                // Waiting for quiet gives a payment sent by mistake the time to show up in the
                // count that follows.
                QVERIFY(AppFixture::waitUntilQuiet());
                QCOMPARE(m_app->requestsTo(payPath(QStringLiteral("CR500"))), 1);
                QCOMPARE(resultRows(screen, 3).value(1), NVLocalized("Payments.Reference") + "=CR500");
                QVERIFY(screen->viewButtonsStep()->nextButton()->isEnabled());
                // The cancelled row ends here, since the checks below expect a second debit.
                return;
            }
        }
        QVERIFY(waitForResult(screen));
        // QRect's bottom() is the last row inside the rectangle, so adding 1 gives the first row
        // beneath the list. The step bar must start exactly there, with no gap or overlap.
        QCOMPARE(screen->collectionView()->geometry().bottom() + 1, screen->viewButtonsStep()->geometry().top());
        QVERIFY(resultRows(screen, 3).value(0).startsWith(NVLocalized("Payments.Entity") + u'='));
        QVERIFY(AppFixture::waitForRequestsDone());
        // Worked out for the rows that get here: the same recharge made again costs 500 + 500,
        // another one 500 + 1000, and one repeated after never arriving 0 + 500.
        QCOMPARE(balance(DemoCustomers::maria, account), before - spent - Decimal(amount));
        // Counts requests, not payments, so a first attempt that never reached the bank is
        // included. With 1000 MT as the second option, its request goes to another path and CR500
        // stays at 1.
        QCOMPARE(m_app->requestsTo(payPath(QStringLiteral("CR500"))), again == first ? 2 : 1);
    }

    // A recharge whose answer is lost is looked up in the payments history: one of this operator, account and
    // amount dated, by the bank's clock, after it was sent is this one; one dated before is an earlier one. When the
    // history is lost too, "Tentar novamente" asks again; until an answer comes the summary sends nothing.
    void aLostRechargeIsLookedUpInThePaymentsHistory_data()
    {
        QTest::addColumn<bool>("bankActs");
        QTest::addColumn<int>("earlierMinutes"); // the same recharge paid that many minutes before; 0: none
        QTest::addColumn<bool>("checkLost");
        QTest::addColumn<QString>("answer");
        QTest::addColumn<QString>("afterRetry"); // the answer once the history is asked again; empty: not asked
        const QString done = QStringLiteral("Outcome.Payment.Done.Msg");
        const QString notDone = QStringLiteral("Outcome.Payment.NotDone.Msg");
        const QString unconfirmed = QStringLiteral("Outcome.Payment.Unconfirmed.Msg");
        QTest::newRow("paid, reply lost") << true << 0 << false << done << QString();
        QTest::newRow("never reached the bank") << false << 0 << false << notDone << QString();
        QTest::newRow("paid, reply and history lost") << true << 0 << true << unconfirmed << done;
        QTest::newRow("never reached, history lost") << false << 0 << true << unconfirmed << notDone;
        // 25 * 60 is 1500 minutes, a day and one hour. The earlier payment matches in all but its
        // date, and must not be taken for the lost one.
        QTest::newRow("never reached, the same paid a day before") << false << 25 * 60 << false << notDone << QString();
        QTest::newRow("paid, reply lost, the same paid a day before") << true << 25 * 60 << false << done << QString();
        // The tight case: one minute lies between the earlier payment and the one being sent, and
        // the lookup still has to keep them apart.
        QTest::newRow("never reached, the same paid a minute before") << false << 1 << false << notDone << QString();
        QTest::newRow("paid, reply lost, the same paid a minute before") << true << 1 << false << done << QString();
        QTest::newRow("paid, reply lost, the same paid two hours before") << true << 120 << false << done << QString();
    }
    void aLostRechargeIsLookedUpInThePaymentsHistory()
    {
        QFETCH(bool, bankActs);
        QFETCH(int, earlierMinutes);
        QFETCH(bool, checkLost);
        QFETCH(QString, answer);
        QFETCH(QString, afterRetry);
        const QString account = QStringLiteral("A1001");
        const QString history = QStringLiteral("payments/search");
        // Writes the earlier payment into the bank's records alone. No balance is touched, so the
        // amounts checked later come from the payments sent in this test.
        if (earlierMinutes > 0) {
            SandboxAccessGroup *group = m_app->sandbox().bank().ledger().group(DemoCustomers::maria, "G1001");
            QVERIFY(group);
            // Counted back from the current time in UTC: 1 minute gives 60 seconds, 1500 minutes
            // give 90000.
            const QDateTime when = QDateTime::currentDateTimeUtc().addSecs(-60 * earlierMinutes);
            // Same account, entity, reference, amount and operator as the recharge about to be
            // sent, so the date is what separates the two. The id P-EARLIER lets the end of the
            // test recognise it.
            group->payments.prepend({"P-EARLIER", "O-EARLIER", account, "10002", "CR500", "Credelec 500 MT",
                                     Decimal(500), "MZN", when, "OP-EDM-CREDELEC", "SUCCESS", "2"});
        }
        const Decimal before = balance(DemoCustomers::maria, account);
        IBRechargeViewController *screen = openAsMaria();
        QVERIFY(screen);
        QVERIFY(choose(screen, QStringLiteral("Credelec 500 MT")));
        next(screen);
        m_app->server().setFault("POST", payPath(QStringLiteral("CR500")),
                                 bankActs ? SandboxFault{.dropReply = true} : SandboxFault{.dropConnection = true});
        // With the history lost as well, the app cannot learn whether the payment was made, and
        // has to say so.
        if (checkLost)
            m_app->server().setFault("GET", history, SandboxFault{.dropConnection = true});
        next(screen);
        AlertView *alert = LoginDriver::waitForAlert();
        QVERIFY(alert);
        QCOMPARE(LoginDriver::alertTexts(alert).value(1), NVLocalized(answer));
        // The message must come from asking the history, not from the failed payment alone.
        QVERIFY(m_app->requestsTo(history) >= 1);
        // Whatever the alert says, the ledger shows what happened: 500 less if the bank got the
        // payment, unchanged if not.
        QCOMPARE(balance(DemoCustomers::maria, account), before - (bankActs ? Decimal(500) : Decimal()));
        // Cleared before the retry, so that the history can answer this time.
        m_app->server().clearFaults();
        if (!afterRetry.isEmpty()) {
            // While the outcome is unknown the form remains on the summary.
            QCOMPARE(screen->currentStep(), qint64(1));
            QCOMPARE(NVLocalized(answer), NVLocalized("Outcome.Payment.Unconfirmed.Msg"));
            if (checkLost)
                QVERIFY(saveScreenshot(m_app->window(), QStringLiteral("recharge-outcome-unconfirmed")));
            // The count is taken before the click, so a higher one afterwards proves that the
            // button asked the history anew.
            const int asked = m_app->requestsTo(history);
            QTest::mouseClick(alert->buttonAtIndex(1), Qt::LeftButton);
            QVERIFY(AppFixture::waitFor([&] { return m_app->requestsTo(history) > asked; }));
            alert = LoginDriver::waitForAlert();
            QVERIFY(alert);
            QCOMPARE(LoginDriver::alertTexts(alert).value(1), NVLocalized(afterRetry));
            // From here on the checks follow the final answer, not the first one.
            answer = afterRetry;
        }
        alert->dismissWithClickedButtonIndex(0, false);
        QVERIFY(AppFixture::waitUntilQuiet());
        // Asking the history again must not send the payment again, so the pay path has still seen
        // a single request.
        QCOMPARE(m_app->requestsTo(payPath(QStringLiteral("CR500"))), 1);
        // A recharge the bank made shows its result; otherwise the summary may send again, at once when the bank
        // said it never got it (also when it said so only when asked again), else after the question.
        const bool notDone = answer == u"Outcome.Payment.NotDone.Msg";
        if (answer == u"Outcome.Payment.Done.Msg") {
            QVERIFY(waitForResult(screen));
            // The result is the payment this send made, never an earlier one like it.
            QVERIFY(AppFixture::waitForRequestsDone());
            // An id other than P-EARLIER shows that the result was built from the new record. An
            // empty id would mean that no record was tied to it.
            const QString shown = screen->resultSection()->result()->paymentId;
            QVERIFY2(!shown.isEmpty() && shown != u"P-EARLIER", qPrintable(shown));
            return;
        }
        QCOMPARE(screen->currentStep(), qint64(1));
        QVERIFY(screen->viewButtonsStep()->nextButton()->isEnabled());
        next(screen);
        if (!notDone)
            QVERIFY(RepeatDriver::answer(true).startsWith(QStringLiteral("Ainda não se sabe se o pagamento das ")));
        QVERIFY(waitForResult(screen));
        // Rows that get this far had their first request lost before the bank, so one debit of 500
        // is expected although two requests were sent.
        QCOMPARE(balance(DemoCustomers::maria, account), before - Decimal(500 * (bankActs ? 2 : 1)));
        QCOMPARE(m_app->requestsTo(payPath(QStringLiteral("CR500"))), 2);
    }

    // A recharge whose reply was lost after the bank made it, found made in the payments history, shows the result
    // the reply would have: the entity, reference and date of the bank's record and its receipt, on the card and
    // to download. The same recharge again is asked about first; Cancelar goes to that result and sends nothing.
    // When the record's detail does not come, the result says what the history told (its date), without a receipt.
    void aRechargeTheCheckFoundShowsItsWholeResult_data()
    {
        QTest::addColumn<bool>("detailLost");
        QTest::newRow("the record's detail read") << false;
        QTest::newRow("the record's detail lost") << true;
    }
    // The same result is examined twice, right after the lost reply and again after Cancelar on
    // the repeat question, because the form reaches it by a different way each time.
    void aRechargeTheCheckFoundShowsItsWholeResult()
    {
        QFETCH(bool, detailLost);
        // The bank's clock at a known noon: the result shows the bank's date, whatever the time of day.
        m_app->sandbox().bank().sessions().setClock(QDateTime(QDate(2026, 3, 14), QTime(12, 0)));
        const QString account = QStringLiteral("A1001");
        // The placeholder stays in the path as written: the payment's id does not exist yet when
        // the fault is set.
        const QString detail = QStringLiteral("payments/{paymentId}");
        const QStringList whole{NVLocalized("Payments.Entity") + "=10002", NVLocalized("Payments.Reference") + "=CR500",
                                NVLocalized("Payments.Manual.Amount") + u'='
                                    + CurrencyFormat::formatAsSignedWithCurrency("500.00", "MZN"),
                                NVLocalized("OPERATION_DATE") + "=14-03-26"};
        // Without the record's detail, entity and reference stay blank after their titles. Amount
        // and date are taken from the whole result, entries 2 and 3, as they must be the same in
        // both cases.
        const QStringList fromTheHistory{NVLocalized("Payments.Entity") + u'=',
                                         NVLocalized("Payments.Reference") + u'=', whole.value(2), whole.value(3)};
        // Gathers all that makes up the result into one answer, so both visits are held to the
        // same conditions. It waits for outstanding requests first, since the detail may still be
        // on its way when the result appears.
        const auto showsTheResult = [&](IBRechargeViewController *shown) {
            if (!waitForResult(shown) || !AppFixture::waitForRequestsDone())
                return false;
            CollectionView *list = shown->collectionView();
            // Back to the top, so that the cells for the message and the receipt card can be
            // fetched.
            list->scrollToItemAtIndexPath(IndexPath(0, 0), CollectionView::ScrollPosition::None);
            auto *message =
                qobject_cast<NVOperationResultCollectionViewCell *>(list->cellForItemAtIndexPath(IndexPath(0, 0)));
            QWidget *card = list->cellForItemAtIndexPath(IndexPath(2, 0));
            // The receipt's text is found by its tag inside the card. It stays null when the card
            // is missing, and the check below then fails instead of crashing.
            auto *receipt =
                card ? qobject_cast<QLabel *>(View::viewWithTag(card, PaymentResultSection::ReceiptTextTag)) : nullptr;
            // The receipt can be downloaded through the options button, so its presence in the
            // navigation bar tells whether that is offered.
            const bool offered =
                shown->navigationItem()->rightBarButtonItems().contains(shown->resultSection()->optionsAction());
            if (!message || !receipt || message->messageLabel()->text() != NVLocalized("Payments.Result.Confirmed")
                || stepShown(shown) != QStringLiteral("4. Confirmação"))
                return false;
            // A lost detail must leave no half receipt: the label is empty and the button is
            // absent.
            if (detailLost)
                return resultRows(shown, 3) == fromTheHistory && receipt->text().isEmpty() && !offered;
            return resultRows(shown, 3) == whole && receipt->text().contains(QStringLiteral("Referência: CR500"))
                && offered && receiptText(shown).contains(QStringLiteral("Data: 14-03-26"));
        };
        IBRechargeViewController *screen =
            RechargePaymentDriver::openFromMenu(*m_app, DemoCustomers::maria, DemoCustomers::mariaPassword, account);
        QVERIFY(screen);
        QVERIFY(choose(screen, QStringLiteral("Credelec 500 MT")));
        next(screen);
        m_app->server().setFault("POST", payPath(QStringLiteral("CR500")), SandboxFault{.dropReply = true});
        if (detailLost)
            m_app->server().setFault("GET", detail, SandboxFault{.dropConnection = true});
        next(screen);
        QVERIFY(AppFixture::waitFor([] { return !LoginDriver::alerts().isEmpty(); }));
        // Both alerts have to be up before they are counted, and the second one depends on the
        // detail request having failed.
        QVERIFY(AppFixture::waitForRequestsDone());
        QStringList told;
        for (AlertView *alert : LoginDriver::alerts())
            told.append(LoginDriver::alertTexts(alert).value(1));
        QCOMPARE(told.value(0), NVLocalized("Outcome.Payment.Done.Msg"));
        // The first alert says that the payment was made. A second one appears when its detail
        // could not be read.
        QCOMPARE(told.size(), detailLost ? 2 : 1);
        for (AlertView *alert : LoginDriver::alerts())
            alert->dismissWithClickedButtonIndex(0, false);
        // Removes the payment's fault together with the detail's. The detail's is set again below
        // for the second visit, which reads the record anew.
        m_app->server().clearFaults();
        QVERIFY(showsTheResult(screen));
        if (!detailLost) {
            screen->collectionView()->scrollToItemAtIndexPath(IndexPath(0, 0), CollectionView::ScrollPosition::None);
            QVERIFY(saveScreenshot(m_app->window(), QStringLiteral("recharge-outcome-done-whole-result")));
        }
        if (detailLost)
            m_app->server().setFault("GET", detail, SandboxFault{.dropConnection = true});

        // "Novo pagamento", the same recharge again: Cancelar on the question goes to the result of the one made.
        next(screen);
        screen = qobject_cast<IBRechargeViewController *>(payAgain(*m_app, account));
        QVERIFY(screen);
        QVERIFY(AppFixture::waitForRequestsDone());
        QVERIFY(choose(screen, QStringLiteral("Credelec 500 MT")));
        next(screen);
        // The first press goes to the summary; this one would send the payment, and raises the
        // question instead.
        next(screen);
        // Sent on the bank's day, the 14th.
        const QString question = RepeatDriver::answer(false);
        QVERIFY2(question.startsWith(QStringLiteral("O banco confirmou que o pagamento de 14-03-26, às ")),
                 qPrintable(question));
        // After Cancelar the detail is requested again and lost again, so its alert has to be
        // dismissed before the result can be checked.
        if (detailLost) {
            AlertView *alert = LoginDriver::waitForAlert();
            QVERIFY(alert);
            alert->dismissWithClickedButtonIndex(0, false);
        }
        QVERIFY(showsTheResult(screen));
        QVERIFY(screen->viewButtonsStep()->nextButton()->isEnabled());
        // One request over the whole test: neither the check, the detail nor the cancelled repeat
        // sent the recharge again.
        QCOMPARE(m_app->requestsTo(payPath(QStringLiteral("CR500"))), 1);
    }

    // The step bar follows the payment's call: both buttons locked while it is on its way, the summary's send while
    // its lost answer is checked (back to the data meanwhile is free), and usable again once the bank's records
    // answered or could not be read: after "could not confirm" and its OK, a press asks the bank first and then the
    // customer, and Cancelar goes to the result of the one made.
    void theStepBarFollowsThePaymentsCall_data()
    {
        QTest::addColumn<bool>("checkLost");
        QTest::newRow("the check answers") << false;
        QTest::newRow("the check lost") << true;
    }
    void theStepBarFollowsThePaymentsCall()
    {
        QFETCH(bool, checkLost);
        const QString history = QStringLiteral("payments/search");
        IBRechargeViewController *screen = openAsMaria();
        QVERIFY(screen);
        QVERIFY(choose(screen, QStringLiteral("Credelec 500 MT")));
        next(screen);
        // Both buttons are fetched once and read at each stage, so the checks below follow the
        // same two widgets through the whole call.
        QWidget *nextButton = screen->viewButtonsStep()->nextButton();
        QWidget *previousButton = screen->viewButtonsStep()->previousButton();
        // The bank makes the payment but keeps silent, which holds the call open long enough to
        // look at the buttons while it is on its way.
        SilentBank silent(*m_app, "POST", payPath(QStringLiteral("CR500")), SilentBank::Acts);
        // The history either fails at once or is held back until the test releases it. Holding it
        // keeps the check open, so that stage can be examined too.
        if (checkLost)
            m_app->server().setFault("GET", history, SandboxFault{.dropConnection = true});
        else
            silent.holdAnswers("GET", history);
        next(screen);
        QVERIFY(screen->isPaying());
        QVERIFY(!nextButton->isEnabled());
        QVERIFY(!previousButton->isEnabled());
        // Going back is refused while the payment is on its way: the step must still read 1 after
        // this call.
        screen->setCurrentStep(0);
        QCOMPARE(screen->currentStep(), qint64(1));
        if (!checkLost) {
            // Waits for the moment between the two calls, when the payment's has ended and the
            // history has been asked but has not answered.
            QVERIFY(AppFixture::waitFor([&] { return m_app->requestsTo(history) > 0 && !screen->isPaying(); }));
            // Sending stays locked during the check, since a second press could pay twice. Going
            // back sends nothing and is allowed.
            QVERIFY(!nextButton->isEnabled());
            QVERIFY(previousButton->isEnabled());
            // Asks for a later step while the check is still open. The alert and the result below
            // must come all the same once the held answer is released.
            screen->setCurrentStep(2);
            silent.releaseHeld();
            AlertView *alert = LoginDriver::waitForAlert();
            QVERIFY(alert);
            QCOMPARE(LoginDriver::alertTexts(alert).value(1), NVLocalized("Outcome.Payment.Done.Msg"));
            alert->dismissWithClickedButtonIndex(0, false);
            QVERIFY(waitForResult(screen));
            QVERIFY(nextButton->isEnabled());
            QVERIFY(AppFixture::waitForRequestsDone());
            QCOMPARE(m_app->requestsTo(payPath(QStringLiteral("CR500"))), 1);
            return;
        }
        AlertView *alert = LoginDriver::waitForAlert();
        QVERIFY(alert);
        QCOMPARE(LoginDriver::alertTexts(alert).value(1), NVLocalized("Outcome.Payment.Unconfirmed.Msg"));
        alert->dismissWithClickedButtonIndex(0, false);
        // The next press has to reach the history, so its fault is removed first.
        m_app->server().clearFaults();
        QCOMPARE(screen->currentStep(), qint64(1));
        // With the outcome still unknown both buttons work again, otherwise the customer would be
        // stuck on the summary.
        QVERIFY(nextButton->isEnabled());
        QVERIFY(previousButton->isEnabled());
        next(screen);
        // The question now says that the bank confirmed the payment, which shows that the press
        // read the history before asking. Answering false cancels the repeat.
        const QString question = RepeatDriver::answer(false);
        QVERIFY2(question.startsWith(QStringLiteral("O banco confirmou que o pagamento das ")), qPrintable(question));
        QVERIFY(waitForResult(screen));
        // Counting from section 3, entry 0 is the entity and entry 1 the reference. A list that is
        // too short gives an empty string, which fails the comparison.
        QCOMPARE(resultRows(screen, 3).value(1), NVLocalized("Payments.Reference") + "=CR500");
        QVERIFY(AppFixture::waitForRequestsDone());
        QCOMPARE(m_app->requestsTo(payPath(QStringLiteral("CR500"))), 1);
    }

    void challengedRechargeAsksTheSmsCode()
    {
        // Debits are challenged from a threshold of 100, which the 500 MT recharge is well above.
        m_app->sandbox().bank().setDebitChallengeThreshold(Decimal(100));
        const Decimal before = balance(DemoCustomers::maria, QStringLiteral("A1001"));
        IBRechargeViewController *screen = openAsMaria();
        QVERIFY(screen);
        QVERIFY(choose(screen, QStringLiteral("Credelec 500 MT")));
        next(screen);
        next(screen);
        // The payment waits for this code, and the result appears after it has been answered.
        QVERIFY(TransferDriver::answerSms(*m_app, TransferDriver::mariaSmsCode));
        QVERIFY(waitForResult(screen));
        // Read from section 4, so entry 0 is the reference; the tests that read from section 3
        // find the same row at entry 1.
        QCOMPARE(resultRows(screen, 4).value(0), NVLocalized("Payments.Reference") + "=CR500");
        // The challenged payment is debited once, for its full amount.
        QCOMPARE(balance(DemoCustomers::maria, QStringLiteral("A1001")), before - Decimal(500));
    }
};

NORVIK_TEST_MAIN(TestRechargePayment)
} // namespace TestRechargePaymentScope
#include "TestRechargePayment.moc"
