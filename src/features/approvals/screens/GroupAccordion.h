#pragma once

#include <QObject>

class CollectionView;
class PendingSelection;

// The approvals list's accordion: at most one group open, its body (the section's second row) slid in under its
// header. Opening another group first closes the open one. The open group is kept in the selection by its account
// number, so that it follows its account across steps and reloads.
class GroupAccordion : public QObject
{
    Q_OBJECT

public:
    GroupAccordion(CollectionView *list, PendingSelection &selection, QObject *parent);

    // Taps wait while a group opens or closes.
    bool isRunning() const { return m_running; }
    // The header of that section, the group of that account, was tapped; openSection is the open group's (-1 none).
    void toggle(int section, const QString &account, int openSection);

private:
    void open(int section, const QString &account);
    void setHeaderOpen(int section, bool open);

    CollectionView *m_list;
    PendingSelection &m_selection;
    bool m_running = false;
};
