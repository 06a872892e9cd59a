/*
 * Reports the peak memory after the first paint and ends the application, reading the figure from
 * the proc file system.
 */
#include "app/shell/ReadyProbe.h"

#include "app/shell/FirstFrame.h"

#include <QCoreApplication>
#include <QFile>

#include <cstdio>

void ReadyProbe::install(QWidget *window, std::function<QString()> describe)
{
    FirstFrame::after(window, [describe = std::move(describe)] {
        const QByteArray shown = describe ? describe().toUtf8() : QByteArray();
        std::printf("ready VmHWM %lld kB %s\n", ReadyProbe::peakMemoryKb(), shown.constData());
        // Flushed before quitting, since stdout is buffered when it goes to a pipe.
        std::fflush(stdout);
        QCoreApplication::exit(0);
    });
}

long long ReadyProbe::peakMemoryKb()
{
    QFile status(QStringLiteral("/proc/self/status"));
    if (!status.open(QIODevice::ReadOnly))
        return -1;
    for (const QByteArray &line : status.readAll().split('\n')) {
        // "VmHWM:   51234 kB" loses its label and padding, and the part before the space gives
        // 51234.
        if (line.startsWith("VmHWM:"))
            return line.mid(6).trimmed().split(' ').value(0).toLongLong();
    }
    return -1;
}
