/*
 * Walks the approvals screens by taps and saves a picture at each stop, with checks that mainly
 * make sure the wanted state was reached before the picture is taken. Each test opens the
 * approvals screen itself, through the driver, and goes on from there to the selection, the totals
 * or a detail. Steps within a test build on each other: selected operations, open groups and
 * scroll positions carry over to the next picture. Where the app needs time, the test waits for a
 * visible state instead of a fixed delay.
 */
#include "ApprovalsFixtures.h"
#include "app/shared/FloatingMenuButton.h"
#include "app/shared/GenericAlert.h"
#include "features/approvals/cells/ApprovalsToastView.h"
#include "features/approvals/cells/PendingSignatureDetailCell.h"
#include "features/approvals/cells/SigningResultTabsView.h"
#include "features/approvals/cells/SigningStepButtonsView.h"
#include "features/approvals/cells/SubOperationContentCell.h"
#include "features/approvals/screens/OperationAprovalViewController.h"
#include "features/approvals/screens/PendingOperationDetailViewController.h"
#include "platform/lists/CollectionView.h"
#include "platform/views/NavigationController.h"
#include "platform/views/Window.h"
#include "support/AnimationStyle.h"
#include "support/AppFixture.h"
#include "support/AppTestCase.h"
#include "support/ApprovalsDriver.h"
#include "support/LoginDriver.h"
#include "support/MenuDriver.h"
#include "support/Screenshots.h"
#include "support/TestRegistry.h"

#include <QPushButton>
#include <QTest>

namespace TestApprovalsGalleryScope {

using namespace ApprovalsDriver;

// Account numbers that pick the group to open; the operation ids used with them must belong to
// that account.
const QString a2001 = QStringLiteral("00045678901234");
const QString a2002 = QStringLiteral("00045678901241");
const QString a2003 = QStringLiteral("00045678901258");

// Pictures of the approvals screens to look at: the selection with a group open, an overdraft toast, the floating
// menu, the totals, the review, both result tabs, the detail with its signatures and an entry count, and the
// empty state.
class TestApprovalsGallery : public AppTestCase
{
    Q_OBJECT

    bool shot(const QString &name) { return saveScreenshot(m_app->window(), QStringLiteral("approvals-") + name); }

    // Opens the account's group, then taps the detail button on the card of that operation. The
    // group must be closed beforehand, as the header tap would otherwise close it. Gives null if
    // the header or the card is not found, or if another screen is still in front when the wait
    // ends.
    PendingOperationDetailViewController *openDetail(OperationAprovalViewController *screen, const QString &account,
                                                     const QString &id)
    {
        if (!tapHeader(screen, account))
            return nullptr;
        SubOperationContentCell *shown = card(screen, id);
        if (!shown)
            return nullptr;
        QTest::mouseClick(shown->buttonDetail(), Qt::LeftButton);
        PendingOperationDetailViewController *detail = nullptr;
        AppFixture::waitFor([&] {
            // Looked up anew at each try: the cast gives null until the detail is in front, and
            // the loader must be gone too, or it would be in the picture.
            detail = qobject_cast<PendingOperationDetailViewController *>(MenuDriver::frontScreen(*m_app));
            return detail && !LoginDriver::hasLoader();
        });
        return detail;
    }

private Q_SLOTS:
    // One run through selection, review and result. The order matters, since the operations chosen
    // early are still selected when the review and the signing come.
    void theSigningRoad()
    {
        OperationAprovalViewController *screen = open(*m_app);
        QVERIFY(screen);
        QVERIFY(tapOperation(screen, a2001, QStringLiteral("O2002")));
        QVERIFY(tapOperation(screen, a2001, QStringLiteral("O2003")));
        // The taps may have scrolled the list, so it goes back to the top for the picture.
        screen->collectionView()->setContentOffset(QPoint(0, 0));
        QVERIFY(shot(QStringLiteral("selection")));
        // The batch card of the salaries file, and the end of the list above the floating button's band.
        QVERIFY(card(screen, QStringLiteral("O2003")));
        QVERIFY(shot(QStringLiteral("selection-batch-card")));
        QVERIFY(tapHeader(screen, a2003));
        const QSize content = screen->collectionView()->contentSize();
        // The largest useful offset is the content's height less the viewport's: 2000 of content
        // in a viewport of 600 gives 1400, which puts the end of the list at the foot.
        screen->collectionView()->setContentOffset(
            QPoint(0, content.height() - screen->collectionView()->viewport()->height()));
        QVERIFY(shot(QStringLiteral("selection-end")));

        // The toast as it rests on the list's foot, above the floating button's band, with the slide running for real.
        AnimationStyle::setInstant(false);
        QVERIFY(tapOperation(screen, a2002, QStringLiteral("O2004")));
        // With the animation running, the toast is at rest once its lower edge meets that of the
        // list; an earlier picture would catch it halfway.
        QVERIFY(AppFixture::waitFor([screen] {
            return screen->viewToast()->geometry().bottom() == screen->collectionView()->geometry().bottom();
        }));
        QVERIFY(shot(QStringLiteral("negative-toast")));
        // Instant again, so the steps that follow do not have to wait for animations.
        AnimationStyle::setInstant(true);

        QTest::mouseClick(screen->buttonFloatingMenu(), Qt::LeftButton);
        QVERIFY(AppFixture::waitFor([screen] { return screen->buttonFloatingMenu()->collection() != nullptr; }));
        QVERIFY(shot(QStringLiteral("floating-menu")));
        // A tap on the backdrop closes the menu. Its removal is waited for so that the next tap
        // reaches the list.
        QTest::mouseClick(screen->buttonFloatingMenu()->backdrop(), Qt::LeftButton);
        QVERIFY(AppFixture::waitFor([screen] { return !screen->buttonFloatingMenu()->backdrop(); }));

        QVERIFY(tapOperation(screen, a2003, QStringLiteral("O2007")));
        // The first press leads to the review, the second one below carries out the signing.
        pressNext(screen);
        screen->collectionView()->setContentOffset(QPoint(0, 0));
        QVERIFY(shot(QStringLiteral("review")));
        pressNext(screen);
        // Step 2 is the result; the signing needs requests, so the step is waited for.
        QVERIFY(AppFixture::waitFor([screen] { return screen->currentStep() == 2; }));
        QVERIFY(shot(QStringLiteral("result-succeeded")));
        // The result opens on the succeeded tab, which is why that picture comes first and the
        // failed one needs a tap.
        QTest::mouseClick(screen->viewResult()->buttonFailed(), Qt::LeftButton);
        QVERIFY(shot(QStringLiteral("result-failed")));
    }

    void totalsInTwoCurrencies()
    {
        OperationAprovalViewController *screen = openForGroup(*m_app, QStringLiteral("G2002"));
        QVERIFY(screen);
        QVERIFY(chooseMenuItem(screen, 1));
        QVERIFY(chooseMenuItem(screen, 2));
        // The totals come up in the shared alert, so its visibility ends the wait.
        QVERIFY(AppFixture::waitFor([] { return GenericAlert::sharedAlert()->isVisible(); }));
        QVERIFY(shot(QStringLiteral("totals")));
    }

    void detailOfASuppliersFile()
    {
        PendingOperationDetailViewController *detail = openDetail(open(*m_app), a2002, QStringLiteral("O2005"));
        QVERIFY(detail);
        QVERIFY(shot(QStringLiteral("detail-closed")));
        CollectionView *list = detail->collectionView();
        // Brings the signatures cell into view first, as the collection gives out cells it is
        // showing.
        list->scrollToItemAtIndexPath(IndexPath(1, 0), ListView::ScrollPosition::Top);
        auto *cell = qobject_cast<PendingSignatureDetailCell *>(list->cellForItemAtIndexPath(IndexPath(1, 0)));
        QVERIFY(cell);
        QTest::mouseClick(cell->buttonDetail(), Qt::LeftButton);
        // The tap opens the cell and changes its height, so it is scrolled to the top again to get
        // its signatures into the picture.
        list->scrollToItemAtIndexPath(IndexPath(1, 0), ListView::ScrollPosition::Top);
        QVERIFY(shot(QStringLiteral("detail-open")));
    }

    void detailOfABatchWithItsEntryCount()
    {
        PendingOperationDetailViewController *detail = openDetail(open(*m_app), a2003, QStringLiteral("O2006"));
        QVERIFY(detail);
        QVERIFY(shot(QStringLiteral("detail-withdraw")));
        CollectionView *list = detail->collectionView();
        list->scrollToItemAtIndexPath(IndexPath(1, 0), ListView::ScrollPosition::Top);
        auto *signatures = qobject_cast<PendingSignatureDetailCell *>(list->cellForItemAtIndexPath(IndexPath(1, 0)));
        QVERIFY(signatures);
        QTest::mouseClick(signatures->buttonDetail(), Qt::LeftButton);
        list->scrollToItemAtIndexPath(IndexPath(1, 0), ListView::ScrollPosition::Top);
        QVERIFY(shot(QStringLiteral("detail-signed")));
        // Popped without animation, so the approvals screen is in front at once for the cast
        // below.
        MenuDriver::frontStack(*m_app)->popViewController(false);
        auto *screen = qobject_cast<OperationAprovalViewController *>(MenuDriver::frontScreen(*m_app));
        QVERIFY(screen);
        // Another account than the first time: the group of a2003 was opened before, while that of
        // a2001 is still closed and can be opened by a tap.
        detail = openDetail(screen, a2001, QStringLiteral("O2003"));
        QVERIFY(detail);
        // Scrolled to the bottom edge this time, since the entry count stands far down in the
        // detail.
        detail->collectionView()->scrollToItemAtIndexPath(IndexPath(0, 8), ListView::ScrollPosition::Bottom);
        QVERIFY(shot(QStringLiteral("detail-entry-count")));
    }

    void theEmptyState()
    {
        // Must be set before the screen opens, because the screen asks for its list on opening.
        ApprovalsFixtures::servePending(*m_app, {});
        QVERIFY(open(*m_app));
        QVERIFY(shot(QStringLiteral("empty")));
    }
};

NORVIK_TEST_MAIN(TestApprovalsGallery)
} // namespace TestApprovalsGalleryScope
#include "TestApprovalsGallery.moc"
