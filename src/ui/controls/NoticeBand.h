#pragma once

#include <QFrame>
#include <QList>
#include <QStringList>

#include <functional>

class QLabel;
class QPushButton;

// A band across the top of a screen that tells the customer something without taking the keys from what they do
// there, as an alert would: its words and its buttons, which Tab reaches among the screen's own controls. A press
// closes it, and chosen hears which button, as an alert's callback does (0 the first, the one that only closes it;
// then the others in their order). Bands of one screen stack, the oldest on top.
class NoticeBand : public QFrame
{
    Q_OBJECT

public:
    using Chosen = std::function<void(int buttonIndex)>;

    NoticeBand(QWidget *screen, const QString &text, const QString &closeTitle, const QStringList &otherTitles,
               Chosen chosen = {});

    QLabel *textLabel() const { return m_text; }
    // In their index order: the closing one first.
    const QList<QPushButton *> &buttons() const { return m_buttons; }
    // The bands the screen shows, oldest first.
    static QList<NoticeBand *> shownOn(const QWidget *screen);

protected:
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    // Where a click on the band sends the keys: to the widget outside it that has them.
    void keepKeysWith(QWidget *focus);
    void choose(int index);
    // Lays the screen's bands one under the other from its top, each as wide as the screen.
    static void stack(QWidget *screen);

    QLabel *m_text;
    QList<QPushButton *> m_buttons;
    Chosen m_chosen;
};
