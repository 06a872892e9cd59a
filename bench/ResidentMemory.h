#pragma once

#include <QByteArray>
#include <QFile>

// The process's resident set in kB from /proc/self/status: now ("VmRSS:") or at its peak ("VmHWM:"); -1 when
// the system does not tell.
inline qint64 residentKb(const char *field)
{
    QFile status(QStringLiteral("/proc/self/status"));
    if (!status.open(QIODevice::ReadOnly))
        return -1;
    for (const QByteArray &line : status.readAll().split('\n')) {
        if (line.startsWith(field))
            return line.mid(qstrlen(field)).trimmed().split(' ').first().toLongLong();
    }
    return -1;
}
