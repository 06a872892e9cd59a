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
        for (const char *name : {"logo", "icon_user", "icon_key", "icon_avatar_empty"})
            imageNamed(QString::fromLatin1(name));
    });
}

} // namespace StartupWarmup
