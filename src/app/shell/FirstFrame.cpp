#include "app/shell/FirstFrame.h"

#include <QCoreApplication>
#include <QEvent>
#include <QTimer>
#include <QWidget>

namespace {

class FirstPaint : public QObject
{
public:
    FirstPaint(QObject *parent, std::function<void()> work) : QObject(parent), m_work(std::move(work)) {}

protected:
    bool eventFilter(QObject *watched, QEvent *event) override
    {
        if (event->type() == QEvent::Paint && m_work) {
            // A zero timer fires once the paint and what was queued before it are done.
            QTimer::singleShot(0, QCoreApplication::instance(), std::exchange(m_work, {}));
            deleteLater();
        }
        return QObject::eventFilter(watched, event);
    }

private:
    std::function<void()> m_work;
};

} // namespace

void FirstFrame::after(QWidget *window, std::function<void()> work)
{
    // Any widget of the window may be the first one painted.
    QCoreApplication::instance()->installEventFilter(new FirstPaint(window, std::move(work)));
}
