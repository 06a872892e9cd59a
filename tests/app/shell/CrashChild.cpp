// A program that crashes on purpose with the crash reporter running, holding a device token: the crash
// reporter's test runs it and reads the report it leaves. Arguments: "signal" or "exception", then the token.

#include "app/shell/AppStartup.h"
#include "app/shell/CrashReporter.h"
#include "client/session/MemorySecureStore.h"
#include "client/session/TokenManager.h"

#include <QGuiApplication>

#include <csignal>
#include <stdexcept>

int main(int argc, char *argv[])
{
    QGuiApplication application(argc, argv);
    AppStartup::setApplicationNames();
    CrashReporter::start();
    const QStringList arguments = QCoreApplication::arguments();
    TokenManager::setSecureStore(std::make_shared<MemorySecureStore>());
    TokenManager::setToken(arguments.value(2));
    if (arguments.value(1) == u"exception")
        throw std::runtime_error("token " + TokenManager::token().toStdString());
    volatile int *nowhere = nullptr;
    *nowhere = TokenManager::token().size();
    return 0;
}
