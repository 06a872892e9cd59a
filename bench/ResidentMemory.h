#pragma once

#include <QByteArray>
#include <QFile>

// A process's resident set in kB from /proc/<pid>/status, this process's by default: now ("VmRSS:") or at its
// peak ("VmHWM:"); -1 when the system does not tell.
inline qint64 residentKb(const char *field, const QString &process = QStringLiteral("self"))
{
    QFile status(QStringLiteral("/proc/%1/status").arg(process));
    if (!status.open(QIODevice::ReadOnly))
        return -1;
    for (const QByteArray &line : status.readAll().split('\n')) {
        if (line.startsWith(field))
            return line.mid(qstrlen(field)).trimmed().split(' ').first().toLongLong();
    }
    return -1;
}
