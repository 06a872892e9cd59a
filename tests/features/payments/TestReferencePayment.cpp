/*
 * Runs the reference payment through the app's own screens against a sandbox bank in the same
 * process, then checks what the customer sees, what was sent and what the ledger holds. A test
 * opens the form with a driver, fills it, and presses Next once for the summary and once more to
 * pay. Faults set on the sandbox server, or a silent bank, lose or delay answers, and the server's
 * journal tells how many requests went out. Tests clear that journal just before the press they
 * count from, and wait for the screen or the network to settle before they compare. Data functions
 * supply rows to the test of the same name, so a new case is often just a new row.
 */
#include "PaymentFormDriver.h"
#include "ReferencePaymentDriver.h"
#include "app/challenges/SMSViewController.h"
#include "app/menu/MenuFavoritesCell.h"
#include "app/menu/MenuHeaderView.h"
#include "app/menu/MenuViewController.h"
#include "app/session/NVSessionManager.h"
#include "app/shell/ScreenIdentifiers.h"
#include "app/shell/StoryboardNorvik.h"
#include "client/core/ResultModels.h"
#include "client/models/accounts/BankAccountWrapper.h"
#include "client/requests/payments/OperatorListService.h"
#include "features/payments/PaymentParameterKey.h"
#include "features/payments/cells/NVOperationResultCollectionViewCell.h"
#include "features/payments/cells/TextParameterCell.h"
#include "features/payments/screens/IBPaymentViewController.h"
#include "features/payments/screens/PaymentAccViewController.h"
#include "features/payments/screens/PaymentResultSection.h"
#include "features/payments/screens/PaymentsMenuViewController.h"
#include "features/transfers/OperationAccPickerViewController.h"
#include "platform/Decimal.h"
#include "platform/NVLocalized.h"
#include "platform/NotificationCenter.h"
#include "platform/lists/CollectionView.h"
#include "platform/views/AlertView.h"
#include "platform/views/DocumentInteractionController.h"
#include "platform/views/DocumentPreviewController.h"
#include "platform/views/FocusRing.h"
#include "platform/views/KeyboardObserver.h"
#include "platform/views/NavigationController.h"
#include "platform/views/NavigationItem.h"
#include "platform/views/View.h"
#include "platform/views/Window.h"
#include "sandbox/SandboxBank.h"
#include "sandbox/SandboxFault.h"
#include "sandbox/SandboxLedger.h"
#include "sandbox/SandboxRequest.h"
#include "sandbox/SandboxServer.h"
#include "support/AppFixture.h"
#include "support/AppTestCase.h"
#include "support/CallOutcome.h"
#include "support/DemoCustomers.h"
#include "support/KeyboardDriver.h"
#include "support/LoginDriver.h"
#include "support/MenuDriver.h"
#include "support/PaymentsMenuDriver.h"
#include "support/RepeatDriver.h"
#include "support/Screenshots.h"
#include "support/SilentBank.h"
#include "support/TestRegistry.h"
#include "support/TransferDriver.h"
#include "ui/cells/NVAccCollectionViewCell.h"
#include "ui/controls/NVStepIndicatorView.h"
#include "ui/controls/NVTextField.h"
#include "ui/controls/ZELStepButtonsView.h"
#include "ui/controls/ZELUIButton.h"
#include "ui/format/CurrencyFormat.h"
#include "ui/format/DateNorvik.h"

#include <QAction>
#include <QApplication>
#include <QDir>
#include <QFileDialog>
#include <QJsonDocument>
#include <QJsonObject>
#include <QLabel>
#include <QLineEdit>
#include <QPdfDocument>
#include <QPointer>
#include <QPushButton>
#include <QTemporaryDir>
#include <QTest>

namespace TestReferencePaymentScope {

using namespace DemoCustomers;

namespace K = PaymentParameterKey;
using namespace PaymentFormDriver;
using namespace ReferencePaymentDriver;

// The route with its placeholders, used to set a fault for whichever reference is paid. Counting
// requests takes the concrete path from payPath() instead.
const QString payPattern = QStringLiteral("payments/interbancos/references/{referenceId}/entity/{entityId}/pay");

// Builds the path of one payment: reference 123456789 gives
// payments/interbancos/references/123456789/entity/10001/pay. The default entity is the one the
// EDM form shows, so tests that pay through that form pass just the reference.
QString payPath(const QString &reference, const QString &entity = QStringLiteral("10001"))
{
    return QStringLiteral("payments/interbancos/references/%1/entity/%2/pay").arg(reference, entity);
}

// Turns a row's JSON text into the operator detail handed to openPayment(). Text that does not
// parse also ends as an empty object, so a typing slip in a row behaves like "{}" instead of
// failing here.
QJsonValue detail(const char *json)
{
    return QJsonDocument::fromJson(json).object();
}

// The reference payment as a customer makes it: the form and its checks, the summary, the payment against the
// stand-in bank with its outcomes, and the result step with its receipt, favourite and new payment.
class TestReferencePayment : public AppTestCase
{
    Q_OBJECT

    // The temporary folder of the run, which must stay empty, and a folder to save into.
    QTemporaryDir m_temporary;
    QTemporaryDir m_saved;

    // Returns the bank's own record, not a copy the app holds. Tests read the balance here to
    // prove that money moved, and a write, such as making an account visible, changes what the
    // bank knows.
    SandboxAccount *ledgerAccount(const QString &user, const QString &id)
    {
        return m_app->sandbox().bank().ledger().account(user, id);
    }

protected:
    // Qt takes its temporary folder from TMPDIR on Unix, so the variable is set before the first
    // test runs. The receipt test later looks into this folder to prove that nothing was written
    // there.
    void initCase() override
    {
        QVERIFY(m_temporary.isValid() && m_saved.isValid());
        qputenv("TMPDIR", m_temporary.path().toLocal8Bit());
    }

private Q_SLOTS:
    // Presses Next on an untouched form. The operator supplies the entity, so just the reference
    // and the amount may complain, and the screen has to stay on the form.
    void emptyFormShowsItsErrors()
    {
        IBPaymentViewController *screen = openPayment(*m_app, maria, mariaPassword, "A1001");
        QVERIFY(screen);
        QCOMPARE(screen->title(), edmFactura);
        QCOMPARE(cellFor(screen, K::entity)->textField()->text(), QStringLiteral("10001"));
        QCOMPARE(cellFor(screen, K::entity)->labelTitle()->text(), QStringLiteral("Entidade EDM"));
        next(screen);
        // Steps count from 0 while the indicator's labels start at 2 here: step 0 reads "2.
        // Dados", step 1 "3. Resumo" and step 2 "4. Confirmação".
        QCOMPARE(screen->currentStep(), qint64(0));
        QCOMPARE(stepShown(screen), QStringLiteral("2. Dados"));
        QCOMPARE(cellFor(screen, K::reference)->errorLabel()->text(), NVLocalized("Generic.Error.Empty"));
        QCOMPARE(cellFor(screen, K::amount)->errorLabel()->text(), NVLocalized("Generic.Error.Empty"));
        // A cell without an error has no error label at all, so the check is for a null pointer
        // and not for an empty text.
        QVERIFY(!cellFor(screen, K::entity)->errorLabel());
        QCOMPARE(m_app->requestsTo(payPath(QString())), 0);
    }

    // A customer with the keyboard alone: Tab to the fields and to "Seguinte", Space or Return to go on.
    void aKeyboardAloneStepsThroughToThePayment()
    {
        IBPaymentViewController *screen = openFromMenu(*m_app, "A1001");
        QVERIFY(screen);
        // Qt gives keyboard focus to widgets of the active window. Without this, focusWidget()
        // could be null and the typed keys would have nowhere to go.
        QApplication::setActiveWindow(m_app->window());
        // Looks the cell up again at each call instead of keeping a pointer, and gives null while
        // the form shows no cell for the key, so tabTo() can ask repeatedly.
        const auto fieldOf = [screen](const QString &key) -> QWidget * {
            TextParameterCell *cell = cellFor(screen, key);
            return cell ? cell->textField() : nullptr;
        };
        const auto nextButton = [screen]() -> QWidget * { return screen->viewButtonsStep()->nextButton(); };
        const QString reference = QStringLiteral("123456789");
        QVERIFY(KeyboardDriver::tabTo([&] { return fieldOf(K::reference); }));
        QTest::keyClicks(QApplication::focusWidget(), reference);
        QVERIFY(KeyboardDriver::tabTo([&] { return fieldOf(K::amount); }));
        QTest::keyClicks(QApplication::focusWidget(), QStringLiteral("150000"));
        QVERIFY(KeyboardDriver::tabTo(nextButton));
        // Having focus is not enough for someone without a mouse: the visible ring has to be on
        // the button too.
        QCOMPARE(FocusRing::ringed(), nextButton());
        QVERIFY(saveScreenshot(m_app->window(), QStringLiteral("keyboard-ring-payment-next")));
        KeyboardDriver::press(Qt::Key_Space);
        QCOMPARE(screen->currentStep(), qint64(1));

        // From here the journal holds just what the second press causes, so the count of one below
        // is the payment itself.
        m_app->server().clearJournal();
        // The step has changed since the last press, so the button is reached by Tab again. Return
        // is tried this time, where Space was used on the form.
        QVERIFY(KeyboardDriver::tabTo(nextButton));
        KeyboardDriver::press(Qt::Key_Return);
        QVERIFY(waitForResult(screen));
        QVERIFY(AppFixture::waitUntilQuiet());
        QCOMPARE(m_app->requestsTo(payPath(reference)), 1);
        const SandboxRequest pay = m_app->sandbox().last(payPath(reference));
        // The last two digits typed are the cents: 150000 in the field stands for 1.500,00, and
        // the bank receives 1500. Comparing as Decimal keeps the test independent of how the
        // number is written.
        QCOMPARE(Decimal::fromString(pay.field(QStringLiteral("amount"))), Decimal(1500));
    }

    // Feeds the keyboard observer made-up rectangles instead of showing a keyboard, and watches
    // the list's height. The list may give up the keyboard's height once, and has to get it back
    // when the keyboard hides.
    void keyboardShortensTheFormOnce()
    {
        IBPaymentViewController *screen = openPayment(*m_app, maria, mariaPassword, "A1001");
        QVERIFY(screen);
        QVERIFY(screen->navigationItem()->hidesBackButton());
        CollectionView *list = screen->collectionView();
        const int height = list->height();
        typeInto(screen, K::reference, QStringLiteral("1"));
        int shown = 0;
        QObject observer;
        // Counting the notifications gives the test something to wait for. The second height check
        // expects no change, so without the count it could pass before the notification had been
        // handled.
        NotificationCenter::defaultCenter()->addObserver(
            &observer, KeyboardObserver::didShowNotification,
            [&shown](const NotificationCenter::Notification &) { ++shown; });
        // The rectangle is 260 high, and that is exactly what the list loses.
        const QRectF keyboard(0, 400, 375, 260);
        KeyboardObserver::shared()->keyboardChanged(true, keyboard);
        QVERIFY(AppFixture::waitFor([&] { return shown == 1; }));
        QCOMPARE(list->height(), height - 260);
        // Shown again without a hide (its rectangle changed): the form is short enough already.
        KeyboardObserver::shared()->keyboardChanged(true, keyboard.adjusted(0, -20, 0, 0));
        QVERIFY(AppFixture::waitFor([&] { return shown == 2; }));
        QCOMPARE(list->height(), height - 260);
        // A tap on the list ends the editing.
        QVERIFY(cellFor(screen, K::reference)->textField()->hasFocus());
        // The click goes to the viewport, the part of the list that receives mouse events, and at
        // a point away from the focused field.
        QTest::mouseClick(list->viewport(), Qt::LeftButton, {}, QPoint(180, 330));
        QVERIFY(!cellFor(screen, K::reference)->textField()->hasFocus());
        // Hiding has to restore the full height measured at the start, whatever rectangle was
        // announced last.
        KeyboardObserver::shared()->keyboardChanged(false, keyboard);
        QVERIFY(AppFixture::waitFor([&] { return list->height() == height; }));
    }

    // Each row gives the operator detail, what is typed, and the errors and titles expected after
    // one press of Next. An empty error list also means that the form has to go on to the summary.
    void validation_data()
    {
        QTest::addColumn<QJsonValue>("detail");
        QTest::addColumn<QString>("entity");
        QTest::addColumn<QString>("reference");
        QTest::addColumn<QString>("amountDigits");
        QTest::addColumn<QStringList>("errors"); // "key=text", in key order
        QTest::addColumn<QStringList>("titles"); // entity, reference, amount

        const QString empty = NVLocalized("Generic.Error.Empty");
        // Builds the expected message for a wrong length: length(9) is the text the form shows
        // when nine digits were required.
        const auto length = [](int n) { return NVLocalized("Generic.Error.InvalidLength").arg(n); };
        const QString amountTitle = NVLocalized("Payments.Manual.Amount") + QStringLiteral(" (MZN)");
        const QStringList plainTitles{NVLocalized("Payments.Entity"), NVLocalized("Payments.Reference"), amountTitle};

        // The entity here has seven digits and still passes: the rule of five digits applies to an
        // entity the customer types, not to one the operator supplies.
        QTest::newRow("entity from the operator, any length") << detail(R"({"entity": "1000123"})") << ""
                                                              << "123456789"
                                                              << "150000" << QStringList() << plainTitles;
        QTest::newRow("typed entity of 4") << detail("{}") << "1000"
                                           << "123456789"
                                           << "150000" << QStringList{"entity=" + length(5)} << plainTitles;
        QTest::newRow("typed entity of 5") << detail("{}") << "10001"
                                           << "123456789"
                                           << "150000" << QStringList() << plainTitles;
        // Six digits are typed and no error is expected, because the field keeps the first five,
        // 10001, and refuses the sixth.
        QTest::newRow("typed entity stops at 5") << detail("{}") << "100012"
                                                 << "123456789"
                                                 << "150000" << QStringList() << plainTitles;
        // An amount of zero gets the same message as a missing one.
        QTest::newRow("amount 0") << detail(R"({"entity": "10001"})") << ""
                                  << "123456789"
                                  << "0" << QStringList{"amount=" + empty} << plainTitles;
        // Without a length from the operator the reference needs nine digits, so eight give the
        // length error.
        QTest::newRow("length absent, 8 typed") << detail(R"({"entity": "10001"})") << ""
                                                << "12345678"
                                                << "100" << QStringList{"reference=" + length(9)} << plainTitles;
        QTest::newRow("length 11, 11 typed") << detail(R"({"entity": "10001", "referenceLength": "11"})") << ""
                                             << "12345678901"
                                             << "100" << QStringList() << plainTitles;
        // The operator's length is also the field's limit: of twelve digits typed the first eleven
        // stay, and the form accepts them.
        QTest::newRow("length 11, 12 typed") << detail(R"({"entity": "10001", "referenceLength": "11"})") << ""
                                             << "123456789012"
                                             << "100" << QStringList() << plainTitles;
        // A length of 0 falls back to nine. Ten digits are typed and nine stay, so the form
        // passes; the next row shows that eight are still too few.
        QTest::newRow("length 0 counts as 9") << detail(R"({"entity": "10001", "referenceLength": "0"})") << ""
                                              << "1234567890"
                                              << "100" << QStringList() << plainTitles;
        QTest::newRow("length 0, 8 typed") << detail(R"({"entity": "10001", "referenceLength": "0"})") << ""
                                           << "12345678"
                                           << "100" << QStringList{"reference=" + length(9)} << plainTitles;
        // The operator's own text replaces the title of the reference and appears in capitals,
        // while the entity keeps its general title.
        QTest::newRow("descriptions") << detail(
            R"({"entity": "10001", "entityDescription": "", "referenceDescription": "Referência da factura"})")
                                      << ""
                                      << "123456789"
                                      << "100" << QStringList()
                                      << QStringList{NVLocalized("Payments.Entity"),
                                                     QStringLiteral("REFERÊNCIA DA FACTURA"), amountTitle};
    }
    // Opens the form with the row's detail, checks the titles before anything is typed, then fills
    // in the values and presses Next once.
    void validation()
    {
        QFETCH(QJsonValue, detail);
        QFETCH(QString, entity);
        QFETCH(QString, reference);
        QFETCH(QString, amountDigits);
        QFETCH(QStringList, errors);
        QFETCH(QStringList, titles);
        IBPaymentViewController *screen = openPayment(*m_app, maria, mariaPassword, "A1001", detail);
        QVERIFY(screen);
        QCOMPARE(cellFor(screen, K::entity)->labelTitle()->text(), titles.value(0));
        QCOMPARE(cellFor(screen, K::reference)->labelTitle()->text(), titles.value(1));
        QCOMPARE(cellFor(screen, K::amount)->labelTitle()->text(), titles.value(2));
        fill(screen, entity, reference, amountDigits);
        next(screen);
        // Gathers the errors of the three fields as "key=text" and compares the whole list. An
        // error on a field the row does not name therefore fails the test, just as a missing one
        // does.
        QStringList shown;
        for (const QString &key : {K::entity, K::reference, K::amount}) {
            if (TextParameterCell *cell = cellFor(screen, key); cell && cell->errorLabel())
                shown.append(key + u'=' + cell->errorLabel()->text());
        }
        QCOMPARE(shown, errors);
        // The step has to agree with the errors: 1, the summary, when there are none, and
        // otherwise still 0.
        QCOMPARE(screen->currentStep(), qint64(errors.isEmpty() ? 1 : 0));
    }

    // Goes to the summary, back to the form and on again. The values have to survive the way back,
    // and no payment may leave during these moves.
    void previousOnTheSummaryKeepsTheValues()
    {
        IBPaymentViewController *screen = openPayment(*m_app, maria, mariaPassword, "A1001");
        QVERIFY(screen);
        fill(screen, QString(), QStringLiteral("123456789"), QStringLiteral("150000"));
        next(screen);
        QCOMPARE(screen->currentStep(), qint64(1));
        // The summary shows the values in the same kind of cells with their fields disabled, so
        // going back has to enable them again.
        QVERIFY(!cellFor(screen, K::reference)->textField()->isEnabled());
        previous(screen);
        QCOMPARE(screen->currentStep(), qint64(0));
        QCOMPARE(stepShown(screen), QStringLiteral("2. Dados"));
        QVERIFY(screen->navigationItem()->rightBarButtonItems().isEmpty());
        TextParameterCell *reference = cellFor(screen, K::reference);
        QVERIFY(reference->textField()->isEnabled());
        QCOMPARE(reference->textField()->text(), QStringLiteral("123456789"));
        // Takes no-break spaces out before comparing, so the check depends on the digits and
        // separators alone.
        QCOMPARE(cellFor(screen, K::amount)->textField()->text().remove(QChar(0x00A0)), QStringLiteral("1.500,00"));
        // The form goes on as it stands, with nothing sent meanwhile.
        next(screen);
        QCOMPARE(screen->currentStep(), qint64(1));
        // The form keeps plain values beside the formatted ones on screen: the field reads
        // 1.500,00 and the stored amount is 1500.
        QCOMPARE(screen->form().values()->value(K::reference).toString(), QStringLiteral("123456789"));
        QCOMPARE(screen->form().values()->value(K::amount).toString(), QStringLiteral("1500"));
        QCOMPARE(m_app->requestsTo(payPath(QStringLiteral("123456789"))), 0);
    }

    // Previous on the first step leaves the payment and returns to the account picker. Typed
    // values must not lead to a request or make the pickers reload.
    void previousOnTheFormLeavesTheScreen()
    {
        IBPaymentViewController *screen = openPayment(*m_app, maria, mariaPassword, "A1001");
        QVERIFY(screen);
        NavigationController *stack = MenuDriver::frontStack(*m_app);
        // Leaving may delete the screen, and a QPointer then turns null instead of dangling. The
        // check below accepts either result: the screen is deleted, or it is merely off the stack.
        const QPointer<IBPaymentViewController> form(screen);
        int posted = 0;
        QObject observer;
        // The observer is in place before Previous is pressed, so a notification sent while the
        // screen closes would be counted.
        NotificationCenter::defaultCenter()->addObserver(
            &observer, QString::fromLatin1(OperationAccPickerViewController::updateAccountsNotification),
            [&posted](const NotificationCenter::Notification &) { ++posted; });
        fill(screen, QString(), QStringLiteral("123456789"), QStringLiteral("150000"));
        previous(screen);
        QVERIFY(AppFixture::waitFor(
            [&] { return qobject_cast<OperationAccPickerViewController *>(MenuDriver::frontScreen(*m_app)); }));
        QVERIFY(!form || !stack->viewControllers().contains(form.data()));
        // Nothing was paid: the pickers have no accounts to reload.
        QCOMPARE(posted, 0);
        QCOMPARE(m_app->requestsTo(payPath(QStringLiteral("123456789"))), 0);
    }

    // A row names the payer, the payment, the SMS answer and the server fault, then the step,
    // alert and number of requests expected. In the SMS column a code is typed, "close" closes the
    // challenge, and a blank means no challenge is answered. In the alert column "challenge"
    // stands for the challenge's own message.
    void payOutcomes_data()
    {
        QTest::addColumn<QString>("user");
        QTest::addColumn<QString>("password");
        QTest::addColumn<QString>("account");
        QTest::addColumn<QString>("reference");
        QTest::addColumn<QString>("amountDigits");
        QTest::addColumn<QString>("smsCode");
        QTest::addColumn<QString>("fault");
        QTest::addColumn<qint64>("step");
        QTest::addColumn<QString>("alert");
        QTest::addColumn<int>("posts"); // 0: not counted

        const QString password = mariaPassword;
        // The digits 6000000 are 60.000,00, the amount with which these rows reach the SMS
        // challenge. The rows paying 1.500,00 expect none.
        QTest::newRow("challenged, right code")
            << maria << password << "A1001"
            << "123456789"
            << "6000000" << TransferDriver::mariaSmsCode << "" << qint64(2) << "" << 1;
        // A refused code leaves the customer on the summary, with the alert raised by the
        // challenge.
        QTest::newRow("challenged, wrong code") << maria << password << "A1001"
                                                << "123456789"
                                                << "6000000"
                                                << "000000"
                                                << "" << qint64(1) << "challenge" << 1;
        // Closing the challenge is the customer's own decision, so the summary returns without an
        // alert. The payment request had already gone out, hence the count of one.
        QTest::newRow("challenged, closed") << maria << password << "A1001"
                                            << "123456789"
                                            << "6000000"
                                            << "close"
                                            << "" << qint64(1) << "" << 1;
        QTest::newRow("unknown reference") << maria << password << "A1001"
                                           << "111111111"
                                           << "150000"
                                           << ""
                                           << "" << qint64(1) << "A referência não existe para esta entidade." << 1;
        // Asks for 100,00 from account A1007, which does not hold that much. The bank's reason is
        // shown as it stands and the step stays at 1.
        QTest::newRow("insufficient balance")
            << maria << password << "A1007"
            << "123456789"
            << "10000"
            << ""
            << "" << qint64(1) << "Saldo insuficiente para realizar esta operação." << 1;
        // Its answer lost, the payment is looked up in the payments history: the bank never got it, and the
        // summary offers it again.
        QTest::newRow("dropped connection") << maria << password << "A1001"
                                            << "123456789"
                                            << "150000"
                                            << ""
                                            << "drop" << qint64(1) << NVLocalized("Outcome.Payment.NotDone.Msg") << 1;
        // Next is pressed again while the answer is outstanding. One request and the result step
        // show that the second press was ignored.
        QTest::newRow("reply held back, Next twice") << maria << password << "A1001"
                                                     << "123456789"
                                                     << "150000"
                                                     << ""
                                                     << "delay" << qint64(2) << "" << 1;
    }
    // Takes one row from the form to its outcome. The order matters: the fault is set on the
    // summary, the journal is cleared, Next sends the payment, the challenge is answered if there
    // is one, and the comparisons wait until the screen has stopped paying.
    void payOutcomes()
    {
        QFETCH(QString, user);
        QFETCH(QString, password);
        QFETCH(QString, account);
        QFETCH(QString, reference);
        QFETCH(QString, amountDigits);
        QFETCH(QString, smsCode);
        QFETCH(QString, fault);
        QFETCH(qint64, step);
        QFETCH(QString, alert);
        QFETCH(int, posts);
        // The old account the customer hid from the lists still pays.
        ledgerAccount(user, account)->visible = true;
        IBPaymentViewController *screen = openPayment(*m_app, user, password, account);
        QVERIFY(screen);
        fill(screen, QString(), reference, amountDigits);
        next(screen);
        QCOMPARE(screen->currentStep(), qint64(1));
        QCOMPARE(stepShown(screen), QStringLiteral("3. Resumo"));
        if (fault == QLatin1String("drop"))
            m_app->server().setFault("POST", payPattern, SandboxFault{.dropConnection = true});
        // The 800 ms keep the payment open long enough for the checks made below while it is
        // running.
        if (fault == QLatin1String("delay"))
            m_app->server().setFault("POST", payPattern, SandboxFault{.delayMs = 800});
        m_app->server().clearJournal();
        next(screen);
        // While the payment runs the button has to be disabled, and attempts to move to step 2, to
        // step 0 or to press Next have to leave it alone. The row's expected step and its single
        // request confirm this afterwards.
        if (fault == QLatin1String("delay")) {
            QVERIFY(screen->isPaying());
            QVERIFY(!screen->viewButtonsStep()->nextButton()->isEnabled());
            screen->setCurrentStep(2);
            screen->setCurrentStep(0);
            next(screen);
        }
        if (smsCode == QLatin1String("close")) {
            SMSViewController *sms = nullptr;
            // Waits until the challenge is in front and visible before closing it, as it comes up
            // some time after Next. The pointer is set inside the condition and used once that
            // holds.
            QVERIFY(AppFixture::waitFor([&] {
                sms = qobject_cast<SMSViewController *>(MenuDriver::frontScreen(*m_app));
                return sms && sms->isVisible();
            }));
            sms->closeAction()->trigger();
        } else if (!smsCode.isEmpty()) {
            QVERIFY(TransferDriver::answerSms(*m_app, smsCode));
        }
        // The screen's own state is awaited first and the remaining requests second, because the
        // outcome may involve more requests than the payment itself.
        QVERIFY(AppFixture::waitFor([&] { return !screen->isPaying(); }));
        QVERIFY(AppFixture::waitForRequestsDone());
        QCOMPARE(screen->currentStep(), step);
        // The request whose connection was dropped counts as well: that row expects one although
        // the bank never acted on it.
        if (posts)
            QCOMPARE(m_app->requestsTo(payPath(reference)), posts);
        // Holds for success and failure alike: on the summary the button offers the payment again,
        // on the result it starts a new one.
        QVERIFY(screen->viewButtonsStep()->nextButton()->isEnabled());
        // A challenge's alert is posted to come up after its screen has gone.
        if (!alert.isEmpty())
            QVERIFY(AppFixture::waitFor([] { return !LoginDriver::alerts().isEmpty(); }));
        const QList<AlertView *> alerts = LoginDriver::alerts();
        if (alert.isEmpty()) {
            QVERIFY(alerts.isEmpty());
        } else if (alert == QLatin1String("challenge")) {
            // The challenge's own alert, and none of the screen's.
            QCOMPARE(alerts.size(), 1);
            // The alert has to differ from the message about a closed challenge, which would be
            // wrong after a refused code.
            QVERIFY(LoginDriver::alertTexts(alerts.constFirst()).value(1) != NVLocalized("Error.ChallengeClosed.Msg"));
        } else {
            QCOMPARE(alerts.size(), 1);
            QCOMPARE(LoginDriver::alertTexts(alerts.constFirst()).value(0), NVLocalized("ERROR"));
            QCOMPARE(LoginDriver::alertTexts(alerts.constFirst()).value(1), alert);
        }
        // Alerts left open would be found by the next row, where one expecting none would then
        // fail.
        for (AlertView *shown : alerts)
            shown->dismissWithClickedButtonIndex(0, false);
    }

    // After a payment whose answer was lost and which the bank's history shows made, the same payment is asked
    // about before it goes out, in this session, after a logout and login, and after a restart of the app on the
    // same device; another payment is not.
    void aRepeatAfterAnUnknownOutcomeIsAsked_data()
    {
        QTest::addColumn<QString>("moreDigits"); // typed after the amount; empty keeps it
        QTest::addColumn<QString>("between");    // what happens before the second payment
        QTest::addColumn<bool>("asked");
        QTest::newRow("the same payment") << QString() << "" << true;
        QTest::newRow("another amount") << QStringLiteral("5") << "" << false;
        QTest::newRow("after logout and login") << QString() << "logout" << true;
        QTest::newRow("after a restart") << QString() << "restart" << true;
    }
    // Pays once with the answer lost, so that the app learns of the payment from the bank's
    // history, then reaches the form again by the row's route and enters the payment a second
    // time. The question has to appear just for an identical payment, and cancelling it must send
    // nothing.
    void aRepeatAfterAnUnknownOutcomeIsAsked()
    {
        QFETCH(QString, moreDigits);
        QFETCH(QString, between);
        QFETCH(bool, asked);
        const QString reference = QStringLiteral("123456789");
        IBPaymentViewController *screen = openFromMenu(*m_app, "A1001");
        QVERIFY(screen);
        fill(screen, QString(), reference, QStringLiteral("150000"));
        next(screen);
        QCOMPARE(screen->currentStep(), qint64(1));
        // The question says the send's time on the bank's clock, which the device reads to a Date's whole second.
        const QDateTime before = QDateTime::currentDateTime().addSecs(-OutcomeResolution::sendingMarginSeconds);
        {
            // The silence lasts for this block alone, so it covers the first payment and is over
            // before the second. The bank still makes the payment; what gets lost is its answer.
            SilentBank silent(*m_app, "POST", payPath(reference), SilentBank::Acts);
            next(screen);
            QVERIFY(AppFixture::waitFor([] { return !LoginDriver::alerts().isEmpty(); }));
            QVERIFY(AppFixture::waitForRequestsDone());
            LoginDriver::alerts().constFirst()->dismissWithClickedButtonIndex(0, false);
        }
        const QDateTime after = QDateTime::currentDateTime();
        // The result is reached although no answer came, since the history showed the payment as
        // made.
        QVERIFY(waitForResult(screen));

        // Each route ends with a new form, and the pointer is set anew in each branch because the
        // old screen does not outlast a logout or a restart. In the plain case Next is the
        // result's button for a new payment.
        if (between == u"logout") {
            NVSessionManager::sharedManager()->logoutAndReturnToLogin();
            QVERIFY(AppFixture::waitForRequestsDone());
            screen = openFromMenu(*m_app, "A1001");
        } else if (between == u"restart") {
            m_app->restart();
            screen = openFromMenu(*m_app, "A1001");
        } else {
            next(screen);
            screen = qobject_cast<IBPaymentViewController *>(payAgain(*m_app, "A1001"));
        }
        QVERIFY(screen);
        fill(screen, QString(), reference, QStringLiteral("150000"));
        // Adds a 5 to the digits 150000, which makes them 1500005, or 15.000,05. The reference is
        // unchanged, so this row shows that the amount is part of what makes two payments the
        // same.
        if (!moreDigits.isEmpty())
            typeInto(screen, K::amount, moreDigits);
        next(screen);
        QCOMPARE(screen->currentStep(), qint64(1));
        // Drops the first payment from the journal. After this the expected count is one when the
        // payment goes out at once and zero when the question is cancelled.
        m_app->server().clearJournal();
        next(screen);
        if (!asked) {
            // Sent at once, whatever the bank answers.
            QVERIFY(AppFixture::waitUntilQuiet());
            QCOMPARE(m_app->requestsTo(payPath(reference)), 1);
            return;
        }
        AlertView *question = LoginDriver::waitForAlert();
        QVERIFY(question);
        const QString text = LoginDriver::alertTexts(question).value(1);
        const QString said =
            QStringLiteral("O banco confirmou que o pagamento das %1 foi feito. Deseja fazer outro igual?");
        // The payment was sent between the two readings of the clock, and the displayed time may
        // change between them. Either reading is accepted, so the test does not depend on when it
        // runs.
        QVERIFY2(text == said.arg(DateNorvik::toStringWithHourFormat(before))
                     || text == said.arg(DateNorvik::toStringWithHourFormat(after)),
                 qPrintable(text));
        if (between.isEmpty())
            QVERIFY(saveScreenshot(m_app->window(), QStringLiteral("payment-repeat-question")));
        // The button answers the question in its words.
        QCOMPARE(RepeatDriver::anotherButton(), QStringLiteral("Fazer outro"));
        // Passing false declines to pay again, and the returned text shows that the question
        // answered is the one read above.
        QCOMPARE(RepeatDriver::answer(false), text);
        // Cancelar: the result of the one the bank made.
        QVERIFY(waitForResult(screen));
        QVERIFY(AppFixture::waitUntilQuiet());
        // The confirmation is shown without a second payment request: cancelling leads to the
        // payment already made, not back to the form.
        QCOMPARE(m_app->requestsTo(payPath(reference)), 0);
        QCOMPARE(stepShown(screen), QStringLiteral("4. Confirmação"));
    }

    // The first row has a message from the bank, which has to be shown word for word. The second
    // gets a successful status with a body that is no document; the bank gives no reason there, so
    // the expected message is left blank.
    void receiptThatCannotBeFetchedSaysWhy_data()
    {
        QTest::addColumn<int>("status");
        QTest::addColumn<QByteArray>("body");
        QTest::addColumn<QString>("message");
        QTest::newRow("server failure") << 500 << QByteArray(R"({"code": "error", "message": "Recibo indisponível."})")
                                        << "Recibo indisponível.";
        QTest::newRow("not a document") << 200 << QByteArray("plain text, not a receipt") << "";
    }
    // Pays normally first and breaks the receipt afterwards, so the fault touches the download
    // alone and the payment stands.
    void receiptThatCannotBeFetchedSaysWhy()
    {
        QFETCH(int, status);
        QFETCH(QByteArray, body);
        QFETCH(QString, message);
        IBPaymentViewController *screen = openPayment(*m_app, maria, mariaPassword, "A1001");
        QVERIFY(screen);
        fill(screen, QString(), QStringLiteral("123456789"), QStringLiteral("150000"));
        next(screen);
        next(screen);
        QVERIFY(AppFixture::waitFor([&] { return screen->currentStep() == 2; }));
        m_app->server().setFault("GET", QStringLiteral("payments/{receiptId}/receipt"),
                                 SandboxFault{.status = status, .body = body});
        // The download button belongs to the options view, so the options have to be opened before
        // the button can be found by its tag.
        screen->resultSection()->optionsAction()->trigger();
        QTest::mouseClick(
            View::viewWithTag(screen->resultSection()->optionsView(), PaymentResultSection::downloadButtonTag),
            Qt::LeftButton);
        AlertView *alert = LoginDriver::waitForAlert();
        QVERIFY(alert);
        QVERIFY(LoginDriver::waitForNoLoader());
        QCOMPARE(LoginDriver::alertTexts(alert).value(0), NVLocalized("ERROR"));
        // Without a message from the bank the exact wording is left open, but the alert may not be
        // blank.
        if (message.isEmpty())
            QVERIFY(!LoginDriver::alertTexts(alert).value(1).isEmpty());
        else
            QCOMPARE(LoginDriver::alertTexts(alert).value(1), message);
        // A failed download must leave no document behind, neither the error's body nor the plain
        // text.
        QVERIFY(!screen->resultSection()->doc());
        alert->dismissWithClickedButtonIndex(0, false);
    }

    // Answered: the result says it waits for its signatures, whole, and the menu leads on. Its answer lost, an
    // operation like it among the pending operations may be another (the list names no operator): nobody can tell,
    // in words that point at the approvals, and the form stays.
    void companyPaymentWaitsForSignatures_data()
    {
        QTest::addColumn<bool>("answerLost");
        QTest::newRow("answered") << false;
        QTest::newRow("answer lost") << true;
    }
    // Both rows pay 1.500,00 from the company account A2001 and part at the second Next. The lost
    // answer ends in its own branch, and what follows it concerns the answered payment alone.
    void companyPaymentWaitsForSignatures()
    {
        QFETCH(bool, answerLost);
        const QString reference = QStringLiteral("123456789");
        IBPaymentViewController *screen = openPayment(*m_app, joao, joaoPassword, "A2001");
        QVERIFY(screen);
        fill(screen, QString(), reference, QStringLiteral("150000"));
        next(screen);
        if (answerLost) {
            SilentBank silent(*m_app, "POST", payPath(reference), SilentBank::Acts);
            next(screen);
            QVERIFY(AppFixture::waitFor([] { return !LoginDriver::alerts().isEmpty(); }));
            QVERIFY(AppFixture::waitForRequestsDone());
            QCOMPARE(LoginDriver::alertTexts(LoginDriver::alerts().constFirst()).value(1),
                     NVLocalized("Outcome.Payment.Pending.CannotTell.Msg"));
            LoginDriver::alerts().constFirst()->dismissWithClickedButtonIndex(0, false);
            // Requests may still follow the dismissed alert, so the step is read after they have
            // settled.
            QVERIFY(AppFixture::waitUntilQuiet());
            QVERIFY(screen->currentStep() != 2);
            return;
        } else {
            next(screen);
        }
        QVERIFY(AppFixture::waitFor([&] { return screen->currentStep() == 2; }));
        CollectionView *list = screen->collectionView();
        // The sections are the message, the account and the three values. A payment that has been
        // made shows six, because its receipt card comes after the account.
        QCOMPARE(list->numberOfSections(), 5);
        auto *message =
            qobject_cast<NVOperationResultCollectionViewCell *>(list->cellForItemAtIndexPath(IndexPath(0, 0)));
        QCOMPARE(message->iconName(), QStringLiteral("icon_transfer_pending"));
        QCOMPARE(message->messageLabel()->text(),
                 QStringLiteral("A operação foi registada e aguarda as assinaturas de João Machava (a sua), Ana Tembe "
                                "e Carlos Nhantumbo."));
        QLabel *text = message->messageLabel();
        // Compares the label's height with the height its text needs when wrapped at that width.
        // With three signatories the message takes several lines, and a lower label would cut off
        // names; a failure prints both heights.
        QVERIFY2(text->height() >= text->heightForWidth(text->width()),
                 qPrintable(QStringLiteral("%1 < %2").arg(text->height()).arg(text->heightForWidth(text->width()))));
        QVERIFY(!screen->navigationItem()->leftBarButtonItems().isEmpty());
        QVERIFY(qobject_cast<NVAccCollectionViewCell *>(list->cellForItemAtIndexPath(IndexPath(1, 0))));
        QCOMPARE(cellFor(screen, K::reference)->textField()->text(), QStringLiteral("123456789"));
        QVERIFY(!cellFor(screen, K::reference)->isEditable());
        // Receipt options and favourite sit on the right of the bar once a payment is made. One
        // still waiting for signatures offers neither.
        QVERIFY(screen->navigationItem()->rightBarButtonItems().isEmpty());
    }

    // Follows one successful payment to the end: summary, ledger, result, favourite, receipt, new
    // payment and side menu. Each part relies on the state the one before it left, so the order of
    // the blocks cannot be changed freely.
    void edmFacturaFromA1001()
    {
        IBPaymentViewController *screen = openFromMenu(*m_app, QStringLiteral("A1001"));
        QVERIFY(screen);
        // Read from the ledger before paying; the balance checks below are measured against it, so
        // the test does not depend on the amount the account starts with.
        const Decimal before = ledgerAccount(maria, "A1001")->balance;
        fill(screen, QString(), QStringLiteral("123456789"), QStringLiteral("150000"));
        QCOMPARE(cellFor(screen, K::amount)->textField()->text().remove(QChar(0x00A0)), QStringLiteral("1.500,00"));
        next(screen);
        // The summary has the account in section 0 and the three values after it. On the result
        // the message takes section 0 and the account moves to 1.
        QCOMPARE(screen->collectionView()->numberOfSections(), 4);
        QVERIFY(
            qobject_cast<NVAccCollectionViewCell *>(screen->collectionView()->cellForItemAtIndexPath(IndexPath(0, 0))));
        next(screen);
        QVERIFY(AppFixture::waitFor([&] { return screen->currentStep() == 2; }));
        QCOMPARE(stepShown(screen), QStringLiteral("4. Confirmação"));
        QCOMPARE(screen->viewButtonsStep()->nextButton()->text(), NVLocalized("Payments.NewPayment"));
        // The bank took exactly 1500 from the account, which a success message alone would not
        // prove.
        QCOMPARE(ledgerAccount(maria, "A1001")->balance, before - Decimal(1500));

        CollectionView *list = screen->collectionView();
        QCOMPARE(list->numberOfSections(), 6);
        auto *message =
            qobject_cast<NVOperationResultCollectionViewCell *>(list->cellForItemAtIndexPath(IndexPath(0, 0)));
        QCOMPARE(message->messageLabel()->text(), NVLocalized("Generic.SucessOnOperation"));
        auto *account = qobject_cast<NVAccCollectionViewCell *>(list->cellForItemAtIndexPath(IndexPath(1, 0)));
        QCOMPARE(account->account()->accountId, QStringLiteral("A1001"));
        QWidget *card = list->cellForItemAtIndexPath(IndexPath(2, 0));
        // Reads a label of the receipt card by its tag, so the checks do not depend on where the
        // label sits in the card.
        const auto cardText = [card](int tag) { return qobject_cast<QLabel *>(View::viewWithTag(card, tag))->text(); };
        QCOMPARE(cardText(PaymentResultSection::HeaderTag), edmFactura);
        QCOMPARE(cardText(PaymentResultSection::AmountTag),
                 CurrencyFormat::formatAsCurrencyWithCurrency(QStringLiteral("1500"), QStringLiteral("MZN")));
        QVERIFY(cardText(PaymentResultSection::ReceiptTextTag).contains(QStringLiteral("Referência: 123456789")));
        // Sections 3 to 5 are read as cells below, so the list is first scrolled until the last of
        // them is in view.
        list->scrollToItemAtIndexPath(IndexPath(5, 0), CollectionView::ScrollPosition::None);
        QStringList rows;
        // Joins each row's title and value with "=", so that one comparison covers texts, values
        // and their order: entity, reference, amount.
        for (int section = 3; section < 6; ++section) {
            QWidget *row = list->cellForItemAtIndexPath(IndexPath(section, 0));
            rows.append(qobject_cast<QLabel *>(View::viewWithTag(row, PaymentResultSection::InfoTitleTag))->text()
                        + u'='
                        + qobject_cast<QLabel *>(View::viewWithTag(row, PaymentResultSection::InfoValueTag))->text());
        }
        QCOMPARE(
            rows,
            (QStringList{NVLocalized("Payments.Entity") + "=10001", NVLocalized("Payments.Reference") + "=123456789",
                         NVLocalized("Payments.Manual.Amount") + u'='
                             + CurrencyFormat::formatAsSignedWithCurrency("1500", "MZN")}));

        // The favourite, once.
        QCOMPARE(
            screen->navigationItem()->rightBarButtonItems(),
            (QList<QAction *>{screen->resultSection()->optionsAction(), screen->resultSection()->favoritesAction()}));
        // Triggered twice without a pause, as a double press would do. One request and one
        // confirmation are expected, after which the action stays disabled.
        screen->resultSection()->favoritesAction()->trigger();
        screen->resultSection()->favoritesAction()->trigger();
        AlertView *added = LoginDriver::waitForAlert();
        QVERIFY(added);
        QCOMPARE(LoginDriver::alertTexts(added).value(1), QStringLiteral("Favorito adicionado."));
        added->dismissWithClickedButtonIndex(0, false);
        QCOMPARE(m_app->requestsTo(QStringLiteral("favorites")), 1);
        QVERIFY(!screen->resultSection()->favoritesAction()->isEnabled());

        // The receipt, previewed from memory and saved where the customer says.
        screen->resultSection()->optionsAction()->trigger();
        auto *download = qobject_cast<QPushButton *>(
            View::viewWithTag(screen->resultSection()->optionsView(), PaymentResultSection::downloadButtonTag));
        QVERIFY(download);
        QTest::mouseClick(download, Qt::LeftButton);
        // The document arrives after the download and its preview comes up after that, so both are
        // awaited before either is used.
        QVERIFY(AppFixture::waitFor(
            [&] { return screen->resultSection()->doc() && screen->resultSection()->doc()->preview(); }));
        QVERIFY(!screen->resultSection()->optionsView());
        DocumentPreviewController *preview = screen->resultSection()->doc()->preview();
        QVERIFY(AppFixture::waitFor([&] { return preview->isVisible(); }));
        // Reads the text of the first page, which proves that the preview holds this payment's
        // receipt and not just some document.
        QVERIFY(preview->document()->getAllText(0).text().contains(QStringLiteral("Referência: 123456789")));
        QCOMPARE(screen->resultSection()->doc()->name(), edmFactura);
        // Hidden entries count too, so a temporary copy with a leading dot would also be noticed.
        // The check is repeated after the preview is closed, in case closing or saving leaves a
        // file.
        QVERIFY(QDir(m_temporary.path()).isEmpty(QDir::AllEntries | QDir::NoDotAndDotDot | QDir::Hidden));
        preview->saveItem()->trigger();
        QFileDialog *dialog = preview->saveDialog();
        QVERIFY(dialog);
        const QString path = m_saved.filePath(QStringLiteral("recibo.pdf"));
        // The name field of Qt's own file dialog goes by this object name. A dialog drawn by the
        // system would have no such child, and the check below would stop the test.
        auto *name = dialog->findChild<QLineEdit *>(QStringLiteral("fileNameEdit"));
        QVERIFY(name);
        name->setText(path);
        QTest::keyClick(name, Qt::Key_Return);
        QFile saved(path);
        QVERIFY(saved.open(QIODevice::ReadOnly));
        // The saved file has to match the document in memory byte for byte.
        QCOMPARE(saved.readAll(), screen->resultSection()->doc()->data());
        preview->closeItem()->trigger();
        // Closing the preview also has to release the document, so the receipt does not stay in
        // memory behind the result.
        QVERIFY(AppFixture::waitFor([&] { return !screen->resultSection()->doc(); }));
        QVERIFY(QDir(m_temporary.path()).isEmpty(QDir::AllEntries | QDir::NoDotAndDotDot | QDir::Hidden));

        // "Novo pagamento": one notification, back on the picker with the lower balance.
        int posted = 0;
        QObject observer;
        NotificationCenter::defaultCenter()->addObserver(
            &observer, QString::fromLatin1(OperationAccPickerViewController::updateAccountsNotification),
            [&posted](const NotificationCenter::Notification &) { ++posted; });
        next(screen);
        PaymentAccViewController *picker = nullptr;
        QVERIFY(AppFixture::waitFor([&] {
            picker = qobject_cast<PaymentAccViewController *>(MenuDriver::frontScreen(*m_app));
            return picker != nullptr;
        }));
        QCOMPARE(posted, 1);
        // The picker may appear with its old balance and reload afterwards, so the new figure is
        // awaited. A list without A1001 counts as not ready yet.
        QVERIFY(AppFixture::waitFor([&] {
            for (const auto &shown : picker->accountArray()) {
                if (shown->accountId == QLatin1String("A1001"))
                    return Decimal::fromString(shown->balance) == before - Decimal(1500);
            }
            return false;
        }));

        // The side menu's favourites list shows the payment.
        QCOMPARE(favouritesNamedFromPicker(edmFactura), 1);
    }

    // A favourite whose reply is lost: the app reads the bank's favourites. Made, it is not offered again; not made
    // (the request never reached the bank), it is offered again, and so it is once nobody could say (a press then asks
    // first). Either way the side menu's favourites then show it once.
    void aFavouriteWhoseReplyIsLostIsLearnedFromTheBanksFavourites_data()
    {
        QTest::addColumn<bool>("reached");
        QTest::addColumn<bool>("checkLostToo");
        QTest::newRow("the bank made it, its reply lost") << true << false;
        QTest::newRow("the request never reached the bank") << false << false;
        QTest::newRow("the bank made it, the check lost too") << true << true;
    }
    // Makes a payment, then adds it as a favourite under the row's fault. What the bank holds
    // decides the outcome: the alert, whether the action stays usable, and how many requests are
    // sent have to follow from it.
    void aFavouriteWhoseReplyIsLostIsLearnedFromTheBanksFavourites()
    {
        QFETCH(bool, reached);
        QFETCH(bool, checkLostToo);
        IBPaymentViewController *screen = openFromMenu(*m_app, QStringLiteral("A1001"));
        QVERIFY(screen);
        fill(screen, QString(), QStringLiteral("123456789"), QStringLiteral("150000"));
        next(screen);
        next(screen);
        QVERIFY(AppFixture::waitFor([&] { return screen->currentStep() == 2; }));
        QAction *favourite = screen->resultSection()->favoritesAction();
        const QString favourites = QStringLiteral("favorites");
        // Both faults look the same to the app, as no reply comes. With dropReply the bank has
        // stored the favourite; with dropConnection it never received the request.
        m_app->server().setFault("POST", favourites,
                                 reached ? SandboxFault{.dropReply = true} : SandboxFault{.dropConnection = true});
        // Reading the favourites is how the app would find out what happened. With that lost too,
        // it has to say that it cannot tell.
        if (checkLostToo)
            m_app->server().setFault("GET", favourites, {.dropConnection = true});
        m_app->server().clearJournal();
        favourite->trigger();
        AlertView *alert = LoginDriver::waitForAlert();
        QVERIFY(alert);
        if (checkLostToo) {
            QCOMPARE(LoginDriver::alertTexts(alert).value(1), NVLocalized("Outcome.Favourite.Add.Unconfirmed.Msg"));
            // Could not confirm: usable again, a press goes through the question first.
            QVERIFY(favourite->isEnabled());
            QVERIFY(saveScreenshot(m_app->window(), QStringLiteral("favourite-add-unconfirmed")));
            // The fault goes before the button is pressed, so that the new check can reach the
            // bank.
            m_app->server().clearFaults();
            QTest::mouseClick(alert->buttonAtIndex(1), Qt::LeftButton);
            // The old alert may still be listed for a moment after the press. The condition
            // fetches the first alert each time and holds once its text is a different one.
            QVERIFY(AppFixture::waitFor([&alert] {
                alert = LoginDriver::alerts().value(0);
                return alert
                    && LoginDriver::alertTexts(alert).value(1) != NVLocalized("Outcome.Favourite.Add.Unconfirmed.Msg");
            }));
        }
        QCOMPARE(LoginDriver::alertTexts(alert).value(1),
                 NVLocalized(reached ? "Outcome.Favourite.Add.Done.Msg" : "Outcome.Favourite.Add.NotDone.Msg"));
        QVERIFY(saveScreenshot(m_app->window(), QStringLiteral("favourite-add-%1").arg(reached ? "done" : "not-done")));
        alert->dismissWithClickedButtonIndex(0, false);
        m_app->server().clearFaults();
        // The action stays available exactly when the bank has no such favourite.
        QCOMPARE(favourite->isEnabled(), !reached);
        if (!reached) {
            favourite->trigger();
            AlertView *added = LoginDriver::waitForAlert();
            QVERIFY(added);
            QCOMPARE(LoginDriver::alertTexts(added).value(1), QStringLiteral("Favorito adicionado."));
            added->dismissWithClickedButtonIndex(0, false);
            QVERIFY(!favourite->isEnabled());
        }
        // Counted by hand because the check reads the same path with GET, and just the POSTs are
        // attempts to add the favourite.
        int sent = 0;
        for (const SandboxRequest &request : m_app->server().journal())
            sent += request.method == "POST" && request.path == favourites;
        // Where the bank was not reached there are two: the lost attempt, which the journal also
        // records, and the successful one after it. In the other rows a second would mean that the
        // favourite was sent twice.
        QCOMPARE(sent, reached ? 1 : 2);
        next(screen);
        QVERIFY(AppFixture::waitFor(
            [&] { return qobject_cast<PaymentAccViewController *>(MenuDriver::frontScreen(*m_app)) != nullptr; }));
        QCOMPARE(favouritesNamedFromPicker(edmFactura), 1);
    }

private:
    // From the account picker after "Novo pagamento", back to the menu's first level, where its button is: how
    // many of the side menu's favourites bear the name once one does (none when none does).
    int favouritesNamedFromPicker(const QString &name)
    {
        MenuDriver::frontStack(*m_app)->popViewController(false);
        auto *payments = qobject_cast<PaymentsMenuViewController *>(MenuDriver::frontScreen(*m_app));
        // The conditions run from left to right, so the side menu is opened after the step back
        // has worked. A failure gives -1, which no expected count can equal and which differs from
        // finding none.
        if (!payments || !PaymentsMenuDriver::tapBack(payments) || !MenuDriver::openMenu(*m_app))
            return -1;
        MenuViewController *menu = MenuDriver::menu(*m_app);
        QTest::mouseClick(menu->header()->favoritesBtn(), Qt::LeftButton);
        CollectionView *favorites = menu->collectionView();
        int named = 0;
        // The list may fill after the button is pressed, so it is counted repeatedly. Each pass
        // starts from zero; otherwise one favourite seen in two passes would count as two.
        AppFixture::waitFor([&] {
            named = 0;
            for (int item = 0; item < favorites->numberOfItemsInSection(0); ++item) {
                // Scrolls to each item before asking for its cell, so favourites further down a
                // long list are counted too.
                favorites->scrollToItemAtIndexPath(IndexPath(0, item), CollectionView::ScrollPosition::None);
                auto *cell = qobject_cast<MenuFavoritesCell *>(favorites->cellForItemAtIndexPath(IndexPath(0, item)));
                named += cell && cell->nameLabel()->text() == name;
            }
            return named > 0;
        });
        // Zero here means that the wait ran out without a match. The count is taken in the first
        // pass that finds one, and a value above 1 reveals a favourite stored twice.
        return named;
    }
};

NORVIK_TEST_MAIN(TestReferencePayment)
} // namespace TestReferencePaymentScope
#include "TestReferencePayment.moc"
