/*
 * Drives the beneficiary screen of a running app through real clicks and keystrokes, with the
 * server's answers set by each test. A test first plants its names or a fault, then logs in and
 * opens the list, because the list loads while opening. Checks read the result back from the
 * controller, its table, the section index and the search bar. The expected values rest on the
 * shared name list and the section numbers below, so a change to either moves several tests at
 * once.
 */
#include "app/base/NVEmptyView.h"
#include "client/models/transfers/BeneficiaryWrapper.h"
#include "features/transfers/cells/BeneficiaryAvatar.h"
#include "features/transfers/cells/BeneficiaryCell.h"
#include "features/transfers/screens/BeneficiaryDetailViewController.h"
#include "features/transfers/screens/BeneficiaryManagementViewController.h"
#include "platform/lists/SectionIndexView.h"
#include "platform/lists/TableView.h"
#include "platform/views/SearchBar.h"
#include "platform/views/Window.h"
#include "support/AppFixture.h"
#include "support/AppTestCase.h"
#include "support/BeneficiaryDriver.h"
#include "support/DemoCustomers.h"
#include "support/LoginDriver.h"
#include "support/MessagesDriver.h"
#include "support/Screenshots.h"
#include "support/TestRegistry.h"
#include "ui/controls/ZELUIButton.h"
#include "ui/views/RemoteImageView.h"

#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QScrollBar>
#include <QTest>

namespace TestBeneficiaryManagementScope {

using namespace DemoCustomers;

using namespace BeneficiaryDriver;

// Used both to plant faults and to count requests, so it has to match the path the list really
// asks for.
const QString beneficiariesPath = QStringLiteral("transfers/beneficiaries");
// Subtracted from a first row's top to get the top of its section, so it must equal the header
// height the table lays out.
constexpr int headerHeight = 28;
// Sections count from A = 0, which makes E 4, K 10 and M 12; Z is 25 and the symbols section
// follows as 26.
constexpr int sectionE = 4;
constexpr int sectionK = 10;
constexpr int sectionM = 12;
constexpr int sectionHash = 26;

// In an order the list must not keep; no name starts with K or Y.
const QStringList names = {"Mariana", "3 Irmãos Lda", "Anália", "Zeca",   "@Loja", "Amélia", "Ana",  "Bruno",
                           "Carla",   "Dino",         "Érico",  "Eva",    "Fábio", "Gil",    "Hugo", "Inês",
                           "João",    "Luís",         "Nuno",   "Olga",   "Paulo", "Quim",   "Rui",  "Sara",
                           "Tó",      "Ulisses",      "Vera",   "Wilson", "Xavier"};

// Reads the controller's grouped data rather than the cells, so rows scrolled out of view are
// included, in display order.
QStringList sectionNames(BeneficiaryManagementViewController *list, int section)
{
    QStringList shown;
    for (const auto &beneficiary : list->indexes().at(section))
        shown.append(beneficiary->name);
    return shown;
}

// Searches only the cells on screen: a beneficiary scrolled out of view gives nullptr just like an
// unknown one. The name must match exactly, including case and accents.
BeneficiaryCell *rowOf(BeneficiaryManagementViewController *list, const QString &name)
{
    for (TableViewCell *cell : list->tableView()->visibleCells()) {
        auto *row = qobject_cast<BeneficiaryCell *>(cell);
        // The cast yields null for a cell of another class, which is skipped.
        if (row && row->bene()->name == name)
            return row;
    }
    return nullptr;
}

// The beneficiary list from the side menu against the stand-in bank: the collation's sections and index, the
// search over the same table, the empty state, failures and the rows that open the detail.
class TestBeneficiaryManagement : public AppTestCase
{
    Q_OBJECT

    BeneficiaryManagementViewController *openWith(const QStringList &beneficiaries)
    {
        // Must come before opening, since the list fetches its rows as it opens.
        setBeneficiaries(*m_app, maria, beneficiaries);
        return openList(*m_app, maria, mariaPassword);
    }

private Q_SLOTS:
    void namesLandInTheCollationsSections()
    {
        BeneficiaryManagementViewController *list = openWith(names);
        QVERIFY(list);
        TableView *table = list->tableView();
        // 26 letters plus the symbols section; empty sections count too.
        QCOMPARE(table->numberOfSections(), 27);
        // The collation's order inside a section, not the server's; the first letter's accent set aside.
        QCOMPARE(sectionNames(list, 0), (QStringList{"Amélia", "Ana", "Anália"}));
        // É files under E, so Érico shares a section with Eva.
        QVERIFY(sectionNames(list, sectionE).contains(QStringLiteral("Érico")));
        QStringList symbols = sectionNames(list, sectionHash);
        // Sorting here leaves the order inside the symbols section untested; by code point "3"
        // comes before "@".
        symbols.sort();
        QCOMPARE(symbols, (QStringList{"3 Irmãos Lda", "@Loja"}));
        // An empty section is kept, without header; the others are titled.
        QVERIFY(list->indexes().at(sectionK).isEmpty());
        QCOMPARE(list->titleForHeaderInSection(table, sectionK), QString());
        QCOMPARE(list->titleForHeaderInSection(table, sectionM), QStringLiteral("M"));
        auto *header = qobject_cast<QLabel *>(table->headerViewForSection(0));
        QVERIFY(header);
        QCOMPARE(header->text(), QStringLiteral("A"));
        QCOMPARE(header->textFormat(), Qt::PlainText);
        // The index has an entry for empty sections as well, so an entry's position equals its
        // section number.
        QCOMPARE(list->sectionIndex()->titles().size(), 27);
        QVERIFY(list->sectionIndex()->isVisible());
        QCOMPARE(list->heightForRowAtIndexPath(table, IndexPath(0, 0)), 70);
        QVERIFY(saveScreenshot(m_app->window(), QStringLiteral("beneficiaries-sections")));
    }

    void rowsShowTheServersPicturesWithARing()
    {
        // Opened without planting names, so the rows are the ones the server holds for this
        // customer by default.
        BeneficiaryManagementViewController *list = openList(*m_app, maria, mariaPassword);
        QVERIFY(list);
        BeneficiaryCell *alvaro = rowOf(list, QStringLiteral("Álvaro Mondlane"));
        BeneficiaryCell *bruno = rowOf(list, QStringLiteral("bruno Langa"));
        QVERIFY(alvaro && bruno);
        // Pictures arrive after the rows, hence the wait. Bruno is checked afterwards, so his
        // missing image is not merely the state before any picture had loaded.
        QVERIFY(AppFixture::waitFor([alvaro] { return !alvaro->benePicture()->imageView()->image().isNull(); }));
        QVERIFY(alvaro->benePicture()->hasBorder());
        QVERIFY(bruno->benePicture()->imageView()->image().isNull());
        QVERIFY(!bruno->benePicture()->hasBorder());
        // A label left to detect its format could render a name containing tags as rich text;
        // plain text shows it literally.
        QCOMPARE(bruno->beneName()->textFormat(), Qt::PlainText);
    }

    // Qt Test runs the function of the same name without the suffix once for each row added here.
    void indexEntryScrollsToTheSectionOfItsPosition_data()
    {
        QTest::addColumn<int>("entry");
        QTest::addColumn<int>("firstShownSection");
        QTest::newRow("M") << sectionM << sectionM;
        // K holds no rows, so the expected position is taken from the first row of L, section 11.
        QTest::newRow("K, empty: where it would start") << sectionK << sectionK + 1;
        QTest::newRow("A") << 0 << 0;
    }
    void indexEntryScrollsToTheSectionOfItsPosition()
    {
        QFETCH(int, entry);
        QFETCH(int, firstShownSection);
        BeneficiaryManagementViewController *list = openWith(names);
        QVERIFY(list);
        TableView *table = list->tableView();
        // Starts away from the top, so that the entry for A has to scroll back and cannot pass by
        // doing nothing.
        table->setContentOffset(QPoint(0, 200));
        SectionIndexView *index = list->sectionIndex();
        QTest::mouseClick(index, Qt::LeftButton, {}, index->entryCenter(entry));
        // The offset should put the section's header, not its first row, at the top edge. A
        // section close to the end cannot get that far, so the expectation is capped at the scroll
        // bar's maximum.
        const int top = table->rectForRowAtIndexPath(IndexPath(firstShownSection, 0)).top() - headerHeight;
        QCOMPARE(table->contentOffset().y(), std::min(top, table->verticalScrollBar()->maximum()));
    }

    void searchMatchesAnyPartIgnoringCaseAndAccents()
    {
        BeneficiaryManagementViewController *list = openWith(names);
        QVERIFY(list);
        search(list->searchBar(), QStringLiteral("ana"));
        // "Anália" matches once its accent is ignored, and "Mariana" matches at its end; "Amélia"
        // has no such run of letters.
        QCOMPARE(rowNames(list), (QStringList{"Ana", "Anália", "Mariana"}));
        // The same table, without headers or index.
        QCOMPARE(list->titleForHeaderInSection(list->tableView(), 0), QString());
        QVERIFY(!list->sectionIndex()->isVisible());
        QVERIFY(saveScreenshot(m_app->window(), QStringLiteral("beneficiaries-search")));

        // No name contains "xyz", so the result is empty whether the text replaces "ana" or
        // follows it.
        MessagesDriver::typeText(list->searchBar()->textField(), QStringLiteral("xyz"));
        QVERIFY(rowNames(list).isEmpty());
        QVERIFY(saveScreenshot(m_app->window(), QStringLiteral("beneficiaries-search-none")));

        // An emptied field shows everyone again.
        list->searchBar()->textField()->selectAll();
        // Deleting the selection with a key press takes the same path as a user's edit.
        QTest::keyClick(list->searchBar()->textField(), Qt::Key_Backspace);
        QCOMPARE(rowNames(list).size(), names.size());

        search(list->searchBar(), QStringLiteral("ana"));
        QTest::mouseClick(list->searchBar()->cancelButton(), Qt::LeftButton);
        QCOMPARE(list->searchBar()->text(), QString());
        QCOMPARE(rowNames(list).size(), names.size());
        // The title and the index return together with the rows, showing that cancelling restores
        // the sections and not just the full set of names.
        QCOMPARE(list->titleForHeaderInSection(list->tableView(), 0), QStringLiteral("A"));
        QVERIFY(list->sectionIndex()->isVisible());
    }

    void aRowOfTheResultsOpensTheBeneficiaryItShows()
    {
        BeneficiaryManagementViewController *list = openWith(names);
        QVERIFY(list);
        search(list->searchBar(), QStringLiteral("ana"));
        // Mariana is third in the results but sits under M in the full list, so the tap has to be
        // resolved against the filtered rows.
        BeneficiaryDetailViewController *detail = tapRow(*m_app, list, QStringLiteral("Mariana"));
        QVERIFY(detail);
        QCOMPARE(detail->beneficiary()->name, QStringLiteral("Mariana"));
        QVERIFY(!detail->isAddBene());
        QVERIFY(!detail->isEditing());
    }

    void emptyServerListShowsTheEmptyStateWithoutButtonOrIndex()
    {
        // A successful answer with no entries; unlike the failure case, there is nothing to retry
        // and the button stays hidden.
        BeneficiaryManagementViewController *list = openWith({});
        QVERIFY(list);
        QVERIFY(list->tableView()->isEmptyDataSetVisible());
        QCOMPARE(list->emptyView()->emptyLabel()->text(), QStringLiteral("Ainda não tem beneficiários guardados."));
        QVERIFY(!list->emptyView()->emptyButton()->isVisible());
        QVERIFY(!list->sectionIndex()->isVisible());
        QVERIFY(saveScreenshot(m_app->window(), QStringLiteral("beneficiaries-empty")));
    }

    void failureKeepsEarlierRowsOrOffersRetry()
    {
        // Planted before opening so that the very first load fails, with no earlier rows to fall
        // back on.
        m_app->server().setFault("GET", beneficiariesPath, MessagesDriver::serverError("Serviço indisponível."));
        BeneficiaryManagementViewController *list = openList(*m_app, maria, mariaPassword);
        QVERIFY(list);
        QVERIFY(list->tableView()->isEmptyDataSetVisible());
        QCOMPARE(list->emptyView()->emptyLabel()->text(), QStringLiteral("Serviço indisponível."));
        QVERIFY(list->emptyView()->emptyButton()->isVisible());

        // The fault has to go before the click, or the retry would fail as well.
        m_app->server().clearFaults();
        QTest::mouseClick(list->emptyView()->emptyButton(), Qt::LeftButton);
        // The retry finishes asynchronously; six is the number of beneficiaries this customer has
        // by default.
        QVERIFY(AppFixture::waitFor([list] { return rowNames(list).size() == 6; }));
        QVERIFY(!list->tableView()->isEmptyDataSetVisible());

        // Back from a detail the list loads again; a failure then leaves the rows.
        m_app->server().setFault("GET", beneficiariesPath, MessagesDriver::serverError("Serviço indisponível."));
        QVERIFY(tapRow(*m_app, list, QStringLiteral("Ana Cossa")));
        // Cleared after the detail has opened, so the count below covers only requests made on the
        // way back.
        m_app->server().clearJournal();
        QVERIFY(MessagesDriver::goBack(*m_app));
        // Without this wait the rows could be counted before the failed answer had a chance to
        // remove them.
        QVERIFY(AppFixture::waitForRequestsDone());
        // Proves the list did ask again; otherwise the six rows could remain simply because
        // nothing was loaded.
        QCOMPARE(m_app->requestsTo(beneficiariesPath), 1);
        QCOMPARE(rowNames(list).size(), 6);
        QVERIFY(!list->tableView()->isEmptyDataSetVisible());
    }
};

// Stands inside the namespace so the class name resolves unqualified. The moc include after it is
// needed because a Q_OBJECT class is defined in this source file and not in a header.
NORVIK_TEST_MAIN(TestBeneficiaryManagement)
} // namespace TestBeneficiaryManagementScope
#include "TestBeneficiaryManagement.moc"
