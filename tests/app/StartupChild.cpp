// The app's start-up in a process of its own, whose OK on a start-up alert is clicked as soon as it shows: the
// start-up test reads the alert's texts on stdout and the exit status. The configuration comes from the
// environment, as the app's does.

#include "app/AppStartup.h"
#include "client/session/MemorySecureStore.h"
#include "platform/views/AlertView.h"
#include "platform/views/Window.h"

#include <QApplication>
#include <QLabel>
#include <QPushButton>
#include <QTimer>

#include <cstdio>

int main(int argc, char *argv[])
{
    QApplication application(argc, argv);
    AppStartup::setApplicationNames();
    const std::unique_ptr<Window> window = AppStartup::start(std::make_shared<MemorySecureStore>());
    QTimer::singleShot(0, [&window] {
        for (AlertView *alert : window->findChildren<AlertView *>()) {
            for (QLabel *label : alert->findChildren<QLabel *>())
                std::printf("%s\n", qPrintable(label->text()));
            std::fflush(stdout);
            alert->buttonAtIndex(0)->click();
            return;
        }
        QCoreApplication::exit(0);
    });
    return application.exec();
}
