#include "client/core/BankClock.h"
#include "features/transfers/cells/NVPeriocityCell.h"
#include "features/transfers/cells/NVPeriodicitySimpleCell.h"
#include "features/transfers/cells/NVTransferResultCell.h"
#include "features/transfers/screens/FinalTransferViewController.h"
#include "features/transfers/screens/TransfersConfirmViewController.h"
#include "features/transfers/screens/TransfersViewController.h"
#include "platform/NVLocalized.h"
#include "platform/lists/TableView.h"
#include "platform/views/AlertView.h"
#include "platform/views/DatePicker.h"
#include "platform/views/InputView.h"
#include "sandbox/SandboxBank.h"
#include "sandbox/SandboxFault.h"
#include "sandbox/SandboxRequest.h"
#include "sandbox/SandboxServer.h"
#include "sandbox/SandboxTransfer.h"
#include "sandbox/SandboxTransfers.h"
#include "support/AppFixture.h"
#include "support/AppTestCase.h"
#include "support/DemoCustomers.h"
#include "support/LoginDriver.h"
#include "support/PinnedTimeZone.h"
#include "support/RepeatDriver.h"
#include "support/Screenshots.h"
#include "support/TestRegistry.h"
#include "support/TransferDriver.h"
#include "ui/controls/ChooserButton.h"

#include <QLabel>
#include <QScopeGuard>
#include <QTest>

using Row = TransfersViewController::Row;

namespace TestTransferCalendarScope {

const QString tecnomar = QStringLiteral("00045678901234");

// The day a transfer carries is the bank's, as its replies state its clock and in its zone, whatever the device's
// zone and clock: near midnight at the bank, with the device's day already the next (Tokyo) or still the last
// (São Paulo), and its clock right or two days ahead of the bank's.
class TestTransferCalendar : public AppTestCase
{
    Q_OBJECT

    // The bank's clock set near its midnight, a day from the device's in the device's zone and as many days behind
    // its clock as asked; the process's zone is the device's until the test ends. The bank's moment.
    QDateTime setTheBanksClock(const QByteArray &zone, const QTime &bankTime, int deviceAheadDays)
    {
        pinTimeZone(zone);
        const QDate deviceDay = QDate::currentDate();
        const QDate bankDay = deviceDay.addDays((bankTime.hour() >= 12 ? -1 : 1) - deviceAheadDays);
        const QDateTime bankNow(bankDay, bankTime, BankClock::zone());
        m_app->sandbox().bank().sessions().setClock(bankNow);
        return bankNow;
    }

    // The device's zone, the bank's time, how far ahead the device's clock is and the day chosen, the bank's today
    // or its tomorrow.
    static void rows(const QList<int> &daysLater)
    {
        QTest::addColumn<QByteArray>("zone");
        QTest::addColumn<QTime>("bankTime");
        QTest::addColumn<int>("deviceAheadDays");
        QTest::addColumn<int>("daysLater");
        // 23:40 at the bank is the next day in Tokyo; 00:20 at the bank is the day before in São Paulo.
        const QList<std::pair<const char *, QTime>> zones{{"Asia/Tokyo", QTime(23, 40)},
                                                          {"America/Sao_Paulo", QTime(0, 20)}};
        for (const auto &[zone, time] : zones) {
            for (const int ahead : {0, 2}) {
                for (const int later : daysLater)
                    QTest::addRow("%s, %s at the bank, the device's clock %d days ahead, the bank's %s", zone,
                                  qPrintable(time.toString(u"HH:mm")), ahead, later == 0 ? "today" : "tomorrow")
                        << QByteArray(zone) << time << ahead << later;
            }
        }
    }

    TransfersViewController *formToTecnomar()
    {
        TransfersViewController *form = TransferDriver::openForm(
            *m_app, DemoCustomers::maria, DemoCustomers::mariaPassword, TransferDriver::intraBank);
        if (form)
            TransferDriver::fillForm(form, tecnomar, QString(), QStringLiteral("1000"));
        return form;
    }

    SandboxRequest lastSent() { return m_app->sandbox().last(QStringLiteral("transfers")); }
    const QList<SandboxTransfer> &transfersKept()
    {
        return m_app->sandbox().bank().transfers().transfers.of(QStringLiteral("G1001"));
    }

protected:
    void cleanupCase() override { pinTimeZone("UTC"); }

private Q_SLOTS:
    // The form, the confirmation and the request carry the bank's today, and the bank runs the transfer now; the
    // bank's tomorrow chosen makes an order for that day.
    void theDayIsTheBanks_data() { rows({0, 1}); }
    void theDayIsTheBanks()
    {
        QFETCH(QByteArray, zone);
        QFETCH(QTime, bankTime);
        QFETCH(int, deviceAheadDays);
        QFETCH(int, daysLater);
        const auto restore = qScopeGuard([] { pinTimeZone("Africa/Maputo"); });
        const QDate bankDay = setTheBanksClock(zone, bankTime, deviceAheadDays).date();
        const QDate day = bankDay.addDays(daysLater);
        const QString shown = day.toString(u"dd-MM-yy");
        TransfersViewController *form = formToTecnomar();
        QVERIFY(form);
        auto *periodicity = qobject_cast<NVPeriocityCell *>(TransferDriver::rowCell(form, Row::periodicity));
        QCOMPARE(periodicity->dateButton()->title(), bankDay.toString(u"dd-MM-yy"));
        QTest::mouseClick(periodicity->dateButton(), Qt::LeftButton);
        auto *calendar = qobject_cast<DatePicker *>(periodicity->picker());
        QCOMPARE(calendar->minimumDate(), bankDay);
        calendar->setSelectedDate(day);
        QTest::mouseClick(periodicity->inputView()->doneButton(), Qt::LeftButton);
        QCOMPARE(periodicity->dateButton()->title(), shown);

        TransfersConfirmViewController *confirm = TransferDriver::continueToConfirmation(*m_app, form);
        QVERIFY(confirm);
        auto *date = qobject_cast<NVPeriodicitySimpleCell *>(TransferDriver::cellAt(confirm->tableView(), 4));
        QCOMPARE(date->periodicityDateInfoLabel()->text(), NVLocalized("OPERATION_DATE"));
        QCOMPARE(date->periodicityDateLabel()->text(), shown);
        if (QTest::currentDataTag()
            == QByteArray("Asia/Tokyo, 23:40 at the bank, the device's clock 2 days ahead, "
                          "the bank's today"))
            QVERIFY(saveScreenshot(m_app->window(), QStringLiteral("transfer-confirmation-bank-day")));

        TransferDriver::tapTransfer(confirm);
        FinalTransferViewController *result = TransferDriver::waitForResult(*m_app);
        QVERIFY(result);
        QVERIFY(lastSent().json.value("beginDate").toString().startsWith(day.toString(Qt::ISODate) + u'T'));
        auto *outcome = qobject_cast<NVTransferResultCell *>(TransferDriver::cellAt(result->tableView(), 0));
        QCOMPARE(outcome->messageLabel()->text(),
                 daysLater == 0 ? QStringLiteral("Transferência realizada com sucesso.")
                                : QStringLiteral("Transferência agendada para %1.").arg(shown));
        QCOMPARE(transfersKept().constFirst().state,
                 daysLater == 0 ? SandboxTransfer::executed : SandboxTransfer::scheduled);
    }

    // The bank's answer lost, and the bank kept the transfer as an order for the day sent, as it does when its day
    // is still the last as the transfer arrives (here its clock set back to the evening before once the app heard
    // it): the check finds the order and never says the transfer was not made, and pressing again asks first.
    void anOrderTheBankKeptIsNeverNotMade_data() { rows({0}); }
    void anOrderTheBankKeptIsNeverNotMade()
    {
        QFETCH(QByteArray, zone);
        QFETCH(QTime, bankTime);
        QFETCH(int, deviceAheadDays);
        const auto restore = qScopeGuard([] { pinTimeZone("Africa/Maputo"); });
        const QDate bankDay = setTheBanksClock(zone, bankTime, deviceAheadDays).date();
        TransfersConfirmViewController *confirm = TransferDriver::continueToConfirmation(*m_app, formToTecnomar());
        QVERIFY(confirm);
        m_app->sandbox().bank().sessions().setClock(QDateTime(bankDay.addDays(-1), QTime(23, 30), BankClock::zone()));
        m_app->server().setFault("POST", QStringLiteral("transfers"), {.dropReply = true});
        TransferDriver::tapTransfer(confirm);
        QVERIFY(LoginDriver::waitForAlert() && AppFixture::waitUntilQuiet());
        QCOMPARE(transfersKept().constFirst().state, SandboxTransfer::scheduled);
        QCOMPARE(transfersKept().constFirst().operationDate.date(), bankDay);
        QCOMPARE(LoginDriver::alertTexts(LoginDriver::alerts().constFirst()).value(1),
                 NVLocalized("Outcome.Transfer.CannotTell.Msg"));
        LoginDriver::alerts().constFirst()->dismissWithClickedButtonIndex(0, false);
        QVERIFY(AppFixture::waitUntilQuiet());
        m_app->server().clearFaults();
        const int sent = m_app->requestsTo(QStringLiteral("transfers"), "POST");
        TransferDriver::tapTransfer(confirm);
        QCOMPARE(RepeatDriver::anotherButton(), QStringLiteral("Fazer outra"));
        RepeatDriver::answer(false);
        QVERIFY(AppFixture::waitUntilQuiet());
        QCOMPARE(m_app->requestsTo(QStringLiteral("transfers"), "POST"), sent);
    }
};

NORVIK_TEST_MAIN(TestTransferCalendar)
} // namespace TestTransferCalendarScope
#include "TestTransferCalendar.moc"
