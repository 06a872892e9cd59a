#pragma once

#include <QWidget>

class QLabel;

// The approvals toast: a near-black strip across its parent that slides up to rest on a given edge, stays a few
// seconds and slides back down out of sight. It is made once and reused; a new toast restarts the period.
class ApprovalsToastView : public QWidget
{
    Q_OBJECT

public:
    static constexpr int stripHeight = 80;
    static constexpr double seconds = 3.0;
    static constexpr double slideSeconds = 0.5;

    // Starts out of sight, just below the parent's bottom edge.
    explicit ApprovalsToastView(QWidget *parent);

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
