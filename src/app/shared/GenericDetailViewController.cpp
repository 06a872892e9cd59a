/*
 * Feeds one list from a detail reply. setWrapper splits the reply into the lines to show and, with
 * two or more groups, the tabs; the data source methods then answer the list from those two
 * members. While there are tabs, row 0 is the strip and each line sits one row lower, so the row
 * count, the sizes, the cells and lineAtRow must all apply the same shift. A tap on a tab comes
 * back through didSelectTabAtIndex, which swaps the lines and reloads the list.
 */
#include "app/shared/GenericDetailViewController.h"

#include "client/models/accounts/GenericDetailLineWrapper.h"
#include "client/models/accounts/GenericDetailWrapper.h"
#include "client/models/accounts/GenericLineGroupWrapper.h"
#include "client/models/accounts/GenericLineGroupsWrapper.h"
#include "platform/lists/CollectionView.h"
#include "platform/views/View.h"
#include "ui/cells/GenericTabSelectorCell.h"
#include "ui/controls/ZELTabSelector.h"
#include "ui/style/BrandPalette.h"

namespace {
// Name of the dynamic property on the strip's cell that records the reply its tabs were built for.
const char *const replyProperty = "norvikReplyGeneration";
// Handed out as the strip's point size and also used as the pixel size of its fonts.
constexpr int tabFontSize = 14;
} // namespace

GenericDetailViewController::GenericDetailViewController(SessionCalls &calls, QWidget *parent)
    : GenericViewController(calls, parent)
{
}

// The list is a child widget, which Qt deletes in the base class destructor, when the members of
// this class are already gone. Its pointers to this screen must be cleared before that. There is
// no list if the view never loaded.
GenericDetailViewController::~GenericDetailViewController()
{
    // The list's cells ask this screen while they go.
    if (m_collectionView) {
        m_collectionView->setDataSource(nullptr);
        m_collectionView->setDelegate(nullptr);
    }
}

void GenericDetailViewController::viewDidLoad()
{
    GenericViewController::viewDidLoad();
    m_collectionView = new CollectionView(this);
    // Registration comes before the data source is set, so the list cannot ask for a cell whose
    // identifier it does not know yet.
    GenericCollectionManager::registerCellsOnCollectionView(m_collectionView);
    m_collectionView->setDataSource(this);
    m_collectionView->setDelegate(this);
    View::setBackgroundColor(m_collectionView->viewport(), BrandPalette::lightBackground());
    m_collectionView->setGeometry(collectionFrame());
}

void GenericDetailViewController::resizeEvent(QResizeEvent *event)
{
    // A resize can arrive before viewDidLoad has made the list, hence the null check below.
    GenericViewController::resizeEvent(event);
    if (m_collectionView)
        m_collectionView->setGeometry(collectionFrame());
}

void GenericDetailViewController::setWrapper(const std::shared_ptr<GenericDetailWrapper> &wrapper)
{
    m_wrapper = wrapper;
    // Cleared first, so that a null reply or one without groups leaves no rows of the previous
    // reply behind.
    m_collectionItems.clear();
    m_tabItems.clear();
    ++m_replyGeneration;
    if (!wrapper)
        return;
    // The first group's lines go in even if another tab will show, because currency() reads
    // m_collectionItems. The kept tab's lines replace them only at the end.
    const QList<std::shared_ptr<GenericLineGroupsWrapper>> &groups = wrapper->lineGroups;
    if (!groups.isEmpty())
        m_collectionItems = groups.first()->lines;
    // The currency comes from the first group, whichever tab shows.
    m_manager.setCurrency(currency());
    // A single group needs no strip: m_tabItems stays empty and rows are not shifted. m_tabIndex
    // is left alone, so a later reply with enough groups still opens on the tab chosen before.
    if (groups.size() < 2)
        return;
    m_tabItems = groups;
    // A reply with fewer groups than the tab kept starts again at the first.
    if (m_tabIndex >= m_tabItems.size())
        m_tabIndex = 0;
    // With tab 2 kept, a reply of three groups shows its third group, while a reply of two groups
    // goes back to tab 0.
    m_collectionItems = m_tabItems.at(m_tabIndex)->lines;
}

QString GenericDetailViewController::currency() const
{
    for (const auto &line : m_collectionItems) {
        // Type 2 is an amount line. Amounts without a currency are passed over, not taken as the
        // answer. After a tab change this reads the new tab's lines, so the result can differ from
        // the currency the manager holds.
        if (line->lineType == 2 && !line->lineCurrency.isEmpty())
            return line->lineCurrency;
    }
    return QString();
}

std::shared_ptr<GenericDetailLineWrapper> GenericDetailViewController::lineAtRow(int row) const
{
    const int index = row - (m_tabItems.isEmpty() ? 0 : 1);
    return index >= 0 && index < m_collectionItems.size() ? m_collectionItems.at(index) : nullptr;
}

int GenericDetailViewController::numberOfItemsInSection(CollectionView *, int)
{
    return int(m_collectionItems.size()) + (m_tabItems.isEmpty() ? 0 : 1);
}

CollectionViewCell *GenericDetailViewController::cellForItemAtIndexPath(CollectionView *collectionView,
                                                                        const IndexPath &indexPath)
{
    if (!m_tabItems.isEmpty() && indexPath.item() == 0) {
        CollectionViewCell *cell = GenericCollectionManager::cellForTabSelectorOnCollection(collectionView);
        ZELTabSelector *strip = static_cast<GenericTabSelectorCell *>(cell)->tabSelector();
        // A cell that was never set up has no such property and reads as 0. The counter is at
        // least 1 once a reply with tabs is in, so a new cell is always built. A reused one is
        // rebuilt only after another setWrapper.
        if (cell->property(replyProperty).toULongLong() != m_replyGeneration) {
            cell->setProperty(replyProperty, m_replyGeneration);
            strip->setTabSelectorDatasource(this);
            strip->setTabSelectorDelegate(this);
            cell->resize(collectionView->viewport()->width(), tabSelectorRowHeight);
            strip->resize(cell->size());
            // The strip starts on the kept tab, in step with the lines setWrapper chose. The
            // reload comes last, once source, size and index are set.
            strip->setIndex(m_tabIndex);
            strip->reloadData();
        }
        return cell;
    }
    // The row must hold a line, as the result of lineAtRow is dereferenced. A subclass that adds
    // rows past the lines has to supply their cells itself.
    return m_manager.cellForIndexPath(indexPath, collectionView, *lineAtRow(indexPath.item()));
}

QSize GenericDetailViewController::sizeForItemAtIndexPath(CollectionView *collectionView, const IndexPath &indexPath)
{
    const int width = collectionView->viewport()->width();
    if (!m_tabItems.isEmpty() && indexPath.item() == 0)
        return QSize(width, tabSelectorRowHeight);
    // Null is allowed here, unlike in cellForItemAtIndexPath: a row without a line gets
    // otherRowHeight.
    const auto line = lineAtRow(indexPath.item());
    return QSize(width, line ? GenericCollectionManager::heightForCellForLine(*line) : otherRowHeight);
}

qint64 GenericDetailViewController::numberOfTabsInTabSelector(const ZELTabSelector *)
{
    return m_tabItems.size();
}

QString GenericDetailViewController::titleForTabAtIndex(const ZELTabSelector *, qint64 index)
{
    // value() returns a null pointer for an index out of range, which ends as an empty title.
    const auto &group = m_tabItems.value(index);
    return group && group->lineGroup ? group->lineGroup->label : QString();
}

std::optional<QColor> GenericDetailViewController::colorForSliderInTabSelector(const ZELTabSelector *)
{
    return BrandPalette::brandGreen();
}

std::optional<QColor> GenericDetailViewController::backgroundColorForTabSelector(const ZELTabSelector *)
{
    return BrandPalette::lightBackground();
}

std::optional<QColor> GenericDetailViewController::colorForTabsInTabSelector(const ZELTabSelector *)
{
    return BrandPalette::lightGreen();
}

std::optional<QColor> GenericDetailViewController::colorForSelectedTabSelector(const ZELTabSelector *)
{
    return BrandPalette::brandGreen();
}

std::optional<double> GenericDetailViewController::fontPointSizeForTabSelector(const ZELTabSelector *)
{
    return tabFontSize;
}

std::optional<QFont> GenericDetailViewController::fontForTabsInTabSelector(const ZELTabSelector *)
{
    QFont font;
    font.setPixelSize(tabFontSize);
    return font;
}

std::optional<QFont> GenericDetailViewController::fontForSelectedTabInTabSelector(const ZELTabSelector *selector)
{
    // The selected tab has the same font as the others and stands out by its colour.
    return fontForTabsInTabSelector(selector);
}

void GenericDetailViewController::didSelectTabAtIndex(ZELTabSelector *, qint64 index)
{
    if (index < 0 || index >= m_tabItems.size())
        return;
    m_tabIndex = index;
    m_collectionItems = m_tabItems.at(index)->lines;
    // The reply counter is not raised, so this reload leaves the strip as it is while its tap is
    // still being handled. The manager's currency stays that of the first group too.
    m_collectionView->reloadData();
}
