/*
 * Plays the MultiChoice payment through its own widgets against the sandbox bank, then compares
 * what the screen shows with what the sandbox received. A test opens a screen, chooses an ISP type
 * and types a card. A confirmed check brings up the package row, and a chosen package fills the
 * form's values. From there one press of next leads from the form (step 0) to the summary (step
 * 1), and a second one pays. Order matters throughout: a fault is set before the action that sends
 * its request, and the journal is cleared just before the requests to be counted.
 */
#include "MultiChoicePaymentDriver.h"
#include "PaymentFormDriver.h"
#include "client/models/accounts/BankAccountWrapper.h"
#include "features/payments/PaymentParameterKey.h"
#include "features/payments/cells/NVOperationResultCollectionViewCell.h"
#include "features/payments/cells/PackageDescriptionCell.h"
#include "features/payments/cells/TextParameterCell.h"
#include "features/payments/cells/ValidateButtonCell.h"
#include "features/payments/screens/DropdownPickerOverlayView.h"
#include "features/payments/screens/IBMultiChoiceViewController.h"
#include "platform/Decimal.h"
#include "platform/NVLocalized.h"
#include "platform/lists/CollectionView.h"
#include "platform/views/AlertView.h"
#include "platform/views/NavigationItem.h"
#include "platform/views/Window.h"
#include "sandbox/SandboxBank.h"
#include "sandbox/SandboxFault.h"
#include "sandbox/SandboxLedger.h"
#include "sandbox/SandboxResponse.h"
#include "sandbox/SandboxServer.h"
#include "support/AppFixture.h"
#include "support/AppTestCase.h"
#include "support/DemoCustomers.h"
#include "support/LoginDriver.h"
#include "support/Screenshots.h"
#include "support/TestRegistry.h"
#include "ui/cells/NVAccCollectionViewCell.h"
#include "ui/cells/UIPickerCollectionViewCell.h"
#include "ui/controls/NVTextField.h"
#include "ui/controls/ZELUIButton.h"
#include "ui/format/CurrencyFormat.h"

#include <QLabel>
#include <QPushButton>
#include <QTest>

namespace TestMultiChoicePaymentScope {

namespace K = PaymentParameterKey;
using namespace MultiChoicePaymentDriver;
using namespace PaymentFormDriver;

// Ends in a slash so a test can append the rest, as in 1234567890/businessId/DSTV, while
// checkRequests matches on the prefix alone.
const QString checkPath = QStringLiteral("payments/interbancos/multichoice/validateClient/");
// Used both as the row to pick in the overlay and as the value expected back in the form and the
// summary, so the text must match the sandbox's package names exactly.
const QString dstvFamilia = QStringLiteral("DStv Família");
const QString dstvCompacto = QStringLiteral("DStv Compacto");

// Takes status, content type and body from a SandboxResponse failure, so the injected error has
// the same shape as one the sandbox builds itself. The message is the text the tests then look for
// in the alert.
SandboxFault failure(const QString &message)
{
    const SandboxResponse refused = SandboxResponse::failure(500, QStringLiteral("error"), message);
    return SandboxFault{.status = refused.status, .contentType = refused.contentType, .body = refused.body};
}

// The one alert showing, dismissed: its texts (title and message, when not empty) and its button.
QStringList takeAlert()
{
    const QList<AlertView *> alerts = LoginDriver::alerts();
    // With no alert, or with several, the count comes back as text instead of a failure. Tests
    // that expect silence compare with "0 alerts", and a mismatch elsewhere prints how many were
    // showing.
    if (alerts.size() != 1)
        return {QStringLiteral("%1 alerts").arg(alerts.size())};
    AlertView *alert = alerts.constFirst();
    // The button goes last, so a full list reads title, message, button: the order in which the
    // expected lists are written.
    const QStringList texts = LoginDriver::alertTexts(alert) << alert->buttonTitleAtIndex(0);
    // Dismissed only once its texts are read. Left open, it would be counted again by the next
    // call and stay over the screen.
    alert->dismissWithClickedButtonIndex(0, false);
    return texts;
}

// The MultiChoice payment as a customer makes it: the ISP type and the card check, the packages, validation, the
// pay request and the result, against the stand-in bank.
class TestMultiChoicePayment : public AppTestCase
{
    Q_OBJECT

    IBMultiChoiceViewController *openAsMaria()
    {
        return openPayment(*m_app, DemoCustomers::maria, DemoCustomers::mariaPassword, QStringLiteral("A1001"));
    }

    // Card checks the stand-in received since the journal was cleared, whatever their path.
    int checkRequests()
    {
        // Counts by adding the result of startsWith, which is 1 for a match and 0 otherwise. Clear
        // the journal right before the action under test, or earlier checks are counted too.
        int count = 0;
        for (const SandboxRequest &request : m_app->server().journal())
            count += request.path.startsWith(checkPath);
        return count;
    }

    // The package keys present in the form, in the order of the list below. Presence is what
    // counts, so a key holding an empty value is still reported: an empty result means the keys
    // were removed, not just blanked.
    static QStringList packageValues(IBMultiChoiceViewController *screen)
    {
        QStringList present;
        for (const QString &key : {K::package, K::packageName, K::serviceName, K::duration, K::amount}) {
            if (screen->form().values()->contains(key))
                present.append(key);
        }
        return present;
    }

    // The count tells the state of the section: 0 while the card is not confirmed, 1 for the
    // picker row alone, 2 once a chosen package adds its description.
    static int packageRows(IBMultiChoiceViewController *screen)
    {
        return screen->collectionView()->numberOfItemsInSection(packageSection);
    }

    // Clicks into the card's row and replaces what it holds with the text.
    static void retypeCard(IBMultiChoiceViewController *screen, const QString &card)
    {
        // The field must be editable here. A locked one ignores the keys, its text would not get
        // shorter and the loop below would not end, so callers first drop the confirmed check.
        TextParameterCell *cell = cellFor(screen, K::cardNumber);
        QTest::mouseClick(cell->textField(), Qt::LeftButton);
        // The click may leave the cursor in the middle of the text, and Backspace deletes only to
        // its left. From the end, the loop reaches every character.
        QTest::keyClick(cell->textField(), Qt::Key_End);
        while (!cell->textField()->text().isEmpty())
            QTest::keyClick(cell->textField(), Qt::Key_Backspace);
        QTest::keyClicks(cell->textField(), card);
    }

private Q_SLOTS:
    // Where requests is 0, the form itself must stop the check before anything is sent. The other
    // rows let the sandbox decide, or fail, and expect exactly one request.
    void cardCheck_data()
    {
        QTest::addColumn<QString>("ispType");
        QTest::addColumn<QString>("card");
        QTest::addColumn<bool>("failing");
        QTest::addColumn<bool>("valid");
        QTest::addColumn<int>("requests");
        QTest::addColumn<QStringList>("alert"); // the texts shown (an empty title shows none) and the button
        QTest::addColumn<QString>("cardError");

        // Title, message and button, in the order takeAlert returns them.
        const QStringList notValid{NVLocalized("ERROR"), NVLocalized("Payments.MultiChoice.CardNumber.NotValid"),
                                   NVLocalized("Generic.OK")};
        const QString empty = NVLocalized("Generic.Error.Empty");
        QTest::newRow("DSTV card") << "DSTV"
                                   << "1234567890" << false << true << 1 << QStringList() << "";
        QTest::newRow("GOTV card") << "GOTV"
                                   << "9876543210" << false << true << 1 << QStringList() << "";
        QTest::newRow("unknown card") << "DSTV"
                                      << "0000000000" << false << false << 1 << notValid << "";
        // This card is accepted for GOTV in the row above, so the refusal here comes from pairing
        // it with DSTV and not from the number.
        QTest::newRow("the other type's card") << "DSTV"
                                               << "9876543210" << false << false << 1 << notValid << "";
        // Without a type the press has no effect that this test can see: no request, no alert and
        // no error under the card.
        QTest::newRow("no ISP type") << ""
                                     << "1234567890" << false << false << 0 << QStringList() << "";
        // An empty card is reported under its own field, not in an alert.
        QTest::newRow("no card") << "DSTV"
                                 << "" << false << false << 0 << QStringList() << empty;
        // The card is a good one, so only the injected failure can keep it from being confirmed.
        // The server's message has to reach the alert word for word.
        QTest::newRow("check fails") << "DSTV"
                                     << "1234567890" << true << false << 1
                                     << QStringList{NVLocalized("ERROR"), "Serviço indisponível.", "OK"} << "";
    }
    void cardCheck()
    {
        QFETCH(QString, ispType);
        QFETCH(QString, card);
        QFETCH(bool, failing);
        QFETCH(bool, valid);
        QFETCH(int, requests);
        QFETCH(QStringList, alert);
        QFETCH(QString, cardError);
        IBMultiChoiceViewController *screen = openAsMaria();
        QVERIFY(screen);
        CollectionView *list = screen->collectionView();
        // The package section is there from the start, but without rows. A confirmed card adds
        // rows to it, not a section to the list.
        QCOMPARE(list->numberOfSections(), 3);
        QCOMPARE(packageRows(screen), 0);
        if (!ispType.isEmpty())
            QVERIFY(choose(screen, ispTypeSection, ispType));
        typeInto(screen, K::cardNumber, card);
        // Whatever was chosen, no package before the bank has confirmed the card.
        QCOMPARE(packageRows(screen), 0);
        // The path is written with placeholders, so the fault does not depend on the row's card or
        // type.
        if (failing)
            m_app->server().setFault("GET",
                                     QStringLiteral("payments/interbancos/multichoice/validateClient/"
                                                    "{clientNumber}/businessId/{businessUnit}"),
                                     failure(QStringLiteral("Serviço indisponível.")));
        // Cleared after the form is filled, so the count covers the press of the button and
        // nothing before it.
        m_app->server().clearJournal();
        pressValidate(screen);
        QCOMPARE(checkRequests(), requests);
        // An empty alert column stands for silence, which takeAlert reports as "0 alerts".
        QCOMPARE(takeAlert(), alert.isEmpty() ? QStringList{QStringLiteral("0 alerts")} : alert);
        QCOMPARE(screen->isValidClient(), valid);
        // One button serves both states. It offers Validate until the card is confirmed and Edit
        // afterwards.
        QCOMPARE(
            validateCell(screen)->button()->text(),
            NVLocalized(valid ? "Payments.MultiChoice.CardNumber.Edit" : "Payments.MultiChoice.CardNumber.Validate"));
        TextParameterCell *cardCell = cellFor(screen, K::cardNumber);
        // A confirmed card is locked in the cell and in its text field, so the number cannot drift
        // from the one the bank confirmed.
        QCOMPARE(cardCell->isEditable(), !valid);
        QCOMPARE(cardCell->textField()->isEnabled(), !valid);
        // The label can be null when the cell has no error to show. That is read as empty text, to
        // match the empty cardError column.
        QCOMPARE(cardCell->errorLabel() ? cardCell->errorLabel()->text() : QString(), cardError);
        QCOMPARE(packageRows(screen), valid ? 1 : 0);
        if (valid) {
            // After the check the one row is a picker that still shows its prompt: no package is
            // chosen on the customer's behalf.
            auto *row = qobject_cast<UIPickerCollectionViewCell *>(list->cellForItemAtIndexPath(IndexPath(2, 0)));
            QVERIFY(row);
            QCOMPARE(row->selectionLabel()->text(), NVLocalized("Payments.MultiChoice.Package.Query"));
        }
    }

    void oneCheckAtATime()
    {
        IBMultiChoiceViewController *screen = openAsMaria();
        QVERIFY(screen);
        QVERIFY(choose(screen, ispTypeSection, QStringLiteral("DSTV")));
        typeInto(screen, K::cardNumber, QStringLiteral("1234567890"));
        // Only the delay is set. The reply is held for 500 ms and then arrives as a normal one,
        // which is why the card still ends up confirmed.
        SandboxFault slow;
        slow.delayMs = 500;
        m_app->server().setFault("GET", checkPath + QStringLiteral("1234567890/businessId/DSTV"), slow);
        m_app->server().clearJournal();
        ZELUIButton *button = validateCell(screen)->button();
        // Two clicks with no wait between them, so the second lands while the first check is still
        // under way. It must neither send another check nor act as Edit and undo the first.
        QTest::mouseClick(button, Qt::LeftButton);
        QTest::mouseClick(button, Qt::LeftButton);
        // The delayed reply has to be in before counting. Without the waits the test could look
        // too early, miss a second request and find the card not yet confirmed.
        QVERIFY(AppFixture::waitForRequestsDone());
        QVERIFY(LoginDriver::waitForNoLoader());
        QCOMPARE(checkRequests(), 1);
        QVERIFY(screen->isValidClient());
    }

    void packageChoiceFillsItsValues()
    {
        IBMultiChoiceViewController *screen = openAsMaria();
        QVERIFY(screen);
        QVERIFY(checkCard(screen, QStringLiteral("DSTV"), QStringLiteral("1234567890")));
        DropdownPickerOverlayView *overlay = openOverlay(screen, packageSection);
        QVERIFY(overlay);
        // The order matters as well as the names: it puts DStv Compacto at index 1, which the
        // selectedIndex checks below rely on.
        QCOMPARE(overlayRows(overlay), (QStringList{dstvFamilia, dstvCompacto}));
        QVERIFY(chooseInOverlay(overlay, dstvCompacto));
        // The picker row plus the description of the chosen package.
        QCOMPARE(packageRows(screen), 2);
        // A reference to the form's own map, not a copy, so it must not be used beyond the life of
        // the screen.
        const QVariantMap &values = *screen->form().values();
        QCOMPARE(values.value(K::packageName).toString(), dstvCompacto);
        QCOMPARE(values.value(K::serviceName).toString(), dstvCompacto);
        // The values are compared as text. The amount keeps its plain form, 3900.00, and is not
        // yet formatted for display.
        QCOMPARE(values.value(K::duration).toString(), QStringLiteral("3"));
        QCOMPARE(values.value(K::amount).toString(), QStringLiteral("3900.00"));
        auto *card = qobject_cast<PackageDescriptionCell *>(
            screen->collectionView()->cellForItemAtIndexPath(IndexPath(packageSection, 1)));
        QVERIFY(card);
        QCOMPARE(card->labelNameValue()->text(), dstvCompacto);
        QVERIFY(card->height() >= PackageDescriptionCell::minimumHeight);

        // Opened again, each picker shows the current choice.
        overlay = openOverlay(screen, packageSection);
        QVERIFY(overlay);
        QCOMPARE(overlay->selectedIndex(), 1);
        // Closing by cancel must leave the choice as it was. The last picker opened in this test
        // still has to show index 1.
        overlay->cancelTouched();
        overlay = openOverlay(screen, ispTypeSection);
        QVERIFY(overlay);
        QCOMPARE(overlayRows(overlay), (QStringList{"DSTV", "GOTV"}));
        // DSTV is the first row and the type already chosen, so choosing it below is a choice
        // without a change.
        QCOMPARE(overlay->selectedIndex(), 0);
        QVERIFY(chooseInOverlay(overlay, QStringLiteral("DSTV")));
        // The same type again changes nothing, and its packages, loaded again, still show the choice.
        QVERIFY(screen->isValidClient());
        // All five package keys are still there. Had the repeated choice been handled as a new
        // type, they would have been dropped along with the check.
        QCOMPARE(packageValues(screen).size(), 5);
        overlay = openOverlay(screen, packageSection);
        QVERIFY(overlay);
        QCOMPARE(overlay->selectedIndex(), 1);
        overlay->cancelTouched();
    }

    void editDropsTheCheckAndThePackage()
    {
        IBMultiChoiceViewController *screen = openAsMaria();
        QVERIFY(screen);
        QVERIFY(checkCard(screen, QStringLiteral("DSTV"), QStringLiteral("1234567890")));
        QVERIFY(choose(screen, packageSection, dstvFamilia));
        // The check made by checkCard is already in the journal. Clearing it lets the zero below
        // prove that pressing the button on a confirmed card sends nothing.
        m_app->server().clearJournal();
        pressValidate(screen);
        QCOMPARE(checkRequests(), 0);
        // The press acts as Edit. It unlocks the card, takes the package rows away and removes the
        // package values, so a package chosen for the old card cannot be paid for another.
        QVERIFY(!screen->isValidClient());
        QCOMPARE(validateCell(screen)->button()->text(), NVLocalized("Payments.MultiChoice.CardNumber.Validate"));
        QVERIFY(cellFor(screen, K::cardNumber)->isEditable());
        QCOMPARE(packageRows(screen), 0);
        QCOMPARE(packageValues(screen), QStringList());

        // Another card, checked: no package until one is chosen for it.
        retypeCard(screen, QStringLiteral("1122334455"));
        pressValidate(screen);
        // Looks the request up by its full path, which shows that the new number was sent and not
        // the one typed before.
        QCOMPARE(m_app->sandbox().last(checkPath + QStringLiteral("1122334455/businessId/DSTV")).method,
                 QByteArray("GET"));
        QVERIFY(screen->isValidClient());
        // One row means the picker is back without a description, so the earlier choice of DStv
        // Família has not returned with the new check.
        QCOMPARE(packageRows(screen), 1);
        QCOMPARE(packageValues(screen), QStringList());
        // A confirmed card is not enough to go on. Without a package the form stays on step 0.
        next(screen);
        QCOMPARE(screen->currentStep(), qint64(0));
    }

    // Changing the type loads another package list. The rows cover that load succeeding and
    // failing, and the check must be reset in both.
    void ispTypeChangeResetsTheCheck_data()
    {
        QTest::addColumn<bool>("listFails");
        QTest::addColumn<QStringList>("offered");
        QTest::newRow("new list") << false << QStringList{QStringLiteral("GOtv Lite")};
        QTest::newRow("new list fails") << true << QStringList();
    }
    void ispTypeChangeResetsTheCheck()
    {
        QFETCH(bool, listFails);
        QFETCH(QStringList, offered);
        IBMultiChoiceViewController *screen = openAsMaria();
        QVERIFY(screen);
        QVERIFY(checkCard(screen, QStringLiteral("DSTV"), QStringLiteral("1234567890")));
        QVERIFY(choose(screen, packageSection, dstvFamilia));
        // Set after the DSTV steps and before GOTV is chosen, because that choice is what requests
        // the list.
        if (listFails)
            m_app->server().setFault("GET", QStringLiteral("payments/interbancos/multichoice/service/GOTV"),
                                     failure(QStringLiteral("Pacotes indisponíveis.")));
        QVERIFY(choose(screen, ispTypeSection, QStringLiteral("GOTV")));
        QCOMPARE(takeAlert(),
                 listFails ? (QStringList{NVLocalized("ERROR"), QStringLiteral("Pacotes indisponíveis."),
                                          NVLocalized("Generic.OK")})
                           : QStringList{QStringLiteral("0 alerts")});
        // These hold whether or not the new list arrived. A reset that waited for the list would
        // leave the DSTV check and package in place after a failure.
        QVERIFY(!screen->isValidClient());
        QCOMPARE(validateCell(screen)->button()->text(), NVLocalized("Payments.MultiChoice.CardNumber.Validate"));
        QCOMPARE(packageRows(screen), 0);
        QCOMPARE(packageValues(screen), QStringList());

        // The card checked again for the new type: only that type's packages are offered, or none.
        retypeCard(screen, QStringLiteral("9876543210"));
        pressValidate(screen);
        // Only the package list failed, so the card can still be confirmed for the new type.
        QVERIFY(screen->isValidClient());
        DropdownPickerOverlayView *overlay = openOverlay(screen, packageSection);
        // A picker that does not open counts as offering nothing. Packages left over from DSTV
        // would show up here in either row.
        QCOMPARE(overlay ? overlayRows(overlay) : QStringList(), offered);
        if (overlay)
            overlay->cancelTouched();
    }

    // The step column is where next must leave the screen: 0 for still on the form, 1 for the
    // summary.
    void validation_data()
    {
        QTest::addColumn<QString>("ispType");
        QTest::addColumn<QString>("card");
        QTest::addColumn<bool>("check");
        QTest::addColumn<QString>("package");
        QTest::addColumn<QString>("cardError");
        QTest::addColumn<qint64>("step");

        const QString empty = NVLocalized("Generic.Error.Empty");
        QTest::newRow("nothing") << ""
                                 << "" << false << "" << empty << qint64(0);
        // The number itself is good. What holds the form back is that it was not checked, so the
        // error differs from that of an empty card.
        QTest::newRow("card not checked")
            << "DSTV"
            << "1234567890" << false << "" << NVLocalized("Payments.Error.ValidateFirst") << qint64(0);
        // The card has no error here, yet the form must not move on, because the package is
        // missing.
        QTest::newRow("checked, no package") << "DSTV"
                                             << "1234567890" << true << ""
                                             << "" << qint64(0);
        QTest::newRow("checked, with a package") << "DSTV"
                                                 << "1234567890" << true << dstvFamilia << "" << qint64(1);
    }
    void validation()
    {
        QFETCH(QString, ispType);
        QFETCH(QString, card);
        QFETCH(bool, check);
        QFETCH(QString, package);
        QFETCH(QString, cardError);
        QFETCH(qint64, step);
        IBMultiChoiceViewController *screen = openAsMaria();
        QVERIFY(screen);
        if (!ispType.isEmpty())
            QVERIFY(choose(screen, ispTypeSection, ispType));
        typeInto(screen, K::cardNumber, card);
        // Only rows that ask for the check press the button. The "card not checked" row depends on
        // this being skipped.
        if (check)
            pressValidate(screen);
        if (!package.isEmpty())
            QVERIFY(choose(screen, packageSection, package));
        next(screen);
        QCOMPARE(screen->currentStep(), step);
        // The card's cell belongs to the form, so it is looked up only when the form is still
        // showing.
        if (step == 0) {
            TextParameterCell *cell = cellFor(screen, K::cardNumber);
            QCOMPARE(cell->errorLabel() ? cell->errorLabel()->text() : QString(), cardError);
        }
    }

    void payRequestCarriesTheCardAndThePackage()
    {
        IBMultiChoiceViewController *screen = openAsMaria();
        QVERIFY(screen);
        QVERIFY(checkCard(screen, QStringLiteral("DSTV"), QStringLiteral("1122334455")));
        QVERIFY(choose(screen, packageSection, dstvCompacto));
        // The first next opens the summary and the second one sends the payment.
        next(screen);
        next(screen);
        QVERIFY(waitForResult(screen));
        // The path itself carries part of the order: the package identifier and the entity, 40001.
        const SandboxRequest pay =
            m_app->sandbox().last(QStringLiteral("payments/interbancos/multichoice/DSTV-COMPACTO-3/entity/40001/pay"));
        // The card number travels in two fields, and both must hold it.
        QCOMPARE(pay.field(QStringLiteral("multichoiceCustomerNumber")), QStringLiteral("1122334455"));
        QCOMPARE(pay.field(QStringLiteral("customerReferenceNumber")), QStringLiteral("1122334455"));
        QCOMPARE(pay.field(QStringLiteral("multichoiceBusinessUnit")), QStringLiteral("DSTV"));
        QCOMPARE(pay.field(QStringLiteral("operatorId")), QStringLiteral("OP-MULTICHOICE"));
        QCOMPARE(pay.field(QStringLiteral("originAccount")), QStringLiteral("A1001"));
        // Compared as numbers, so 3900 and 3900.00 count as equal.
        QCOMPARE(Decimal::fromString(pay.field(QStringLiteral("amount"))), Decimal(3900));
    }

    void failedPaymentSaysWhy()
    {
        IBMultiChoiceViewController *screen = openAsMaria();
        QVERIFY(screen);
        QVERIFY(checkCard(screen, QStringLiteral("DSTV"), QStringLiteral("1234567890")));
        QVERIFY(choose(screen, packageSection, dstvFamilia));
        next(screen);
        // Set once the summary is reached, so the form and the card check run undisturbed and only
        // the pay request fails.
        m_app->server().setFault("POST",
                                 QStringLiteral("payments/interbancos/multichoice/{packageId}/entity/{entityId}/pay"),
                                 failure(QStringLiteral("Pagamento recusado.")));
        next(screen);
        // No result will come, so the test waits for the paying state to end instead of calling
        // waitForResult.
        QVERIFY(AppFixture::waitFor([&] { return !screen->isPaying(); }));
        QVERIFY(LoginDriver::waitForNoLoader());
        // A refused payment leaves the customer on the summary, with the bank's reason in the
        // alert.
        QCOMPARE(screen->currentStep(), qint64(1));
        QCOMPARE(takeAlert(),
                 (QStringList{NVLocalized("ERROR"), QStringLiteral("Pagamento recusado."), NVLocalized("Generic.OK")}));
    }

    void failedIspTypeListSaysWhy()
    {
        // Set before the screen opens, since the types are requested while it opens.
        m_app->server().setFault("GET", QStringLiteral("payments/interbancos/multichoice/service/all"),
                                 failure(QStringLiteral("Serviço indisponível.")));
        IBMultiChoiceViewController *screen = openAsMaria();
        QVERIFY(screen);
        QCOMPARE(
            takeAlert(),
            (QStringList{NVLocalized("ERROR"), QStringLiteral("Serviço indisponível."), NVLocalized("Generic.OK")}));
        // The row still opens its picker, with nothing to choose.
        DropdownPickerOverlayView *overlay = openOverlay(screen, ispTypeSection);
        QVERIFY(overlay);
        QVERIFY(overlay->items().isEmpty());
        // Done on an empty list has no row to take. It must close without putting an ISP type into
        // the form.
        overlay->doneTouched();
        QVERIFY(!screen->form().values()->contains(K::ispType));
    }

    // The isSigned column marks the customer whose payment ends as pending, and selects which
    // result is checked at the end.
    void payFromTheMenu_data()
    {
        QTest::addColumn<QString>("user");
        QTest::addColumn<QString>("password");
        QTest::addColumn<QString>("account");
        QTest::addColumn<bool>("isSigned");

        QTest::newRow("maria.santos") << DemoCustomers::maria << DemoCustomers::mariaPassword << "A1001" << false;
        QTest::newRow("joao.machava, signed") << "joao.machava"
                                              << "Empresa2024"
                                              << "A2001" << true;
    }
    void payFromTheMenu()
    {
        QFETCH(QString, user);
        QFETCH(QString, password);
        QFETCH(QString, account);
        QFETCH(bool, isSigned);
        // The bank's clock at a known noon: the result shows the bank's date, whatever the time of day.
        m_app->sandbox().bank().sessions().setClock(QDateTime(QDate(2026, 3, 14), QTime(12, 0)));
        IBMultiChoiceViewController *screen = openFromMenu(*m_app, user, password, account);
        QVERIFY(screen);
        QCOMPARE(screen->title(), operatorName);
        // Read before anything is paid. The signed payment must leave it untouched, the other must
        // lower it by 1250.
        const Decimal before = m_app->sandbox().bank().ledger().account(user, account)->balance;
        QVERIFY(checkCard(screen, QStringLiteral("DSTV"), QStringLiteral("1234567890")));
        QVERIFY(choose(screen, packageSection, dstvFamilia));

        const QString ispRow = NVLocalized("Payments.MultiChoice.IspType") + QStringLiteral("=DSTV");
        const QString cardRow = NVLocalized("Payments.MultiChoice.CardNumber") + QStringLiteral("=1234567890");
        // Rows are compared as label=value. The package name appears twice, once for the picker's
        // choice and once in the description, and the amount 1250.00 is displayed as 1.250,00.
        const QStringList packageRows{NVLocalized("Payments.MultiChoice.Package") + u'=' + dstvFamilia,
                                      NVLocalized("Payments.Recharge.Package.Name") + u'=' + dstvFamilia,
                                      NVLocalized("Payments.Recharge.Package.Duration") + QStringLiteral("=1"),
                                      NVLocalized("Payments.Recharge.Package.Amount")
                                          + QStringLiteral(" (MZN)=1.250,00")};
        next(screen);
        QCOMPARE(screen->currentStep(), qint64(1));
        // The same list shows the summary and later the result, so its scroll position could carry
        // over from one to the other.
        CollectionView *list = screen->collectionView();
        QCOMPARE(list->numberOfSections(), 8);
        QVERIFY(qobject_cast<NVAccCollectionViewCell *>(list->cellForItemAtIndexPath(IndexPath(0, 0))));
        QCOMPARE(valueRows(screen, 1), QStringList({ispRow, cardRow}) + packageRows);
        // Read to its end before paying.
        list->scrollToItemAtIndexPath(IndexPath(list->numberOfSections() - 1, 0),
                                      CollectionView::ScrollPosition::Bottom);
        // The list must really have scrolled, or finding the result at the top further down would
        // prove nothing.
        QVERIFY(list->contentOffset().y() > 0);

        next(screen);
        QVERIFY(waitForResult(screen));
        QVERIFY(LoginDriver::waitForNoLoader());
        QVERIFY(LoginDriver::alerts().isEmpty());
        // The result starts at the top, with its message.
        QCOMPARE(list->contentOffset(), QPoint(0, 0));
        auto *message =
            qobject_cast<NVOperationResultCollectionViewCell *>(list->cellForItemAtIndexPath(IndexPath(0, 0)));
        QVERIFY(message);
        QVERIFY(message->isVisible());
        QVERIFY(saveScreenshot(m_app->window(), QStringLiteral("multichoice-result-%1").arg(user)));
        const Decimal after = m_app->sandbox().bank().ledger().account(user, account)->balance;
        // A pending payment repeats the summary's rows and has no entity, reference or date to
        // show. It offers no buttons in the bar and moves no money.
        if (isSigned) {
            // What was asked, the amount included, and no empty row.
            QCOMPARE(list->numberOfSections(), 8);
            QCOMPARE(message->iconName(), QStringLiteral("icon_transfer_pending"));
            QVERIFY(qobject_cast<NVAccCollectionViewCell *>(list->cellForItemAtIndexPath(IndexPath(1, 0))));
            QCOMPARE(valueRows(screen, 2), QStringList({ispRow, cardRow}) + packageRows);
            QVERIFY(!screen->form().values()->contains(K::entity));
            QVERIFY(!screen->form().values()->contains(K::reference));
            QVERIFY(!screen->form().values()->contains(K::date));
            QVERIFY(screen->navigationItem()->rightBarButtonItems().isEmpty());
            QCOMPARE(after, before);
            // What follows holds for a completed payment only.
            return;
        }
        QCOMPARE(list->numberOfSections(), 9);
        QCOMPARE(message->iconName(), QStringLiteral("icon_selected"));
        // The reference is the card number, and the date is the bank's clock as set above, 14
        // March 2026, shown as 14-03-26.
        QCOMPARE(resultRows(screen, 3),
                 (QStringList{
                     ispRow, cardRow, NVLocalized("Payments.Entity") + QStringLiteral("=40001"),
                     NVLocalized("Payments.Reference") + QStringLiteral("=1234567890"),
                     NVLocalized("Payments.Manual.Amount") + u'='
                         + CurrencyFormat::formatAsSignedWithCurrency(QStringLiteral("1250.00"), QStringLiteral("MZN")),
                     NVLocalized("OPERATION_DATE") + QStringLiteral("=14-03-26")}));
        QVERIFY(receiptText(screen).contains(QStringLiteral("1234567890")));
        // The package's exact price, with nothing added or lost.
        QCOMPARE(after, before - Decimal(1250));
    }
};

NORVIK_TEST_MAIN(TestMultiChoicePayment)
} // namespace TestMultiChoicePaymentScope
#include "TestMultiChoicePayment.moc"
