#pragma once

#include "features/approvals/models/PendingSelection.h"
#include "platform/lists/IndexPath.h"

#include <QObject>

class CollectionView;
class CollectionViewCell;
class GroupAccordion;
class PendingOperationContentCellDelegate;

// The approvals list on the selection and review steps: a header card per source account's group, in the order the
// bank sends them, and under the open group its body with the operations; one group is open at a time
// (GroupAccordion). On the review step (review) only the groups under review show, locked: the body neither selects
// nor opens details. It draws from the selection; the screen runs the steps and checks the balances.
class PendingGroupsSection : public QObject
{
    Q_OBJECT

public:
    // The cards are registered on the list; their bodies report to the cells' delegate.
    PendingGroupsSection(CollectionView *list, PendingSelection &selection,
                         PendingOperationContentCellDelegate *cellsDelegate, QObject *parent);

    PendingSelection::Group groupAt(int section, bool review) const;
    int sectionCount(bool review) const;
    // The header, and the body under the open group.
    int itemCount(int section, bool review) const;
    CollectionViewCell *cell(const IndexPath &indexPath, bool review) const;
    QSize size(const IndexPath &indexPath, bool review) const;
    // A tapped header opens its group and closes the open one; taps wait while a group opens or closes.
    void headerTapped(int section, bool review);
    // The selection of an operation in that section's group changed: the headers shown take their groups' colours
    // and the section's header is drawn again.
    void selectionChanged(int section, bool review);

private:
    // The open group's section; -1 when every group is closed.
    int openSection(bool review) const;

    CollectionView *m_list;
    PendingSelection &m_selection;
    PendingOperationContentCellDelegate *m_cellsDelegate;
    GroupAccordion *m_accordion;
};
