#include "client/session/KeychainThread.h"

#include <QObject>
#include <QThread>

namespace KeychainThread {

void post(std::function<void()> work)
{
    // Never stopped: jobs may still be finishing as the app quits, and the process's end takes the thread.
    static QObject *const context = [] {
        auto *thread = new QThread;
        thread->setObjectName(QStringLiteral("keychain"));
        auto *object = new QObject;
        object->moveToThread(thread);
        thread->start();
        return object;
    }();
    QMetaObject::invokeMethod(context, std::move(work), Qt::QueuedConnection);
}

} // namespace KeychainThread
