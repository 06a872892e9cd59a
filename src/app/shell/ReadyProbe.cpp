#include "app/shell/ReadyProbe.h"

#include <QCoreApplication>
#include <QEvent>
#include <QFile>
#include <QTimer>
#include <QWidget>

#include <cstdio>

namespace {

class FirstPaint : public QObject
{
public:
    FirstPaint(QObject *parent, std::function<QString()> describe) : QObject(parent), m_describe(std::move(describe)) {}

protected:
    bool eventFilter(QObject *watched, QEvent *event) override
    {
        if (event->type() == QEvent::Paint && !m_seen) {
            m_seen = true;
            // A zero timer fires once the loop has nothing else queued: the first idle after the paint.
            QTimer::singleShot(0, QCoreApplication::instance(), [describe = m_describe] {
                const QByteArray shown = describe ? describe().toUtf8() : QByteArray();
                std::printf("ready VmHWM %lld kB %s\n", ReadyProbe::peakMemoryKb(), shown.constData());
                std::fflush(stdout);
                QCoreApplication::exit(0);
            });
        }
        return QObject::eventFilter(watched, event);
    }

private:
    std::function<QString()> m_describe;
    bool m_seen = false;
};

} // namespace

void ReadyProbe::install(QWidget *window, std::function<QString()> describe)
{
    // Any widget of the window may be the first one painted.
    QCoreApplication::instance()->installEventFilter(new FirstPaint(window, std::move(describe)));
}

long long ReadyProbe::peakMemoryKb()
{
    QFile status(QStringLiteral("/proc/self/status"));
    if (!status.open(QIODevice::ReadOnly))
        return -1;
    for (const QByteArray &line : status.readAll().split('\n')) {
        if (line.startsWith("VmHWM:"))
            return line.mid(6).trimmed().split(' ').value(0).toLongLong();
    }
    return -1;
}
