#pragma once

#include <QObject>

class GenericViewController;
class PendingSelection;

// The approvals list's deletion of the selected operations: the customer confirms, one DELETE goes to the bank, and
// the list is reloaded when it went and when its outcome is unknown (it may have been made: the list then shows
// what the bank holds, and nothing stays selected). Calls run through the screen; reloadNeeded asks it to reload.
class SelectionDeletion : public QObject
{
    Q_OBJECT

public:
    SelectionDeletion(GenericViewController *screen, const PendingSelection &selection);

    // An alert says when nothing is selected; else the customer is asked first.
    void confirm();

Q_SIGNALS:
    // The reload hides the loader.
    void reloadNeeded();

private:
    void send();

    GenericViewController *m_screen;
    const PendingSelection &m_selection;
    // One request at a time.
    bool m_deleting = false;
};
