#include "features/accounts/screens/BankCheckViewController.h"
#include "features/payments/screens/IBPaymentViewController.h"
#include "features/transfers/screens/BeneficiaryDetailViewController.h"
#include "features/transfers/screens/BeneficiaryManagementViewController.h"
#include "features/transfers/screens/TransfersConfirmViewController.h"
#include "features/transfers/screens/TransfersViewController.h"
#include "platform/NVLocalized.h"
#include "platform/views/AlertView.h"
#include "sandbox/SandboxFault.h"
#include "sandbox/SandboxServer.h"
#include "support/AccountsDriver.h"
#include "support/AppFixture.h"
#include "support/AppTestCase.h"
#include "support/BeneficiaryDriver.h"
#include "support/DemoCustomers.h"
#include "support/KeyboardDriver.h"
#include "support/LoginDriver.h"
#include "support/MenuDriver.h"
#include "support/ProfileDriver.h"
#include "support/RepeatDriver.h"
#include "support/Screenshots.h"
#include "support/SilentBank.h"
#include "support/TestRegistry.h"
#include "support/TransferDriver.h"
#include "ui/cells/NVButtonCell.h"
#include "ui/controls/ZELStepButtonsView.h"
#include "ui/controls/ZELUIButton.h"

#include "payments/PaymentFormDriver.h"
#include "payments/ReferencePaymentDriver.h"

#include <QAbstractButton>
#include <QApplication>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPointer>
#include <QTest>
#include <QToolButton>

#include <functional>

namespace TestFocusAfterAlertsScope {

using namespace DemoCustomers;

enum class Flow { BeneficiaryAdd, ChequeBook, TransferQuestion, Payment };
enum class Answer { Return, Escape };
using Pressed = std::function<QWidget *()>;

// What every field of the window reads, in the order they were made.
QStringList fieldTexts(QWidget *window)
{
    QStringList texts;
    for (const QLineEdit *field : window->findChildren<QLineEdit *>())
        texts.append(field->text());
    for (const QPlainTextEdit *field : window->findChildren<QPlainTextEdit *>())
        texts.append(field->toPlainText());
    return texts;
}

// The widget as a failure names it: its class, and its text where it is a button.
QByteArray described(const QWidget *widget)
{
    if (!widget)
        return "nothing";
    const auto *button = qobject_cast<const QAbstractButton *>(widget);
    return QByteArray(widget->metaObject()->className()) + (button ? " \"" + button->text().toUtf8() + "\"" : "");
}

int changesSent(AppFixture &app)
{
    int sent = 0;
    for (const SandboxRequest &request : app.server().journal())
        sent += request.method != "GET";
    return sent;
}

// Presses the button with the keyboard: Tab (or Shift+Tab) to it, then Return.
bool pressByKeyboard(QWidget *button, bool backwards = false)
{
    bool reached = false;
    for (int tab = 0; button && tab < 60 && !reached; ++tab) {
        KeyboardDriver::press(backwards ? Qt::Key_Backtab : Qt::Key_Tab,
                              backwards ? Qt::ShiftModifier : Qt::NoModifier);
        reached = QApplication::focusWidget() == button;
    }
    if (reached)
        KeyboardDriver::press(Qt::Key_Return);
    return reached;
}

// Answers the alert showing now with its first button by the keyboard, or with Escape; false when none came.
bool answerAlert(Answer answer)
{
    AlertView *alert = LoginDriver::waitForAlert();
    if (!alert)
        return false;
    if (answer == Answer::Escape)
        KeyboardDriver::press(Qt::Key_Escape);
    else if (!pressByKeyboard(alert->buttonAtIndex(0)))
        return false;
    return AppFixture::waitFor([alert] { return !LoginDriver::alerts().contains(alert); });
}

// A press that shows the loader, then an alert, answered by the keyboard alone: the focus is back on the button
// pressed, Tab goes on from it, and what is typed next changes no field, sends nothing and opens nothing.
class TestFocusAfterAlerts : public AppTestCase
{
    Q_OBJECT

    // The screen's button the customer pressed, as it is now; empty when the flow did not get to its last alert.
    Pressed beneficiaryAdd()
    {
        BeneficiaryManagementViewController *list = BeneficiaryDriver::openList(*m_app, maria, mariaPassword);
        if (!list || !ProfileDriver::clickBarItem(list, list->addItem()))
            return {};
        auto *detail = BeneficiaryDriver::waitForTop<BeneficiaryDetailViewController>(*m_app);
        if (!detail)
            return {};
        BeneficiaryDriver::fill(detail->nameTextField(), QStringLiteral("Rui Teste"));
        BeneficiaryDriver::fill(detail->accountTextField(), QStringLiteral("00012345678902"));
        // The add never reaches the bank, and its list says so: the form is offered again.
        m_app->server().setFault("POST", QStringLiteral("transfers/beneficiaries"), {.dropConnection = true});
        // The bar makes its buttons again as the item is disabled and enabled: the add item's, whichever it is.
        Pressed add = [detail = QPointer(detail)]() -> QWidget * {
            return detail ? ProfileDriver::barButton(detail, detail->addItem()) : nullptr;
        };
        if (!pressByKeyboard(add()) || !answerAlert(Answer::Return))
            return {};
        m_app->server().clearFaults();
        return add;
    }

    Pressed chequeBook()
    {
        auto *form = AccountsDriver::openAsMaria<BankCheckViewController>(
            *m_app, {QStringLiteral("MENU_CHECKSCARDS"), QStringLiteral("MENU_CHECKSCARDS_CHECKS")});
        if (!form || !AppFixture::waitFor([form] { return !form->isLoading(); }) || !LoginDriver::waitForNoLoader())
            return {};
        m_app->server().setFault("POST", QStringLiteral("checks/issue/sendmail"),
                                 {.status = 400,
                                  .contentType = "application/json",
                                  .body = R"({"code":"server_error","errorLevel":"ERROR","message":"Sem cheques."})"});
        // "Instruções", above the button, keeps the Tab it is given: the button is reached backwards.
        if (!pressByKeyboard(form->sendRequestBtn(), true) || !answerAlert(Answer::Return))
            return {};
        m_app->server().clearFaults();
        return [send = QPointer<QWidget>(form->sendRequestBtn())] { return send.data(); };
    }

    // A transfer lost with its check; pressed again, it is checked under the loader, then asked about.
    Pressed transferQuestion(Answer answer)
    {
        TransfersViewController *form =
            TransferDriver::openForm(*m_app, maria, mariaPassword, TransferDriver::intraBank);
        if (!form)
            return {};
        TransferDriver::fillForm(form, QStringLiteral("00045678901234"), QString(), QStringLiteral("1000"));
        TransfersConfirmViewController *confirm = TransferDriver::continueToConfirmation(*m_app, form);
        if (!confirm)
            return {};
        auto *row = qobject_cast<NVButtonCell *>(TransferDriver::cellAt(
            confirm->tableView(), int(TransferDriver::rowIdentifiers(confirm->tableView()).size()) - 1));
        QPointer<QWidget> transfer = row ? row->button() : nullptr;
        SilentBank silent(*m_app, "POST", QStringLiteral("transfers"), SilentBank::Acts);
        m_app->server().setFault("GET", QStringLiteral("transfers"), {.dropConnection = true});
        if (!pressByKeyboard(transfer) || !answerAlert(Answer::Return))
            return {};
        m_app->server().clearFaults();
        silent.holdAnswers("GET", QStringLiteral("transfers"));
        if (!pressByKeyboard(transfer) || !AppFixture::waitFor([] {
                return LoginDriver::loaderText() == NVLocalized("Change.Transfer.Checking.Msg");
            }))
            return {};
        silent.releaseHeld();
        if (RepeatDriver::anotherButton().isEmpty() || !answerAlert(answer))
            return {};
        return [transfer] { return transfer.data(); };
    }

    // A payment whose answer and check were both lost: "não foi possível confirmar".
    Pressed payment()
    {
        IBPaymentViewController *screen = ReferencePaymentDriver::openFromMenu(*m_app, QStringLiteral("A1001"));
        if (!screen)
            return {};
        const QString reference = QStringLiteral("123456789");
        ReferencePaymentDriver::fill(screen, QString(), reference, QStringLiteral("150000"));
        PaymentFormDriver::next(screen);
        if (screen->currentStep() != 1)
            return {};
        SilentBank silent(*m_app, "POST",
                          QStringLiteral("payments/interbancos/references/%1/entity/10001/pay").arg(reference),
                          SilentBank::Acts);
        m_app->server().setFault("GET", QStringLiteral("payments/search"), {.dropConnection = true});
        QPointer<QWidget> pay = screen->viewButtonsStep()->nextButton();
        if (!pressByKeyboard(pay))
            return {};
        AlertView *alert = LoginDriver::waitForAlert();
        if (!alert || LoginDriver::alertTexts(alert).value(1) != NVLocalized("Outcome.Payment.Unconfirmed.Msg"))
            return {};
        // "Tentar novamente": the bank is asked again under the loader, and cannot say either.
        if (!pressByKeyboard(alert->buttonAtIndex(1))
            || !AppFixture::waitFor([alert] { return !LoginDriver::alerts().contains(alert); }))
            return {};
        alert = LoginDriver::waitForAlert();
        if (!alert || LoginDriver::alertTexts(alert).value(1) != NVLocalized("Outcome.Payment.Unconfirmed.Msg"))
            return {};
        m_app->server().clearFaults();
        if (!answerAlert(Answer::Return))
            return {};
        return [pay] { return pay.data(); };
    }

private Q_SLOTS:
    void theFocusComesBackToThePressedButton_data()
    {
        QTest::addColumn<int>("flow");
        QTest::addColumn<int>("answer");
        QTest::newRow("a beneficiary's add that never reached the bank")
            << int(Flow::BeneficiaryAdd) << int(Answer::Return);
        QTest::newRow("a cheque book the bank refused") << int(Flow::ChequeBook) << int(Answer::Return);
        QTest::newRow("a transfer's repeat question, Cancelar") << int(Flow::TransferQuestion) << int(Answer::Return);
        QTest::newRow("a transfer's repeat question, Escape") << int(Flow::TransferQuestion) << int(Answer::Escape);
        QTest::newRow("a payment the bank could not confirm") << int(Flow::Payment) << int(Answer::Return);
    }
    void theFocusComesBackToThePressedButton()
    {
        QFETCH(int, flow);
        QFETCH(int, answer);
        QApplication::setActiveWindow(m_app->window());
        Pressed pressed;
        switch (Flow(flow)) {
        case Flow::BeneficiaryAdd:
            pressed = beneficiaryAdd();
            break;
        case Flow::ChequeBook:
            pressed = chequeBook();
            break;
        case Flow::TransferQuestion:
            pressed = transferQuestion(Answer(answer));
            break;
        case Flow::Payment:
            pressed = payment();
            break;
        }
        QVERIFY(pressed);
        QVERIFY(LoginDriver::waitForNoLoader());
        QVERIFY(m_app->waitUntilQuiet());
        QVERIFY(LoginDriver::alerts().isEmpty());
        QVERIFY(pressed());
        QVERIFY2(QApplication::focusWidget() == pressed(), described(QApplication::focusWidget()).constData());
        QVERIFY(saveScreenshot(m_app->window(), QStringLiteral("focus-after-alert-%1").arg(flow)));

        // Tab goes on from the button, and Shift+Tab back to it.
        KeyboardDriver::press(Qt::Key_Tab);
        QVERIFY(QApplication::focusWidget() != pressed());
        KeyboardDriver::press(Qt::Key_Backtab, Qt::ShiftModifier);
        QCOMPARE(QApplication::focusWidget(), pressed());

        // Typed on, it changes nothing the bank would be sent, and opens nothing.
        ViewController *front = MenuDriver::frontScreen(*m_app);
        const QStringList fields = fieldTexts(m_app->window());
        m_app->server().clearJournal();
        KeyboardDriver::type(QStringLiteral("2468abc"));
        QVERIFY(m_app->waitUntilQuiet());
        QCOMPARE(fieldTexts(m_app->window()), fields);
        QCOMPARE(MenuDriver::frontScreen(*m_app), front);
        QVERIFY(LoginDriver::alerts().isEmpty());
        QCOMPARE(changesSent(*m_app), 0);

        // Return acts on the button the keyboard is back on: the transfer is asked about again.
        if (Flow(flow) == Flow::TransferQuestion) {
            KeyboardDriver::press(Qt::Key_Return);
            QVERIFY(!RepeatDriver::answer(false).isEmpty());
            QVERIFY(m_app->waitUntilQuiet());
            QCOMPARE(changesSent(*m_app), 0);
        }
    }
};

NORVIK_TEST_MAIN(TestFocusAfterAlerts)
} // namespace TestFocusAfterAlertsScope
#include "TestFocusAfterAlerts.moc"
