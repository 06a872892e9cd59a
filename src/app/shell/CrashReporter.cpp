/*
 * Catches fatal signals and std::terminate and leaves a short text report in a file. Start
 * prepares the file path and the version line in fixed buffers, then installs the handlers, which
 * both go through writeReport. Preparing first matters because a handler may run while the heap or
 * Qt is in a broken state. After the report, the process still dies by the signal or by abort.
 */
#include "app/shell/CrashReporter.h"

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QStandardPaths>

#include <algorithm>
#include <csignal>
#include <cstring>
#include <exception>
#include <fcntl.h>
#include <sys/stat.h>
#include <time.h>
#include <unistd.h>

namespace {

constexpr int caughtSignals[] = {SIGSEGV, SIGBUS, SIGILL, SIGFPE, SIGABRT};

// Filled once at start; the handlers only read them.
char reportFile[4096];
char versionLine[256];
// Shared by both handlers, so one process writes at most one report.
volatile sig_atomic_t reported = 0;
bool started = false;

const char *signalName(int signal)
{
    switch (signal) {
    case SIGSEGV:
        return "SIGSEGV";
    case SIGBUS:
        return "SIGBUS";
    case SIGILL:
        return "SIGILL";
    case SIGFPE:
        return "SIGFPE";
    case SIGABRT:
        return "SIGABRT";
    default:
        return "signal";
    }
}

// A write may take only part of the text, so the loop goes on from the first unwritten byte and
// gives up on an error.
void writeText(int fd, const char *text)
{
    size_t left = strlen(text);
    while (left > 0) {
        const ssize_t written = write(fd, text, left);
        if (written <= 0)
            return;
        text += written;
        left -= size_t(written);
    }
}

void writeNumber(int fd, long long number)
{
    // Digits fill the buffer from its end: 42 stores '2', then '4' before it. A 64-bit value needs
    // at most 20 characters with its sign, plus the terminator.
    char digits[24];
    char *end = digits + sizeof digits;
    char *p = end;
    *--p = '\0';
    const bool negative = number < 0;
    // Negating in unsigned arithmetic also works for the smallest long long, whose positive
    // counterpart does not fit the signed type.
    unsigned long long value = negative ? 0ULL - (unsigned long long)number : (unsigned long long)number;
    do {
        *--p = char('0' + value % 10);
        value /= 10;
    } while (value > 0);
    if (negative)
        *--p = '-';
    writeText(fd, p);
}

// open, write, close and time are async-signal-safe; nothing here allocates or takes a lock.
void writeReport(const char *what, int signal)
{
    if (reported || reportFile[0] == '\0')
        return;
    // Set before the file is opened, so a second crash during the writing cannot truncate what is
    // already there.
    reported = 1;
    const int fd = open(reportFile, O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0600);
    if (fd < 0)
        return;
    // The mode given to open counts only for a newly created file; this also narrows one that
    // existed before.
    fchmod(fd, 0600);
    writeText(fd, "crash: ");
    writeText(fd, what);
    if (signal != 0) {
        writeText(fd, " (signal ");
        writeNumber(fd, signal);
        writeText(fd, ")");
    }
    writeText(fd, "\ntime: ");
    writeNumber(fd, (long long)time(nullptr));
    writeText(fd, " seconds since 1970-01-01 UTC\n");
    writeText(fd, versionLine);
    close(fd);
}

void signalHandler(int signal)
{
    writeReport(signalName(signal), signal);
    // SA_RESETHAND has put the default action back: the crash goes on as it would have.
    raise(signal);
}

void terminateHandler()
{
    writeReport(std::current_exception() ? "uncaught exception" : "terminate", 0);
    // With the default action back, abort ends the process without passing through signalHandler.
    std::signal(SIGABRT, SIG_DFL);
    std::abort();
}

void copy(char *target, size_t size, const QByteArray &text)
{
    // Longer text is cut to leave room for the terminator: a 300-byte version line keeps 255
    // bytes.
    const size_t length = std::min(size - 1, size_t(text.size()));
    memcpy(target, text.constData(), length);
    target[length] = '\0';
}

} // namespace

void CrashReporter::start()
{
    if (started)
        return;
    started = true;
    const QString directory = QStandardPaths::writableLocation(QStandardPaths::AppDataLocation);
    QDir().mkpath(directory);
    copy(reportFile, sizeof reportFile,
         QFile::encodeName(QDir(directory).filePath(QStringLiteral("crash-report.txt"))));
    copy(versionLine, sizeof versionLine,
         QStringLiteral("version: %1 %2\n")
             .arg(QCoreApplication::applicationName(), QCoreApplication::applicationVersion())
             .toUtf8());

    struct sigaction action = {};
    action.sa_handler = signalHandler;
    sigemptyset(&action.sa_mask);
    // SA_NODEFER leaves the signal unblocked inside its handler, so the raise there acts at once
    // instead of waiting for the handler to return.
    action.sa_flags = SA_RESETHAND | SA_NODEFER;
    for (const int signal : caughtSignals)
        sigaction(signal, &action, nullptr);
    std::set_terminate(terminateHandler);
}
