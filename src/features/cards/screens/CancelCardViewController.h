#pragma once

#include "features/cards/screens/CardScreen.h"

#include <memory>

class Call;
class CardWrapper;
class ChooserButton;
class NVTextField;
class QLabel;
class QScrollArea;
class SessionCalls;
class ZELUIButton;

// The form that cancels a card: the card (its picker switches it), a reason chosen from three, free notes, and
// the button that sends "<reason> - <notes>" at once. A reason is required; switching cards starts them afresh.
// The button stays disabled for a cancelled card and while the cancellation's call is open (it runs, or its answer
// was lost and the bank's record of the card is read to say whether it is cancelled). The reply shows on the
// request result screen over the form, which keeps its fields.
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
    // The bank's record of the card, read again once a lost cancellation's check failed: the bank may have
    // answered since.
    void readCardAgain(const std::shared_ptr<CardWrapper> &sent);
    // The card takes the state the bank's record gives it.
    void takeRecord(const std::shared_ptr<CardWrapper> &sent, const QVariant &loaded);
    void updateCancelBtn();

    QScrollArea *m_scrollView = nullptr;
    QLabel *m_motiveLabel = nullptr;
    ChooserButton *m_motiveBtn = nullptr;
    QLabel *m_notesLabel = nullptr;
    NVTextField *m_notesTextField = nullptr;
    ZELUIButton *m_cancelBtn = nullptr;
    int m_chosenReason = -1;
    // The last cancellation sent, until its outcome is known.
    std::shared_ptr<const Call> m_cancel;
};
