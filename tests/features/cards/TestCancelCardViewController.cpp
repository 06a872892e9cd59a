#include "app/shared/RequestResponseViewController.h"
#include "client/models/cards/CardWrapper.h"
#include "features/cards/cells/CardCell.h"
#include "features/cards/cells/CardSummaryView.h"
#include "features/cards/screens/CancelCardViewController.h"
#include "features/cards/screens/CardListViewController.h"
#include "features/cards/screens/CardMovementsViewController.h"
#include "platform/NVLocalized.h"
#include "platform/views/AlertView.h"
#include "platform/views/InputView.h"
#include "platform/views/PickerView.h"
#include "platform/views/Window.h"
#include "sandbox/SandboxFault.h"
#include "support/AppFixture.h"
#include "support/AppTestCase.h"
#include "support/CardsDriver.h"
#include "support/DemoCustomers.h"
#include "support/HomeDriver.h"
#include "support/LoginDriver.h"
#include "support/LostCheck.h"
#include "support/MessagesDriver.h"
#include "support/RepeatDriver.h"
#include "support/Screenshots.h"
#include "support/TestRegistry.h"
#include "ui/controls/ChooserButton.h"
#include "ui/controls/NVTextField.h"
#include "ui/controls/ZELUIButton.h"

#include <QJsonObject>
#include <QLabel>
#include <QScopeGuard>
#include <QTest>

namespace TestCancelCardViewControllerScope {

using namespace CardsDriver;

// The path belongs to C1001, the first card in Maria's list; it serves both to count requests and
// to set faults.
const QString cancelPath = QStringLiteral("cards/C1001/cancel");
// The reasons' rows: lost, robbery, other.
constexpr int robbery = 1;

// Collects one entry for each journal request to cancelPath, in order of arrival, so a single
// comparison checks the number of cancellations and their texts. Cancellations of other cards are
// not included, and entries remain until the journal is cleared.
QStringList cancellationReasons(AppFixture &app)
{
    QStringList reasons;
    for (const SandboxRequest &request : app.server().journal()) {
        if (request.path == cancelPath)
            reasons.append(request.bodyFields().value(QStringLiteral("cancelationReason")).toString());
    }
    return reasons;
}

// The click gives the field the focus before the keys are typed.
void typeNotes(CancelCardViewController *form, const QString &notes)
{
    QTest::mouseClick(form->notesTextField(), Qt::LeftButton);
    MessagesDriver::typeText(form->notesTextField(), notes);
}

// The card cancellation form from a tile against the stand-in bank: the required reason, the card picker, the
// reason text sent, the result screen, the server's refusal, and one request however often it is pressed.
class TestCancelCardViewController : public AppTestCase
{
    Q_OBJECT

    CancelCardViewController *openForm()
    {
        // Gives null when the list cannot be reached, so each caller checks the form before using
        // it.
        CardListViewController *list = logInAndOpen(*m_app, DemoCustomers::maria, DemoCustomers::mariaPassword);
        if (!list)
            return nullptr;
        // Login and the loading of the list leave requests behind; clearing them here lets the
        // tests count only what follows. Faults set earlier stay in force.
        m_app->server().clearJournal();
        return openCancellation(list, 0);
    }

private Q_SLOTS:
    void withoutAReasonNothingIsSent()
    {
        CancelCardViewController *form = openForm();
        QVERIFY(form);
        QCOMPARE(form->title(), QStringLiteral("Cancelar cartão"));
        QCOMPARE(form->motiveBtn()->title(), QStringLiteral("Escolha o motivo"));
        // Notes are filled in to show that they do not stand in for a reason.
        typeNotes(form, QStringLiteral("perdido"));
        QTest::mouseClick(form->cancelBtn(), Qt::LeftButton);
        AlertView *alert = LoginDriver::waitForAlert();
        QVERIFY(alert);
        QCOMPARE(LoginDriver::alertTexts(alert),
                 (QStringList{QStringLiteral("Erro"), QStringLiteral("Escolha o motivo do cancelamento.")}));
        QVERIFY(saveScreenshot(m_app->window(), QStringLiteral("cards-cancel-error")));
        alert->dismissWithClickedButtonIndex(0, false);
        // Lets a request that was wrongly started arrive before the count of zero is taken.
        QVERIFY(AppFixture::waitForRequestsDone());
        QCOMPARE(m_app->requestsTo(cancelPath), 0);
    }

    void thePickerSwitchesTheCardOnlyOnDone()
    {
        CancelCardViewController *form = openForm();
        QVERIFY(form);
        CardSummaryView *summary = form->summaryView();
        QCOMPARE(summary->cardNumberLabel()->text(), QStringLiteral("428563******4471"));
        QVERIFY(summary->cardBalanceLabel()->isVisible());

        // With false the row is chosen but not confirmed, so card and balance must stay those of
        // C1001.
        pickCard(form, 1, false);
        QCOMPARE(form->card()->cardId, QStringLiteral("C1001"));
        QVERIFY(summary->cardBalanceLabel()->isVisible());

        pickCard(form, 1);
        QCOMPARE(form->card()->cardId, QStringLiteral("C1002"));
        QCOMPARE(summary->cardNumberLabel()->text(), QStringLiteral("512345******1234"));
        // C1002 shows no balance, so the label has to follow the card and not keep the state of
        // the one before.
        QVERIFY(!summary->cardBalanceLabel()->isVisible());

        // Going back proves that the balance is shown again and was not hidden for good.
        pickCard(form, 0);
        QCOMPARE(form->card()->cardId, QStringLiteral("C1001"));
        QVERIFY(summary->cardBalanceLabel()->isVisible());
    }

    void theReasonsAreLostRobberyOther()
    {
        CancelCardViewController *form = openForm();
        QVERIFY(form);
        QTest::mouseClick(form->motiveBtn(), Qt::LeftButton);
        QVERIFY(form->pickerInputView()->isPresented());
        auto *picker = qobject_cast<PickerView *>(form->pickerInputView()->contentView());
        QVERIFY(picker);
        QCOMPARE(picker->rows(),
                 QStringList({NVLocalized("CARD_MOTIVE_LOST"), NVLocalized("CARD_MOTIVE_ROBBERY"),
                              NVLocalized("CARD_MOTIVE_OTHER")}));
        // If a lookup gave back its own key, both sides of the comparison above would still agree,
        // so the raw key is ruled out separately.
        QVERIFY(!picker->rows().contains(QStringLiteral("CARD_MOTIVE_LOST")));
    }

    void sendsTheReasonAndTheNotes_data()
    {
        QTest::addColumn<QString>("notes");
        QTest::addColumn<QString>("sent");
        // The reason's text comes first, then " - " and the notes, all in the one field
        // cancelationReason.
        QTest::newRow("with notes") << "perdido na rua"
                                    << "Roubo - perdido na rua";
        QTest::newRow("without notes the reason alone") << ""
                                                        << "Roubo";
        // Three spaces count as nothing: the text sent must be "Roubo", without a dangling
        // separator.
        QTest::newRow("blank notes are no notes") << "   "
                                                  << "Roubo";
    }
    void sendsTheReasonAndTheNotes()
    {
        QFETCH(QString, notes);
        QFETCH(QString, sent);
        CancelCardViewController *form = openForm();
        QVERIFY(form);
        QTest::mouseClick(form->motiveBtn(), Qt::LeftButton);
        QVERIFY(form->pickerInputView()->isPresented());
        // The list of reasons looks the same in each row of the table, so one row is enough for
        // the picture.
        if (notes.isEmpty())
            QVERIFY(saveScreenshot(m_app->window(), QStringLiteral("cards-cancel-reasons")));
        // The picker is dismissed without a choice, so the reason checked below comes from
        // pickReason alone.
        QTest::mouseClick(form->pickerInputView()->cancelButton(), Qt::LeftButton);
        pickReason(form, robbery);
        QCOMPARE(form->motiveBtn()->title(), NVLocalized("CARD_MOTIVE_ROBBERY"));
        typeNotes(form, notes);
        QTest::mouseClick(form->cancelBtn(), Qt::LeftButton);

        // The cast gives null until the screen presented over the form is the result screen, so
        // another screen does not end the wait.
        QVERIFY(AppFixture::waitFor(
            [form] { return qobject_cast<RequestResponseViewController *>(form->presentedViewController()); }));
        QVERIFY(LoginDriver::waitForNoLoader());
        QCOMPARE(cancellationReasons(*m_app), QStringList{sent});
        // The cancellation is also the last request so far: a clear answer needs no reading of the
        // card's record.
        QCOMPARE(m_app->server().journal().constLast().method, QByteArray("PUT"));
        auto *result = qobject_cast<RequestResponseViewController *>(form->presentedViewController());
        QCOMPARE(result->messageLabel()->text(), QStringLiteral("O cartão 428563******4471 foi cancelado."));
        QCOMPARE(result->requestButton()->text(), QStringLiteral("OK"));
        // The empty and the blank row end here; only the row with real notes goes on to the return
        // and the second press.
        if (notes.trimmed().isEmpty())
            return;
        QVERIFY(saveScreenshot(m_app->window(), QStringLiteral("cards-cancel-result")));

        // OK returns to the form as it was.
        QPointer<RequestResponseViewController> shown(result);
        // The QPointer turns null once the result screen is destroyed, which is how the test sees
        // that it has closed.
        QTest::mouseClick(result->requestButton(), Qt::LeftButton);
        QVERIFY(AppFixture::waitFor([shown] { return !shown; }));
        QCOMPARE(form->motiveBtn()->title(), NVLocalized("CARD_MOTIVE_ROBBERY"));
        QCOMPARE(form->notesTextField()->text(), notes);
        QCOMPARE(form->card()->cardId, QStringLiteral("C1001"));

        // The card is cancelled now: it shows so and cannot be cancelled a second time.
        QVERIFY(form->card()->isCancelled());
        QVERIFY(!form->cancelBtn()->isEnabled());
        QTest::mouseClick(form->cancelBtn(), Qt::LeftButton);
        // Gives a request from the disabled button time to show up before the count is taken.
        QVERIFY(AppFixture::waitUntilQuiet());
        QCOMPARE(cancellationReasons(*m_app).size(), 1);
    }

    void aCardCancelledBeforeIsRefusedWithTheServersMessage()
    {
        CardListViewController *list = logInAndOpen(*m_app, DemoCustomers::joao, DemoCustomers::joaoPassword);
        QVERIFY(list);
        // Index 3 is used below, and at(3) requires a list of at least four cards.
        QCOMPARE(list->cardList().size(), 4);
        // A card whose record says cancelled is not offered for cancellation.
        CancelCardViewController *form = openCancellation(list, 3);
        QVERIFY(form);
        QCOMPARE(form->card()->cardId, QStringLiteral("C2004"));
        QVERIFY(!form->cancelBtn()->isEnabled());
        // The form is closed and opened anew, so that the second one starts from the changed
        // status.
        QVERIFY(CardsDriver::close(form));
        // One cancelled at the bank after the list was loaded: the bank refuses it.
        list->cardList().at(3)->status = QStringLiteral("ACTIVE");
        // Only the app's copy of the card was changed; the bank still holds it as cancelled, which
        // is why the request is refused although the button is enabled.
        form = openCancellation(list, 3);
        QVERIFY(form);
        QVERIFY(form->cancelBtn()->isEnabled());
        pickReason(form, 0);
        QTest::mouseClick(form->cancelBtn(), Qt::LeftButton);
        AlertView *alert = LoginDriver::waitForAlert();
        QVERIFY(alert);
        QCOMPARE(LoginDriver::alertTexts(alert),
                 (QStringList{QStringLiteral("Erro"), QStringLiteral("Este cartão já foi cancelado.")}));
        // A refusal must not lead to the result screen, which would tell the customer that the
        // card was cancelled.
        QVERIFY(!form->presentedViewController());
    }

    void aSecondPressWhileItRunsSendsNothing()
    {
        // The delay of 500 ms keeps the first request running while the further presses are made.
        // It is set before the form opens, as clearing the journal does not remove it.
        m_app->server().setFault("PUT", cancelPath, {.delayMs = 500});
        CancelCardViewController *form = openForm();
        QVERIFY(form);
        pickReason(form, 0);
        QTest::mouseClick(form->cancelBtn(), Qt::LeftButton);
        QVERIFY(!form->cancelBtn()->isEnabled());
        // Calling the handler directly goes past the disabled button, so the handler itself has to
        // hold back a second request.
        form->cancelBtnPressed();
        QTest::mouseClick(form->cancelBtn(), Qt::LeftButton);
        QVERIFY(AppFixture::waitForRequestsDone());
        // A list with exactly one entry checks both that one request was sent and that row 0 is
        // sent as "Perda".
        QCOMPARE(cancellationReasons(*m_app), QStringList{QStringLiteral("Perda")});
        // The button stays disabled after the answer too, now because the card is cancelled and no
        // longer because a request runs.
        QVERIFY(!form->cancelBtn()->isEnabled());
    }

    void switchingCardsStartsTheFormAfresh()
    {
        CancelCardViewController *form = openForm();
        QVERIFY(form);
        pickReason(form, robbery);
        typeNotes(form, QStringLiteral("perdido"));
        // Reason and notes were entered for C1001; carried over, they could be sent for a card
        // they were not meant for.
        pickCard(form, 1);
        QCOMPARE(form->card()->cardId, QStringLiteral("C1002"));
        // -1 stands for no reason chosen, as row 0 is a real reason.
        QCOMPARE(form->chosenReason(), -1);
        QCOMPARE(form->motiveBtn()->title(), NVLocalized("CARD_MOTIVE_PLACEHOLDER"));
        QVERIFY(form->notesTextField()->text().isEmpty());
        // The button is enabled without a reason; the reason is checked when it is pressed.
        QVERIFY(form->cancelBtn()->isEnabled());
        // Without a reason chosen for this card nothing is sent.
        QTest::mouseClick(form->cancelBtn(), Qt::LeftButton);
        AlertView *alert = LoginDriver::waitForAlert();
        QVERIFY(alert);
        alert->dismissWithClickedButtonIndex(0, false);
        // Counts on the path of the card now chosen; cancelPath names C1001 and would stay at zero
        // whatever was sent.
        QCOMPARE(m_app->requestsTo(QStringLiteral("cards/C1002/cancel")), 0);
    }

    void aCancelledCardIsNoLongerOffered()
    {
        // The list itself is needed later for its tiles, so the steps of openForm are done here
        // one by one.
        CardListViewController *list = logInAndOpen(*m_app, DemoCustomers::maria, DemoCustomers::mariaPassword);
        QVERIFY(list);
        CancelCardViewController *form = openCancellation(list, 0);
        QVERIFY(form);
        pickReason(form, 0);
        QTest::mouseClick(form->cancelBtn(), Qt::LeftButton);
        QVERIFY(AppFixture::waitFor(
            [form] { return qobject_cast<RequestResponseViewController *>(form->presentedViewController()); }));
        QVERIFY(LoginDriver::waitForNoLoader());
        // At once, before any new load: the tile says so instead of offering its buttons.
        QVERIFY(tile(list, 0)->statusLabel()->isVisibleTo(tile(list, 0)));
        // isVisibleTo asks whether the button would show if the tile does, so the answer holds
        // even while the list is behind the form.
        QVERIFY(!tile(list, 0)->movBtn()->isVisibleTo(tile(list, 0)));
        QVERIFY(!tile(list, 0)->cancelBtn()->isVisibleTo(tile(list, 0)));
        auto *result = qobject_cast<RequestResponseViewController *>(form->presentedViewController());
        QPointer<RequestResponseViewController> shown(result);
        QTest::mouseClick(result->requestButton(), Qt::LeftButton);
        QVERIFY(AppFixture::waitFor([shown] { return !shown; }));
        // The form's own picker no longer offers it.
        QTest::mouseClick(form->summaryView(), Qt::LeftButton);
        // The picker's view may not exist yet, so the pointer is tested before it is asked whether
        // it is presented.
        QVERIFY(form->pickerInputView() && form->pickerInputView()->isPresented());
        QTest::mouseClick(form->pickerInputView()->cancelButton(), Qt::LeftButton);
        QVERIFY(std::none_of(form->cardArray().cbegin(), form->cardArray().cend(),
                             [](const auto &card) { return card->cardId == QStringLiteral("C1001"); }));
        QVERIFY(CardsDriver::close(form));
        QVERIFY(saveScreenshot(m_app->window(), QStringLiteral("cards-list-after-cancellation")));
        // Nor does the movements screen's picker.
        CardMovementsViewController *movements = openMovements(list, 1);
        // Opened from the second tile, because the first no longer shows its movements button.
        QVERIFY(movements);
        QVERIFY(std::none_of(movements->cardArray().cbegin(), movements->cardArray().cend(),
                             [](const auto &card) { return card->cardId == QStringLiteral("C1001"); }));
    }

    // The cancellation's answer lost: the app reads the bank's record of the card and tells its answer. A card the
    // bank cancelled shows so on its tile and cannot be cancelled again; one the bank did not cancel (the request
    // never reached it) may be cancelled again. When the record's read is lost too, the customer reads that
    // nobody could confirm it, and "Tentar novamente" reads the record again.
    void aCancellationLeftUnansweredIsToldByTheBanksRecord_data()
    {
        QTest::addColumn<SandboxFault>("fault");
        QTest::addColumn<bool>("checkLostToo");
        QTest::addColumn<bool>("cancelled");
        // With dropReply the bank carries the cancellation out and only the answer is lost, so the
        // card counts as cancelled.
        QTest::newRow("the bank cancelled it, its reply lost") << SandboxFault{.dropReply = true} << false << true;
        QTest::newRow("the bank cancelled it, its reply held, then the connection cut")
            << SandboxFault{.delayMs = 300, .dropReply = true} << false << true;
        // Here the cancellation itself is not carried out, so the record still shows an active
        // card and the app must say that it was not done.
        QTest::newRow("the request never reached the bank") << SandboxFault{.dropConnection = true} << false << false;
        QTest::newRow("the bank cancelled it, the check lost too") << SandboxFault{.dropReply = true} << true << true;
    }
    void aCancellationLeftUnansweredIsToldByTheBanksRecord()
    {
        QFETCH(SandboxFault, fault);
        QFETCH(bool, checkLostToo);
        QFETCH(bool, cancelled);
        CardListViewController *list = logInAndOpen(*m_app, DemoCustomers::maria, DemoCustomers::mariaPassword);
        QVERIFY(list);
        // Clears the login's and the list's requests, so the record read looked for at the end
        // must come from the cancellation.
        m_app->server().clearJournal();
        CancelCardViewController *form = openCancellation(list, 0);
        QVERIFY(form);
        m_app->server().setFault("PUT", cancelPath, fault);
        const QString recordPath = QStringLiteral("cards/C1001");
        if (checkLostToo)
            m_app->server().setFault("GET", recordPath, {.dropConnection = true});
        pickReason(form, 0);
        QTest::mouseClick(form->cancelBtn(), Qt::LeftButton);
        AlertView *alert = LoginDriver::waitForAlert();
        QVERIFY(alert);
        // The expected text depends on what the bank did, not on what the app received: the answer
        // to the PUT is lost in each row.
        const QString answer = cancelled ? QStringLiteral("Outcome.Card.Cancel.Done.Msg")
                                         : QStringLiteral("Outcome.Card.Cancel.NotDone.Msg");
        if (checkLostToo) {
            QCOMPARE(LoginDriver::alertTexts(alert).value(1), NVLocalized("Outcome.Card.Cancel.Unconfirmed.Msg"));
            QVERIFY(saveScreenshot(m_app->window(), QStringLiteral("cards-cancel-unconfirmed")));
            // The bank has cancelled the card already, but the app must not show it so before it
            // has read the record.
            QVERIFY(!list->cardList().constFirst()->isCancelled());
            // The faults go before the button is pressed, so that the renewed read can succeed.
            m_app->server().clearFaults();
            QTest::mouseClick(alert->buttonAtIndex(1), Qt::LeftButton);
            // The old alert may still be up, or none at all, for a moment. The condition therefore
            // looks the first alert up anew each time and stores it through the reference, so that
            // alert points to the new one when the wait ends.
            QVERIFY(AppFixture::waitFor([&alert] {
                alert = LoginDriver::alerts().value(0);
                return alert
                    && LoginDriver::alertTexts(alert).value(1) != NVLocalized("Outcome.Card.Cancel.Unconfirmed.Msg");
            }));
        }
        QCOMPARE(LoginDriver::alertTexts(alert).value(1), NVLocalized(answer));
        QVERIFY(saveScreenshot(m_app->window(),
                               QStringLiteral("cards-cancel-%1%2")
                                   .arg(cancelled ? "done" : "not-done", checkLostToo ? "-after-check" : "")));
        alert->dismissWithClickedButtonIndex(0, false);
        QVERIFY(LoginDriver::waitForNoLoader());
        QVERIFY(AppFixture::waitForRequestsDone());
        // The bank's record was read, and the cancellation sent once.
        QVERIFY(std::any_of(m_app->server().journal().cbegin(), m_app->server().journal().cend(),
                            [&recordPath](const SandboxRequest &request) {
                                // The method and the exact path are compared, so the PUT to the
                                // longer cancel path is not taken for a read of the record.
                                return request.method == "GET" && request.path == recordPath;
                            }));
        // One entry is expected in all four rows, also for the dropped connection, because the
        // journal lists that request too.
        QCOMPARE(cancellationReasons(*m_app).size(), 1);
        // The tile shows what the bank holds.
        QCOMPARE(list->cardList().constFirst()->isCancelled(), cancelled);
        QCOMPARE(tile(list, 0)->statusLabel()->isVisibleTo(tile(list, 0)), cancelled);
        // The form and the list must agree: a cancelled card blocks the button, an active one
        // leaves it free for another attempt.
        QCOMPARE(form->cancelBtn()->isEnabled(), !cancelled);
        if (cancelled) {
            // Not offered again.
            QTest::mouseClick(form->cancelBtn(), Qt::LeftButton);
            // The direct call skips the disabled button and tests the handler's own check.
            form->cancelBtnPressed();
            QVERIFY(AppFixture::waitForRequestsDone());
            QCOMPARE(cancellationReasons(*m_app).size(), 1);
            return;
        }
        // Not cancelled: the customer may cancel it now.
        m_app->server().clearFaults();
        // With the fault lifted, this second attempt is carried out by the bank.
        pickReason(form, 0);
        QTest::mouseClick(form->cancelBtn(), Qt::LeftButton);
        // The journal still holds the lost attempt, so the new one makes two. Its arrival does not
        // mean that it was answered, so the next wait looks for the changed card.
        QVERIFY(AppFixture::waitFor([this] { return cancellationReasons(*m_app).size() == 2; }));
        QVERIFY(AppFixture::waitFor([list] { return list->cardList().constFirst()->isCancelled(); }));
    }

    // The cancellation's answer lost, and the record that would tell it too: after OK on "could not confirm" the
    // form shows the card as the bank's record, read once more, holds it. One the bank cancelled is not offered
    // again; one it did not may be cancelled, and a press asks first, as nobody knows yet, and Cancelar sends
    // nothing.
    void aCancellationNobodyCouldConfirmIsAskedAboutBeforeAnother_data()
    {
        QTest::addColumn<SandboxFault>("fault");
        QTest::addColumn<bool>("cancelled");
        // The two rows differ only in whether the bank's route ran; the app loses the answer in
        // both.
        QTest::newRow("the bank cancelled it") << SandboxFault{.dropReply = true} << true;
        // A reply of its own stands in for the route's, which then does not run; the connection is cut all the same.
        QTest::newRow("the bank did not") << SandboxFault{.status = 503, .dropReply = true} << false;
    }
    void aCancellationNobodyCouldConfirmIsAskedAboutBeforeAnother()
    {
        QFETCH(SandboxFault, fault);
        QFETCH(bool, cancelled);
        const QString recordPath = QStringLiteral("cards/C1001");
        CancelCardViewController *form = openForm();
        QVERIFY(form);
        m_app->server().setFault("PUT", cancelPath, fault);
        // Together with the lost answer this leaves the app without a record to go by, so it has
        // to tell that nobody could confirm.
        LostCheck::failNextRead(*m_app, recordPath);
        pickReason(form, 0);
        QTest::mouseClick(form->cancelBtn(), Qt::LeftButton);
        const QString unconfirmed = NVLocalized("Outcome.Card.Cancel.Unconfirmed.Msg");
        QVERIFY(AppFixture::waitFor([&unconfirmed] { return LoginDriver::toldAlerts().contains(unconfirmed); }));
        QVERIFY(AppFixture::waitForRequestsDone());
        // The order matters: running requests are finished first, then reads are made to fail, and
        // only then is the alert dismissed. What the form shows afterwards must therefore come
        // from a read made while the alert was still up.
        LostCheck::failEveryRead(*m_app, recordPath);
        LoginDriver::dismissAlerts();

        QCOMPARE(form->card()->isCancelled(), cancelled);
        QCOMPARE(form->cancelBtn()->isEnabled(), !cancelled);
        QVERIFY(saveScreenshot(
            m_app->window(), QStringLiteral("cards-cancel-after-unconfirmed-%1").arg(cancelled ? "done" : "not-done")));
        if (cancelled)
            return;
        // The button is enabled, but the outcome of the first attempt is open, so this press must
        // bring a question and not a request.
        QTest::mouseClick(form->cancelBtn(), Qt::LeftButton);
        const QString question = RepeatDriver::answer(false);
        const QString asked = NVLocalized("Change.CardCancellation.Open.Msg");
        // The text carries a value in place of %1, so only the part before it is compared. Without
        // a %1, indexOf gives -1 and left(-1) gives the whole text.
        QVERIFY2(question.startsWith(asked.left(asked.indexOf(QStringLiteral("%1")))), qPrintable(question));
        QVERIFY(LoginDriver::waitForNoLoader());
        QVERIFY(AppFixture::waitUntilQuiet());
        // The one entry is the first attempt; the declined question added none.
        QCOMPARE(cancellationReasons(*m_app).size(), 1);
        // Declining is not final: the customer can press again and will be able to answer
        // otherwise.
        QVERIFY(form->cancelBtn()->isEnabled());
    }

    // The cancellation's answer lost, then the bank's record of the card read or not: once the form closes, the list
    // shows the cards the bank holds, read again, so a card the bank cancelled is not offered for cancellation.
    void theListReadsTheBanksCardsAgainAfterALostAnswer_data()
    {
        QTest::addColumn<bool>("checkLostToo");
        QTest::addColumn<QString>("told");
        // The bank cancels the card in both rows; they differ only in whether the app can read the
        // record before it tells the customer.
        QTest::newRow("the record says cancelled") << false << NVLocalized("Outcome.Card.Cancel.Done.Msg");
        QTest::newRow("the record could not be read") << true << NVLocalized("Outcome.Card.Cancel.Unconfirmed.Msg");
    }
    void theListReadsTheBanksCardsAgainAfterALostAnswer()
    {
        QFETCH(bool, checkLostToo);
        QFETCH(QString, told);
        CardListViewController *list = logInAndOpen(*m_app, DemoCustomers::maria, DemoCustomers::mariaPassword);
        QVERIFY(list);
        CancelCardViewController *form = openCancellation(list, 0);
        QVERIFY(form);
        m_app->server().setFault("PUT", cancelPath, {.dropReply = true});
        if (checkLostToo)
            m_app->server().setFault("GET", QStringLiteral("cards/C1001"), {.dropConnection = true});
        // Cleared after the list has loaded, so the single getCards request awaited below must be
        // a new one.
        m_app->server().clearJournal();
        pickReason(form, 0);
        QTest::mouseClick(form->cancelBtn(), Qt::LeftButton);
        AlertView *alert = LoginDriver::waitForAlert();
        QVERIFY(alert);
        QCOMPARE(LoginDriver::alertTexts(alert).value(1), told);
        alert->dismissWithClickedButtonIndex(0, false);
        QVERIFY(LoginDriver::waitForNoLoader());
        QVERIFY(CardsDriver::close(form));

        // The new read belongs to the closing of the form, so it is awaited only after close has
        // succeeded.
        QVERIFY(
            AppFixture::waitFor([this] { return m_app->requestsTo(QStringLiteral("cards/getCards"), "GET") == 1; }));
        QVERIFY(LoginDriver::waitForNoLoader());
        QVERIFY(AppFixture::waitForRequestsDone());
        // In the second row the record's fault is still in force, so the status can only have come
        // from the list read again.
        QVERIFY(list->cardList().constFirst()->isCancelled());
        // Opening the tile first rules out that its cancel button is missing merely because the
        // tile is closed.
        tapTile(list, 0);
        QCOMPARE(list->openIndex(), 0);
        CardCell *cancelled = tile(list, 0);
        QVERIFY(cancelled->statusLabel()->isVisibleTo(cancelled));
        QVERIFY(!cancelled->cancelBtn()->isVisibleTo(cancelled));
        // Reading the list again happens quietly, without a further message to the customer.
        QVERIFY(LoginDriver::alerts().isEmpty());
        QVERIFY(saveScreenshot(m_app->window(), QStringLiteral("cards-list-read-again-after-lost-answer")));
        // Neither the check of the record nor the new list may send the cancellation a second
        // time.
        QCOMPARE(cancellationReasons(*m_app).size(), 1);
    }
};

NORVIK_TEST_MAIN(TestCancelCardViewController)
} // namespace TestCancelCardViewControllerScope
#include "TestCancelCardViewController.moc"
