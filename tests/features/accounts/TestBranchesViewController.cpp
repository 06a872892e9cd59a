/*
 * Drives the branch picker through the app and checks what it lists and what it reports back. Each
 * test goes through openPicker, which logs in, fetches the branches with BranchListService, hands
 * them to the picker and pushes it on the front stack. The test then types in the search field,
 * taps a row or goes back, and reads the rows through shownNames. Choices land in a single Opener
 * shared by the tests, so it has to be emptied between them.
 */
#include "app/shell/ScreenIdentifiers.h"
#include "app/shell/StoryboardNorvik.h"
#include "client/core/ResultModels.h"
#include "client/models/accounts/BankBranchWrapper.h"
#include "client/requests/exchange/BranchListService.h"
#include "features/accounts/cells/BranchCell.h"
#include "features/accounts/screens/BranchesDelegate.h"
#include "features/accounts/screens/BranchesViewController.h"
#include "platform/Error.h"
#include "platform/lists/EmptyDataSetView.h"
#include "platform/lists/TableView.h"
#include "platform/views/NavigationController.h"
#include "platform/views/Window.h"
#include "support/AccountsDriver.h"
#include "support/AppFixture.h"
#include "support/AppTestCase.h"
#include "support/CallOutcome.h"
#include "support/DemoCustomers.h"
#include "support/LoginDriver.h"
#include "support/MenuDriver.h"
#include "support/MessagesDriver.h"
#include "support/Screenshots.h"
#include "support/TestRegistry.h"
#include "ui/controls/NVTextField.h"

#include <QLabel>
#include <QTest>

namespace TestBranchesViewControllerScope {

// The screen that opened the picker: it keeps what it was told.
class Opener : public QObject, public BranchesDelegate
{
public:
    // Names are appended in call order, so a second call for the same tap would show up as an
    // extra entry.
    QStringList chosen;
    void didSelectBranch(const std::shared_ptr<BankBranchWrapper> &branch) override { chosen << branch->name; }
};

// The branch picker over the stand-in bank's branches: filtering in place, ignoring case and accents, and the
// choice that goes back to the opener.
class TestBranchesViewController : public AppTestCase
{
    Q_OBJECT

    Opener m_opener;

    // Logs in, loads the bank's branches and pushes the picker with them on the front stack.
    BranchesViewController *openPicker()
    {
        // The loader wait is reached just when the login succeeded. Either failure gives nullptr,
        // which the callers turn into a failed check.
        if (!MenuDriver::logInWithMenu(*m_app, DemoCustomers::maria, DemoCustomers::mariaPassword)
            || !LoginDriver::waitForNoLoader())
            return nullptr;
        // The test fetches the list itself and passes it on. An empty list ends here, as the
        // filter would have nothing to work on.
        const QList<std::shared_ptr<BankBranchWrapper>> branches =
            listOf<BankBranchWrapper>(callThrough(std::make_shared<BranchListService>()));
        if (branches.isEmpty())
            return nullptr;
        auto *picker = qobject_cast<BranchesViewController *>(
            StoryboardNorvik::instantiateViewController(ScreenId::branchesViewController));
        // Delegate and branches are set before the push, so the picker has both by the time it is
        // on screen.
        picker->setDelegate(&m_opener);
        picker->setBranches(branches);
        MenuDriver::frontStack(*m_app)->pushViewController(picker, false);
        return AppFixture::waitFor([picker] { return picker->isVisible(); }) ? picker : nullptr;
    }

    // Reads the names from the cells rather than from the list handed in, so it sees what the
    // filter left on screen. A row without a BranchCell adds an empty string: the result keeps one
    // entry per row and a comparison fails on content instead of coming up short.
    static QStringList shownNames(BranchesViewController *picker)
    {
        QStringList names;
        TableView *table = picker->tableView();
        for (int row = 0; row < table->numberOfRowsInSection(0); ++row) {
            const IndexPath path = IndexPath::forRow(row, 0);
            table->scrollToRowAtIndexPath(path, TableView::ScrollPosition::None);
            // Lets queued events run between the scroll and the lookup of the cell.
            QCoreApplication::processEvents();
            auto *cell = qobject_cast<BranchCell *>(table->cellForRowAtIndexPath(path));
            names << (cell ? cell->branchNameLabel()->text() : QString());
        }
        return names;
    }

protected:
    // m_opener outlives a single test; a choice left from an earlier one would break
    // backSendsNothing.
    void initTest() override { m_opener.chosen.clear(); }

private Q_SLOTS:
    void filtersInPlaceIgnoringCaseAndAccents_data()
    {
        QTest::addColumn<QString>("typed");
        QTest::addColumn<QStringList>("shown");
        QTest::newRow("chokwe") << QStringLiteral("chokwe") << QStringList{"Agência Chókwè"};
        // Differs from the name in case and in two accents: "GURUE" has to match "Gurúè".
        QTest::newRow("gurue") << QStringLiteral("GURUE") << QStringList{"Agência Gurúè"};
        // No name matches, which leads the test into its empty-state checks.
        QTest::newRow("nothing") << QStringLiteral("Lichinga") << QStringList();
    }

    void filtersInPlaceIgnoringCaseAndAccents()
    {
        QFETCH(QString, typed);
        QFETCH(QStringList, shown);
        BranchesViewController *picker = openPicker();
        QVERIFY(picker);
        QCOMPARE(picker->title(), QStringLiteral("Agências"));
        // Kept as the reference for the end of the test, when the search is cleared and the same
        // names must return in the same order.
        const QStringList all = shownNames(picker);
        QCOMPARE(all.size(), 13);
        // First and last pin the order: Maputo Baixa comes before Chókwè, so the list is not
        // alphabetical.
        QCOMPARE(all.first(), QStringLiteral("Agência Maputo Baixa"));
        QCOMPARE(all.last(), QStringLiteral("Agência Pemba"));
        if (typed == u"chokwe")
            saveScreenshot(m_app->window(), QStringLiteral("branches"));

        TableView *table = picker->tableView();
        QVERIFY(!table->isEmptyDataSetVisible());
        QTest::mouseClick(picker->searchField(), Qt::LeftButton);
        MessagesDriver::typeText(picker->searchField(), typed);
        QCOMPARE(shownNames(picker), shown);
        // A search that matches nothing says so, rather than leaving a blank list.
        QCOMPARE(table->isEmptyDataSetVisible(), shown.isEmpty());
        if (shown.isEmpty()) {
            QCOMPARE(table->emptyDataSetView()->titleLabel()->text(),
                     QStringLiteral("Nenhuma agência corresponde à pesquisa."));
            QVERIFY(table->emptyDataSetView()->titleLabel()->isVisible());
            saveScreenshot(m_app->window(), QStringLiteral("branches-no-match"));
        }
        if (typed == u"chokwe")
            saveScreenshot(m_app->window(), QStringLiteral("branches-filtered"));
        picker->searchField()->clear();
        QCOMPARE(shownNames(picker), all);
        QVERIFY(!table->isEmptyDataSetVisible());
    }

    // The count equals the unfiltered one. Folding the names alone would not do: the typed "Ê"
    // would then match no name, so the typed text has to be folded the same way.
    void anAccentedCapitalFindsEveryBranch()
    {
        BranchesViewController *picker = openPicker();
        QVERIFY(picker);
        MessagesDriver::typeText(picker->searchField(), QStringLiteral("AGÊNCIA"));
        QCOMPARE(shownNames(picker).size(), 13);
    }

    // Row 0 of the filtered list is Tete, while row 0 of the full list is Maputo Baixa. A picker
    // that looked up the tapped row in the full list would report the wrong branch.
    void aRowChosenWhileFilteringReturnsThatBranch()
    {
        BranchesViewController *picker = openPicker();
        QVERIFY(picker);
        MessagesDriver::typeText(picker->searchField(), QStringLiteral("tete"));
        QCOMPARE(shownNames(picker), QStringList{"Agência Tete Cidade"});
        TableView *table = picker->tableView();
        auto *cell = table->cellForRowAtIndexPath(IndexPath::forRow(0, 0));
        QVERIFY(cell);
        // The click goes to the viewport, at the cell's centre converted to viewport coordinates.
        QTest::mouseClick(table->viewport(), Qt::LeftButton, {}, cell->mapTo(table->viewport(), cell->rect().center()));
        // Compared without waiting, so the delegate has to be called during the click itself. Just
        // the picker's departure from the stack is polled.
        QCOMPARE(m_opener.chosen, QStringList{"Agência Tete Cidade"});
        QVERIFY(AppFixture::waitFor([&] { return MenuDriver::frontStack(*m_app)->topViewController() != picker; }));
    }

    void backSendsNothing()
    {
        BranchesViewController *picker = openPicker();
        QVERIFY(picker);
        QVERIFY(AccountsDriver::clickBack(picker));
        QVERIFY(AppFixture::waitFor([&] { return MenuDriver::frontStack(*m_app)->topViewController() != picker; }));
        // Checked after the picker has left the stack, so a call made while leaving would be
        // caught too.
        QVERIFY(m_opener.chosen.isEmpty());
    }
};

// The class has Q_OBJECT and is declared in a .cpp, so the .moc include that follows must stay
// below it.
NORVIK_TEST_MAIN(TestBranchesViewController)
} // namespace TestBranchesViewControllerScope
#include "TestBranchesViewController.moc"
