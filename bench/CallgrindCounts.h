#pragma once

// Instruction counts, which the machine's load does not move: a benchmark runs itself again under callgrind
// with countingArgument, does each counted part once more there, and names it with CALLGRIND_DUMP_STATS_AT
// after it. Each dump holds every thread's instructions since the one before (zeroing would reach the calling
// thread only); a part dumped several times counts their sum.
#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QHash>
#include <QProcess>
#include <QRegularExpression>
#include <QStandardPaths>
#include <QTemporaryDir>
#include <optional>
#if __has_include(<valgrind/callgrind.h>)
#include <valgrind/callgrind.h>
#define NORVIK_CALLGRIND 1
#endif

inline const char *const countingArgument = "--count-instructions";

// The instructions of each named part, from this program run again under callgrind with countingArgument; none
// when valgrind is missing, the run failed or a part has no dump.
inline std::optional<QHash<QString, double>> callgrindCounts(const QStringList &parts)
{
#ifdef NORVIK_CALLGRIND
    const QString valgrind = QStandardPaths::findExecutable(QStringLiteral("valgrind"));
    QTemporaryDir dumps;
    if (valgrind.isEmpty() || !dumps.isValid())
        return std::nullopt;
    QProcess run;
    run.setStandardOutputFile(QProcess::nullDevice());
    run.setStandardErrorFile(QProcess::nullDevice());
    run.start(valgrind,
              {QStringLiteral("--tool=callgrind"),
               QStringLiteral("--callgrind-out-file=") + dumps.filePath(QStringLiteral("counts")),
               QCoreApplication::applicationFilePath(), QString::fromLatin1(countingArgument)});
    if (!run.waitForFinished(-1) || run.exitStatus() != QProcess::NormalExit || run.exitCode() != 0)
        return std::nullopt;
    // Each dump names its trigger and sums every thread's instructions on its "summary" line.
    static const QRegularExpression summary(QStringLiteral("^summary: (\\d+)"), QRegularExpression::MultilineOption);
    static const QRegularExpression trigger(QStringLiteral("^desc: Trigger: Client Request: (.+)$"),
                                            QRegularExpression::MultilineOption);
    QHash<QString, double> counts;
    for (const QFileInfo &dump : QDir(dumps.path()).entryInfoList(QDir::Files)) {
        QFile file(dump.filePath());
        if (!file.open(QIODevice::ReadOnly))
            continue;
        const QString text = QString::fromUtf8(file.readAll());
        const QRegularExpressionMatch total = summary.match(text);
        const QRegularExpressionMatch part = trigger.match(text);
        if (total.hasMatch() && part.hasMatch())
            counts[part.captured(1)] += total.captured(1).toDouble();
    }
    for (const QString &part : parts) {
        if (!counts.contains(part))
            return std::nullopt;
    }
    return counts;
#else
    Q_UNUSED(parts);
    return std::nullopt;
#endif
}
