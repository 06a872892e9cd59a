/*
 * Turns the groups of the selection model into the list's sections: item 0 of a section is its
 * header, item 1 the body that exists under the open group. The review flag comes in with each
 * call and picks which set of groups the section numbers refer to, so counts, cells and sizes for
 * one layout have to be asked with the same flag. No groups are stored here; they are read from
 * the selection each time, and a change there has to be followed by a redraw.
 */
#include "features/approvals/screens/PendingGroupsSection.h"

#include "client/models/operations/PendingOperationGroupWrapper.h"
#include "features/approvals/cells/PendingOperationContentCell.h"
#include "features/approvals/cells/PendingOperationHeaderCell.h"
#include "features/approvals/screens/GroupAccordion.h"
#include "platform/lists/CollectionView.h"

namespace {

const QString headerIdentifier = QStringLiteral("cell-header");
const QString contentIdentifier = QStringLiteral("cell-content");

} // namespace

PendingGroupsSection::PendingGroupsSection(CollectionView *list, PendingSelection &selection,
                                           PendingOperationContentCellDelegate *cellsDelegate, QObject *parent)
    : QObject(parent),
      m_list(list),
      m_selection(selection),
      m_cellsDelegate(cellsDelegate),
      m_accordion(new GroupAccordion(list, selection, this))
{
    m_list->registerCell<PendingOperationHeaderCell>(headerIdentifier);
    m_list->registerCell<PendingOperationContentCell>(contentIdentifier);
}

PendingSelection::Group PendingGroupsSection::groupAt(int section, bool review) const
{
    return m_selection.groupAt(section, review);
}

// The open group is remembered by its account, because section numbers differ between the steps.
// With groups A, B and C, C open and B left out of the review, C is section 2 on the selection
// step and section 1 on the review step.
int PendingGroupsSection::openSection(bool review) const
{
    return m_selection.indexOfAccount(m_selection.openAccount(), review);
}

int PendingGroupsSection::sectionCount(bool review) const
{
    return int(review ? m_selection.reviewGroups().size() : m_selection.accounts().size());
}

int PendingGroupsSection::itemCount(int section, bool review) const
{
    // With every group closed openSection gives -1, which no section equals, so each one has its
    // header alone.
    return section == openSection(review) ? 2 : 1;
}

CollectionViewCell *PendingGroupsSection::cell(const IndexPath &indexPath, bool review) const
{
    const auto group = groupAt(indexPath.section(), review);
    if (indexPath.item() == 0) {
        auto *header =
            static_cast<PendingOperationHeaderCell *>(m_list->dequeueReusableCell(headerIdentifier, indexPath));
        header->setWrapper(group);
        header->setOpen(indexPath.section() == openSection(review));
        header->setLockedData(review);
        return header;
    }
    auto *body = static_cast<PendingOperationContentCell *>(m_list->dequeueReusableCell(contentIdentifier, indexPath));
    // A dequeued body may have served another group or the other step, so whatever depends on
    // these is set again, including the mouse attribute, which goes back to false on the selection
    // step.
    body->setDelegate(m_cellsDelegate);
    body->setLockedData(review);
    body->setWrapper(group);
    body->setIndexPath(indexPath);
    // On the review step the body neither selects nor opens details.
    body->setAttribute(Qt::WA_TransparentForMouseEvents, review);
    return body;
}

QSize PendingGroupsSection::size(const IndexPath &indexPath, bool review) const
{
    const int width = m_list->viewport()->width();
    if (indexPath.item() == 0)
        return QSize(width, PendingOperationHeaderCell::cellHeight);
    const auto group = groupAt(indexPath.section(), review);
    // A section without a group takes no room, and the test also guards the dereference below.
    if (indexPath.item() != 1 || !group)
        return QSize(0, 0);
    return QSize(width, int(PendingOperationContentCell::expectedCellSizeForWrapper(*group, review)));
}

void PendingGroupsSection::headerTapped(int section, bool review)
{
    // A tap that comes while the accordion runs is dropped and not kept for later.
    if (m_accordion->isRunning())
        return;
    // The open section is looked up before the toggle, so the accordion learns which one to close:
    // -1 for none, or the tapped section itself when its group is already open.
    if (const auto group = groupAt(section, review))
        m_accordion->toggle(section, group->sourceAccountNumber, openSection(review));
}

void PendingGroupsSection::selectionChanged(int section, bool review)
{
    // Visible headers are recoloured in place. Those scrolled out of sight need nothing, as cell()
    // gives them their group again when they are dequeued.
    for (CollectionViewCell *visible : m_list->visibleCells()) {
        if (auto *header = qobject_cast<PendingOperationHeaderCell *>(visible)) {
            if (const auto shown = m_list->indexPathForCell(header); groupAt(shown.section(), review))
                header->setStateColor(groupAt(shown.section(), review)->colorForAccountState());
        }
    }
    // Item 0 alone is reloaded, so the body in which the operation was just selected is not
    // rebuilt under the customer's finger.
    m_list->reloadItemsAtIndexPaths({IndexPath(section, 0)});
}
