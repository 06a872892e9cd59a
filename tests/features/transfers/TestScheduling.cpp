/*
 * Tests scheduled transfers against a sandbox bank that holds two active orders and a suspended
 * one for the demo customer. The helpers at the top read the cards, pick a day and open a card by
 * mouse clicks; the tests go from the list to a detail, or through form, confirmation and result
 * back to the list. The longest test lets the bank stay silent after a transfer is sent, then
 * follows what the app says, whether it asks before the same transfer goes again, and where the
 * customer finds the order. New due days are counted from today.
 */
#include "app/base/NVEmptyView.h"
#include "app/session/NVSessionManager.h"
#include "client/models/transfers/TransferWrapper.h"
#include "client/session/Session.h"
#include "client/session/SessionCalls.h"
#include "features/transfers/cells/NVPeriocityCell.h"
#include "features/transfers/cells/SchedulingCell.h"
#include "features/transfers/screens/FinalTransferViewController.h"
#include "features/transfers/screens/SchedulingDetailViewController.h"
#include "features/transfers/screens/SchedulingViewController.h"
#include "features/transfers/screens/TransfersConfirmViewController.h"
#include "features/transfers/screens/TransfersViewController.h"
#include "platform/NVLocalized.h"
#include "platform/lists/CollectionView.h"
#include "platform/lists/TableView.h"
#include "platform/views/AlertView.h"
#include "platform/views/DatePicker.h"
#include "platform/views/InputView.h"
#include "platform/views/SegmentedControl.h"
#include "platform/views/Window.h"
#include "sandbox/SandboxResponse.h"
#include "support/AppFixture.h"
#include "support/AppTestCase.h"
#include "support/BeneficiaryDriver.h"
#include "support/DemoCustomers.h"
#include "support/LoginDriver.h"
#include "support/MenuDriver.h"
#include "support/MessagesDriver.h"
#include "support/PinnedTimeZone.h"
#include "support/ProfileDriver.h"
#include "support/RepeatDriver.h"
#include "support/Screenshots.h"
#include "support/SilentBank.h"
#include "support/TestRegistry.h"
#include "support/TransferDriver.h"
#include "ui/cells/NVButtonCell.h"
#include "ui/cells/NVDescriptionSimpleCell.h"
#include "ui/controls/ChooserButton.h"
#include "ui/controls/ZELUIButton.h"
#include "ui/format/DateNorvik.h"
#include "ui/style/BrandPalette.h"

#include <QJsonArray>
#include <QLabel>
#include <QPushButton>
#include <QTest>

using Row = TransfersViewController::Row;

namespace TestSchedulingScope {

using namespace BeneficiaryDriver;

using namespace DemoCustomers;
// One path with several uses: GET reads the list of orders and looks up a transfer whose answer
// was lost, POST sends one. Faults and counts therefore name the method as well.
const QString transfersPath = QStringLiteral("transfers");

// Reads the segment now chosen, in the list's own order. The result is a snapshot: call it again
// after a reload or a change of segment, as the tests do.
QList<SchedulingCell *> cards(SchedulingViewController *list)
{
    QList<SchedulingCell *> shown;
    CollectionView *grid = list->collectionView();
    for (int item = 0; item < grid->numberOfItemsInSection(0); ++item)
        shown.append(qobject_cast<SchedulingCell *>(grid->cellForItemAtIndexPath(IndexPath(0, item))));
    return shown;
}

QColor barColor(const SchedulingCell *card)
{
    return card->leftBarView()->palette().color(QPalette::Window);
}

// Picks the day in the form's periodicity row.
void chooseDate(TransfersViewController *form, const QDate &day)
{
    // The calendar is there only once the date button has opened the row's input view, and the day
    // picked in it is taken over with the done button, so the order of these steps is fixed.
    auto *periodicity = qobject_cast<NVPeriocityCell *>(TransferDriver::rowCell(form, Row::periodicity));
    QTest::mouseClick(periodicity->dateButton(), Qt::LeftButton);
    qobject_cast<DatePicker *>(periodicity->picker())->setSelectedDate(day);
    QTest::mouseClick(periodicity->inputView()->doneButton(), Qt::LeftButton);
}

SchedulingDetailViewController *openCard(AppFixture &app, SchedulingViewController *list, int item)
{
    CollectionView *grid = list->collectionView();
    // The item's rectangle is in the coordinates of the whole content, while the click goes to the
    // viewport, so the scroll offset is taken off: a card centred at 300 in a list scrolled by 100
    // is clicked at 200.
    const QRect rect = grid->rectForItemAtIndexPath(IndexPath(0, item)).translated(-grid->contentOffset());
    QTest::mouseClick(grid->viewport(), Qt::LeftButton, {}, rect.center());
    return waitForTop<SchedulingDetailViewController>(app);
}

// The scheduled-transfer list and detail from the side menu, fed by the customer's transfers in the stand-in:
// segments, cards, the detail of the tapped card, a new scheduled transfer, the empty state and failures.
class TestScheduling : public AppTestCase
{
    Q_OBJECT

    SchedulingViewController *open() { return openScheduling(*m_app, maria, DemoCustomers::mariaPassword); }

protected:
    // QDate::currentDate(), from which the tests count their due days, follows this zone and not
    // that of the machine that runs them.
    void initCase() override { pinTimeZone("Africa/Maputo"); }

private Q_SLOTS:
    void segmentsShowTheCustomersSchedules()
    {
        SchedulingViewController *list = open();
        QVERIFY(list);
        QCOMPARE(m_app->sandbox().last(transfersPath).query.value("pageSize"), QStringLiteral("100"));
        QList<SchedulingCell *> active = cards(list);
        QCOMPARE(active.size(), 2);
        QCOMPARE(active.at(0)->nameLabel()->text(), QStringLiteral("00012345678902"));
        // The gap before MZN is a no-break space, U+00A0, so a text with a plain space would not
        // match.
        QCOMPARE(active.at(0)->amountLabel()->text(), QStringLiteral("1.500,00\u00A0MZN"));
        QCOMPARE(active.at(1)->nameLabel()->text(), QStringLiteral("Ana Cossa"));
        // Each order with its day: two of the same payee and amount are told apart.
        QCOMPARE(active.at(0)->dateLabel()->text(), QStringLiteral("05-01-31"));
        QCOMPARE(active.at(1)->dateLabel()->text(), QStringLiteral("10-02-31"));
        for (SchedulingCell *card : active)
            QCOMPARE(barColor(card), BrandPalette::brandGreen());
        QVERIFY(saveScreenshot(m_app->window(), QStringLiteral("scheduling-active")));

        chooseSegment(list->segmentedControl(), 1);
        const QList<SchedulingCell *> suspended = cards(list);
        QCOMPARE(suspended.size(), 1);
        QCOMPARE(suspended.first()->nameLabel()->text(), QStringLiteral("Tecnomar Lda"));
        QCOMPARE(suspended.first()->amountLabel()->text(), QStringLiteral("900,00\u00A0MZN"));
        QVERIFY(!suspended.first()->dateLabel()->text().isEmpty());
        QCOMPARE(barColor(suspended.first()), BrandPalette::destructiveRed());
        QVERIFY(saveScreenshot(m_app->window(), QStringLiteral("scheduling-suspended")));
    }

    void aCardOpensItsOwnDetail_data()
    {
        QTest::addColumn<int>("card");
        QTest::addColumn<QString>("type");
        QTest::addColumn<QString>("payee");
        // The bank's money text ends in a no-break space where a symbol would follow.
        QTest::addColumn<QString>("amount");
        QTest::addColumn<QString>("date");
        QTest::addColumn<int>("descriptionHeight");
        QTest::addColumn<int>("extraContent");
        // The two heights go together: a line of description takes 21, so one line gives 21 of
        // extra content and three give 63, and the description view is 45 higher than that, 66 and
        // 108.
        QTest::newRow("one line") << 0 << "Transferência intrabancária"
                                  << "00012345678902" << QStringLiteral("1.500,00") << "05-01-31" << 66 << 21;
        QTest::newRow("three lines") << 1 << "Transferência interbancária"
                                     << "Ana Cossa" << QStringLiteral("2.750,00") << "10-02-31" << 108 << 63;
    }
    void aCardOpensItsOwnDetail()
    {
        QFETCH(int, card);
        SchedulingViewController *list = open();
        QVERIFY(list);
        SchedulingDetailViewController *detail = openCard(*m_app, list, card);
        QVERIFY(detail);
        // QTEST compares with the named column of the current row, so these values need no QFETCH.
        QTEST(detail->transferTypeLabel()->text(), "type");
        QTEST(detail->beneLabel()->text(), "payee");
        QTEST(detail->amountLabel()->text(), "amount");
        QCOMPARE(detail->currencyLabel()->text(), QStringLiteral("MZN"));
        QCOMPARE(detail->accNumberLabel()->text(), QStringLiteral("00012345678901"));
        QCOMPARE(detail->transferPeriodLabel()->text(), QStringLiteral("Única"));
        QTEST(detail->opDateLabel()->text(), "date");
        QTEST(detail->descriptionView()->height(), "descriptionHeight");
        QFETCH(int, extraContent);
        QCOMPARE(detail->contentView()->minimumHeight(),
                 SchedulingDetailViewController::baseContentHeight + extraContent);
        QCOMPARE(detail->periodicityView()->height(), 140);
        QVERIFY(saveScreenshot(m_app->window(), QStringLiteral("scheduling-detail-%1").arg(card)));
    }

    void addStartsAScheduledTransferThatJoinsTheList()
    {
        SchedulingViewController *list = open();
        QVERIFY(list);
        QVERIFY(ProfileDriver::clickBarItem(list, list->addItem()));
        TransfersViewController *form = TransferDriver::waitForForm(*m_app);
        QVERIFY(form);
        QCOMPARE(form->model().type(), 3u);
        // The form can appear before its accounts have arrived. Row 0 is the source account once
        // they are there, and the form is filled only then.
        QVERIFY(AppFixture::waitFor([form] { return form->rows().value(0, Row::owner) == Row::sourceAccount; }));
        TransferDriver::fillForm(form, QStringLiteral("00045678901234"), QString(), QStringLiteral("150000"));
        // A day after today makes the bank keep the transfer as an order; with today's date it
        // would run at once and not join the list.
        chooseDate(form, QDate::currentDate().addDays(1));
        TransfersConfirmViewController *confirm = TransferDriver::continueToConfirmation(*m_app, form);
        QVERIFY(confirm);
        TransferDriver::tapTransfer(confirm);
        FinalTransferViewController *result = TransferDriver::waitForResult(*m_app);
        QVERIFY(result);
        // The result's last row is the button that leaves the flow, and its index is worked out
        // from the number of rows shown.
        TransferDriver::tapButtonRow(result->tableView(), result->tableView()->numberOfRowsInSection(0) - 1);
        // The very list object the flow started from has to come back to the front, and it reloads
        // without a tap: two orders before, three now.
        QVERIFY(AppFixture::waitFor([&] { return MenuDriver::frontScreen(*m_app) == list; }));
        QVERIFY(AppFixture::waitFor([list] { return cards(list).size() == 3; }));
    }

    // A scheduled transfer whose answer never came is looked up in the account's orders around its day. An order
    // like it there may be an earlier one (an order carries its day, not when it was made): the alert and the
    // warning before the same transfer again send the customer to the scheduled list, where the order shows with
    // its day, and not to the account's movements, where an order never shows before its day. With none there the
    // bank never made it: the same transfer goes again, with no warning. When the lookup is lost too, "Tentar
    // novamente" asks again.
    void aScheduledTransferWithoutAnAnswerPointsAtTheScheduledList_data()
    {
        QTest::addColumn<bool>("fromList"); // else the intra-bank form with a later day
        QTest::addColumn<QString>("amountDigits");
        QTest::addColumn<int>("work");
        QTest::addColumn<bool>("lookupLost");
        QTest::addColumn<QString>("afterRetry"); // the answer once asked again; empty: not asked
        const QString small = QStringLiteral("150000");
        const QString cannotTell = QStringLiteral("Outcome.ScheduledTransfer.CannotTell.Msg");
        const QString notDone = QStringLiteral("Outcome.ScheduledTransfer.NotDone.Msg");
        QTest::newRow("the bank scheduled it") << true << small << int(SilentBank::Acts) << false << QString();
        QTest::newRow("the bank did not") << true << small << int(SilentBank::DoesNotAct) << false << QString();
        // With the lookup lost as well, the first alert can only call the transfer unconfirmed.
        // The last column is what the retry then finds, so it depends on whether the bank acted.
        QTest::newRow("the bank scheduled it, the lookup lost too")
            << true << small << int(SilentBank::Acts) << true << cannotTell;
        QTest::newRow("the bank did not, the lookup lost too")
            << true << small << int(SilentBank::DoesNotAct) << true << notDone;
        // The SMS code is answered, and that answer's reply is lost.
        QTest::newRow("a large one, the bank scheduled it")
            << true << QStringLiteral("6000000") << int(SilentBank::Acts) << false << QString();
        QTest::newRow("a large one, the bank did not")
            << true << QStringLiteral("6000000") << int(SilentBank::DoesNotAct) << false << QString();
        QTest::newRow("a later day in the intra-bank form")
            << false << small << int(SilentBank::Acts) << false << QString();
    }
    void aScheduledTransferWithoutAnAnswerPointsAtTheScheduledList()
    {
        QFETCH(bool, fromList);
        QFETCH(QString, amountDigits);
        QFETCH(int, work);
        QFETCH(bool, lookupLost);
        QFETCH(QString, afterRetry);
        // The amount decides whether an SMS code is asked for: of the two in the table, 150000
        // goes through without one and 6000000 does not.
        const bool challenged = amountDigits != u"150000";
        const bool made = work == SilentBank::Acts;
        // Three days ahead is still a later day if midnight passes while the test runs.
        const QDate due = QDate::currentDate().addDays(3);
        const QString dueText = due.toString(QStringLiteral("dd-MM-yy"));
        TransfersViewController *form = nullptr;
        if (fromList) {
            SchedulingViewController *list = open();
            QVERIFY(list);
            QVERIFY(ProfileDriver::clickBarItem(list, list->addItem()));
            form = TransferDriver::waitForForm(*m_app);
            QVERIFY(form);
            QVERIFY(AppFixture::waitFor([form] { return form->rows().value(0, Row::owner) == Row::sourceAccount; }));
        } else {
            form = TransferDriver::openForm(*m_app, maria, DemoCustomers::mariaPassword, TransferDriver::intraBank);
            QVERIFY(form);
        }
        TransferDriver::fillForm(form, QStringLiteral("00045678901234"), QString(), amountDigits);
        chooseDate(form, due);
        TransfersConfirmViewController *confirm = TransferDriver::continueToConfirmation(*m_app, form);
        QVERIFY(confirm);
        // confirm is held by reference, because it is set again further down: the lambda looks at
        // the confirmation it points to when called. Row 5 holds the transfer button.
        const auto sendEnabled = [&confirm] {
            return qobject_cast<NVButtonCell *>(TransferDriver::cellAt(confirm->tableView(), 5))->button()->isEnabled();
        };
        // The first answer: the lookup failed, an order like it is there (which may be an earlier one: no lookup
        // again would tell more), or none is.
        QString answer = lookupLost ? QStringLiteral("Outcome.ScheduledTransfer.Unconfirmed.Msg")
            : made                  ? QStringLiteral("Outcome.ScheduledTransfer.CannotTell.Msg")
                                    : QStringLiteral("Outcome.ScheduledTransfer.NotDone.Msg");
        {
            // The braces limit the silence: the object is destroyed at the closing one, after the
            // alert and its retry are dealt with. The request left without an answer is the last
            // one of the sending, the POST of the SMS code for a challenged amount and the POST of
            // the transfer otherwise.
            SilentBank silent(*m_app, "POST", challenged ? QStringLiteral("challenge") : transfersPath,
                              SilentBank::Work(work));
            // Cuts the lookup alone, as the fault is for GET and the transfer goes by POST. It is
            // set before the sending, since the lookup follows without another tap.
            if (lookupLost)
                m_app->server().setFault("GET", transfersPath, {.dropConnection = true});
            AlertView *alert = TransferDriver::sendForAlert(*m_app, confirm, challenged);
            QVERIFY(alert);
            // A second alert could come late, so the count below waits until the app is quiet.
            QVERIFY(AppFixture::waitUntilQuiet());
            // One alert: the lookup's answer, never the challenge's own word on top.
            QCOMPARE(LoginDriver::alerts().size(), 1);
            QCOMPARE(LoginDriver::alertTexts(alert).value(1), NVLocalized(answer));
            // "Tentar novamente" only when the lookup itself failed.
            QCOMPARE(alert->numberOfButtons(), lookupLost ? 2 : 1);
            // Only the table's first row meets all four conditions, so the picture is saved once
            // and no other row writes over it.
            if (made && !challenged && !lookupLost && fromList)
                QVERIFY(saveScreenshot(m_app->window(), QStringLiteral("scheduled-outcome-unknown")));
            // From here a lookup gets through, which the retry needs to end in afterRetry.
            m_app->server().clearFaults();
            if (!afterRetry.isEmpty()) {
                QTest::mouseClick(alert->buttonAtIndex(1), Qt::LeftButton);
                // The alert is fetched again on each try, since the answer may come in a new one
                // and there may be none in between; value(0) then gives null.
                QVERIFY(AppFixture::waitFor([&] {
                    alert = LoginDriver::alerts().value(0);
                    return alert && LoginDriver::alertTexts(alert).value(1) == NVLocalized(afterRetry);
                }));
                answer = afterRetry;
            }
            alert->dismissWithClickedButtonIndex(0, false);
        }
        QVERIFY(AppFixture::waitUntilQuiet());
        // One POST for the whole exchange, the retry included: asking again repeats the lookup and
        // not the transfer.
        QCOMPARE(m_app->requestsTo(transfersPath, "POST"), 1);
        // Offered again; the text of an answer that cannot tell points at the scheduled list.
        const bool notDone = answer == u"Outcome.ScheduledTransfer.NotDone.Msg";
        QVERIFY(sendEnabled());
        QVERIFY(answer == u"Outcome.ScheduledTransfer.NotDone.Msg"
                || NVLocalized(answer).contains(NVLocalized("MENU_TRANSFERS_SCHEDULING")));

        // The same transfer again is asked about first, unless the bank said that it never made it.
        QVERIFY(MessagesDriver::goBack(*m_app));
        form = TransferDriver::waitForForm(*m_app);
        QVERIFY(form);
        confirm = TransferDriver::continueToConfirmation(*m_app, form);
        QVERIFY(confirm);
        // When the bank never made the transfer, the test goes no further than the new
        // confirmation. The question is checked where a repeat might pay twice.
        if (!notDone) {
            TransferDriver::tapTransfer(confirm);
            // Answers no and returns the question's text, so the number of POSTs must still be one
            // afterwards.
            const QString question = RepeatDriver::answer(false);
            QVERIFY2(question.startsWith(QStringLiteral("Ainda não se sabe se a transferência das ")),
                     qPrintable(question));
            QVERIFY(question.contains(QStringLiteral("ficou agendada")));
            if (made && !challenged && !lookupLost && fromList)
                QVERIFY(saveScreenshot(m_app->window(), QStringLiteral("scheduled-repeat-question")));
            QVERIFY(AppFixture::waitUntilQuiet());
            QCOMPARE(m_app->requestsTo(transfersPath, "POST"), 1);
        }

        // Where the customer is sent: the order is there with its day when the bank made it, and only then.
        QVERIFY(MessagesDriver::goBack(*m_app));
        QVERIFY(MessagesDriver::goBack(*m_app));
        auto *list = fromList ? qobject_cast<SchedulingViewController *>(MenuDriver::frontScreen(*m_app)) : open();
        QVERIFY(list);
        // Coming back reloads the list, and the cards may be the old ones until the reply is in.
        QVERIFY(AppFixture::waitForRequestsDone());
        QStringList days;
        for (SchedulingCell *card : cards(list))
            days << card->dateLabel()->text();
        const QStringList demo{QStringLiteral("05-01-31"), QStringLiteral("10-02-31")};
        // The new order stands before the demo ones, whose days lie in 2031. An order that was
        // made gives three days with its own first, one that was not leaves the two.
        QCOMPARE(days, made ? QStringList{dueText} + demo : demo);
        if (made && !challenged && !lookupLost && fromList)
            QVERIFY(saveScreenshot(m_app->window(), QStringLiteral("scheduled-after-unknown-outcome")));
    }

    // A transfer dated today runs at once: it is looked up among the account's transfers that ran, not among the
    // orders, and when nobody can tell, its text points at the movements, not at the scheduled list.
    void aTransferOfTodayIsLookedUpAmongThoseThatRan_data()
    {
        QTest::addColumn<bool>("lookupLost");
        QTest::addColumn<QString>("answer");
        QTest::newRow("made, reply lost") << false << QStringLiteral("Outcome.Transfer.Done.Msg");
        QTest::newRow("made, reply and lookup lost") << true << QStringLiteral("Outcome.Transfer.Unconfirmed.Msg");
    }
    void aTransferOfTodayIsLookedUpAmongThoseThatRan()
    {
        QFETCH(bool, lookupLost);
        QFETCH(QString, answer);
        TransfersViewController *form =
            TransferDriver::openForm(*m_app, maria, DemoCustomers::mariaPassword, TransferDriver::intraBank);
        QVERIFY(form);
        TransferDriver::fillForm(form, QStringLiteral("00045678901234"), QString(), QStringLiteral("150000"));
        // Today is picked in the calendar like a later day would be, so the date itself is the
        // only difference from a scheduled transfer.
        chooseDate(form, QDate::currentDate());
        TransfersConfirmViewController *confirm = TransferDriver::continueToConfirmation(*m_app, form);
        QVERIFY(confirm);
        SilentBank silent(*m_app, "POST", transfersPath, SilentBank::Acts);
        // Without this fault the lookup finds the transfer and the answer is that it was done;
        // with it nobody can tell, and the text names the account's movements instead.
        if (lookupLost)
            m_app->server().setFault("GET", transfersPath, {.dropConnection = true});
        TransferDriver::tapTransfer(confirm);
        AlertView *alert = LoginDriver::waitForAlert();
        QVERIFY(alert);
        const QString text = LoginDriver::alertTexts(alert).value(1);
        QCOMPARE(text, NVLocalized(answer));
        QVERIFY(!text.contains(NVLocalized("MENU_TRANSFERS_SCHEDULING")));
        QCOMPARE(text.contains(u"movimentos da conta"), lookupLost);
        alert->dismissWithClickedButtonIndex(0, false);
    }

    // The form opened from the list loads the accounts the session does not hold yet: its failure is told.
    void theFormsAccountLoadFailureIsTold()
    {
        SchedulingViewController *list = open();
        QVERIFY(list);
        // A condition for the rest: with accounts already in the session the form would have
        // nothing to load, and the fault below would not be met.
        QVERIFY(SessionCalls::shared()->session()->accounts().list().isEmpty());
        // The message travels in the failed reply, so the alert can be checked for the bank's own
        // words.
        m_app->server().setFault("GET", QStringLiteral("accounts"),
                                 MessagesDriver::serverError("Contas indisponíveis."));
        QVERIFY(ProfileDriver::clickBarItem(list, list->addItem()));
        TransfersViewController *form = TransferDriver::waitForForm(*m_app);
        QVERIFY(form);
        AlertView *alert = LoginDriver::waitForAlert();
        QVERIFY(alert);
        QCOMPARE(LoginDriver::alertTexts(alert).value(1), QStringLiteral("Contas indisponíveis."));
        QVERIFY(saveScreenshot(m_app->window(), QStringLiteral("scheduling-form-accounts-failed")));
        alert->dismissWithClickedButtonIndex(0, false);
        QVERIFY(LoginDriver::waitForNoLoader());
        QCOMPARE(LoginDriver::alerts().size(), 0);
    }

    void noScheduleShowsTheEmptyStateAndAFailureOffersRetry()
    {
        // A good reply without transfers. Served as a fault, it takes the place of the customer's
        // orders until the next setFault for this path or clearFaults.
        const SandboxResponse none = SandboxResponse::envelope(
            QStringLiteral("ok"), QString(), QJsonObject{{"transfers", QJsonArray()}, {"hasMore", false}});
        m_app->server().setFault("GET", transfersPath,
                                 {.status = none.status, .contentType = none.contentType, .body = none.body});
        SchedulingViewController *list = open();
        QVERIFY(list);
        QVERIFY(list->collectionView()->isEmptyDataSetVisible());
        QCOMPARE(list->emptyView()->emptyLabel()->text(), QStringLiteral("Não há transferências agendadas."));
        // An empty list is a proper answer, so no retry goes with it; the failure further down is
        // what brings the button.
        QVERIFY(!list->emptyView()->emptyButton()->isVisible());
        QVERIFY(saveScreenshot(m_app->window(), QStringLiteral("scheduling-empty")));

        m_app->server().setFault("GET", transfersPath, MessagesDriver::serverError("Serviço indisponível."));
        // Chosen before the form is opened; it is still the segment on show at the end, which the
        // last wait relies on.
        chooseSegment(list->segmentedControl(), 1);
        // Opening the form and going back makes the list load again, this time into the failure
        // just set. The accounts have their own path, so the form is not touched by it.
        QVERIFY(ProfileDriver::clickBarItem(list, list->addItem()));
        QVERIFY(TransferDriver::waitForForm(*m_app));
        QVERIFY(MessagesDriver::goBack(*m_app));
        // Coming back reloads the list; its failure arrives with the reply.
        QVERIFY(AppFixture::waitFor(
            [list] { return list->emptyView()->emptyLabel()->text() == QStringLiteral("Serviço indisponível."); }));
        QVERIFY(list->emptyView()->emptyButton()->isVisible());

        m_app->server().clearFaults();
        QTest::mouseClick(list->emptyView()->emptyButton(), Qt::LeftButton);
        // One card and not two, because the suspended segment is still chosen and the customer has
        // one suspended order.
        QVERIFY(AppFixture::waitFor([list] { return cards(list).size() == 1; }));
    }
};

NORVIK_TEST_MAIN(TestScheduling)
} // namespace TestSchedulingScope
#include "TestScheduling.moc"
