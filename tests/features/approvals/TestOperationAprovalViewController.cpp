#include "ApprovalsFixtures.h"
#include "app/challenges/SMSViewController.h"
#include "app/shared/FloatingMenuButton.h"
#include "app/shared/GenericAlert.h"
#include "client/models/operations/OperationSigningMemberWrapper.h"
#include "client/models/operations/OperationSigningResultWrapper.h"
#include "client/models/operations/PendingOperationGroupWrapper.h"
#include "client/models/operations/PendingOperationWrapper.h"
#include "features/approvals/cells/ApprovalsToastView.h"
#include "features/approvals/cells/PendingOperationContentCell.h"
#include "features/approvals/cells/PendingOperationHeaderCell.h"
#include "features/approvals/cells/SigningResultTabsView.h"
#include "features/approvals/cells/SigningStepButtonsView.h"
#include "features/approvals/cells/SubOperationContentCell.h"
#include "features/approvals/screens/OperationAprovalViewController.h"
#include "features/approvals/screens/SelectedOperationInfoViewController.h"
#include "platform/NVLocalized.h"
#include "platform/lists/CollectionView.h"
#include "platform/lists/EmptyDataSetView.h"
#include "platform/views/AlertView.h"
#include "platform/views/View.h"
#include "platform/views/Window.h"
#include "sandbox/SandboxBank.h"
#include "sandbox/SandboxServer.h"
#include "support/AnimationStyle.h"
#include "support/AppFixture.h"
#include "support/AppTestCase.h"
#include "support/ApprovalsDriver.h"
#include "support/DemoCustomers.h"
#include "support/LoginDriver.h"
#include "support/Screenshots.h"
#include "support/SilentBank.h"
#include "support/TestRegistry.h"
#include "ui/controls/NVStepIndicatorView.h"
#include "ui/controls/ZELUIButton.h"

#include <QAction>
#include <QJsonArray>
#include <QLabel>
#include <QLineEdit>
#include <QPointer>
#include <QPushButton>
#include <QScopeGuard>
#include <QTest>

namespace TestOperationAprovalViewControllerScope {

using namespace DemoCustomers;

using namespace ApprovalsDriver;
using namespace ApprovalsFixtures;

// The first three accounts belong to the group the tests open by default, listed in this order, so
// they are sections 0, 1 and 2 of the list. The last two come with group G2002.
const QString a2001 = QStringLiteral("00045678901234");
const QString a2002 = QStringLiteral("00045678901241");
const QString a2003 = QStringLiteral("00045678901258");
const QString a2101 = QStringLiteral("00078901234567");
const QString a2102 = QStringLiteral("00078901234568");
// Both the journal search and the fault setup take this path. They have to name the same one, or a
// fault would hit one request while the test counts another.
const QString signPath = QStringLiteral("operations/signed/signatures");

QString toast(const char *key)
{
    return NVLocalized(key);
}

// A tap where a finger would land: on whatever shows topmost at that point of the window.
void tapAt(QWidget *window, const QPoint &point)
{
    // childAt() gives the visible child at that point, so an overlay receives the click in place
    // of what lies under it. mouseClick() wants coordinates of the clicked widget, hence the
    // mapping from the window.
    QWidget *target = window->childAt(point);
    // QVERIFY leaves by a bare return when it fails, so the helper has to return void.
    QVERIFY(target);
    QTest::mouseClick(target, Qt::LeftButton, {}, target->mapFrom(window, point));
}

// The approvals screen from the side menu against the stand-in bank: the groups and their balance check, the
// toasts, the accordion, the review filter, signing (also with an SMS challenge), deletion and the empty states.
class TestOperationAprovalViewController : public AppTestCase
{
    Q_OBJECT

    QList<SandboxRequest> sent(const QByteArray &method, const QString &path) const
    {
        // The copies keep the journal's order, which lets callers take constFirst() for the
        // earlier request and constLast() for the later one. Method and path must match exactly;
        // no match gives an empty list, so the size is checked before an element is read.
        QList<SandboxRequest> requests;
        for (const SandboxRequest &request : m_app->server().journal()) {
            if (request.method == method && request.path == path)
                requests.append(request);
        }
        return requests;
    }

    // The operations a signature's body or a deletion's query names.
    static QStringList idsOf(const SandboxRequest &request)
    {
        // A signature carries its ids in the JSON body, a deletion repeats the query key "id", and
        // both sources are read without asking which request it is. A body without "operationIds"
        // yields an empty array and adds nothing. The pairs id=O2005 and id=O2007 give {"O2005",
        // "O2007"}, in the order sent.
        QStringList ids;
        for (const QJsonValue &id : request.json.value(u"operationIds").toArray())
            ids.append(id.toString());
        for (const auto &[key, value] : request.query.pairs) {
            if (key == u"id")
                ids.append(value);
        }
        return ids;
    }

    // Finds the screen's own record of an operation, as opposed to pending(), which looks in the
    // bank. Null means that either the account or the id is not on the screen, so a negated check
    // also passes when the whole group is gone.
    static std::shared_ptr<PendingOperationWrapper> operationOf(OperationAprovalViewController *screen,
                                                                const QString &account, const QString &id)
    {
        // An unknown account gives a null group, which the loop turns into an empty list. The
        // conditional makes a temporary list, and the range-for keeps it alive while it runs.
        const auto group = screen->selection().groupForAccount(account);
        for (const auto &operation : group ? group->operations : QList<std::shared_ptr<PendingOperationWrapper>>()) {
            if (operation->operationId == id)
                return operation;
        }
        return nullptr;
    }

    // Looks in the bank's ledger under joao, whatever the screen shows. The group must exist,
    // since it is used without a null check. The result points into the ledger's own list, so it
    // must not be kept across a change of that list such as deleteElsewhere().
    SandboxOperation *pending(const QString &groupId, const QString &id)
    {
        SandboxAccessGroup *group = m_app->sandbox().bank().ledger().group(joao, groupId);
        for (SandboxOperation &operation : group->pendingOperations) {
            if (operation.id == id)
                return &operation;
        }
        return nullptr;
    }

    // An operation deleted by another member: the stand-in no longer holds it.
    void deleteElsewhere(const QString &groupId, const QString &id)
    {
        // The ledger is changed directly, without a request: the journal shows nothing and the
        // screen goes on holding its old record until it next reads the list.
        m_app->sandbox()
            .bank()
            .ledger()
            .group(joao, groupId)
            ->pendingOperations.removeIf([&id](const SandboxOperation &operation) { return operation.id == id; });
    }

    // True needs an entry for joao with a valid date. An entry without one counts as not signed,
    // and so does an operation the bank no longer holds, for instance after its last signature.
    // For an operation that a signature completes, the tests check that pending() is null instead.
    bool joaoHasSigned(const QString &groupId, const QString &id)
    {
        SandboxOperation *operation = pending(groupId, id);
        if (!operation)
            return false;
        for (const SandboxSignature &signature : operation->signatures) {
            if (signature.username == joao)
                return signature.date.isValid();
        }
        return false;
    }

    static SMSViewController *smsScreen(AppFixture &app)
    {
        // findChildren() also finds hidden widgets, so a null result means the SMS screen has left
        // the window's object tree and is not merely out of sight. The tests wait on this both for
        // its arrival and for its end.
        const auto screens = app.window()->findChildren<SMSViewController *>();
        return screens.isEmpty() ? nullptr : screens.constLast();
    }

private Q_SLOTS:
    // One pass through the whole flow: selecting in two accounts, reading the summary, dropping an
    // operation already signed, signing the rest in one request, reading both result tabs and
    // coming back to a clean list.
    void theRoadFromTheSideMenu()
    {
        OperationAprovalViewController *screen = open(*m_app);
        QVERIFY(screen);
        QCOMPARE(screen->title(), NVLocalized("MENU_APPROVALS"));
        QCOMPARE(screen->selection().accounts(), (QStringList{a2001, a2002, a2003}));
        QCOMPARE(screen->selection().groupForAccount(a2002)->operations.size(), 2);

        QVERIFY(tapOperation(screen, a2001, QStringLiteral("O2002")));
        QVERIFY(tapOperation(screen, a2001, QStringLiteral("O2003")));
        const auto first = screen->selection().groupForAccount(a2001);
        QCOMPARE(first->accountStateAfterOperation, quint64(PendingOperationGroupWrapper::Critical));
        // Row 1 of the summary is the amount to transfer. The expected text has a no-break space
        // before the currency, so an ordinary space would not compare equal.
        QCOMPARE(PendingOperationContentCell::summaryValue(*first, 1), QStringLiteral("2.162.000,00\u00A0MZN"));
        QCOMPARE(header(screen, a2001)->selectionStateImage(), QStringLiteral("icon-sign-selection-full"));

        QVERIFY(tapOperation(screen, a2002, QStringLiteral("O2004")));
        QCOMPARE(screen->selection().openAccount(), a2002);
        // Account a2001 is Critical and a2002 is Negative, and only the Negative one counts as
        // overdrawn. That leaves one entry in the balance check and selects the toast's
        // single-account wording. Row 3 shows the same excess that the toast names, 12.000,00.
        const auto second = screen->selection().groupForAccount(a2002);
        QCOMPARE(second->accountStateAfterOperation, quint64(PendingOperationGroupWrapper::Negative));
        QCOMPARE(PendingOperationContentCell::summaryValue(*second, 3), QStringLiteral("12.000,00\u00A0MZN"));
        QCOMPARE(screen->balanceCheck().overdrawn().size(), 1);
        // The toast groups the account number by 9, 2 and 3 digits: 00045678901241 reads 000456789
        // 01 241.
        QCOMPARE(toastText(screen),
                 NVLocalized("Approvals.LimitToast.Single")
                     .arg(QStringLiteral("000456789 01 241"), QStringLiteral("12.000,00"), QStringLiteral("MZN")));

        QVERIFY(chooseMenuItem(screen, 2));
        // The alert is a shared instance, so the test closes it and waits until it is hidden
        // before it touches the list again.
        GenericAlert *alert = GenericAlert::sharedAlert();
        QVERIFY(AppFixture::waitFor([alert] { return alert->isVisible(); }));
        auto *body = qobject_cast<SelectedOperationInfoViewController *>(alert->bodyController());
        QVERIFY(body);
        QCOMPARE(body->totals().total.currencies, QStringList{"MZN"});
        // Three operations are selected by now: O2002 and O2003 in a2001, and O2004 in a2002.
        QCOMPARE(alert->headerLabel()->text(), NVLocalized("Aprovals.Selected.Title").arg(3));
        QTest::mouseClick(alert->optionButtons().constFirst(), Qt::LeftButton);
        QVERIFY(AppFixture::waitFor([alert] { return !alert->isVisible(); }));

        // O2006 already carries the customer's signature. Next takes it out of the selection, says
        // so in the toast and goes on with the other three. Its account has nothing left to sign,
        // so the review has two groups, not three.
        QVERIFY(tapOperation(screen, a2003, QStringLiteral("O2006")));
        pressNext(screen);
        QCOMPARE(screen->currentStep(), 1);
        QCOMPARE(toastText(screen), QStringLiteral("Foi retirada da selecção 1 operação que já assinou."));
        QVERIFY(!operationOf(screen, a2003, QStringLiteral("O2006"))->selected);
        QCOMPARE(screen->selection().reviewGroups().size(), 2);

        m_app->server().clearJournal();
        pressNext(screen);
        QVERIFY(AppFixture::waitFor([screen] { return screen->currentStep() == 2; }));
        QCOMPARE(sent("POST", signPath).size(), 1);
        // One request covers both accounts, with the ids in list order and without O2006.
        QCOMPARE(idsOf(sent("POST", signPath).constFirst()), (QStringList{"O2002", "O2003", "O2004"}));
        QVERIFY(screen->viewResult()->isVisible());
        QVERIFY(!screen->viewStepIndicator()->isVisible());
        // Of the three sent, O2002 and O2003 succeed and O2004, the one that overdraws its
        // account, is refused. The success tab shows first, so section 0 has two cards until the
        // other tab is pressed.
        QCOMPARE(screen->viewResult()->labelSucceeded()->text(), QStringLiteral("2"));
        QCOMPARE(screen->viewResult()->labelFailed()->text(), QStringLiteral("1"));
        QCOMPARE(screen->collectionView()->numberOfItemsInSection(0), 2);
        QTest::mouseClick(screen->viewResult()->buttonFailed(), Qt::LeftButton);
        QCOMPARE(screen->selectedTab(), 1);
        SubOperationContentCell *failed = resultCard(screen, 0);
        QVERIFY(failed);
        QCOMPARE(failed->wrapper()->operationId, QStringLiteral("O2004"));
        QCOMPARE(failed->labelMotiveValue()->text(), QStringLiteral("Saldo insuficiente para realizar esta operação."));
        QCOMPARE(failed->height(), SubOperationContentCell::failedCellHeight);
        // The ledger is asked as well, so the signatures are proved at the bank and not just on
        // the result cards.
        QVERIFY(joaoHasSigned(QStringLiteral("G2001"), QStringLiteral("O2002")));
        QVERIFY(joaoHasSigned(QStringLiteral("G2001"), QStringLiteral("O2003")));

        // On the result step the next button carries the return text and leads back to step 0. No
        // selection and no overdraft entry may survive the way back, or the next round would start
        // with old choices.
        QCOMPARE(screen->viewButtonsStep()->nextButton()->text(), NVLocalized("OperationAproval.Return"));
        pressNext(screen);
        QVERIFY(waitForList(screen));
        QCOMPARE(screen->currentStep(), 0);
        QCOMPARE(screen->selection().accounts(), (QStringList{a2001, a2002, a2003}));
        for (const QString &account : screen->selection().accounts()) {
            for (const auto &operation : screen->selection().groupForAccount(account)->operations)
                QVERIFY(!operation->selected);
        }
        QVERIFY(screen->buttonFloatingMenu()->isVisible());
        QVERIFY(screen->balanceCheck().overdrawn().isEmpty());
    }

    // The rows part at the SMS screen: the code is either entered or the screen is closed without
    // an answer.
    void theChallengedRoad_data()
    {
        QTest::addColumn<bool>("answer");
        QTest::newRow("right code") << true;
        QTest::newRow("screen closed") << false;
    }
    // Signing in group G2002 brings up an SMS challenge before the result. An answered challenge
    // leads to step 2; a closed one leaves the customer on the review with the selection whole and
    // the button ready for another try.
    void theChallengedRoad()
    {
        QFETCH(bool, answer);
        OperationAprovalViewController *screen = openForGroup(*m_app, QStringLiteral("G2002"));
        QVERIFY(screen);
        QCOMPARE(screen->selection().accounts(), (QStringList{a2101, a2102}));
        QVERIFY(tapOperation(screen, a2101, QStringLiteral("O2101")));
        pressNext(screen);
        QCOMPARE(screen->currentStep(), 1);
        pressNext(screen);
        QVERIFY(AppFixture::waitFor([this] { return smsScreen(*m_app) != nullptr; }));
        SMSViewController *sms = smsScreen(*m_app);
        if (answer) {
            // The click puts the focus in the first field. The loop then asks for the focus widget
            // anew with each digit, so the six digits land in successive fields.
            QTest::mouseClick(sms->textFields().constFirst(), Qt::LeftButton);
            // One digit a field: the focus moves on by itself.
            for (const QChar digit : QStringLiteral("730264"))
                QTest::keyClick(QApplication::focusWidget(), digit.toLatin1());
            QTest::mouseClick(sms->validateSMSBtn(), Qt::LeftButton);
            QVERIFY(AppFixture::waitFor([screen] { return screen->currentStep() == 2; }));
            QCOMPARE(screen->viewResult()->labelSucceeded()->text(), QStringLiteral("1"));
            // This one signature completes the operation, so the bank no longer lists it as
            // pending.
            QVERIFY(!pending(QStringLiteral("G2002"), QStringLiteral("O2101")));
        } else {
            sms->closeAction()->trigger();
            // Closing the challenge has to end the loader as well as remove the SMS screen, and
            // the review is judged only after both are gone.
            QVERIFY(AppFixture::waitFor([] { return !LoginDriver::hasLoader(); }));
            QVERIFY(AppFixture::waitFor([this] { return smsScreen(*m_app) == nullptr; }));
            QCOMPARE(screen->currentStep(), 1);
            QVERIFY(operationOf(screen, a2101, QStringLiteral("O2101"))->selected);
            QVERIFY(screen->viewButtonsStep()->nextButton()->isEnabled());
        }
    }

    // The toast has one text for several overdrawn accounts and another that names a single one.
    // Deselecting must move it from the first to the second.
    void twoGroupsInExcessAndDeselection()
    {
        // The canned list replaces the bank's before the screen opens. It puts 150.00 against
        // 100.00 in a2001 and 20.00 against 10.00 in a2002, so the accounts are over by 50.00 and
        // 10.00.
        servePending(*m_app, {operation("X1", a2001, "100.00", "150.00"), operation("X2", a2002, "10.00", "20.00")});
        OperationAprovalViewController *screen = open(*m_app);
        QVERIFY(screen);
        // Menu item 1 selects everything, which overdraws both accounts in one step.
        QVERIFY(chooseMenuItem(screen, 1));
        QCOMPARE(screen->balanceCheck().overdrawn().size(), 2);
        QCOMPARE(toastText(screen), toast("Approvals.LimitToast.Multi"));

        // A second tap on a selected operation deselects it. The state of a2001 falls back to
        // None, and the toast now names a2002 with its excess of 10,00.
        QVERIFY(tapOperation(screen, a2001, QStringLiteral("X1")));
        QCOMPARE(screen->selection().groupForAccount(a2001)->accountStateAfterOperation,
                 quint64(PendingOperationGroupWrapper::None));
        QCOMPARE(screen->balanceCheck().overdrawn().size(), 1);
        QCOMPARE(toastText(screen),
                 NVLocalized("Approvals.LimitToast.Single")
                     .arg(QStringLiteral("000456789 01 241"), QStringLiteral("10,00"), QStringLiteral("MZN")));

        // A reload forgets the entries of the records it drops.
        screen->loadData();
        QVERIFY(waitForList(screen));
        QVERIFY(screen->balanceCheck().overdrawn().isEmpty());
    }

    // Wherever the list rests, the floating button covers no card's detail arrow.
    void theFloatingButtonCoversNoCardsArrow()
    {
        OperationAprovalViewController *screen = open(*m_app);
        QVERIFY(screen);
        // The detail arrows sit on the operation cards, so a group has to be open for the test to
        // have something to measure.
        QVERIFY(tapHeader(screen, a2001));
        QWidget *button = screen->buttonFloatingMenu();
        QVERIFY(button->isVisible());
        // The button, the viewport and the arrows have different parents. All are mapped to the
        // screen's coordinates, without which their rectangles could not be compared.
        const QRect buttonRect(button->mapTo(screen, QPoint(0, 0)), button->size());
        CollectionView *list = screen->collectionView();
        const QRect viewport(list->viewport()->mapTo(screen, QPoint(0, 0)), list->viewport()->size());
        // This is the furthest scroll offset. It must be above zero, or the list would not scroll
        // and the sweep would test a single position.
        const int end = list->contentSize().height() - list->viewport()->height();
        QVERIFY(end > 0);
        int arrowsSeen = 0;
        // The extra 10 makes sure the very end is tested, whatever its remainder. With an end of
        // 47 the loop runs 0, 10, 20, 30, 40, 50, and the last value is clamped to 47.
        for (int offset = 0; offset <= end + 10; offset += 10) {
            list->setContentOffset(QPoint(0, std::min(offset, end)));
            // Pending events run first, so that cells and geometry match the new offset before
            // they are measured.
            QCoreApplication::processEvents();
            for (SubOperationContentCell *cell : list->viewport()->findChildren<SubOperationContentCell *>()) {
                QPushButton *arrow = cell->buttonDetail();
                // A cell object may exist without being shown, and its old position would give a
                // false overlap.
                if (!arrow->isVisible())
                    continue;
                // Only the part of the arrow inside the viewport counts. An arrow scrolled out
                // gives an empty rectangle, which overlaps nothing and is not counted as seen.
                const QRect shown = QRect(arrow->mapTo(screen, QPoint(0, 0)), arrow->size()) & viewport;
                arrowsSeen += !shown.isEmpty();
                QVERIFY2(!shown.intersects(buttonRect), qPrintable(QString::number(offset)));
            }
        }
        // Without this the test would pass even if no arrow had ever come into view.
        QVERIFY(arrowsSeen > 0);
        list->setContentOffset(QPoint(0, 0));
        QVERIFY(saveScreenshot(m_app->window(), QStringLiteral("approvals-floating-button-band")));
    }

    // The overdraft toast rests clear of the floating button, which stays pressable, and a tap on the toast
    // changes no card.
    void theToastLeavesTheFloatingButtonFree()
    {
        OperationAprovalViewController *screen = open(*m_app);
        QVERIFY(screen);
        // With instant animations the strip would be up and away again before it could be
        // measured. The guard puts the instant style back on any way out, including the return of
        // a failed QVERIFY, so later tests are not slowed down.
        AnimationStyle::setInstant(false);
        const auto instantAgain = qScopeGuard([] { AnimationStyle::setInstant(true); });
        QVERIFY(tapOperation(screen, a2002, QStringLiteral("O2004")));
        ApprovalsToastView *strip = screen->viewToast();
        QVERIFY(strip);
        // The strip is still moving when the tap returns. It has come to rest when its bottom edge
        // meets the bottom edge of the list.
        QVERIFY(AppFixture::waitFor(
            [&] { return strip->geometry().bottom() + 1 == screen->collectionView()->geometry().bottom() + 1; }));
        QWidget *button = screen->buttonFloatingMenu();
        const QRect buttonRect(button->mapTo(screen, QPoint(0, 0)), button->size());
        QVERIFY(!strip->geometry().intersects(buttonRect));
        QVERIFY(!strip->geometry().intersects(screen->viewButtonsStep()->geometry()));
        QVERIFY(saveScreenshot(m_app->window(), QStringLiteral("approvals-toast-over-the-list")));

        // A tap on the strip: the cards under it stay as they are.
        const qsizetype selected = screen->selection().selectedOperations().size();
        QCOMPARE(selected, 1);
        // From here on `open` is this account string and hides the driver's function of the same
        // name.
        const QString open = screen->selection().openAccount();
        // The point is a quarter of the width right of the centre, so three quarters across the
        // strip. tapAt() clicks what is topmost there, so a strip that let the tap through would
        // select or open something beneath it.
        tapAt(m_app->window(), strip->mapTo(m_app->window(), strip->rect().center() + QPoint(strip->width() / 4, 0)));
        QVERIFY(AppFixture::waitUntilQuiet());
        QCOMPARE(screen->selection().selectedOperations().size(), selected);
        QCOMPARE(screen->selection().openAccount(), open);

        // The floating button under the finger, with the toast still up.
        QVERIFY(strip->geometry().bottom() < screen->height());
        // The toast has been measured by now, and the menu can open and close without its
        // animation.
        AnimationStyle::setInstant(true);
        tapAt(m_app->window(), button->mapTo(m_app->window(), button->rect().center()));
        auto *menu = qobject_cast<FloatingMenuButton *>(button);
        // The menu's collection exists once the menu is open, which proves that the tap reached
        // the button. A click on the backdrop closes the menu again, and the backdrop pointer
        // turns null.
        QVERIFY(AppFixture::waitFor([menu] { return menu->collection() != nullptr; }));
        QCOMPARE(screen->selection().selectedOperations().size(), selected);
        QTest::mouseClick(menu->backdrop(), Qt::LeftButton);
        QVERIFY(AppFixture::waitFor([menu] { return !menu->backdrop(); }));
    }

    void theToastClosesBehindTheStepBar()
    {
        // 150.00 against 100.00 overdraws the account, so a single tap brings up the toast.
        servePending(*m_app, {operation("X1", a2001, "100.00", "150.00")});
        OperationAprovalViewController *screen = open(*m_app);
        QVERIFY(screen);
        QVERIFY(tapOperation(screen, a2001, QStringLiteral("X1")));
        QWidget *strip = screen->viewToast();
        QVERIFY(strip);
        // Instant delays: the strip has slid up and down again, behind the bar, and stays for the next toast.
        QVERIFY(AppFixture::waitFor([&] { return strip->y() >= screen->height(); }));
        QCOMPARE(strip->height(), ApprovalsToastView::stripHeight);
        QVERIFY(screen->viewButtonsStep()->geometry().bottom() <= screen->height());
    }

    // At most one group is open at a time. A closed section has one item, its header; an open one
    // has two, the header and the body with the operations. The item counts below therefore tell
    // which group is open.
    void theAccordion()
    {
        OperationAprovalViewController *screen = open(*m_app);
        QVERIFY(screen);
        CollectionView *list = screen->collectionView();
        QVERIFY(tapHeader(screen, a2002));
        QCOMPARE(screen->selection().openAccount(), a2002);
        QCOMPARE(list->numberOfItemsInSection(1), 2);
        QVERIFY(header(screen, a2002)->isOpen());

        // A second tap on the same header closes the group, and no account is open then.
        QVERIFY(tapHeader(screen, a2002));
        QVERIFY(screen->selection().openAccount().isEmpty());
        QCOMPARE(list->numberOfItemsInSection(1), 1);

        // Opening a2003 closes a2001 without a tap of its own: section 0 falls back to one item
        // while section 2 has two.
        QVERIFY(tapHeader(screen, a2001));
        QVERIFY(tapHeader(screen, a2003));
        QCOMPARE(screen->selection().openAccount(), a2003);
        QCOMPARE(list->numberOfItemsInSection(0), 1);
        QCOMPARE(list->numberOfItemsInSection(2), 2);

        // The open group follows its account across a step change: A2003 is the only group under review.
        QVERIFY(tapOperation(screen, a2003, QStringLiteral("O2007")));
        pressNext(screen);
        QCOMPARE(screen->currentStep(), 1);
        // The review lists only groups with something to sign, so a2003 moves from section 2 to
        // section 0. Were the open group remembered by section number, it would be lost here.
        QCOMPARE(list->numberOfSections(), 1);
        QCOMPARE(list->numberOfItemsInSection(0), 2);
        auto *review = qobject_cast<PendingOperationContentCell *>(list->cellForItemAtIndexPath(IndexPath(0, 1)));
        QVERIFY(review);
        // The body's inner section 1 holds the operations. O2006 of the same account was not
        // selected, so O2007 stands alone.
        QCOMPARE(review->collection()->numberOfItemsInSection(1), 1);
        QCOMPARE(list->rectForItemAtIndexPath(IndexPath(0, 1)).height(), 560);
        pressPrevious(screen);
        QCOMPARE(list->numberOfItemsInSection(2), 2);

        // And across a reload.
        screen->loadData();
        QVERIFY(waitForList(screen));
        QCOMPARE(screen->selection().openAccount(), a2003);
        QCOMPARE(list->numberOfItemsInSection(2), 2);
    }

    // On the result step the rows are result cards and not a header with a body, so a click there
    // must not be taken for a tap on a group's header.
    void headerTapsDoNothingOnTheResultStep()
    {
        OperationAprovalViewController *screen = open(*m_app);
        QVERIFY(screen);
        QVERIFY(tapOperation(screen, a2003, QStringLiteral("O2007")));
        pressNext(screen);
        pressNext(screen);
        QVERIFY(AppFixture::waitFor([screen] { return screen->currentStep() == 2; }));
        // The open account is noted before the click. A click treated as a header tap would change
        // it, or the single row of section 0.
        const QString open = screen->selection().openAccount();
        SubOperationContentCell *card = resultCard(screen, 0);
        QVERIFY(card);
        QTest::mouseClick(screen->collectionView()->viewport(), Qt::LeftButton, {}, card->geometry().center());
        QCOMPARE(screen->selection().openAccount(), open);
        QCOMPARE(screen->collectionView()->numberOfItemsInSection(0), 1);
    }

    // An empty selection and one holding nothing but an operation already signed end alike: there
    // is nothing to review, and the same toast says so.
    void theReviewFilter_data()
    {
        QTest::addColumn<QStringList>("selection");
        QTest::addColumn<QString>("toastKey");
        QTest::newRow("nothing selected") << QStringList() << "Approvals.RepeatToast.NoItemsLeft";
        QTest::newRow("only signed ones") << QStringList{"O2006"} << "Approvals.RepeatToast.NoItemsLeft";
    }
    void theReviewFilter()
    {
        QFETCH(QStringList, selection);
        QFETCH(QString, toastKey);
        OperationAprovalViewController *screen = open(*m_app);
        QVERIFY(screen);
        for (const QString &id : selection)
            QVERIFY(tapOperation(screen, a2003, id));
        pressNext(screen);
        // The screen stays on the list, and the signed operation stays selected. That differs from
        // a mixed selection, where the signed ones are taken out and the review opens with the
        // rest.
        QCOMPARE(screen->currentStep(), 0);
        QCOMPARE(toastText(screen), NVLocalized(toastKey));
        for (const QString &id : selection)
            QVERIFY(operationOf(screen, a2003, id)->selected);
    }

    void theReviewRowsShowWhatIsLeft()
    {
        OperationAprovalViewController *screen = open(*m_app);
        QVERIFY(screen);
        QVERIFY(tapOperation(screen, a2003, QStringLiteral("O2006")));
        QVERIFY(tapOperation(screen, a2003, QStringLiteral("O2007")));
        // Both operations add up to 43500. The review takes out O2006, already signed, and 25000
        // goes with it, which leaves the 18500 of O2007. The model holds plain digits; separators
        // and currency come with the row's text.
        QCOMPARE(screen->selection().groupForAccount(a2003)->amountToTransfer, QStringLiteral("43500"));
        pressNext(screen);
        QCOMPARE(screen->currentStep(), 1);
        QCOMPARE(screen->selection().groupForAccount(a2003)->amountToTransfer, QStringLiteral("18500"));
        PendingOperationContentCell *review = body(screen);
        QVERIFY(review);
        QCOMPARE(PendingOperationContentCell::summaryValue(*review->wrapper(), 1),
                 QStringLiteral("18.500,00\u00A0MZN"));
    }

    void nextTwiceSignsOnce()
    {
        OperationAprovalViewController *screen = open(*m_app);
        QVERIFY(screen);
        QVERIFY(tapOperation(screen, a2003, QStringLiteral("O2007")));
        pressNext(screen);
        m_app->server().clearJournal();
        // The delay holds the reply back for half a second, so the forced step change and the
        // second press both happen while the first signature is still under way.
        m_app->server().setFault("POST", signPath, {.delayMs = 500});
        pressNext(screen);
        screen->setCurrentStep(2);
        pressNext(screen);
        QVERIFY(AppFixture::waitFor([screen] { return screen->currentStep() == 2; }));
        // A second request might go out late, so the count waits until the app is quiet.
        QVERIFY(AppFixture::waitUntilQuiet());
        QCOMPARE(sent("POST", signPath).size(), 1);
    }

    void aFailedSignatureStaysOnTheReview()
    {
        OperationAprovalViewController *screen = open(*m_app);
        QVERIFY(screen);
        QVERIFY(tapOperation(screen, a2003, QStringLiteral("O2007")));
        pressNext(screen);
        failWith(*m_app, "POST", signPath, QStringLiteral("Serviço indisponível."));
        pressNext(screen);
        // The request is awaited first and the end of the loader second. The other way round, the
        // loader check could pass before the request had even started.
        QVERIFY(AppFixture::waitFor([this] { return sent("POST", signPath).size() == 1; }));
        QVERIFY(AppFixture::waitFor([] { return !LoginDriver::hasLoader(); }));
        // A refused signature must not cost the customer the selection: the review stays, O2007
        // stays selected and the button can be pressed again.
        QCOMPARE(screen->currentStep(), 1);
        QVERIFY(operationOf(screen, a2003, QStringLiteral("O2007"))->selected);
        QVERIFY(screen->viewButtonsStep()->nextButton()->isEnabled());
    }

    // The bank signs and its reply is lost: the app asks the bank's list and shows it on the first step, told as
    // confirmed: the signature counted, or the operation it completed gone (the bank executed it), so that Apagar
    // cannot send a DELETE for it; nothing stays selected, and Seguinte goes on. When the list's question is lost
    // too, the customer reads that nobody could confirm it, no operation shows until the bank has said, and
    // "Tentar novamente" asks again.
    void aSignatureWhoseReplyIsLostShowsTheBanksList_data()
    {
        QTest::addColumn<QString>("account");
        QTest::addColumn<QString>("id");
        // The card's signatures once signed; none when the signature completed the operation.
        QTest::addColumn<QString>("count");
        QTest::addColumn<bool>("checkLostToo");
        // In a2001 the signature is the second of three and the operation remains. In a2003 it is
        // the last one needed and the operation leaves the list. The empty count marks that second
        // case throughout the test.
        QTest::newRow("signed") << a2001 << "O2002"
                                << "(2/3)" << false;
        QTest::newRow("signed and executed") << a2003 << "O2007" << QString() << false;
        QTest::newRow("signed and executed, the check lost too") << a2003 << "O2007" << QString() << true;
    }
    void aSignatureWhoseReplyIsLostShowsTheBanksList()
    {
        QFETCH(QString, account);
        QFETCH(QString, id);
        QFETCH(QString, count);
        QFETCH(bool, checkLostToo);
        const QString done = NVLocalized("Outcome.Operation.Sign.Done.Msg");
        OperationAprovalViewController *screen = open(*m_app);
        QVERIFY(screen);
        QVERIFY(tapOperation(screen, account, id));
        pressNext(screen);
        QCOMPARE(screen->currentStep(), 1);
        // The signature is carried out and just its answer is lost, while the list request below
        // loses its connection altogether. Both faults are set after the review is reached, so the
        // first load is not touched.
        m_app->server().setFault("POST", signPath, {.dropReply = true});
        if (checkLostToo)
            m_app->server().setFault("GET", QStringLiteral("operations/signed"), {.dropConnection = true});
        // Opening the screen already read the list. The journal starts afresh here, so that a list
        // request found later can only be the check after the lost answer.
        m_app->server().clearJournal();
        pressNext(screen);
        AlertView *alert = LoginDriver::waitForAlert();
        QVERIFY(alert);
        // The bank's list asked once the signature's answer was lost.
        QCOMPARE(sent("POST", signPath).size(), 1);
        QVERIFY(!sent("GET", QStringLiteral("operations/signed")).isEmpty());
        if (checkLostToo) {
            const QString unconfirmed = NVLocalized("Outcome.Operation.Sign.Unconfirmed.Msg");
            // Entry 1 of the alert's texts is its message. value() gives an empty string where the
            // entry is missing, so the comparison fails cleanly rather than running out of range.
            QCOMPARE(LoginDriver::alertTexts(alert).value(1), unconfirmed);
            QVERIFY(LoginDriver::waitForNoLoader());
            QCOMPARE(screen->currentStep(), 0);
            // An unconfirmed signature leaves no operation on the screen, so none can be signed
            // twice or deleted by mistake. The empty view repeats the alert's message.
            QVERIFY(screen->selection().accounts().isEmpty());
            EmptyDataSetView *empty = screen->collectionView()->emptyDataSetView();
            QVERIFY(screen->collectionView()->isEmptyDataSetVisible());
            QCOMPARE(empty->titleLabel()->text(), unconfirmed);
            QVERIFY(saveScreenshot(m_app->window(), QStringLiteral("approvals-signature-unconfirmed")));
            // The faults have to go before the retry is pressed, or the repeated question would be
            // lost as well.
            m_app->server().clearFaults();
            QTest::mouseClick(alert->buttonAtIndex(1), Qt::LeftButton);
            // The retry ends in a new alert, so the pointer is fetched afresh on each poll, and it
            // is null while no alert is up. It is captured by reference, because the lines after
            // this block go on with the new alert.
            QVERIFY(AppFixture::waitFor([&alert, &done] {
                alert = LoginDriver::alerts().value(0);
                return alert && LoginDriver::alertTexts(alert).value(1) == done;
            }));
        }
        QCOMPARE(LoginDriver::alertTexts(alert).value(1), done);
        QVERIFY(waitForList(screen));
        QCOMPARE(screen->currentStep(), 0);
        QVERIFY(screen->selection().selectedOperations().isEmpty());
        QVERIFY(screen->viewButtonsStep()->nextButton()->isEnabled());
        // On step 0 the previous button is the delete button. The expected text goes through
        // View::buttonTitle(), as the raw localized text may differ from what a button shows.
        QCOMPARE(screen->viewButtonsStep()->previousButton()->text(), View::buttonTitle(NVLocalized("Generic.Delete")));
        if (count.isEmpty()) {
            // The completed operation has to be gone on both sides, from the screen's list and
            // from the bank's pending operations.
            QVERIFY(!operationOf(screen, account, id));
            QVERIFY(!pending(QStringLiteral("G2001"), id));
        } else {
            // The group stays open across the reload.
            QCOMPARE(screen->selection().openAccount(), account);
            SubOperationContentCell *shown = card(screen, id);
            QVERIFY(shown);
            QCOMPARE(shown->labelSignatureCount()->text(), count);
            QVERIFY(operationOf(screen, account, id)->isSignedByCustomer());
        }
        alert->dismissWithClickedButtonIndex(0, false);
        QVERIFY(AppFixture::waitFor([] { return LoginDriver::alerts().isEmpty(); }));
        if (!count.isEmpty())
            QVERIFY(saveScreenshot(m_app->window(), QStringLiteral("approvals-signature-counted")));

        // Seguinte goes on with another operation.
        QVERIFY(tapOperation(screen, a2002, QStringLiteral("O2005")));
        pressNext(screen);
        QCOMPARE(screen->currentStep(), 1);
        pressPrevious(screen);
        QCOMPARE(screen->currentStep(), 0);
        // Everything selected and deleted: the DELETE names only what the bank still holds.
        QVERIFY(chooseMenuItem(screen, 1));
        pressPrevious(screen);
        QVERIFY(pressAlertButton(LoginDriver::waitForAlert(), NVLocalized("Generic.YES")));
        QVERIFY(AppFixture::waitFor([this] { return sent("DELETE", QStringLiteral("operations")).size() == 1; }));
        QVERIFY(waitForList(screen));
        QVERIFY(AppFixture::waitUntilQuiet());
        // O2002, signed but still waiting for a third signature, must be named in the DELETE.
        // O2007, already executed, must not be.
        QCOMPARE(idsOf(sent("DELETE", QStringLiteral("operations")).constFirst()).contains(id), !count.isEmpty());
        QVERIFY(LoginDriver::alerts().isEmpty());
        // Neither the check, the retry nor the later steps sent the signature a second time.
        QCOMPARE(sent("POST", signPath).size(), 1);
    }

    // An operation of the batch deleted elsewhere after the list was read: the bank refuses the whole batch. The
    // customer is told which one is no longer pending and which were not signed, reads the list as the bank holds
    // it, and finds the others still selected on the review step, where one press signs them; with none left,
    // nothing is selected and Seguinte sends no batch again.
    void signingWhatIsGoneReadsTheListAgain_data()
    {
        // The payees are how the alert names operations to the customer. The kept columns are
        // empty in the row where nothing of the batch remains.
        QTest::addColumn<QStringList>("batch");
        QTest::addColumn<QString>("deleted");
        QTest::addColumn<QString>("payee");
        QTest::addColumn<QString>("kept");
        QTest::addColumn<QString>("keptPayee");
        QTest::newRow("the one selected") << QStringList{"O2002"} << "O2002"
                                          << "Cimentos de Moçambique SA" << QString() << QString();
        QTest::newRow("one of two") << QStringList{"O2002", "O2005"} << "O2005"
                                    << "Fornecedores Tecnomar"
                                    << "O2002"
                                    << "Cimentos de Moçambique SA";
    }
    void signingWhatIsGoneReadsTheListAgain()
    {
        QFETCH(QStringList, batch);
        QFETCH(QString, deleted);
        QFETCH(QString, payee);
        QFETCH(QString, kept);
        QFETCH(QString, keptPayee);
        // The batches use two operations only: O2005 lies in a2002 and O2002 in a2001.
        const auto accountOf = [](const QString &id) { return id == u"O2005" ? a2002 : a2001; };
        OperationAprovalViewController *screen = open(*m_app);
        QVERIFY(screen);
        for (const QString &id : batch)
            QVERIFY(tapOperation(screen, accountOf(id), id));
        pressNext(screen);
        QCOMPARE(screen->currentStep(), 1);
        // The deletion comes after the review has opened, so the screen still offers the operation
        // and sends it with the batch.
        deleteElsewhere(QStringLiteral("G2001"), deleted);
        m_app->server().clearJournal();
        pressNext(screen);
        AlertView *alert = LoginDriver::waitForAlert();
        QVERIFY(alert);
        // The message is a heading for what is gone with its payee, then a heading for what was
        // not signed with its payee. That makes two lines, or four when an operation is kept;
        // blank lines between them are dropped.
        const QStringList lines = LoginDriver::alertTexts(alert).value(1).split(u'\n', Qt::SkipEmptyParts);
        QCOMPARE(lines.size(), kept.isEmpty() ? 2 : 4);
        QCOMPARE(lines.value(0), NVLocalized("Approvals.Gone.One"));
        QVERIFY2(lines.value(1).endsWith(payee), qPrintable(lines.value(1)));
        if (!kept.isEmpty()) {
            QCOMPARE(lines.value(2), NVLocalized("Approvals.NotSigned.One"));
            QVERIFY2(lines.value(3).endsWith(keptPayee), qPrintable(lines.value(3)));
        }
        QVERIFY(waitForList(screen));
        QVERIFY(!sent("GET", QStringLiteral("operations/signed")).isEmpty());
        QVERIFY(!operationOf(screen, accountOf(deleted), deleted));
        // The refusal covers the whole batch, so the operation that still exists must not have
        // been signed either.
        QVERIFY(!joaoHasSigned(QStringLiteral("G2001"), kept));
        QVERIFY(saveScreenshot(m_app->window(),
                               kept.isEmpty() ? QStringLiteral("approvals-signing-gone")
                                              : QStringLiteral("approvals-signing-gone-one-of-two")));
        alert->dismissWithClickedButtonIndex(0, false);
        if (kept.isEmpty()) {
            QCOMPARE(screen->currentStep(), 0);
            QVERIFY(screen->selection().selectedOperations().isEmpty());
            // With nothing left selected, Next must not send the refused batch again: the count
            // stays at one.
            pressNext(screen);
            QVERIFY(AppFixture::waitUntilQuiet());
            QCOMPARE(sent("POST", signPath).size(), 1);
            return;
        }
        QCOMPARE(screen->currentStep(), 1);
        // The surviving operation is selected in the list read anew, so the second request names
        // it alone and one press is enough.
        QCOMPARE(screen->selection().operationsToSign(), QStringList{kept});
        QVERIFY(operationOf(screen, accountOf(kept), kept)->selected);
        pressNext(screen);
        QVERIFY(AppFixture::waitFor([screen] { return screen->currentStep() == 2; }));
        QCOMPARE(sent("POST", signPath).size(), 2);
        QCOMPARE(idsOf(sent("POST", signPath).constLast()), QStringList{kept});
        QCOMPARE(screen->viewResult()->labelSucceeded()->text(), QStringLiteral("1"));
        QVERIFY(joaoHasSigned(QStringLiteral("G2001"), kept));
    }

    // The list read after the refusal fails too: the customer is told that none of the batch was signed, and the
    // list's failure with its retry.
    void signingWhatIsGoneWithTheListLostNamesTheBatch()
    {
        OperationAprovalViewController *screen = open(*m_app);
        QVERIFY(screen);
        QVERIFY(tapOperation(screen, a2001, QStringLiteral("O2002")));
        QVERIFY(tapOperation(screen, a2002, QStringLiteral("O2005")));
        pressNext(screen);
        QCOMPARE(screen->currentStep(), 1);
        deleteElsewhere(QStringLiteral("G2001"), QStringLiteral("O2005"));
        // The fault is set once the screen has its list, so it meets the read that follows the
        // refusal.
        failWith(*m_app, "GET", QStringLiteral("operations/signed"), QStringLiteral("Serviço indisponível."));
        pressNext(screen);
        AlertView *alert = LoginDriver::waitForAlert();
        QVERIFY(alert);
        // Without a new list the alert cannot tell which operation is gone. It names both payees
        // under one heading, including that of O2005, which was deleted.
        const QStringList lines = LoginDriver::alertTexts(alert).value(1).split(u'\n', Qt::SkipEmptyParts);
        QCOMPARE(lines.size(), 4);
        QCOMPARE(lines.value(1), NVLocalized("Approvals.NotSigned.All"));
        QVERIFY2(lines.value(2).endsWith(QStringLiteral("Cimentos de Moçambique SA")), qPrintable(lines.value(2)));
        QVERIFY2(lines.value(3).endsWith(QStringLiteral("Fornecedores Tecnomar")), qPrintable(lines.value(3)));
        QVERIFY(waitForList(screen));
        // There is no list to review, so the screen falls back to step 0, where the empty view
        // shows the list's own failure text.
        QCOMPARE(screen->currentStep(), 0);
        QVERIFY(screen->collectionView()->isEmptyDataSetVisible());
        QCOMPARE(screen->collectionView()->emptyDataSetView()->titleLabel()->text(),
                 QStringLiteral("Serviço indisponível."));
    }

    // On step 0 the previous button deletes. The test takes its answers in turn: nothing selected,
    // No, Escape and Yes, and only the last may send a request.
    void deletion()
    {
        OperationAprovalViewController *screen = open(*m_app);
        QVERIFY(screen);
        pressPrevious(screen);
        AlertView *alert = LoginDriver::waitForAlert();
        QVERIFY(alert);
        QCOMPARE(LoginDriver::alertTexts(alert).value(1), NVLocalized("Aprovals.Delete.NoSelection"));
        QVERIFY(pressAlertButton(alert, NVLocalized("Generic.OK")));

        QVERIFY(tapOperation(screen, a2002, QStringLiteral("O2005")));
        QVERIFY(tapOperation(screen, a2003, QStringLiteral("O2007")));
        m_app->server().clearJournal();
        pressPrevious(screen);
        alert = LoginDriver::waitForAlert();
        QCOMPARE(LoginDriver::alertTexts(alert).value(1), NVLocalized("Aprovals.Delete.Query"));
        QVERIFY(pressAlertButton(alert, NVLocalized("Generic.NO")));
        // To prove that no request was sent, the test first lets the app come to rest; an
        // immediate look could be too early.
        QVERIFY(AppFixture::waitUntilQuiet());
        QVERIFY(sent("DELETE", QStringLiteral("operations")).isEmpty());

        // Yes keeps the cancel position, but Escape answers No.
        pressPrevious(screen);
        alert = LoginDriver::waitForAlert();
        QCOMPARE(alert->buttonTitleAtIndex(alert->cancelButtonIndex()), NVLocalized("Generic.YES"));
        QTest::keyClick(alert, Qt::Key_Escape);
        QVERIFY(AppFixture::waitFor([] { return LoginDriver::alerts().isEmpty(); }));
        QVERIFY(AppFixture::waitUntilQuiet());
        QVERIFY(sent("DELETE", QStringLiteral("operations")).isEmpty());

        pressPrevious(screen);
        alert = LoginDriver::waitForAlert();
        QVERIFY(pressAlertButton(alert, NVLocalized("Generic.YES")));
        QVERIFY(AppFixture::waitFor([this] { return sent("DELETE", QStringLiteral("operations")).size() == 1; }));
        QVERIFY(waitForList(screen));
        QVERIFY(AppFixture::waitFor([screen] { return screen->selection().groupForAccount(a2002) != nullptr; }));
        // One DELETE covers both accounts. Each of them held two operations and keeps one.
        QCOMPARE(idsOf(sent("DELETE", QStringLiteral("operations")).constFirst()), (QStringList{"O2005", "O2007"}));
        QCOMPARE(screen->selection().groupForAccount(a2002)->operations.size(), 1);
        QCOMPARE(screen->selection().groupForAccount(a2003)->operations.size(), 1);
        QVERIFY(!pending(QStringLiteral("G2001"), QStringLiteral("O2005")));
    }

    void aReloadDropsTheGroupsAtOnce()
    {
        OperationAprovalViewController *screen = open(*m_app);
        QVERIFY(screen);
        QVERIFY(tapHeader(screen, a2001));
        // With the group open, a body cell shows its records, so the test covers cells that hold
        // them as well as the model.
        QVERIFY(body(screen));
        // A weak pointer watches the group without keeping it alive. It expires only when neither
        // the screen nor a cell holds a reference any more; a shared pointer here would defeat the
        // check.
        const std::weak_ptr<PendingOperationGroupWrapper> dropped = screen->selection().groupForAccount(a2001);
        // The delay keeps the reply away, so the two checks after loadData() see the state between
        // dropping the old list and receiving the new one.
        m_app->server().setFault("GET", QStringLiteral("operations/signed"), {.delayMs = 300});
        screen->loadData();
        // Nothing on screen points at the dropped records while the reply is on its way.
        QCOMPARE(screen->collectionView()->numberOfSections(), 0);
        QVERIFY(dropped.expired());
        QVERIFY(waitForList(screen));
        QCOMPARE(screen->selection().accounts().size(), 3);
    }

    void aLateReplyOfAnEarlierLoadIsDropped()
    {
        OperationAprovalViewController *screen = open(*m_app);
        QVERIFY(screen);
        // An account missing from the list counts as -1, which keeps it apart from a group that is
        // there but empty.
        const auto counts = [screen] {
            QList<qsizetype> sizes;
            for (const QString &account : {a2001, a2002, a2003})
                sizes.append(screen->selection().groupForAccount(account)
                                 ? screen->selection().groupForAccount(account)->operations.size()
                                 : -1);
            return sizes;
        };
        const QList<qsizetype> shown = counts();
        // The first load is held back by 400 ms and the second is not, so the replies arrive in
        // reverse order.
        m_app->server().setFault("GET", QStringLiteral("operations/signed"), {.delayMs = 400});
        m_app->server().clearJournal();
        screen->loadData();
        // The earlier load has met the delay at the bank before the later one goes out.
        QVERIFY(AppFixture::waitFor([this] { return sent("GET", QStringLiteral("operations/signed")).size() == 1; }));
        m_app->server().clearFaults();
        screen->loadData();
        QVERIFY(AppFixture::waitFor([this] { return sent("GET", QStringLiteral("operations/signed")).size() >= 2; }));
        // The delayed reply must have come in too, or the test would end before the case it is
        // about. Were that reply added to the list, the two operations of a2002 would count as
        // four.
        QVERIFY(AppFixture::waitForRequestsDone());
        QVERIFY(waitForList(screen));
        QCOMPARE(screen->selection().accounts().size(), 3);
        QCOMPARE(counts(), shown);
    }

    void aDeletionIsSentOnce()
    {
        OperationAprovalViewController *screen = open(*m_app);
        QVERIFY(screen);
        QVERIFY(tapOperation(screen, a2002, QStringLiteral("O2005")));
        m_app->server().clearJournal();
        // The delay keeps the first deletion under way while the second press and its confirmation
        // are made.
        m_app->server().setFault("DELETE", QStringLiteral("operations"), {.delayMs = 300});
        for (int press = 0; press < 2; ++press) {
            pressPrevious(screen);
            QVERIFY(pressAlertButton(LoginDriver::waitForAlert(), NVLocalized("Generic.YES")));
        }
        // The group is missing while the list is being read, so it is tested for null before its
        // size is. The deletion is through when a2002 has gone from two operations to one.
        QVERIFY(AppFixture::waitFor([screen] {
            return !LoginDriver::hasLoader() && screen->selection().groupForAccount(a2002)
                && screen->selection().groupForAccount(a2002)->operations.size() == 1;
        }));
        QCOMPARE(sent("DELETE", QStringLiteral("operations")).size(), 1);
    }

    // The bank silent until it cuts the connection, having deleted or not: the list shows what the bank holds, nothing
    // selected, and the operation is neither deleted again nor signed from the old selection.
    void aDeletionLeftUnansweredShowsWhatTheBankHolds_data()
    {
        // The enum value travels through the test table as an int and is cast back where
        // SilentBank is built.
        QTest::addColumn<int>("work");
        QTest::newRow("the bank deleted it") << int(SilentBank::Acts);
        QTest::newRow("the bank did not") << int(SilentBank::DoesNotAct);
    }
    void aDeletionLeftUnansweredShowsWhatTheBankHolds()
    {
        QFETCH(int, work);
        const bool deleted = work == SilentBank::Acts;
        OperationAprovalViewController *screen = open(*m_app);
        QVERIFY(screen);
        QVERIFY(tapOperation(screen, a2002, QStringLiteral("O2005")));
        m_app->server().clearJournal();
        // The object is a local of the slot and stays in place to its end. It is set up before the
        // press, so that the DELETE meets it.
        SilentBank silent(*m_app, "DELETE", QStringLiteral("operations"), SilentBank::Work(work));
        pressPrevious(screen);
        QVERIFY(pressAlertButton(LoginDriver::waitForAlert(), NVLocalized("Generic.YES")));
        const QString told =
            NVLocalized(deleted ? "Outcome.Operation.Delete.Done.Msg" : "Outcome.Operation.Delete.NotDone.Msg");
        QVERIFY(AppFixture::waitFor([&told] { return LoginDriver::toldAlerts().contains(told); }));
        // Exactly one list request follows the cut connection, and the records are compared only
        // once its loader has gone.
        QVERIFY(AppFixture::waitFor([this] {
            return sent("GET", QStringLiteral("operations/signed")).size() == 1 && !LoginDriver::hasLoader();
        }));
        QVERIFY(waitForList(screen));
        LoginDriver::dismissAlerts();

        // The record must be missing exactly when the bank acted. a2002 then shows one operation,
        // and otherwise still both.
        QCOMPARE(operationOf(screen, a2002, QStringLiteral("O2005")) == nullptr, deleted);
        QCOMPARE(screen->selection().groupForAccount(a2002)->operations.size(), deleted ? 1 : 2);
        for (const QString &account : screen->selection().accounts()) {
            for (const auto &operation : screen->selection().groupForAccount(account)->operations)
                QVERIFY(!operation->selected);
        }
        // Both buttons are tried again with nothing selected. Delete answers that nothing is
        // chosen and Next stays on step 0, so the old selection reaches neither a second DELETE
        // nor a signature.
        pressPrevious(screen);
        AlertView *alert = LoginDriver::waitForAlert();
        QCOMPARE(LoginDriver::alertTexts(alert).value(1), NVLocalized("Aprovals.Delete.NoSelection"));
        QVERIFY(pressAlertButton(alert, NVLocalized("Generic.OK")));
        pressNext(screen);
        QVERIFY(AppFixture::waitForRequestsDone());
        QCOMPARE(screen->currentStep(), 0);
        QCOMPARE(sent("DELETE", QStringLiteral("operations")).size(), 1);
        QVERIFY(sent("POST", signPath).isEmpty());
    }

    // The bank deletes and its reply is lost, and the list's question too: the customer reads that nobody could
    // confirm it, no operation shows meanwhile, and "Tentar novamente" asks again: the deletion confirmed and the
    // list without the operation, with no second DELETE.
    void aDeletionWhoseCheckIsLostTooIsAskedAgain()
    {
        OperationAprovalViewController *screen = open(*m_app);
        QVERIFY(screen);
        QVERIFY(tapOperation(screen, a2002, QStringLiteral("O2005")));
        // The deletion is carried out with its answer lost, and the question that should settle it
        // never gets through.
        m_app->server().setFault("DELETE", QStringLiteral("operations"), {.dropReply = true});
        m_app->server().setFault("GET", QStringLiteral("operations/signed"), {.dropConnection = true});
        m_app->server().clearJournal();
        pressPrevious(screen);
        QVERIFY(pressAlertButton(LoginDriver::waitForAlert(), NVLocalized("Generic.YES")));
        const QString unconfirmed = NVLocalized("Outcome.Operation.Delete.Unconfirmed.Msg");
        AlertView *alert = nullptr;
        // The alert is looked up by its text on each poll, as the confirmation just answered may
        // still be closing.
        QVERIFY(AppFixture::waitFor([&alert, &unconfirmed] {
            alert = LoginDriver::alerts().value(0);
            return alert && LoginDriver::alertTexts(alert).value(1) == unconfirmed;
        }));
        QVERIFY(LoginDriver::waitForNoLoader());
        // An emptied list keeps the customer from acting on an operation whose fate is unknown.
        QVERIFY(screen->selection().accounts().isEmpty());
        QVERIFY(screen->collectionView()->isEmptyDataSetVisible());
        QCOMPARE(screen->collectionView()->emptyDataSetView()->titleLabel()->text(), unconfirmed);

        m_app->server().clearFaults();
        QTest::mouseClick(alert->buttonAtIndex(1), Qt::LeftButton);
        const QString done = NVLocalized("Outcome.Operation.Delete.Done.Msg");
        QVERIFY(AppFixture::waitFor([&alert, &done] {
            alert = LoginDriver::alerts().value(0);
            return alert && LoginDriver::alertTexts(alert).value(1) == done;
        }));
        QVERIFY(waitForList(screen));
        QVERIFY(!operationOf(screen, a2002, QStringLiteral("O2005")));
        QCOMPARE(screen->selection().groupForAccount(a2002)->operations.size(), 1);
        QVERIFY(!screen->collectionView()->isEmptyDataSetVisible());
        QVERIFY(AppFixture::waitUntilQuiet());
        // The retry asks for the list alone, so the first DELETE remains the only one.
        QCOMPARE(sent("DELETE", QStringLiteral("operations")).size(), 1);
    }

    void anEmptyResultTabSaysWhatItMeans()
    {
        OperationAprovalViewController *screen = open(*m_app);
        QVERIFY(screen);
        // Beyond the account's balance: the bank signs nothing.
        QVERIFY(tapOperation(screen, a2002, QStringLiteral("O2004")));
        pressNext(screen);
        QCOMPARE(screen->currentStep(), 1);
        pressNext(screen);
        QVERIFY(AppFixture::waitFor([screen] { return screen->currentStep() == 2; }));
        QVERIFY(LoginDriver::waitForNoLoader());
        // The success tab opens first even with no success to show, and the empty view then
        // explains why there are no cards. The failed tab holds O2004, so the empty view goes away
        // there.
        QCOMPARE(screen->viewResult()->labelSucceeded()->text(), QStringLiteral("0"));
        EmptyDataSetView *empty = screen->collectionView()->emptyDataSetView();
        QVERIFY(screen->collectionView()->isEmptyDataSetVisible());
        QCOMPARE(empty->titleLabel()->text(), QStringLiteral("Nenhuma operação foi assinada."));
        QVERIFY(saveScreenshot(m_app->window(), QStringLiteral("approvals-result-none-signed")));
        QTest::mouseClick(screen->viewResult()->buttonFailed(), Qt::LeftButton);
        QVERIFY(!screen->collectionView()->isEmptyDataSetVisible());
    }

    void anEmptyListSaysSo()
    {
        servePending(*m_app, {});
        OperationAprovalViewController *screen = open(*m_app);
        QVERIFY(screen);
        EmptyDataSetView *empty = screen->collectionView()->emptyDataSetView();
        QVERIFY(screen->collectionView()->isEmptyDataSetVisible());
        QCOMPARE(empty->titleLabel()->text(), NVLocalized("Approvals.Empty"));
        // isVisibleTo() asks whether the button itself is hidden, whatever its parents' state. An
        // empty list is a valid answer and offers no retry, unlike the failed list in the next
        // test.
        QVERIFY(!empty->button()->isVisibleTo(empty));
    }

    void aFailedListShowsTheMessageAndARetry()
    {
        // The fault is set before the screen opens, so its very first load fails.
        failWith(*m_app, "GET", QStringLiteral("operations/signed"), QStringLiteral("Serviço indisponível."));
        OperationAprovalViewController *screen = open(*m_app);
        QVERIFY(screen);
        EmptyDataSetView *empty = screen->collectionView()->emptyDataSetView();
        QVERIFY(screen->collectionView()->isEmptyDataSetVisible());
        QCOMPARE(empty->titleLabel()->text(), QStringLiteral("Serviço indisponível."));
        QVERIFY(empty->button()->isVisibleTo(empty));

        // The fault is lifted before the retry, whose load then brings the usual three accounts
        // and removes the empty view.
        m_app->server().clearFaults();
        QTest::mouseClick(empty->button(), Qt::LeftButton);
        QVERIFY(AppFixture::waitFor([screen] { return screen->selection().accounts().size() == 3; }));
        QVERIFY(!screen->collectionView()->isEmptyDataSetVisible());
    }
};

// The macro stands inside the namespace, where the class can be named without its scope. The moc
// include at the end is needed because a class with Q_OBJECT is declared in this source file and
// not in a header.
NORVIK_TEST_MAIN(TestOperationAprovalViewController)
} // namespace TestOperationAprovalViewControllerScope
#include "TestOperationAprovalViewController.moc"
