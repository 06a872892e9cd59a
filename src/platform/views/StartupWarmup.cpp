#include "platform/views/StartupWarmup.h"

#include "platform/NVLocalized.h"
#include "platform/views/ImageNamed.h"

#include <QFontDatabase>
#include <QThreadPool>

namespace StartupWarmup {

void start()
{
    // Each is filled once under its own lock (Qt's font database and plugin loader, the table's static): the main
    // thread, reaching one still being filled, waits for it rather than filling it again.
    QThreadPool::globalInstance()->start([] {
        QFontDatabase::families();
        NVLocalized("LOGIN_BUTTON");
        imageNamed(QStringLiteral("logo"));
    });
}

} // namespace StartupWarmup
