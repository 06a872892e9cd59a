#include "platform/views/FontDatabaseWarmup.h"

#include <QFontDatabase>
#include <QThreadPool>

namespace FontDatabaseWarmup {

void start()
{
    // Qt fills its font database once, under its own lock: a label measured meanwhile waits for the fill.
    QThreadPool::globalInstance()->start([] { QFontDatabase::families(); });
}

} // namespace FontDatabaseWarmup
