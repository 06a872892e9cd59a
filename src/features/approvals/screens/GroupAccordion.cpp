/*
 * Opens and closes the body row of a group through the list's batch updates. Each change goes into
 * the selection first, then to the list, then to the header, and m_running stays true from the
 * start of an update until its completion. Moving from one group to another takes two updates in a
 * row, the second started from the completion of the first.
 */
#include "features/approvals/screens/GroupAccordion.h"

#include "features/approvals/cells/PendingOperationHeaderCell.h"
#include "features/approvals/models/PendingSelection.h"
#include "platform/lists/CollectionView.h"

#include <QPointer>

GroupAccordion::GroupAccordion(CollectionView *list, PendingSelection &selection, QObject *parent)
    : QObject(parent),
      m_list(list),
      m_selection(selection)
{
}

void GroupAccordion::toggle(int section, const QString &account, int openSection)
{
    if (openSection < 0) {
        open(section, account);
        return;
    }
    // The open group closes first; the tapped one opens once that has ended.
    m_selection.setOpenAccount(QString());
    m_running = true;
    const QPointer<GroupAccordion> self(this);
    m_list->performBatchUpdates([this, openSection] { m_list->deleteItemsAtIndexPaths({IndexPath(openSection, 1)}); },
                                [this, self, section, account, closing = openSection == section](bool) {
                                    // The completion may come after this object was destroyed, so
                                    // the guard is tested before any member is touched.
                                    if (!self)
                                        return;
                                    m_running = false;
                                    if (!closing)
                                        open(section, account);
                                });
    setHeaderOpen(openSection, false);
}

void GroupAccordion::open(int section, const QString &account)
{
    m_selection.setOpenAccount(account);
    m_running = true;
    m_list->performBatchUpdates([this, section] { m_list->insertItemsAtIndexPaths({IndexPath(section, 1)}); },
                                [this](bool) { m_running = false; });
    setHeaderOpen(section, true);
}

void GroupAccordion::setHeaderOpen(int section, bool open)
{
    // When the list gives no header cell for the section, the cast yields null and nothing is
    // done.
    if (auto *header =
            qobject_cast<PendingOperationHeaderCell *>(m_list->cellForItemAtIndexPath(IndexPath(section, 0))))
        header->setOpen(open);
}
