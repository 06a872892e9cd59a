#pragma once

#include "client/core/OutcomeResolution.h"

#include <QObject>
#include <QVariant>
#include <memory>

class Call;
class GenericViewController;
class PendingSelection;

// The approvals list's deletion of the selected operations: the customer confirms, one DELETE goes to the bank, and
// the list is reloaded when it went. When its outcome is unknown, the entry loads the bank's list under the
// loader, and checked hands the screen its answer: the list shows what the bank holds, nothing selected. Calls
// run through the screen; reloadNeeded asks it to reload.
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
    // The answer of the check after an unknown outcome and the list it loaded; the screen hides the loader and
    // shows the list, or on a failed check the text of unconfirmedKey.
    void checked(OutcomeResolution::Answer answer, const QVariant &loaded, const QString &unconfirmedKey);

private:
    void send();

    GenericViewController *m_screen;
    const PendingSelection &m_selection;
    // One request at a time.
    std::shared_ptr<const Call> m_delete;
};
