// The cold-start benchmark's reference: a bare Qt Widgets program with one window and a line edit, reporting as
// the app does once it is painted and idle.
#include "app/shell/ReadyProbe.h"

#include <QApplication>
#include <QLineEdit>
#include <QVBoxLayout>
#include <QWidget>

int main(int argc, char *argv[])
{
    QApplication application(argc, argv);
    QWidget window;
    window.resize(375, 667);
    auto *layout = new QVBoxLayout(&window);
    layout->addWidget(new QLineEdit);
    window.show();
    ReadyProbe::install(&window, [] { return QStringLiteral("reference"); });
    return application.exec();
}
