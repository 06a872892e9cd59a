/*
 * Loads the beneficiaries into m_beneficiaryArray and derives from it m_indexes, the filtered and
 * sectioned lists that the table callbacks read. A load, typing, and the start or cancel of a
 * search end in buildTableViewIndexes, which regroups the rows, decides on the index titles and
 * reloads the table. The full list is kept apart from the shown one, so clearing a search needs no
 * new request. viewDidLoad has to create the widgets before a load or a search callback runs,
 * since both use them without a null check.
 */
#include "features/transfers/screens/BeneficiaryManagementViewController.h"

#include "app/base/NVEmptyView.h"
#include "app/base/RetryEmptyView.h"
#include "app/shell/Mivra.h"
#include "app/shell/ScreenIdentifiers.h"
#include "app/shell/StoryboardNorvik.h"
#include "client/core/ResultModels.h"
#include "client/models/transfers/BeneficiaryWrapper.h"
#include "client/requests/transfers/ListBeneficiaries.h"
#include "features/transfers/cells/BeneficiaryCell.h"
#include "features/transfers/screens/BeneficiaryDetailViewController.h"
#include "platform/NVLocalized.h"
#include "platform/lists/SectionIndexView.h"
#include "platform/lists/TableView.h"
#include "platform/views/IconNamed.h"
#include "platform/views/IndexedCollation.h"
#include "platform/views/NavigationController.h"
#include "platform/views/NavigationItem.h"
#include "platform/views/SearchBar.h"
#include "platform/views/View.h"
#include "ui/extensions/Indexes.h"
#include "ui/extensions/TextSearch.h"
#include "ui/style/BrandPalette.h"

#include <QAction>
#include <QLabel>

BeneficiaryManagementViewController::BeneficiaryManagementViewController(SessionCalls &calls, QWidget *parent)
    : GenericViewController(calls, parent)
{
}

void BeneficiaryManagementViewController::viewDidLoad()
{
    GenericViewController::viewDidLoad();
    setupView();
}

void BeneficiaryManagementViewController::setupView()
{
    navigationItem()->setTitle(NVLocalized("BENEFICIARIES"));
    View::setBackgroundColor(this, BrandPalette::lightBackground());
    m_addItem = new QAction(iconNamed(QStringLiteral("icon_add")), QString(), this);
    m_addItem->setToolTip(NVLocalized("GENERIC_ADD"));
    connect(m_addItem, &QAction::triggered, this, [this] { addBene(); });
    navigationItem()->setRightBarButtonItem(m_addItem);

    m_searchBar = new SearchBar(this);
    m_searchBar->setBarTintColor(BrandPalette::lightBackground());
    m_searchBar->setDelegate(this);

    m_tableView = new TableView(this);
    View::setBackgroundColor(m_tableView->viewport(), BrandPalette::lightBackground());
    m_tableView->registerCell<BeneficiaryCell>(BeneficiaryCell::identifier);
    // m_indexes is still empty here, so until the first load numberOfSectionsInTableView answers 0
    // and no row or header is asked for.
    m_tableView->setDataSource(this);
    m_tableView->setDelegate(this);

    m_sectionIndex = new SectionIndexView(this);
    m_sectionIndex->setIndexColor(BrandPalette::brandGreen());
    m_sectionIndex->setIndexBackgroundColor(BrandPalette::lightBackground());
    m_sectionIndex->setTableView(m_tableView);

    NVEmptyView *empty = emptyView();
    // The retry action runs the same load as an appearance does, so both share the one set of
    // reply handlers.
    RetryEmptyView::setup(empty, QStringLiteral("empty_beneficiaries"), [this] { listBeneficiaries(); });
    setCustomEmptyViewForEmptyDataset(empty);
    m_tableView->setEmptyDataSetSource(this);
    m_tableView->setEmptyDataSetDelegate(this);
}

void BeneficiaryManagementViewController::viewWillAppear(bool animated)
{
    GenericViewController::viewWillAppear(animated);
    Mivra::setupNavigationBarAtRoot(this);
    listBeneficiaries();
}

void BeneficiaryManagementViewController::resizeEvent(QResizeEvent *event)
{
    GenericViewController::resizeEvent(event);
    // A resize that comes before setupView finds the widgets null; the table's pointer is tested
    // on behalf of all three.
    if (!m_tableView)
        return;
    m_searchBar->setGeometry(0, 0, width(), SearchBar::height);
    m_tableView->setGeometry(0, SearchBar::height, width(), height() - SearchBar::height);
    // The index lies over the right edge of the table, which keeps the full width. If the search
    // bar were 50 high, a 400 by 700 screen would give the table 400 by 650 from y 50, with the
    // index on its last SectionIndexView::width pixels.
    m_sectionIndex->setGeometry(width() - SectionIndexView::width, SearchBar::height, SectionIndexView::width,
                                height() - SearchBar::height);
    // Without this the table, which shares that strip, could cover the index and take its touches.
    m_sectionIndex->raise();
}

void BeneficiaryManagementViewController::listBeneficiaries()
{
    showLoader();
    // Each appearance loads again: only the latest load's reply counts.
    call(
        std::make_shared<ListBeneficiaries>(),
        [this](const QVariant &result) {
            RetryEmptyView::showLoaded(this, NVLocalized("BENEFICIARY_EMPTY"));
            // Replaces the whole list, so a beneficiary that is gone from the reply also goes from
            // the screen.
            m_beneficiaryArray = ResultModels::listOf<BeneficiaryWrapper>(result);
            // The index shows while there are rows.
            setShowEmptyDataset(m_beneficiaryArray.isEmpty());
            // Has to follow setShowEmptyDataset, because it reads that flag to choose the index
            // titles; the other way round they would follow the previous load.
            buildTableViewIndexes();
        },
        [this](const Error &) {
            // The rows of an earlier load stay.
            RetryEmptyView::showFailed(this);
            // m_beneficiaryArray is untouched here, so this regroups the old rows and decides on
            // the index titles again after showFailed.
            buildTableViewIndexes();
        },
        {.kind = QByteArrayLiteral("beneficiaries")});
}

bool BeneficiaryManagementViewController::isSearching() const
{
    // Either condition is enough. A focused bar with no text counts as searching, though all rows
    // are shown, and so does a bar that lost the focus but still holds a text.
    return m_searchBarActive || !m_searchBar->text().isEmpty();
}

void BeneficiaryManagementViewController::buildTableViewIndexes()
{
    const QString text = m_searchBar->text();
    Beneficiaries shown;
    for (const auto &beneficiary : std::as_const(m_beneficiaryArray)) {
        // Filters a copy of the pointers and leaves m_beneficiaryArray whole, so the next text is
        // matched against all beneficiaries and not against the last matches.
        if (TextSearch::matches(beneficiary->name, text))
            shown.append(beneficiary);
    }
    const IndexedCollation collation = IndexedCollation::currentCollation();
    // Sections without a match stay as empty lists. With the titles A, B, C and the names Ana,
    // Bruno and Alice, the sizes are 2, 1 and 0, so a section number is also the position of its
    // title.
    m_indexes = Indexes::indexUsingCollation(
        shown, collation, [](const std::shared_ptr<BeneficiaryWrapper> &bene) { return bene->name; });
    const bool indexShown = !isSearching() && !shouldShowEmptyDataset();
    m_sectionIndex->setTitles(indexShown ? collation.sectionTitles() : QStringList());
    // Comes last, because the reload makes the table ask the callbacks, which must find the new
    // m_indexes.
    m_tableView->reloadData();
}

int BeneficiaryManagementViewController::numberOfSectionsInTableView(TableView *)
{
    // Counts the empty sections too, which keeps the table's section numbers in step with the
    // collation's titles.
    return int(m_indexes.size());
}

int BeneficiaryManagementViewController::numberOfRowsInSection(TableView *, int section)
{
    return int(m_indexes.at(section).size());
}

TableViewCell *BeneficiaryManagementViewController::cellForRowAtIndexPath(TableView *tableView,
                                                                          const IndexPath &indexPath)
{
    // The cast is unchecked and relies on setupView having registered BeneficiaryCell under this
    // identifier.
    auto *cell = static_cast<BeneficiaryCell *>(tableView->dequeueReusableCell(BeneficiaryCell::identifier, indexPath));
    cell->setBene(m_indexes.at(indexPath.section()).at(indexPath.row()), sessionPictures());
    return cell;
}

QString BeneficiaryManagementViewController::titleForHeaderInSection(TableView *, int section)
{
    // An empty section stays in the table but gets no title, so no header appears for a letter
    // without rows. While searching no section has one, and the matches read as one list.
    if (isSearching() || m_indexes.at(section).isEmpty())
        return {};
    return IndexedCollation::currentCollation().sectionTitles().value(section);
}

int BeneficiaryManagementViewController::heightForRowAtIndexPath(TableView *, const IndexPath &)
{
    return BeneficiaryCell::height;
}

QWidget *BeneficiaryManagementViewController::viewForHeaderInSection(TableView *tableView, int section)
{
    const QString title = titleForHeaderInSection(tableView, section);
    // Reuses the rule of titleForHeaderInSection, so title and header view cannot disagree on
    // which sections have a header.
    if (title.isEmpty())
        return nullptr;
    // The label has no parent here; it is handed to the caller, and this class keeps no pointer to
    // it.
    QLabel *header = View::plainLabel(nullptr, 15, BrandPalette::secondaryGreen());
    View::setBackgroundColor(header, BrandPalette::lightGreen());
    header->setContentsMargins(15, 0, 15, 0);
    header->setText(title);
    return header;
}

void BeneficiaryManagementViewController::didSelectRowAtIndexPath(TableView *tableView, const IndexPath &indexPath)
{
    tableView->deselectRowAtIndexPath(indexPath);
    auto *detail = qobject_cast<BeneficiaryDetailViewController *>(
        StoryboardNorvik::instantiateViewController(ScreenId::beneficiaryDetailViewController));
    // The cast gives null when the storyboard returns another type of screen; without a navigation
    // controller there is nowhere to push. In both cases the tap does nothing more.
    if (!detail || !navigationController())
        return;
    // The row is looked up in m_indexes, as in cellForRowAtIndexPath, so the tap opens what the
    // cell shows even when a search has shortened the list. It is set before the push, so the
    // detail has its data when it comes in.
    detail->setBeneficiary(m_indexes.at(indexPath.section()).at(indexPath.row()));
    navigationController()->pushViewController(detail, true);
}

void BeneficiaryManagementViewController::addBene()
{
    auto *detail = qobject_cast<BeneficiaryDetailViewController *>(
        StoryboardNorvik::instantiateViewController(ScreenId::beneficiaryDetailViewController));
    if (!detail || !navigationController())
        return;
    // Add mode is set and no beneficiary is passed, unlike the path from a row.
    detail->setAddBene(true);
    navigationController()->pushViewController(detail, true);
}

void BeneficiaryManagementViewController::searchBarTextDidBeginEditing(SearchBar *searchBar)
{
    // Set before the rebuild, which asks isSearching: the index and the headers go as soon as the
    // bar has the focus, before a letter is typed.
    m_searchBarActive = true;
    searchBar->setShowsCancelButton(true);
    buildTableViewIndexes();
}

void BeneficiaryManagementViewController::searchBarTextDidEndEditing(SearchBar *searchBar)
{
    // Cleared before the test below, so that with an empty text the rebuild sees no search and
    // brings index and headers back.
    m_searchBarActive = false;
    // With a text the matches stay as they are, so that a tap that took the focus lands on the row it aimed at.
    if (searchBar->text().isEmpty())
        buildTableViewIndexes();
}

void BeneficiaryManagementViewController::textDidChange(SearchBar *, const QString &)
{
    // The rebuild reads the text from m_searchBar itself, so the argument is not needed.
    buildTableViewIndexes();
}

void BeneficiaryManagementViewController::searchBarSearchButtonClicked(SearchBar *searchBar)
{
    // textDidChange has already filtered the rows at each change, so the search button has nothing
    // left to look up and just ends the editing.
    searchBar->endEditing();
}

void BeneficiaryManagementViewController::searchBarCancelButtonClicked(SearchBar *searchBar)
{
    m_searchBarActive = false;
    searchBar->endSearch();
    // Comes after both steps above, since it reads the flag and the bar's text to decide on rows,
    // headers and index.
    buildTableViewIndexes();
}
