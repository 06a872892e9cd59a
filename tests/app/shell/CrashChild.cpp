// A program that crashes on purpose with the crash reporter running, holding a device token: the crash
// reporter's test runs it and reads the report it leaves. Arguments: "signal" or "exception", then the token.

#include "app/AppStartup.h"
#include "app/shell/CrashReporter.h"
#include "client/session/MemorySecureStore.h"
#include "client/session/TokenManager.h"

#include <QGuiApplication>

#include <csignal>
#include <stdexcept>

namespace {

// A real invalid write: the undefined-behaviour sanitizer must not stop it first and exit normally.
__attribute__((no_sanitize("null"))) void writeNowhere(int value)
{
    volatile int *nowhere = nullptr;
    *nowhere = value;
}

} // namespace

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
    writeNowhere(TokenManager::token().size());
    return 0;
}
