#include "platform/views/StartupWarmup.h"

#include "platform/NVLocalized.h"
#include "platform/views/ImageNamed.h"

#include <QFontDatabase>
#include <QThreadPool>
#include <fontconfig/fontconfig.h>
#include <future>

namespace StartupWarmup {

namespace {

std::shared_future<void> fontConfiguration;

} // namespace

void readFontConfiguration()
{
    fontConfiguration = std::async(std::launch::async, [] { FcInit(); }).share();
}

void start(std::function<QStringList()> images, std::function<void()> madeFromImages)
{
    // Each is filled once under its own lock (Qt's font database and plugin loader, the table's static, the images):
    // the main thread, reaching one still being filled, waits for it rather than filling it again. Qt's font list
    // waits for the configuration: filled at once, it would read the configuration a second time beside the first.
    QThreadPool::globalInstance()->start([configuration = fontConfiguration] {
        if (configuration.valid())
            configuration.wait();
        QFontDatabase::families();
    });
    QThreadPool::globalInstance()->start([images = std::move(images), madeFromImages = std::move(madeFromImages)] {
        for (const QString &name : images())
            imageNamed(name);
        NVLocalized("LOGIN_BUTTON");
        madeFromImages();
    });
}

} // namespace StartupWarmup
