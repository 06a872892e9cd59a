#pragma once

#include <QList>
#include <QObject>
#include <QPointer>

class QWidget;

// Tells when a widget may have moved, changed size or visibility within its window: it watches the widget and
// each of its ancestors for moves, resizes, showing, hiding and a new parent. For what floats over the window
// pinned to that widget (a badge, a drop-down list), which its own parent would clip.
class AnchorTracker : public QObject
{
    Q_OBJECT

public:
    AnchorTracker(QWidget *anchor, QObject *parent);

    QWidget *anchor() const { return m_anchor; }

Q_SIGNALS:
    void changed();

protected:
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    void watch();

    QPointer<QWidget> m_anchor;
    QList<QPointer<QWidget>> m_watched;
};
