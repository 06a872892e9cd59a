/*
 * Runs a searchable list of branches on a pushed screen and reports the row that was picked. The
 * full list stays untouched while the search builds a second list from it, and the table callbacks
 * read only that second list. The branches must be handed over before the view loads, since
 * viewDidLoad does the first fill and setBranches does not refresh the table.
 */
#include "features/accounts/screens/BranchesViewController.h"

#include "app/shell/ScreenIdentifiers.h"
#include "app/shell/StoryboardNorvik.h"
#include "client/models/accounts/BankBranchWrapper.h"
#include "features/accounts/cells/BranchCell.h"
#include "features/accounts/screens/BranchesDelegate.h"
#include "platform/NVLocalized.h"
#include "platform/lists/TableView.h"
#include "platform/views/NavigationController.h"
#include "platform/views/View.h"
#include "ui/controls/NVTextField.h"
#include "ui/extensions/TextSearch.h"
#include "ui/style/BrandPalette.h"

#include <QLabel>

namespace {

constexpr int searchMargin = 8;

} // namespace

BranchesViewController::BranchesViewController(SessionCalls &calls, QWidget *parent)
    : GenericViewController(calls, parent)
{
}

void BranchesViewController::setDelegate(BranchesDelegate *delegate)
{
    // QPointer can only watch a QObject, so the interface pointer is cross-cast to the object
    // behind it. A delegate that is no QObject becomes null here, and the choice then reaches
    // nobody.
    m_delegate = dynamic_cast<QObject *>(delegate);
}

void BranchesViewController::pushOver(ViewController *screen, BranchesDelegate *delegate,
                                      const QList<std::shared_ptr<BankBranchWrapper>> &branches)
{
    auto *picker = qobject_cast<BranchesViewController *>(
        StoryboardNorvik::instantiateViewController(ScreenId::branchesViewController));
    if (!picker || !screen->navigationController())
        return;
    picker->setDelegate(delegate);
    picker->setBranches(branches);
    screen->navigationController()->pushViewController(picker, true);
}

void BranchesViewController::viewDidLoad()
{
    GenericViewController::viewDidLoad();
    setTitle(NVLocalized("BRANCHES"));
    View::setBackgroundColor(this, BrandPalette::lightBackground());
    m_searchField = new NVTextField(this);
    m_searchField->setPlaceholderText(NVLocalized("SEARCH"));
    m_searchField->setPadding(10);
    m_searchField->setClearButtonEnabled(true);
    connect(m_searchField, &QLineEdit::textChanged, this, &BranchesViewController::filterContentForSearchText);

    m_tableView = new TableView(this);
    View::setBackgroundColor(m_tableView->viewport(), BrandPalette::lightBackground());
    m_tableView->setRowHeight(TableView::automaticDimension);
    m_tableView->registerCell<BranchCell>(BranchCell::identifier);
    m_tableView->setDataSource(this);
    m_tableView->setDelegate(this);
    setTitleForEmptyDataset(NVLocalized("BRANCHES_NO_MATCH"));
    m_tableView->setEmptyDataSetSource(this);
    m_tableView->setEmptyDataSetDelegate(this);
    // The empty search gives the table its first rows; until this runs the result list is empty,
    // whatever setBranches stored.
    filterContentForSearchText(QString());
}

void BranchesViewController::resizeEvent(QResizeEvent *event)
{
    GenericViewController::resizeEvent(event);
    // A resize can arrive before viewDidLoad has built the controls. The table is created after
    // the search field, so once it exists both do.
    if (!m_tableView)
        return;
    // With a strip of 50 and a margin of 8 the field is 34 high, and 344 wide on a screen 360
    // wide.
    m_searchField->setGeometry(searchMargin, searchMargin, width() - 2 * searchMargin, searchHeight - 2 * searchMargin);
    m_tableView->setGeometry(0, searchHeight, width(), qMax(0, height() - searchHeight));
}

void BranchesViewController::filterContentForSearchText(const QString &text)
{
    // Starting again from the full list lets a shortened text bring back rows that a longer one
    // had removed.
    m_searchResults.clear();
    for (const auto &branch : std::as_const(m_branches)) {
        if (TextSearch::matches(branch->name, text))
            m_searchResults.append(branch);
    }
    // The no-match message needs a typed text: an empty branch list under an empty search does not
    // raise it.
    setShowEmptyDataset(!text.isEmpty() && m_searchResults.isEmpty());
    m_tableView->reloadData();
}

int BranchesViewController::numberOfRowsInSection(TableView *, int)
{
    return int(m_searchResults.size());
}

TableViewCell *BranchesViewController::cellForRowAtIndexPath(TableView *tableView, const IndexPath &indexPath)
{
    auto *cell = static_cast<BranchCell *>(tableView->dequeueReusableCell(BranchCell::identifier, indexPath));
    const auto &branch = m_searchResults.at(indexPath.row());
    cell->branchNameLabel()->setText(branch->name);
    cell->branchAddressLabel()->setText(branch->address);
    cell->branchCityLabel()->setText(branch->city);
    return cell;
}

void BranchesViewController::didSelectRowAtIndexPath(TableView *, const IndexPath &indexPath)
{
    // Casts back from the watched QObject to the interface. The result is null once the opener has
    // been destroyed; the picker then pops without reporting.
    if (auto *delegate = dynamic_cast<BranchesDelegate *>(m_delegate.data()))
        delegate->didSelectBranch(m_searchResults.at(indexPath.row()));
    if (NavigationController *navigation = navigationController())
        navigation->popViewController(true);
}
