#pragma once

#include <QWidget>

class QLabel;
class QPushButton;

// The result step's two tabs: the signatures the bank took and those it refused, each with its count in a round
// badge. The chosen tab reads solid, the other faded; a tap on the other one is told with tabChosen.
class SigningResultTabsView : public QWidget
{
    Q_OBJECT

public:
    static constexpr int badgeSide = 24;

    explicit SigningResultTabsView(QWidget *parent = nullptr);

    QLabel *labelSucceeded() const { return m_labelSucceeded; }
    QLabel *labelFailed() const { return m_labelFailed; }
    QPushButton *buttonSucceeded() const { return m_buttonSucceeded; }
    QPushButton *buttonFailed() const { return m_buttonFailed; }

    // 0 the signatures taken, 1 those refused.
    qint64 selectedTab() const { return m_selectedTab; }
    void setSelectedTab(qint64 tab);
    void setCounts(qsizetype succeeded, qsizetype failed);

Q_SIGNALS:
    void tabChosen(qint64 tab);

protected:
    void resizeEvent(QResizeEvent *event) override;

private:
    QPushButton *m_buttonSucceeded = nullptr;
    QLabel *m_labelSucceeded = nullptr;
    QPushButton *m_buttonFailed = nullptr;
    QLabel *m_labelFailed = nullptr;
    qint64 m_selectedTab = 0;
};
