#pragma once

#include "features/cards/screens/CardScreen.h"

#include <QSet>

class ChooserButton;
class NVTextField;
class QLabel;
class QScrollArea;
class SessionCalls;
class ZELUIButton;

// The form that cancels a card: the card (its picker switches it), a reason chosen from three, free notes, and
// the button that sends "<reason> - <notes>" at once. A reason is required; switching cards starts them afresh.
// The button stays disabled while the cancellation runs, for a cancelled card, and for a card whose
// cancellation has an unknown outcome (until the bank's record of the card, read then, says whether it is
// cancelled). The reply shows on the request result screen over the form, which keeps its fields.
class CancelCardViewController : public CardScreen
{
    Q_OBJECT

public:
    explicit CancelCardViewController(SessionCalls &calls, QWidget *parent = nullptr);

    QLabel *motiveLabel() const { return m_motiveLabel; }
    ChooserButton *motiveBtn() const { return m_motiveBtn; }
    QLabel *notesLabel() const { return m_notesLabel; }
    NVTextField *notesTextField() const { return m_notesTextField; }
    ZELUIButton *cancelBtn() const { return m_cancelBtn; }
    // -1 until a reason is chosen.
    int chosenReason() const { return m_chosenReason; }

    void motiveBtnPressed();
    void cancelBtnPressed();

protected:
    void viewDidLoad() override;
    void cardChanged() override;
    void resizeEvent(QResizeEvent *event) override;

private:
    void setupView();
    void deleteCard(const QString &reason);
    // Tells the card list that the cancellation was answered, or its answer lost.
    static void postCancellation();
    void updateCancelBtn();

    QScrollArea *m_scrollView = nullptr;
    QLabel *m_motiveLabel = nullptr;
    ChooserButton *m_motiveBtn = nullptr;
    QLabel *m_notesLabel = nullptr;
    NVTextField *m_notesTextField = nullptr;
    ZELUIButton *m_cancelBtn = nullptr;
    int m_chosenReason = -1;
    bool m_cancelling = false;
    // The cards whose cancellation was sent and left unanswered.
    QSet<QString> m_outcomeUnknown;
};
