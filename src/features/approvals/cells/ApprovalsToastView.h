#pragma once

#include "features/approvals/models/GroupBalanceCheck.h"

#include <QWidget>

class QLabel;

// The approvals toast: a near-black strip across its parent that slides up to rest on a given edge, stays a few
// seconds and slides back down out of sight. It is made once and reused; a new toast restarts the period. It also
// words the list's two warnings: an overdraft, and operations dropped from the review.
class ApprovalsToastView : public QWidget
{
    Q_OBJECT

public:
    static constexpr int stripHeight = 80;
    static constexpr double seconds = 3.0;
    static constexpr double slideSeconds = 0.5;

    // Starts out of sight, just below the parent's bottom edge.
    explicit ApprovalsToastView(QWidget *parent);

    // The text for the overdrawn accounts: the account, shortfall and currency of one, or a word for several.
    static QString overdraftText(const QList<GroupBalanceCheck::OverdraftEntry> &entries);
    // The text for the operations the review dropped as already signed, or for nothing left to sign.
    static QString removedText(qint64 count);

    QLabel *label() const { return m_label; }
    // Shows the text, the strip sliding up until its bottom rests on that edge.
    void slideIn(const QString &text, int bottom);
    // After the parent's resize: resting on that edge while shown, out of sight otherwise.
    void place(int bottom);

private:
    void slideOut();

    QLabel *m_label;
    quint64 m_generation = 0; // a new toast restarts the close period
};
