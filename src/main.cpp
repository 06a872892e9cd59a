#include "app/shell/AppStartup.h"
#include "platform/views/Window.h"
#include "ui/style/BrandStyle.h"

#include <QApplication>

int main(int argc, char *argv[])
{
    QApplication application(argc, argv);
    AppStartup::setApplicationNames();
    BrandStyle::apply();
    const std::unique_ptr<Window> window = AppStartup::start();
    return application.exec();
}
