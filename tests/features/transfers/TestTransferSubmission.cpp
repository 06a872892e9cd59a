#include "app/home/HomeViewController.h"
#include "app/session/NVSessionManager.h"
#include "client/core/OutcomeResolution.h"
#include "client/models/accounts/BankAccountWrapper.h"
#include "client/models/transfers/BeneficiaryWrapper.h"
#include "client/models/transfers/TransferWrapper.h"
#include "client/session/Session.h"
#include "client/session/SessionCalls.h"
#include "features/accounts/OperationAccPickerCell.h"
#include "features/transfers/OperationAccPickerViewController.h"
#include "features/transfers/cells/BeneficiaryAvatar.h"
#include "features/transfers/cells/NVBeneAccSimpleCell.h"
#include "features/transfers/cells/NVPeriocityCell.h"
#include "features/transfers/cells/NVTransferResultCell.h"
#include "features/transfers/screens/BeneficiaryDetailViewController.h"
#include "features/transfers/screens/FinalTransferViewController.h"
#include "features/transfers/screens/TransfersConfirmViewController.h"
#include "features/transfers/screens/TransfersViewController.h"
#include "platform/Decimal.h"
#include "platform/NVLocalized.h"
#include "platform/lists/CollectionView.h"
#include "platform/lists/TableView.h"
#include "platform/views/AlertView.h"
#include "platform/views/AttributedLabel.h"
#include "platform/views/DatePicker.h"
#include "platform/views/InputView.h"
#include "platform/views/NavigationController.h"
#include "platform/views/Window.h"
#include "platform/views/WindowKeyboard.h"
#include "sandbox/SandboxBank.h"
#include "sandbox/SandboxFault.h"
#include "sandbox/SandboxLedger.h"
#include "sandbox/SandboxRequest.h"
#include "sandbox/SandboxServer.h"
#include "sandbox/SandboxSigners.h"
#include "sandbox/SandboxTransfer.h"
#include "sandbox/SandboxTransfers.h"
#include "support/AppFixture.h"
#include "support/AppTestCase.h"
#include "support/BeneficiaryDriver.h"
#include "support/DemoCustomers.h"
#include "support/ExpiryDriver.h"
#include "support/HomeDriver.h"
#include "support/LoginDriver.h"
#include "support/ManualSessionClock.h"
#include "support/MenuDriver.h"
#include "support/MessagesDriver.h"
#include "support/PinnedTimeZone.h"
#include "support/ProfileDriver.h"
#include "support/RepeatDriver.h"
#include "support/Screenshots.h"
#include "support/SilentBank.h"
#include "support/TestRegistry.h"
#include "support/TransferDriver.h"
#include "ui/cells/NVAccPickerCell.h"
#include "ui/cells/NVAccSimpleCell.h"
#include "ui/cells/NVAmountSimpleCell.h"
#include "ui/cells/NVButtonCell.h"
#include "ui/cells/NVButtonPickerStyleCell.h"
#include "ui/cells/NVDescriptionSimpleCell.h"
#include "ui/cells/NVTextFieldCell.h"
#include "ui/controls/ChooserButton.h"
#include "ui/controls/NoticeBand.h"
#include "ui/controls/ZELUIButton.h"
#include "ui/format/DateNorvik.h"
#include "ui/views/TintedImageView.h"

#include <QApplication>
#include <QJsonObject>
#include <QLabel>
#include <QPushButton>
#include <QScopeGuard>
#include <QTest>

using Row = TransfersViewController::Row;

Q_DECLARE_METATYPE(std::shared_ptr<BeneficiaryWrapper>)

namespace TestTransferSubmissionScope {

const QString tecnomar = QStringLiteral("00045678901234");
const QString anaCossaNib = QStringLiteral("000300001234567890118");

std::shared_ptr<BeneficiaryWrapper> beneficiary(const QString &identifier, const QString &name,
                                                const QString &destination)
{
    auto made = std::make_shared<BeneficiaryWrapper>();
    made->identifier = identifier;
    made->name = name;
    made->genericDestination = destination;
    return made;
}

// A transfer sent from its confirmation: what goes on the wire, the failures, the challenge, and the result
// with what the stand-in bank did.
class TestTransferSubmission : public AppTestCase
{
    Q_OBJECT

    // Maria's intra-bank transfer of the amount to Tecnomar, at its confirmation; null when a step fails.
    TransfersConfirmViewController *confirmationToTecnomar(const QString &amountDigits,
                                                           const QString &description = QString())
    {
        TransfersViewController *form = TransferDriver::openForm(
            *m_app, DemoCustomers::maria, DemoCustomers::mariaPassword, TransferDriver::intraBank);
        if (!form)
            return nullptr;
        TransferDriver::fillForm(form, tecnomar, QString(), amountDigits, description);
        return TransferDriver::continueToConfirmation(*m_app, form);
    }

    int transfersSent() { return m_app->requestsTo(QStringLiteral("transfers"), "POST"); }
    SandboxRequest lastSent() { return m_app->sandbox().last(QStringLiteral("transfers")); }
    SandboxAccount *account(const QString &user, const QString &id)
    {
        return m_app->sandbox().bank().ledger().account(user, id);
    }

    // An alert has come and nothing more is to come: a second alert would be up too.
    static bool alertSettled() { return LoginDriver::waitForAlert() && AppFixture::waitUntilQuiet(); }

    static QString amountShown(TableView *table, int row)
    {
        return qobject_cast<NVAmountSimpleCell *>(TransferDriver::cellAt(table, row))->amountLabel()->text();
    }

    // What the form says under the amount: the source's available balance.
    static QString balanceShown(TransfersViewController *form)
    {
        auto *cell = qobject_cast<NVTextFieldCell *>(TransferDriver::rowCell(form, Row::amount));
        return cell ? cell->errorLabel()->text() : QString();
    }

    // Waits until the picker's first card, Maria's A1001, shows the balance.
    static bool firstCardShows(OperationAccPickerViewController *picker, const QString &balance)
    {
        return AppFixture::waitFor([&] {
            auto *card = qobject_cast<OperationAccPickerCell *>(
                picker->collectionView()->cellForItemAtIndexPath(IndexPath::forItem(0, 0)));
            return card && card->account()->accountId == u"A1001"
                && card->availableBalanceLabel()->text().contains(balance);
        });
    }

protected:
    void initCase() override { pinTimeZone("Africa/Maputo"); }

private Q_SLOTS:
    void intraBankTransferMovesTheMoneyAndStartsOver()
    {
        TransfersConfirmViewController *confirm =
            confirmationToTecnomar(QStringLiteral("150000"), QStringLiteral("Renda"));
        QVERIFY(confirm);
        QCOMPARE(TransferDriver::rowIdentifiers(confirm->tableView()),
                 (QStringList{"nvAccSimpleCell", "nvBeneAccSimpleCell", "nvAmountSimpleCell", "nvDescriptionSimpleCell",
                              "nvPeriodicitySimpleCell", "nvButtonCell"}));
        QCOMPARE(amountShown(confirm->tableView(), 2), QStringLiteral("1.500,00\u00A0MZN"));

        // The bank's clock as its replies state it, in whole seconds: up to a second behind.
        const QString before = DateNorvik::toStringWithServicesFormat(
            QDateTime::currentDateTime().addSecs(-OutcomeResolution::sendingMarginSeconds));
        TransferDriver::tapTransfer(confirm);
        FinalTransferViewController *result = TransferDriver::waitForResult(*m_app);
        QVERIFY(result);
        const SandboxRequest sent = lastSent();
        QVERIFY(sent.json.value("type").isDouble());
        QCOMPARE(sent.json.value("type").toInt(), 1);
        QCOMPARE(sent.json.value("genericDestination").toString(), tecnomar);
        QCOMPARE(sent.json.value("amount").toString(), QStringLiteral("1500"));
        QVERIFY(!sent.json.contains("beneficiaryName"));
        // The moment of sending on the bank's clock, in the service's format (the bank's zone is the process's here).
        const QString begin = sent.json.value("beginDate").toString();
        QVERIFY(begin >= before && begin <= DateNorvik::toStringWithServicesFormat(QDateTime::currentDateTime()));

        TableView *rows = result->tableView();
        QCOMPARE(rows->numberOfRowsInSection(0), 8);
        auto *outcome = qobject_cast<NVTransferResultCell *>(TransferDriver::cellAt(rows, 0));
        QCOMPARE(outcome->messageLabel()->text(), QStringLiteral("Transferência realizada com sucesso."));
        QCOMPARE(outcome->iconName(), QStringLiteral("icon_selected"));
        QCOMPARE(qobject_cast<NVAccSimpleCell *>(TransferDriver::cellAt(rows, 1))->accountNumberLabel()->text(),
                 QStringLiteral("00012345678901"));
        QCOMPARE(amountShown(rows, 3), QStringLiteral("1.500,00\u00A0MZN"));
        QCOMPARE(account(DemoCustomers::maria, "A1001")->balance, Decimal::fromString(u"123930.50"));
        QCOMPARE(account(DemoCustomers::maria, "A1001")->movements.constFirst().amount, Decimal::fromString(u"-1500"));

        // "NEW_TRANSFER" twice: one reload, back on the picker alone, with the lower balance.
        m_app->server().clearJournal();
        TransferDriver::tapButtonRow(rows, 7);
        TransferDriver::tapButtonRow(rows, 7);
        auto *picker = qobject_cast<OperationAccPickerViewController *>(MenuDriver::frontScreen(*m_app));
        QVERIFY(AppFixture::waitFor([&] {
            picker = qobject_cast<OperationAccPickerViewController *>(MenuDriver::frontScreen(*m_app));
            return picker && MenuDriver::frontStack(*m_app)->viewControllers().size() == 1;
        }));
        QVERIFY(LoginDriver::waitForNoLoader());
        QCOMPARE(m_app->requestsTo(QStringLiteral("accounts")), 1);
        QCOMPARE(Decimal::fromString(picker->accountArray().constFirst()->balance), Decimal::fromString(u"123930.50"));
    }

    void destinationGoesOutAsItWillBeKept_data()
    {
        QTest::addColumn<QString>("leaf");
        QTest::addColumn<QString>("typed");
        QTest::addColumn<QString>("payee");
        QTest::addColumn<bool>("saved");
        QTest::addColumn<QString>("destination");
        QTest::addColumn<QString>("beneficiaryName");
        QTest::addColumn<int>("resultRows");

        QTest::newRow("typed account") << TransferDriver::intraBank << tecnomar << QString() << false << tecnomar
                                       << QString() << 8;
        QTest::newRow("typed NIB and payee")
            << TransferDriver::interBank << anaCossaNib << "Ana Cossa" << false << anaCossaNib << "Ana Cossa" << 8;
        QTest::newRow("saved beneficiary with blanks")
            << TransferDriver::interBank << QString() << QString() << true << anaCossaNib << "Ana Cossa" << 7;
    }
    void destinationGoesOutAsItWillBeKept()
    {
        QFETCH(QString, leaf);
        QFETCH(QString, typed);
        QFETCH(QString, payee);
        QFETCH(bool, saved);
        QFETCH(QString, destination);
        QFETCH(QString, beneficiaryName);
        QFETCH(int, resultRows);
        TransfersViewController *form =
            TransferDriver::openForm(*m_app, DemoCustomers::maria, DemoCustomers::mariaPassword, leaf);
        QVERIFY(form);
        if (saved)
            form->didSelectBeneficiary(beneficiary("B1", "Ana Cossa", "0003 0000 1234 5678 9011 8"));
        TransferDriver::fillForm(form, typed, payee, QStringLiteral("10050"));
        TransferDriver::tapTransfer(TransferDriver::continueToConfirmation(*m_app, form));
        FinalTransferViewController *result = TransferDriver::waitForResult(*m_app);
        QVERIFY(result);
        const SandboxRequest sent = lastSent();
        QCOMPARE(sent.json.value("genericDestination").toString(), destination);
        QCOMPARE(sent.json.value("beneficiaryName").toString(), beneficiaryName);
        QCOMPARE(sent.json.value("amount").toString(), QStringLiteral("100.5"));
        QCOMPARE(result->tableView()->numberOfRowsInSection(0), resultRows);
        auto *row = qobject_cast<NVBeneAccSimpleCell *>(TransferDriver::cellAt(result->tableView(), 2));
        QCOMPARE(row->transferNameLabel()->isVisibleTo(row), !beneficiaryName.isEmpty());
        QCOMPARE(row->beneAvatar()->isVisibleTo(row), saved);
        if (resultRows == 8) {
            auto *add = qobject_cast<NVButtonPickerStyleCell *>(TransferDriver::cellAt(result->tableView(), 6));
            QVERIFY(add);
            QCOMPARE(result->payeeToSave()->genericDestination, destination);
            QCOMPARE(result->payeeToSave()->name, payee);
        } else {
            QVERIFY(!result->payeeToSave());
        }
    }

    void aSavedPayeeIsNotOfferedAgain()
    {
        TransfersViewController *form = TransferDriver::openForm(
            *m_app, DemoCustomers::maria, DemoCustomers::mariaPassword, TransferDriver::interBank);
        QVERIFY(form);
        TransferDriver::fillForm(form, anaCossaNib, QStringLiteral("Ana Cossa"), QStringLiteral("10050"));
        TransferDriver::tapTransfer(TransferDriver::continueToConfirmation(*m_app, form));
        FinalTransferViewController *result = TransferDriver::waitForResult(*m_app);
        QVERIFY(result);
        auto *add = qobject_cast<NVButtonPickerStyleCell *>(TransferDriver::cellAt(result->tableView(), 6));
        QVERIFY(add);
        QTest::mouseClick(add->button(), Qt::LeftButton);
        auto *detail = BeneficiaryDriver::waitForTop<BeneficiaryDetailViewController>(*m_app);
        QVERIFY(detail);
        QVERIFY(ProfileDriver::clickBarItem(detail, detail->addItem()));
        AlertView *saved = LoginDriver::waitForAlert();
        QVERIFY(saved);
        QTest::mouseClick(saved->buttonAtIndex(0), Qt::LeftButton);
        QVERIFY(AppFixture::waitFor([] { return LoginDriver::alerts().isEmpty(); }));
        QVERIFY(MessagesDriver::goBack(*m_app));
        QVERIFY(AppFixture::waitFor([&] { return MenuDriver::frontScreen(*m_app) == result; }));

        // The row is gone and nothing more can be saved: a second save would be a duplicate.
        QCOMPARE(result->tableView()->numberOfRowsInSection(0), 7);
        QVERIFY(!result->payeeToSave());
        QVERIFY(!qobject_cast<NVButtonPickerStyleCell *>(TransferDriver::cellAt(result->tableView(), 6)));
        int saves = 0;
        for (const SandboxRequest &request : m_app->server().journal())
            saves += request.method == "POST" && request.path == u"transfers/beneficiaries";
        QCOMPARE(saves, 1);
    }

    void aLaterDayIsSentAndScheduled()
    {
        TransfersViewController *form = TransferDriver::openForm(
            *m_app, DemoCustomers::maria, DemoCustomers::mariaPassword, TransferDriver::intraBank);
        QVERIFY(form);
        TransferDriver::fillForm(form, tecnomar, QString(), QStringLiteral("150000"));
        auto *periodicity = qobject_cast<NVPeriocityCell *>(TransferDriver::rowCell(form, Row::periodicity));
        QTest::mouseClick(periodicity->dateButton(), Qt::LeftButton);
        const QDate tomorrow = QDate::currentDate().addDays(1);
        qobject_cast<DatePicker *>(periodicity->picker())->setSelectedDate(tomorrow);
        QTest::mouseClick(periodicity->inputView()->doneButton(), Qt::LeftButton);
        TransferDriver::tapTransfer(TransferDriver::continueToConfirmation(*m_app, form));
        FinalTransferViewController *result = TransferDriver::waitForResult(*m_app);
        QVERIFY(result);
        QCOMPARE(lastSent().json.value("beginDate").toString(),
                 DateNorvik::toStringWithServicesFormat(tomorrow.startOfDay()));
        auto *outcome = qobject_cast<NVTransferResultCell *>(TransferDriver::cellAt(result->tableView(), 0));
        QCOMPARE(outcome->messageLabel()->text(),
                 QStringLiteral("Transferência agendada para %1.").arg(tomorrow.toString("dd-MM-yy")));
        QCOMPARE(account(DemoCustomers::maria, "A1001")->balance, Decimal::fromString(u"125430.50"));
    }

    void aRefusedSendStaysAndSendsTheSameAgain()
    {
        TransfersConfirmViewController *confirm = confirmationToTecnomar(QStringLiteral("20000000"));
        QVERIFY(confirm);
        m_app->server().clearJournal();
        TransferDriver::tapTransfer(confirm);
        AlertView *alert = LoginDriver::waitForAlert();
        QVERIFY(alert);
        QCOMPARE(LoginDriver::alertTexts(alert).value(1),
                 QStringLiteral("Saldo insuficiente para realizar esta operação."));
        alert->dismissWithClickedButtonIndex(0, false);
        QCOMPARE(MenuDriver::frontScreen(*m_app), confirm);
        QJsonObject first = lastSent().json;
        TransferDriver::tapTransfer(confirm);
        QVERIFY(LoginDriver::waitForAlert());
        QCOMPARE(transfersSent(), 2);
        // The same record again; only the moment of sending has moved on, on the bank's clock as its replies state it
        // (in whole seconds: a later reply may read it up to a second earlier).
        QJsonObject second = lastSent().json;
        const auto sentAt = [](QJsonObject &sent) {
            return QDateTime::fromString(sent.take("beginDate").toString(), Qt::ISODateWithMs);
        };
        QVERIFY(sentAt(second) >= sentAt(first).addSecs(-OutcomeResolution::sendingMarginSeconds));
        QCOMPARE(second, first);
    }

    // The payee's name and the account number stay one above the other when the rows are drawn again: as the
    // send starts and once the bank refuses it.
    void thePayeesNameStaysAboveTheNumber_data()
    {
        QTest::addColumn<QString>("amountDigits");
        QTest::addColumn<bool>("refused");
        QTest::newRow("send under way") << QStringLiteral("1000") << false;
        QTest::newRow("refused") << QStringLiteral("20000000") << true;
    }
    void thePayeesNameStaysAboveTheNumber()
    {
        QFETCH(QString, amountDigits);
        QFETCH(bool, refused);
        TransfersViewController *form = TransferDriver::openForm(
            *m_app, DemoCustomers::maria, DemoCustomers::mariaPassword, TransferDriver::intraBank);
        QVERIFY(form);
        TransferDriver::fillForm(form, tecnomar, QStringLiteral("Tecnomar Lda"), amountDigits);
        TransfersConfirmViewController *confirm = TransferDriver::continueToConfirmation(*m_app, form);
        QVERIFY(confirm);
        if (!refused)
            m_app->server().setFault("POST", QStringLiteral("transfers"), {.delayMs = 2000});
        m_app->server().clearJournal();
        TransferDriver::tapTransfer(confirm);
        if (refused) {
            AlertView *alert = LoginDriver::waitForAlert();
            QVERIFY(alert);
            alert->dismissWithClickedButtonIndex(0, false);
        } else {
            QVERIFY(AppFixture::waitFor([&] { return transfersSent() == 1; }));
        }
        auto *cell = qobject_cast<NVBeneAccSimpleCell *>(TransferDriver::cellAt(confirm->tableView(), 1));
        QVERIFY(cell);
        QCOMPARE(cell->transferNameLabel()->text(), QStringLiteral("Tecnomar Lda"));
        // Each label as high as its text needs at its width: a lower one has its lines drawn over the next.
        const auto area = [cell](const QLabel *label) {
            const int needed =
                label->hasHeightForWidth() ? label->heightForWidth(label->width()) : label->sizeHint().height();
            return QRect(label->mapTo(cell, QPoint()), QSize(label->width(), std::max(label->height(), needed)));
        };
        const QRect name = area(cell->transferNameLabel());
        const QRect number = area(cell->accNumberBeneLabel());
        QVERIFY2(
            name.bottom() < number.top(),
            qPrintable(
                QStringLiteral("the name reaches %1, the number starts at %2").arg(name.bottom()).arg(number.top())));
        QVERIFY(cell->rect().contains(name.united(number)));
        QVERIFY(saveScreenshot(m_app->window(),
                               refused ? QStringLiteral("transfer-confirmation-refused")
                                       : QStringLiteral("transfer-confirmation-sending")));
        if (!refused)
            QVERIFY(TransferDriver::waitForResult(*m_app));
    }

    void aSecondPressWhileTheReplyIsHeldBackSendsNothing()
    {
        TransfersConfirmViewController *confirm = confirmationToTecnomar(QStringLiteral("1000"));
        QVERIFY(confirm);
        m_app->server().setFault("POST", QStringLiteral("transfers"), {.delayMs = 800});
        m_app->server().clearJournal();
        TransferDriver::tapTransfer(confirm);
        QVERIFY(AppFixture::waitFor([&] { return transfersSent() == 1; }));
        confirm->didPressButtonOn(nullptr);
        QVERIFY(TransferDriver::waitForResult(*m_app));
        QCOMPARE(transfersSent(), 1);
    }

    void anUnansweredSendMayHaveBeenMade_data()
    {
        QTest::addColumn<SandboxFault>("fault");
        QTest::newRow("reply held, then the connection cut") << SandboxFault{.delayMs = 300, .dropReply = true};
        QTest::newRow("connection dropped once read") << SandboxFault{.dropReply = true};
    }
    void anUnansweredSendMayHaveBeenMade()
    {
        QFETCH(SandboxFault, fault);
        TransfersConfirmViewController *confirm = confirmationToTecnomar(QStringLiteral("1000"));
        QVERIFY(confirm);
        m_app->server().setFault("POST", QStringLiteral("transfers"), fault);
        m_app->server().clearJournal();
        TransferDriver::tapTransfer(confirm);
        // While the bank's records are asked, the screen says so; back and the menu still work.
        AlertView *alert = LoginDriver::waitForAlert();
        QVERIFY(alert);
        // The bank did execute it, as the account's transfers say: the balances are asked for again, and the
        // result shows.
        QCOMPARE(LoginDriver::alertTexts(alert).value(1), NVLocalized("Outcome.Transfer.Done.Msg"));
        saveScreenshot(m_app->window(), QStringLiteral("transfer-outcome-unknown"));
        QCOMPARE(account(DemoCustomers::maria, "A1001")->balance, Decimal::fromString(u"125420.50"));
        QVERIFY(AppFixture::waitFor([&] { return m_app->requestsTo(QStringLiteral("accounts")) == 1; }));
        alert->dismissWithClickedButtonIndex(0, false);
        FinalTransferViewController *result = TransferDriver::waitForResult(*m_app);
        QVERIFY(result);
        QVERIFY(AppFixture::waitForRequestsDone());
        QCOMPARE(transfersSent(), 1);
        QVERIFY(LoginDriver::alerts().isEmpty());

        // "Nova transferência": on the source-account picker, its card reads the bank's balance after the debit of
        // 10,00.
        result->didPressButtonOn(nullptr);
        auto *picker = qobject_cast<OperationAccPickerViewController *>(MenuDriver::frontScreen(*m_app));
        QVERIFY(picker);
        QVERIFY(firstCardShows(picker, QStringLiteral("120.420,50")));
        saveScreenshot(m_app->window(), QStringLiteral("transfer-outcome-unknown-picker"));
    }

    // A transfer whose answer is lost is looked up in the account's transfers: one of the amount to the destination
    // dated, by the bank's clock, after it was sent is this one; one dated a minute before is an earlier one; an
    // order of the same for a later day is not a transfer made. When the lookup is lost too, "Tentar novamente"
    // asks again; until the bank says the transfer was not made, it is not offered again. A large transfer's lost
    // answer is the SMS code's, told the same way and once.
    void aLostTransferIsLookedUpInTheAccountsTransfers_data()
    {
        QTest::addColumn<QString>("amountDigits");
        QTest::addColumn<bool>("bankActs");   // else the request never reached the bank's route
        QTest::addColumn<QString>("earlier"); // the same made before: "executed" a minute before, or "ordered"
        QTest::addColumn<bool>("lookupLost");
        QTest::addColumn<QString>("answer");
        QTest::addColumn<QString>("afterRetry"); // the answer once asked again; empty: not asked
        const QString small = QStringLiteral("1000");
        const QString large = QStringLiteral("6000000");
        const QString done = QStringLiteral("Outcome.Transfer.Done.Msg");
        const QString notDone = QStringLiteral("Outcome.Transfer.NotDone.Msg");
        const QString unconfirmed = QStringLiteral("Outcome.Transfer.Unconfirmed.Msg");
        QTest::newRow("made, reply lost") << small << true << QString() << false << done << QString();
        QTest::newRow("never reached the bank") << small << false << QString() << false << notDone << QString();
        QTest::newRow("made, reply and lookup lost") << small << true << QString() << true << unconfirmed << done;
        QTest::newRow("never reached, lookup lost") << small << false << QString() << true << unconfirmed << notDone;
        QTest::newRow("never reached, the same made a minute before")
            << small << false << QStringLiteral("executed") << false << notDone << QString();
        QTest::newRow("made, reply lost, the same made a minute before")
            << small << true << QStringLiteral("executed") << false << done << QString();
        QTest::newRow("never reached, the same ordered for next week")
            << small << false << QStringLiteral("ordered") << false << notDone << QString();
        QTest::newRow("made, reply lost, the same ordered for next week")
            << small << true << QStringLiteral("ordered") << false << done << QString();
        QTest::newRow("large, made, the code's reply lost") << large << true << QString() << false << done << QString();
        QTest::newRow("large, the code never reached the bank")
            << large << false << QString() << false << notDone << QString();
        QTest::newRow("large, made, the code's reply and lookup lost")
            << large << true << QString() << true << unconfirmed << done;
    }
    void aLostTransferIsLookedUpInTheAccountsTransfers()
    {
        QFETCH(QString, amountDigits);
        QFETCH(bool, bankActs);
        QFETCH(QString, earlier);
        QFETCH(bool, lookupLost);
        QFETCH(QString, answer);
        QFETCH(QString, afterRetry);
        const bool challenged = amountDigits != u"1000";
        const Decimal amount = Decimal::fromString(challenged ? u"60000" : u"10");
        const QString lookup = QStringLiteral("transfers");
        if (!earlier.isEmpty()) {
            SandboxTransfer made;
            made.id = QStringLiteral("T-EARLIER");
            made.originAccountId = QStringLiteral("A1001");
            made.originAccountNumber = account(DemoCustomers::maria, "A1001")->accountNumber;
            made.genericDestination = tecnomar;
            made.destinationAccountNumber = tecnomar;
            made.amount = amount;
            made.currency = QStringLiteral("MZN");
            if (earlier == u"executed") {
                made.operationId = QStringLiteral("O-EARLIER");
                made.state = SandboxTransfer::executed;
                made.operationDate = QDateTime::currentDateTimeUtc().addSecs(-60);
            } else {
                made.state = SandboxTransfer::scheduled;
                made.operationDate = QDateTime(QDate::currentDate().addDays(7), QTime(0, 0), Qt::UTC);
            }
            m_app->sandbox().bank().transfers().transfers.of(QStringLiteral("G1001")).prepend(made);
        }
        const Decimal before = account(DemoCustomers::maria, "A1001")->balance;
        TransfersConfirmViewController *confirm = confirmationToTecnomar(amountDigits);
        QVERIFY(confirm);
        m_app->server().clearJournal();
        m_app->server().setFault("POST", challenged ? QStringLiteral("challenge") : lookup,
                                 bankActs ? SandboxFault{.dropReply = true} : SandboxFault{.dropConnection = true});
        if (lookupLost)
            m_app->server().setFault("GET", lookup, {.dropConnection = true});
        TransferDriver::tapTransfer(confirm);
        if (challenged)
            QVERIFY(TransferDriver::answerSms(*m_app, TransferDriver::mariaSmsCode));
        QVERIFY(alertSettled());
        // One alert: the lookup's answer, never the challenge's own word on top.
        QCOMPARE(LoginDriver::alerts().size(), 1);
        AlertView *alert = LoginDriver::alerts().constFirst();
        QCOMPARE(LoginDriver::alertTexts(alert).value(1), NVLocalized(answer));
        QVERIFY(m_app->requestsTo(lookup, "GET") >= 1);
        QCOMPARE(account(DemoCustomers::maria, "A1001")->balance, before - (bankActs ? amount : Decimal()));
        const auto sendEnabled = [&] {
            return qobject_cast<NVButtonCell *>(TransferDriver::cellAt(confirm->tableView(), 5))->button()->isEnabled();
        };
        m_app->server().clearFaults();
        if (!afterRetry.isEmpty()) {
            if (bankActs && !challenged)
                QVERIFY(saveScreenshot(m_app->window(), QStringLiteral("transfer-outcome-unconfirmed")));
            const int asked = m_app->requestsTo(lookup, "GET");
            QTest::mouseClick(alert->buttonAtIndex(1), Qt::LeftButton);
            QVERIFY(AppFixture::waitFor([&] { return m_app->requestsTo(lookup, "GET") > asked; }));
            QVERIFY(alertSettled());
            QCOMPARE(LoginDriver::alerts().size(), 1);
            alert = LoginDriver::alerts().constFirst();
            QCOMPARE(LoginDriver::alertTexts(alert).value(1), NVLocalized(afterRetry));
            answer = afterRetry;
        }
        if (answer == u"Outcome.Transfer.Done.Msg" && !challenged)
            QVERIFY(saveScreenshot(m_app->window(), QStringLiteral("transfer-outcome-done")));
        alert->dismissWithClickedButtonIndex(0, false);
        QVERIFY(AppFixture::waitUntilQuiet());
        QCOMPARE(transfersSent(), 1);
        QCOMPARE(m_app->requestsTo(QStringLiteral("challenge"), "POST"), challenged ? 1 : 0);
        // One the bank made shows its result. Otherwise the transfer is offered again: at once when the bank said
        // it never made it, else after the question; then it goes, and its code is asked again.
        if (answer == u"Outcome.Transfer.Done.Msg") {
            FinalTransferViewController *result = TransferDriver::waitForResult(*m_app);
            QVERIFY(result);
            // Headed by what the bank confirmed, under the done icon.
            auto *head = qobject_cast<NVTransferResultCell *>(TransferDriver::cellAt(result->tableView(), 0));
            QCOMPARE(head->messageLabel()->text(), NVLocalized("Transfers.Result.Confirmed"));
            QCOMPARE(head->iconName(), QStringLiteral("icon_selected"));
            return;
        }
        QVERIFY(sendEnabled());
        TransferDriver::tapTransfer(confirm);
        if (answer != u"Outcome.Transfer.NotDone.Msg") {
            QCOMPARE(RepeatDriver::anotherButton(), QStringLiteral("Fazer outra"));
            QVERIFY(RepeatDriver::answer(true).startsWith(QStringLiteral("Ainda não se sabe se a transferência das ")));
        }
        if (challenged)
            QVERIFY(TransferDriver::answerSms(*m_app, TransferDriver::mariaSmsCode));
        QVERIFY(TransferDriver::waitForResult(*m_app));
        QCOMPARE(transfersSent(), 2);
        QCOMPARE(account(DemoCustomers::maria, "A1001")->balance, before - amount * Decimal(bankActs ? 2 : 1));
    }

    // After an unknown outcome the same transfer is asked about when Transferir is pressed, with the first one's
    // time and what the bank said of it: in the session, after a logout and login, and while the bank's records are
    // still being read (the customer went back and on again). Cancelar sends nothing, "Fazer outra" sends it once;
    // another transfer is not asked about. The check's answer that comes after the customer left its screen is told
    // once, by the screen they are on.
    void aRepeatAfterAnUnknownOutcomeIsAsked_data()
    {
        QTest::addColumn<QString>("amountDigits");
        QTest::addColumn<QString>("againDigits"); // one more digit typed in the amount; empty keeps it
        QTest::addColumn<QString>("between");     // "logout", or "checking": the bank's records not read yet
        QTest::addColumn<bool>("another");        // the answer to the question
        QTest::addColumn<QString>("asked");       // the question's start; empty: none
        const QString small = QStringLiteral("1000");
        const QString done = QStringLiteral("O banco confirmou que a transferência das ");
        const QString open = QStringLiteral("Ainda não se sabe se a transferência das ");
        QTest::newRow("the same transfer, cancelled") << small << QString() << "" << false << done;
        // Its SMS code is answered, and that answer's reply is lost.
        QTest::newRow("the same large transfer, made again")
            << QStringLiteral("6000000") << QString() << "" << true << done;
        QTest::newRow("another amount") << small << QStringLiteral("5") << "" << false << "";
        QTest::newRow("after logout and login") << small << QString() << "logout" << false << done;
        QTest::newRow("while the check runs, cancelled") << small << QString() << "checking" << false << open;
        QTest::newRow("while the check runs, made again") << small << QString() << "checking" << true << open;
    }
    void aRepeatAfterAnUnknownOutcomeIsAsked()
    {
        QFETCH(QString, amountDigits);
        QFETCH(QString, againDigits);
        QFETCH(QString, between);
        QFETCH(bool, another);
        QFETCH(QString, asked);
        const bool challenged = amountDigits != u"1000";
        const bool checking = between == u"checking";
        TransfersConfirmViewController *confirm = confirmationToTecnomar(amountDigits);
        QVERIFY(confirm);
        SilentBank silent(*m_app, "POST", QString::fromLatin1(challenged ? "challenge" : "transfers"),
                          SilentBank::Acts);
        TransfersViewController *form = nullptr;
        if (checking) {
            // The reply is lost and the account's transfers are slow to answer: the screen says that it asks the
            // bank, and the customer goes back to the form.
            silent.holdAnswers("GET", QStringLiteral("transfers"));
            TransferDriver::tapTransfer(confirm);
            QVERIFY(AppFixture::waitFor([&] { return m_app->requestsTo(QStringLiteral("transfers"), "GET") == 1; }));
            QVERIFY(AppFixture::waitFor(
                [] { return LoginDriver::loaderText() == NVLocalized("Change.Transfer.Checking.Msg"); }));
            QVERIFY(saveScreenshot(m_app->window(), QStringLiteral("transfer-checking")));
            QVERIFY(MessagesDriver::goBack(*m_app));
            form = TransferDriver::waitForForm(*m_app);
        } else {
            AlertView *alert = TransferDriver::sendForAlert(*m_app, confirm, challenged);
            QVERIFY(alert);
            alert->dismissWithClickedButtonIndex(0, false);
            FinalTransferViewController *result = TransferDriver::waitForResult(*m_app);
            QVERIFY(result);
            if (between == u"logout") {
                NVSessionManager::sharedManager()->logoutAndReturnToLogin();
                QVERIFY(AppFixture::waitForRequestsDone());
                form = TransferDriver::openForm(*m_app, DemoCustomers::maria, DemoCustomers::mariaPassword,
                                                TransferDriver::intraBank);
            } else {
                // "Nova transferência", then the same account.
                result->didPressButtonOn(nullptr);
                auto *picker = qobject_cast<OperationAccPickerViewController *>(MenuDriver::frontScreen(*m_app));
                QVERIFY(picker);
                QVERIFY(AppFixture::waitForRequestsDone());
                QVERIFY(TransferDriver::tapCard(picker, 0));
                form = TransferDriver::waitForForm(*m_app);
            }
            QVERIFY(form);
            TransferDriver::fillForm(form, tecnomar, QString(), amountDigits);
        }
        QVERIFY(form);
        if (!againDigits.isEmpty())
            TransferDriver::typeInto(TransferDriver::fieldOf(form, Row::amount), againDigits);
        confirm = TransferDriver::continueToConfirmation(*m_app, form);
        QVERIFY(confirm);
        QCOMPARE(TransferDriver::rowIdentifiers(confirm->tableView()).size(), 6);
        const int sent = transfersSent();
        TransferDriver::tapTransfer(confirm);
        if (asked.isEmpty()) {
            if (challenged)
                QVERIFY(TransferDriver::answerSms(*m_app, TransferDriver::mariaSmsCode));
            QVERIFY(TransferDriver::waitForResult(*m_app));
            QCOMPARE(transfersSent(), sent + 1);
            return;
        }
        AlertView *question = LoginDriver::waitForAlert();
        QVERIFY(question);
        QVERIFY2(LoginDriver::alertTexts(question).value(1).startsWith(asked),
                 qPrintable(LoginDriver::alertTexts(question).join('|')));
        // Nothing is sent while the customer decides: the loader says nothing under the question.
        QCOMPARE(LoginDriver::loaderText(), QString());
        if (!another && !checking)
            QVERIFY(saveScreenshot(m_app->window(), QStringLiteral("transfer-repeat-question")));
        QVERIFY(!RepeatDriver::answer(another).isEmpty());
        FinalTransferViewController *second = nullptr;
        if (another) {
            if (challenged)
                QVERIFY(TransferDriver::answerSms(*m_app, TransferDriver::mariaSmsCode));
            second = TransferDriver::waitForResult(*m_app);
            QVERIFY(second);
        }
        if (!checking) {
            QVERIFY(AppFixture::waitUntilQuiet());
            QCOMPARE(transfersSent(), sent + (another ? 1 : 0));
            return;
        }
        // The bank's records answer now, while the customer is on another screen without a form: that screen tells
        // the answer at once, once.
        silent.releaseHeld();
        QVERIFY(AppFixture::waitFor([] { return !LoginDriver::alerts().isEmpty(); }));
        QVERIFY(AppFixture::waitUntilQuiet());
        QCOMPARE(LoginDriver::toldAlerts().count(NVLocalized("Outcome.Transfer.Done.Msg")), 1);
        QCOMPARE(transfersSent(), sent + (another ? 1 : 0));
    }

    // The reply is lost and the bank's records are slow to answer; the customer goes back to the form. The check
    // fails there: the form says so at once in a band at its top, leaving the keys in its field, with "Tentar
    // novamente", which Tab reaches like the form's own controls. Tried again, the bank says it was made, and the
    // form's available balance is the bank's, though the accounts could not be read as the answer was lost.
    void anAnswerIsToldOnTheFormTheCustomerWentBackTo()
    {
        TransfersConfirmViewController *confirm = confirmationToTecnomar(QStringLiteral("1000"));
        QVERIFY(confirm);
        SilentBank silent(*m_app, "POST", QStringLiteral("transfers"), SilentBank::Acts);
        m_app->server().setFault("GET", QStringLiteral("accounts"), MessagesDriver::serverError("Indisponível."));
        m_app->server().setFault("GET", QStringLiteral("transfers"), {.status = 503, .hold = true});
        TransferDriver::tapTransfer(confirm);
        QVERIFY(AppFixture::waitFor([&] { return m_app->requestsTo(QStringLiteral("transfers"), "GET") == 1; }));
        QVERIFY(AppFixture::waitFor(
            [] { return LoginDriver::loaderText() == NVLocalized("Change.Transfer.Checking.Msg"); }));
        QVERIFY(MessagesDriver::goBack(*m_app));
        TransfersViewController *form = TransferDriver::waitForForm(*m_app);
        QVERIFY(form);
        QVERIFY(AppFixture::waitFor([form] { return form->isAncestorOf(QApplication::focusWidget()); }));
        QWidget *typing = QApplication::focusWidget();

        m_app->server().releaseHeld();
        QVERIFY(AppFixture::waitFor([form] { return !NoticeBand::shownOn(form).isEmpty(); }));
        NoticeBand *band = NoticeBand::shownOn(form).constFirst();
        QCOMPARE(band->textLabel()->text(), NVLocalized("Outcome.Transfer.Unconfirmed.Msg"));
        QCOMPARE(band->buttons().size(), 2);
        QCOMPARE(band->buttons().at(0)->text(), NVLocalized("OK"));
        QCOMPARE(band->buttons().at(1)->text(), NVLocalized("RETRY_BUTTON"));
        QVERIFY(LoginDriver::alerts().isEmpty());
        QCOMPARE(QApplication::focusWidget(), typing);
        QVERIFY(saveScreenshot(m_app->window(), QStringLiteral("transfer-answer-band-on-the-form")));
        QWidget *tabbed = typing;
        for (int step = 0; step < 30 && tabbed != band->buttons().at(1); ++step)
            tabbed = WindowKeyboard::nextWithin(form, tabbed, true);
        QCOMPARE(tabbed, band->buttons().at(1));

        m_app->server().clearFaults();
        QTest::mouseClick(band->buttons().at(1), Qt::LeftButton);
        QCOMPARE(QApplication::focusWidget(), typing);
        QVERIFY(AppFixture::waitFor([form] {
            const QList<NoticeBand *> bands = NoticeBand::shownOn(form);
            return bands.size() == 1 && bands.constFirst()->buttons().size() == 1;
        }));
        QCOMPARE(NoticeBand::shownOn(form).constFirst()->textLabel()->text(), NVLocalized("Outcome.Transfer.Done.Msg"));
        QVERIFY(AppFixture::waitFor([form] { return balanceShown(form) == u"Saldo disponível: 120.420,50\u00A0MZN"; }));
        QVERIFY(AppFixture::waitUntilQuiet());
        QVERIFY(LoginDriver::alerts().isEmpty());
        QCOMPARE(transfersSent(), 1);
        QTest::mouseClick(NoticeBand::shownOn(form).constFirst()->buttons().constFirst(), Qt::LeftButton);
        QVERIFY(AppFixture::waitFor([form] { return NoticeBand::shownOn(form).isEmpty(); }));
    }

    // A transfer whose reply and check were both lost, pressed again: the bank is asked first, under the screen's
    // loader with the check's words, and the question says what it learned; "Cancelar" sends nothing.
    void aTransferPressedAgainAfterAFailedCheckIsCheckedFirst()
    {
        TransfersConfirmViewController *confirm = confirmationToTecnomar(QStringLiteral("1000"));
        QVERIFY(confirm);
        SilentBank silent(*m_app, "POST", QStringLiteral("transfers"), SilentBank::Acts);
        m_app->server().setFault("GET", QStringLiteral("transfers"), {.dropConnection = true});
        TransferDriver::tapTransfer(confirm);
        QVERIFY(alertSettled());
        AlertView *alert = LoginDriver::alerts().constFirst();
        QCOMPARE(LoginDriver::alertTexts(alert).value(1), NVLocalized("Outcome.Transfer.Unconfirmed.Msg"));
        m_app->server().clearFaults();
        silent.holdAnswers("GET", QStringLiteral("transfers"));
        alert->dismissWithClickedButtonIndex(0, false);
        const int checks = m_app->requestsTo(QStringLiteral("transfers"), "GET");
        TransferDriver::tapTransfer(confirm);
        QVERIFY(AppFixture::waitFor([&] { return m_app->requestsTo(QStringLiteral("transfers"), "GET") > checks; }));
        QVERIFY(AppFixture::waitFor(
            [] { return LoginDriver::loaderText() == NVLocalized("Change.Transfer.Checking.Msg"); }));
        QVERIFY(LoginDriver::alerts().isEmpty());
        QVERIFY(saveScreenshot(m_app->window(), QStringLiteral("transfer-pressed-again-checking")));
        silent.releaseHeld();
        QVERIFY(RepeatDriver::answer(false).startsWith(QStringLiteral("O banco confirmou que a transferência das ")));
        QVERIFY(AppFixture::waitUntilQuiet());
        QCOMPARE(transfersSent(), 1);
        QVERIFY(LoginDriver::alerts().isEmpty());
    }

    // A transfer lost with its check, and the app stopped: at the next login the bank's records say it was made, and
    // home, the first screen, tells it at once with no other screen opened; once, and not again at the next screen
    // nor at the next login.
    void aLostTransferFoundAtALoginIsToldOnHomeOnce()
    {
        TransfersConfirmViewController *confirm = confirmationToTecnomar(QStringLiteral("1000"));
        QVERIFY(confirm);
        SilentBank silent(*m_app, "POST", QStringLiteral("transfers"), SilentBank::Acts);
        m_app->server().setFault("GET", QStringLiteral("transfers"), {.dropConnection = true});
        TransferDriver::tapTransfer(confirm);
        QVERIFY(alertSettled());
        LoginDriver::dismissAlerts();
        m_app->server().clearFaults();
        const int checks = m_app->requestsTo(QStringLiteral("transfers"), "GET");
        NVSessionManager::sharedManager()->endSession();
        m_app->restart();
        // The bank's records answer once home is up.
        silent.holdAnswers("GET", QStringLiteral("transfers"));

        QVERIFY(HomeDriver::logInToHome(*m_app, DemoCustomers::maria, DemoCustomers::mariaPassword));
        QVERIFY(AppFixture::waitFor([&] { return m_app->requestsTo(QStringLiteral("transfers"), "GET") > checks; }));
        silent.releaseHeld();
        const QString made = NVLocalized("Outcome.Transfer.Done.Msg");
        QVERIFY(AppFixture::waitFor([&made] {
            const QList<AlertView *> shown = LoginDriver::alerts();
            return !shown.isEmpty() && LoginDriver::alertTexts(shown.constFirst()).contains(made);
        }));
        QVERIFY(HomeDriver::homeScreen(*m_app)->isInFront());
        QCOMPARE(LoginDriver::toldAlerts().count(made), 1);
        LoginDriver::dismissAlerts();
        QVERIFY(MenuDriver::openMenu(*m_app));
        QVERIFY(AppFixture::waitUntilQuiet());
        QVERIFY(LoginDriver::alerts().isEmpty());
        NVSessionManager::sharedManager()->endSession();
        m_app->restart();
        QVERIFY(HomeDriver::logInToHome(*m_app, DemoCustomers::maria, DemoCustomers::mariaPassword));
        QVERIFY(AppFixture::waitUntilQuiet());
        QVERIFY(LoginDriver::alerts().isEmpty());
        QCOMPARE(transfersSent(), 1);
    }

    // A transfer whose reply the bank holds while the session expires: after a new login the identical transfer is
    // not checked (its send runs on) but asked about, saying it is still on its way; "Cancelar" sends nothing.
    void aTransferStillOnItsWayIsAskedAboutUnchecked()
    {
        TransfersConfirmViewController *confirm = confirmationToTecnomar(QStringLiteral("1000"));
        QVERIFY(confirm);
        m_app->server().setFault("POST", QStringLiteral("transfers"), {.hold = true});
        TransferDriver::tapTransfer(confirm);
        QVERIFY(AppFixture::waitFor([&] { return transfersSent() == 1; }));
        m_app->clock()->beat(int(SessionCalls::shared()->session()->secondsLeft()));
        AlertView *expired = ExpiryDriver::alert();
        QVERIFY(expired);
        expired->dismissWithClickedButtonIndex(0, false);
        QVERIFY(AppFixture::waitFor([] { return !ExpiryDriver::cover(); }));

        TransfersViewController *form = TransferDriver::openForm(
            *m_app, DemoCustomers::maria, DemoCustomers::mariaPassword, TransferDriver::intraBank);
        QVERIFY(form);
        TransferDriver::fillForm(form, tecnomar, QString(), QStringLiteral("1000"));
        confirm = TransferDriver::continueToConfirmation(*m_app, form);
        QVERIFY(confirm);
        const int checks = m_app->requestsTo(QStringLiteral("transfers"), "GET");
        TransferDriver::tapTransfer(confirm);
        AlertView *question = LoginDriver::waitForAlert();
        QVERIFY(question);
        QVERIFY(saveScreenshot(m_app->window(), QStringLiteral("transfer-on-its-way-question")));
        const QString asked = RepeatDriver::answer(false);
        QVERIFY2(asked.startsWith(QStringLiteral("A transferência das ")), qPrintable(asked));
        QVERIFY(asked.endsWith(QStringLiteral(" ainda está a caminho do banco, que ainda não respondeu. Deseja fazer "
                                              "outra igual?")));
        // Nothing else goes out; the bank's reply then ends the first send.
        m_app->server().releaseHeld();
        QVERIFY(AppFixture::waitUntilQuiet());
        QCOMPARE(transfersSent(), 1);
        QCOMPARE(m_app->requestsTo(QStringLiteral("transfers"), "GET"), checks);
        QVERIFY(LoginDriver::alerts().isEmpty());
    }

    // The bank made the transfer and its reply was lost; the accounts' reload after the answer fails too: from the
    // result, the picker reads the balances again and shows the bank's, and so does a new form.
    void aFailedReloadIsMadeAgainByTheNextScreenThatShowsABalance()
    {
        TransfersConfirmViewController *confirm = confirmationToTecnomar(QStringLiteral("1000"));
        QVERIFY(confirm);
        m_app->server().setFault("POST", QStringLiteral("transfers"), {.dropReply = true});
        m_app->server().setFault("GET", QStringLiteral("accounts"), MessagesDriver::serverError("Indisponível."));
        m_app->server().clearJournal();
        TransferDriver::tapTransfer(confirm);
        AlertView *alert = LoginDriver::waitForAlert();
        QVERIFY(alert);
        // The reload after the lost answer, and again after the check found it made, may both have failed by now.
        QVERIFY(AppFixture::waitFor([&] { return m_app->requestsTo(QStringLiteral("accounts")) >= 1; }));
        QVERIFY(AppFixture::waitForRequestsDone());
        alert->dismissWithClickedButtonIndex(0, false);
        m_app->server().clearFaults();

        // "Nova transferência".
        FinalTransferViewController *result = TransferDriver::waitForResult(*m_app);
        QVERIFY(result);
        result->didPressButtonOn(nullptr);
        auto *picker = qobject_cast<OperationAccPickerViewController *>(MenuDriver::frontScreen(*m_app));
        QVERIFY(picker);
        QVERIFY(firstCardShows(picker, QStringLiteral("120.420,50")));
        QVERIFY(AppFixture::waitForRequestsDone());
        const int loads = m_app->requestsTo(QStringLiteral("accounts"));
        QVERIFY(TransferDriver::tapCard(picker, 0));
        TransfersViewController *form = TransferDriver::waitForForm(*m_app);
        QVERIFY(form);
        QVERIFY(AppFixture::waitFor([form] { return balanceShown(form) == u"Saldo disponível: 120.420,50\u00A0MZN"; }));
        // Under the amount alone, once the rows are made again.
        auto *payee = qobject_cast<NVTextFieldCell *>(TransferDriver::rowCell(form, Row::beneName));
        QVERIFY(payee);
        QVERIFY(!payee->errorLabel()->isVisibleTo(payee));
        QVERIFY(saveScreenshot(m_app->window(), QStringLiteral("transfer-form-balance-after-done")));
        // Fresh again: the next appearances load nothing.
        QVERIFY(MessagesDriver::goBack(*m_app));
        QVERIFY(AppFixture::waitForRequestsDone());
        QCOMPARE(m_app->requestsTo(QStringLiteral("accounts")), loads);
    }

    // A transfer made, then the customer goes by the side menu to the scheduled transfers and opens a new form: it
    // shows the source's available balance as the bank holds it after the transfer, not as the session held it.
    void aNewFormShowsTheBalanceAfterATransferMade()
    {
        TransfersConfirmViewController *confirm = confirmationToTecnomar(QStringLiteral("1000"));
        QVERIFY(confirm);
        TransferDriver::tapTransfer(confirm);
        QVERIFY(TransferDriver::waitForResult(*m_app));
        QVERIFY(LoginDriver::waitForNoLoader());
        TransfersViewController *form =
            TransferDriver::openScheduledForm(*m_app, DemoCustomers::maria, DemoCustomers::mariaPassword);
        QVERIFY(form);
        QVERIFY(AppFixture::waitFor([form] { return balanceShown(form) == u"Saldo disponível: 120.420,50\u00A0MZN"; }));
    }

    // The accounts' reload after an unknown outcome asks for the accounts the lists held (the transfer picker's
    // assets), so the form's own destinations never gain the home loan, which the bank refuses.
    void anUnknownOutcomeKeepsTheAccountsTheFormOffers()
    {
        TransfersConfirmViewController *confirm = confirmationToTecnomar(QStringLiteral("1000"));
        QVERIFY(confirm);
        m_app->server().setFault("POST", QStringLiteral("transfers"), {.dropConnection = true});
        m_app->server().clearJournal();
        TransferDriver::tapTransfer(confirm);
        AlertView *alert = LoginDriver::waitForAlert();
        QVERIFY(alert);
        QVERIFY(AppFixture::waitFor([&] { return m_app->requestsTo(QStringLiteral("accounts")) == 1; }));
        QVERIFY(AppFixture::waitForRequestsDone());
        QCOMPARE(m_app->sandbox().last(QStringLiteral("accounts")).query.value(QStringLiteral("filter")),
                 QStringLiteral("assets"));
        alert->dismissWithClickedButtonIndex(0, false);

        QVERIFY(MessagesDriver::goBack(*m_app));
        TransfersViewController *form = TransferDriver::waitForForm(*m_app);
        QVERIFY(form);
        TransferDriver::chooseOwner(form, 1);
        auto *own = qobject_cast<NVAccPickerCell *>(TransferDriver::rowCell(form, Row::ownDestination));
        QVERIFY(own);
        QStringList offered;
        for (const auto &account : own->accList())
            offered << account->accountDescription;
        QCOMPARE(offered, (QStringList{QStringLiteral("Conta Poupança"), QStringLiteral("Conta Salário")}));
    }

    void aWrongSmsCodeShowsOneAlert()
    {
        TransfersConfirmViewController *confirm = confirmationToTecnomar(QStringLiteral("6000000"));
        QVERIFY(confirm);
        TransferDriver::tapTransfer(confirm);
        QVERIFY(TransferDriver::answerSms(*m_app, QStringLiteral("000000")));
        QVERIFY(alertSettled());
        QCOMPARE(LoginDriver::alerts().size(), 1);
        QCOMPARE(MenuDriver::frontScreen(*m_app), confirm);
    }

    // The third wrong code locks the customer's codes: it is said once, on the confirmation, and the next send asks
    // for no code but says the lock again; nothing is debited.
    void aLockIsSaidOnceAndAsksForNoCode()
    {
        TransfersConfirmViewController *confirm = confirmationToTecnomar(QStringLiteral("6000000"));
        QVERIFY(confirm);
        const Decimal before = account(DemoCustomers::maria, "A1001")->balance;
        for (int tries = 1; tries <= SandboxChallenges::maxTries + 1; ++tries) {
            TransferDriver::tapTransfer(confirm);
            if (tries <= SandboxChallenges::maxTries)
                QVERIFY(TransferDriver::answerSms(*m_app, QStringLiteral("000000")));
            QVERIFY(alertSettled());
            QCOMPARE(LoginDriver::alerts().size(), 1);
            QCOMPARE(MenuDriver::frontScreen(*m_app), confirm);
            const QString said = LoginDriver::alertTexts(LoginDriver::alerts().constFirst()).value(1);
            const bool lockSaid = said.startsWith(u"Excedeu o número de tentativas.") && said.contains(u"a partir das");
            QVERIFY2(lockSaid == (tries >= SandboxChallenges::maxTries), qPrintable(said));
            LoginDriver::alerts().constFirst()->dismissWithClickedButtonIndex(0, false);
        }
        QCOMPARE(m_app->requestsTo(QStringLiteral("challenge")), SandboxChallenges::maxTries);
        QCOMPARE(account(DemoCustomers::maria, "A1001")->balance, before);
    }

    void aLargeTransferAsksForTheSmsCode()
    {
        TransfersConfirmViewController *confirm = confirmationToTecnomar(QStringLiteral("6000000"));
        QVERIFY(confirm);
        TransferDriver::tapTransfer(confirm);
        QVERIFY(TransferDriver::answerSms(*m_app, TransferDriver::mariaSmsCode));
        FinalTransferViewController *result = TransferDriver::waitForResult(*m_app);
        QVERIFY(result);
        QCOMPARE(account(DemoCustomers::maria, "A1001")->balance, Decimal::fromString(u"65430.50"));
    }

    // A customer without a phone is told, on the confirmation, that no code can reach her: the bank refuses the
    // transfer that would need one, no SMS screen opens and nothing is debited.
    void aCustomerWithoutAPhoneIsToldNoCodeCanCome()
    {
        m_app->sandbox().bank().setDebitChallengeThreshold(Decimal(100));
        TransfersViewController *form =
            TransferDriver::openForm(*m_app, DemoCustomers::ana, DemoCustomers::anaPassword, TransferDriver::intraBank);
        QVERIFY(form);
        TransferDriver::fillForm(form, QStringLiteral("00012345678901"), QString(), QStringLiteral("20000"));
        TransfersConfirmViewController *confirm = TransferDriver::continueToConfirmation(*m_app, form);
        QVERIFY(confirm);
        const Decimal before = account(DemoCustomers::ana, "A4001")->balance;
        TransferDriver::tapTransfer(confirm);
        QVERIFY(alertSettled());
        QCOMPARE(LoginDriver::alerts().size(), 1);
        QCOMPARE(LoginDriver::alertTexts(LoginDriver::alerts().constFirst()).value(1),
                 QStringLiteral("Não tem um telemóvel registado para receber o código. Contacte o banco."));
        QVERIFY(saveScreenshot(m_app->window(), QStringLiteral("transfer-no-phone-for-the-code")));
        QCOMPARE(MenuDriver::frontScreen(*m_app), confirm);
        QCOMPARE(m_app->requestsTo(QStringLiteral("challenge")), 0);
        QCOMPARE(account(DemoCustomers::ana, "A4001")->balance, before);
    }

    void aCompanysTransferWaitsWithTheValuesSent()
    {
        const int pendingBefore =
            int(m_app->sandbox().bank().ledger().groupsOf(DemoCustomers::joao).constFirst()->pendingOperations.size());
        TransfersViewController *form = TransferDriver::openForm(
            *m_app, DemoCustomers::joao, DemoCustomers::joaoPassword, TransferDriver::intraBank);
        QVERIFY(form);
        TransferDriver::fillForm(form, QStringLiteral("00012345678901"), QString(), QStringLiteral("25000"),
                                 QStringLiteral("Fornecedor"));
        TransferDriver::tapTransfer(TransferDriver::continueToConfirmation(*m_app, form));
        FinalTransferViewController *result = TransferDriver::waitForResult(*m_app);
        QVERIFY(result);
        TableView *rows = result->tableView();
        QCOMPARE(qobject_cast<NVTransferResultCell *>(TransferDriver::cellAt(rows, 0))->iconName(),
                 QStringLiteral("icon_transfer_pending"));
        QCOMPARE(qobject_cast<NVDescriptionSimpleCell *>(TransferDriver::cellAt(rows, 4))->descriptionLabel()->text(),
                 QStringLiteral("Fornecedor"));
        QCOMPARE(qobject_cast<NVAccSimpleCell *>(TransferDriver::cellAt(rows, 1))->accountNumberLabel()->text(),
                 QStringLiteral("00045678901234"));
        QCOMPARE(qobject_cast<NVBeneAccSimpleCell *>(TransferDriver::cellAt(rows, 2))->accNumberBeneLabel()->text(),
                 QStringLiteral("00012345678901"));
        QCOMPARE(amountShown(rows, 3), QStringLiteral("250,00\u00A0MZN"));
        QCOMPARE(m_app->sandbox().bank().ledger().groupsOf(DemoCustomers::joao).constFirst()->pendingOperations.size(),
                 pendingBefore + 1);
    }

    // A company's transfer whose reply is lost waits for its signatures among the pending operations, where the
    // account's transfers never show it; the list names no destination, so an operation like it there may be
    // another: the customer reads that nobody can tell, pointing at the approvals, with no "Tentar novamente", and
    // nothing is sent again. Pressed again, the same transfer is asked about, still unknown.
    void aCompanysLostTransferIsLookedForAmongThePendingOperations()
    {
        const auto pending = [this] {
            return m_app->sandbox()
                .bank()
                .ledger()
                .groupsOf(DemoCustomers::joao)
                .constFirst()
                ->pendingOperations.size();
        };
        const qsizetype before = pending();
        TransfersViewController *form = TransferDriver::openForm(
            *m_app, DemoCustomers::joao, DemoCustomers::joaoPassword, TransferDriver::intraBank);
        QVERIFY(form);
        TransferDriver::fillForm(form, QStringLiteral("00012345678901"), QString(), QStringLiteral("250000"),
                                 QStringLiteral("Fornecedor"));
        TransfersConfirmViewController *confirm = TransferDriver::continueToConfirmation(*m_app, form);
        QVERIFY(confirm);
        m_app->server().setFault("POST", QStringLiteral("transfers"), {.dropReply = true});
        m_app->server().clearJournal();
        TransferDriver::tapTransfer(confirm);
        QVERIFY(alertSettled());
        QCOMPARE(LoginDriver::alerts().size(), 1);
        AlertView *alert = LoginDriver::alerts().constFirst();
        QCOMPARE(LoginDriver::alertTexts(alert).value(1), NVLocalized("Outcome.Transfer.Pending.CannotTell.Msg"));
        QVERIFY(NVLocalized("Outcome.Transfer.Pending.CannotTell.Msg").contains(NVLocalized("MENU_APPROVALS")));
        QCOMPARE(alert->numberOfButtons(), 1);
        QVERIFY(saveScreenshot(m_app->window(), QStringLiteral("transfer-company-outcome-pending")));
        QCOMPARE(m_app->requestsTo(QStringLiteral("operations/signed"), "GET"), 1);
        alert->dismissWithClickedButtonIndex(0, false);
        QVERIFY(AppFixture::waitUntilQuiet());
        QCOMPARE(transfersSent(), 1);
        QCOMPARE(pending(), before + 1);

        TransferDriver::tapTransfer(confirm);
        const QString question = RepeatDriver::answer(false);
        QVERIFY2(question.startsWith(QStringLiteral("Ainda não se sabe se a transferência das ")),
                 qPrintable(question));
        QVERIFY(AppFixture::waitUntilQuiet());
        QCOMPARE(transfersSent(), 1);
    }

    // A transfer by NIB whose reply is lost is made: the same account typed as its IBAN, even with blanks, or, for
    // one of the customer's own accounts, as its number, is the same transfer, and the customer is asked before it
    // goes; another account is not asked about.
    void theSameAccountTypedAnotherWayIsAskedAbout_data()
    {
        QTest::addColumn<QString>("nib");
        QTest::addColumn<QString>("again");
        QTest::addColumn<bool>("asked");
        const QString ana = QStringLiteral("000800002005770001917");
        QTest::newRow("its IBAN") << ana << "MZ59000800002005770001917" << true;
        QTest::newRow("its IBAN with blanks") << ana << "MZ59 0008 0000 2005 7700 0191 7" << true;
        QTest::newRow("another account's NIB") << ana << "000800004567890123417" << false;
        QTest::newRow("an own account's number") << "000800001234567890219"
                                                 << "00012345678902" << true;
    }
    void theSameAccountTypedAnotherWayIsAskedAbout()
    {
        QFETCH(QString, nib);
        QFETCH(QString, again);
        QFETCH(bool, asked);
        TransfersViewController *form = TransferDriver::openForm(
            *m_app, DemoCustomers::maria, DemoCustomers::mariaPassword, TransferDriver::intraBank);
        QVERIFY(form);
        TransferDriver::fillForm(form, nib, QString(), QStringLiteral("123400"), QStringLiteral("Prova"));
        TransfersConfirmViewController *confirm = TransferDriver::continueToConfirmation(*m_app, form);
        QVERIFY(confirm);
        {
            SilentBank silent(*m_app, "POST", QStringLiteral("transfers"), SilentBank::Acts);
            AlertView *alert = TransferDriver::sendForAlert(*m_app, confirm, false);
            QVERIFY(alert);
            QCOMPARE(LoginDriver::alertTexts(alert).value(1), NVLocalized("Outcome.Transfer.Done.Msg"));
            alert->dismissWithClickedButtonIndex(0, false);
        }
        FinalTransferViewController *result = TransferDriver::waitForResult(*m_app);
        QVERIFY(result);
        // "Nova transferência", then the same account.
        result->didPressButtonOn(nullptr);
        auto *picker = qobject_cast<OperationAccPickerViewController *>(MenuDriver::frontScreen(*m_app));
        QVERIFY(picker);
        QVERIFY(AppFixture::waitForRequestsDone());
        QVERIFY(TransferDriver::tapCard(picker, 0));
        form = TransferDriver::waitForForm(*m_app);
        QVERIFY(form);
        TransferDriver::fillForm(form, again, QString(), QStringLiteral("123400"), QStringLiteral("Prova"));
        confirm = TransferDriver::continueToConfirmation(*m_app, form);
        QVERIFY(confirm);
        TransferDriver::tapTransfer(confirm);
        if (!asked) {
            QVERIFY(TransferDriver::waitForResult(*m_app));
            QCOMPARE(transfersSent(), 2);
            return;
        }
        const QString question = RepeatDriver::answer(false);
        QVERIFY2(question.startsWith(QStringLiteral("O banco confirmou que a transferência das ")),
                 qPrintable(question));
        QVERIFY(AppFixture::waitUntilQuiet());
        QCOMPARE(transfersSent(), 1);
    }

    void payeeToSave_data()
    {
        QTest::addColumn<std::shared_ptr<BeneficiaryWrapper>>("bene");
        QTest::addColumn<QString>("replied");
        QTest::addColumn<QString>("sent");
        QTest::addColumn<QString>("expected");
        QTest::newRow("typed payee") << beneficiary(QString(), "Ana", "123") << "456"
                                     << "123"
                                     << "123";
        QTest::newRow("reply's destination") << std::shared_ptr<BeneficiaryWrapper>() << "456"
                                             << "123"
                                             << "456";
        QTest::newRow("sent destination") << std::shared_ptr<BeneficiaryWrapper>() << QString() << "123"
                                          << "123";
        QTest::newRow("saved: nothing to save") << beneficiary("B1", "Ana", "123") << "456"
                                                << "123" << QString();
    }
    void payeeToSave()
    {
        QFETCH(std::shared_ptr<BeneficiaryWrapper>, bene);
        QFETCH(QString, replied);
        QFETCH(QString, sent);
        QFETCH(QString, expected);
        auto transfer = std::make_shared<TransferWrapper>();
        transfer->destinationAccount = replied;
        FinalTransferViewController result(AppFixture::calls());
        result.setTransfer(transfer);
        result.setBene(bene);
        result.setGenericDestination(sent);
        const auto payee = result.payeeToSave();
        QCOMPARE(payee ? payee->genericDestination : QString(), expected);
    }

    void noDescriptionShowsADash()
    {
        auto transfer = std::make_shared<TransferWrapper>();
        transfer->transferDescription = QStringLiteral("No description");
        FinalTransferViewController result(AppFixture::calls());
        result.setTransfer(transfer);
        result.loadViewIfNeeded();
        result.resize(375, 667);
        auto *row = qobject_cast<NVDescriptionSimpleCell *>(TransferDriver::cellAt(result.tableView(), 4));
        QCOMPARE(row->descriptionLabel()->text(), QStringLiteral("-"));
    }
};

NORVIK_TEST_MAIN(TestTransferSubmission)
} // namespace TestTransferSubmissionScope
#include "TestTransferSubmission.moc"
