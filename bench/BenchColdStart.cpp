// Cold start of the app: the norvik binary started 25 times offscreen and timed from outside, from spawn to the
// "ready" line that it prints (with --benchmark-ready) once its first screen is painted and the event loop is
// idle, with its peak memory. Without a stored device token the first screen is the login screen; with one,
// the PIN screen; the token is stored and removed as the app does, so the settings say so too. The runs happen in one
// D-Bus session with an unlocked keyring under a private profile (the benchmark starts it around itself), so the app's
// read of the keychain is inside the measure and the start of the keyring is not. The reference, started the same way
// in the same run, is a bare Qt Widgets program with one window and a line edit; runs of the two alternate. The intro
// animation comes after the measure.
#include "client/session/KeychainSecureStore.h"
#include "client/session/TokenManager.h"

#include <QCoreApplication>
#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QProcess>
#include <QTemporaryDir>
#include <algorithm>
#include <array>
#include <cstdio>
#include <tuple>
#include <vector>

namespace {

constexpr int runs = 25;
// Each screen's median against the bare window's of the same block, at most; and the peak of either.
constexpr double targetRatio = 1.2;
constexpr double targetPeakMb = 45;

struct Run
{
    double ms = -1;
    double peakMb = -1;
    QString shown;
};

// Spawns the program and waits for its ready line.
Run coldStart(const QString &program, const QStringList &arguments)
{
    QProcess process;
    QElapsedTimer clock;
    clock.start();
    process.start(program, arguments);
    Run run;
    QByteArray output;
    while (process.waitForReadyRead(30000)) {
        output += process.readAllStandardOutput();
        const qsizetype at = output.indexOf("ready VmHWM ");
        if (at >= 0 && output.indexOf('\n', at) > at) {
            run.ms = clock.nsecsElapsed() / 1e6;
            const QList<QByteArray> words = output.mid(at).split('\n').constFirst().split(' ');
            run.peakMb = words.value(2).toDouble() / 1024.0;
            run.shown = QString::fromLatin1(words.value(4));
            break;
        }
    }
    process.waitForFinished(30000);
    return run;
}

double median(std::vector<double> values)
{
    std::sort(values.begin(), values.end());
    return values.empty() ? 0 : values[values.size() / 2];
}

struct Figures
{
    std::vector<double> ms;
    std::vector<double> peakMb;
    QString shown;
};

void print(const char *name, const Figures &figures)
{
    const auto [low, high] = std::minmax_element(figures.ms.begin(), figures.ms.end());
    std::printf("  %-32s median %6.1f ms (%5.1f-%6.1f), peak memory median %5.1f MB  [%s]\n", name, median(figures.ms),
                *low, *high, median(figures.peakMb), qPrintable(figures.shown));
}

// Alternates the reference and the app, runs times each, each first in every other round: a process lands on
// whichever core is free, and cores of a shared machine differ in speed.
void measure(Figures &reference, Figures &app)
{
    const QStringList appArguments{QStringLiteral("--benchmark-ready"), QStringLiteral("--base-url"),
                                   QStringLiteral("https://127.0.0.1:9/internet-banking/api/internet/")};
    const std::tuple referenceRun{&reference, QStringLiteral(COLD_START_REFERENCE), QStringList()};
    const std::tuple appRun{&app, QStringLiteral(NORVIK_APP_EXECUTABLE), appArguments};
    for (int i = 0; i < runs; ++i) {
        for (auto [figures, program, arguments] :
             i % 2 == 0 ? std::array{referenceRun, appRun} : std::array{appRun, referenceRun}) {
            const Run run = coldStart(program, arguments);
            if (run.ms < 0) {
                std::fprintf(stderr, "BenchColdStart: %s printed no ready line\n", qPrintable(program));
                std::exit(1);
            }
            figures->ms.push_back(run.ms);
            figures->peakMb.push_back(run.peakMb);
            figures->shown = run.shown;
        }
    }
}

// Inside the D-Bus session: the two scenarios.
int benchmark()
{
    QCoreApplication::setOrganizationName(QStringLiteral("Norvik"));
    QCoreApplication::setApplicationName(QStringLiteral("Norvik"));
    TokenManager::setSecureStore(std::make_shared<KeychainSecureStore>());
    SecureStore *keychain = TokenManager::secureStore();
    if (!keychain->isAvailable()) {
        std::fprintf(stderr, "BenchColdStart: the keyring did not answer\n");
        return 1;
    }
    TokenManager::setToken(QString());
    keychain->waitForPendingWrites();
    Figures reference, login;
    measure(reference, login);

    TokenManager::setToken(QStringLiteral("bench-device-token"));
    keychain->waitForPendingWrites();
    Figures referenceAgain, pin;
    measure(referenceAgain, pin);
    TokenManager::setToken(QString());
    keychain->waitForPendingWrites();

    std::printf("Cold start, %d runs each, offscreen, keychain read inside one D-Bus session:\n", runs);
    print("reference (bare window + line edit)", reference);
    print("norvik, no stored token", login);
    print("reference, second block", referenceAgain);
    print("norvik, stored token", pin);
    const double ratioLogin = median(login.ms) / median(reference.ms);
    const double ratioPin = median(pin.ms) / median(referenceAgain.ms);
    std::printf("  ratio to reference: login screen %.2fx, PIN screen %.2fx\n", ratioLogin, ratioPin);
    const bool met = std::max(ratioLogin, ratioPin) <= targetRatio
        && std::max(median(login.peakMb), median(pin.peakMb)) <= targetPeakMb;
    std::printf("  target: each ratio <= %.2f and peak <= %.0f MB: %s\n", targetRatio, targetPeakMb,
                met ? "met" : "NOT met");
    std::printf("cold start median against the bare window, login screen / PIN screen: %.2fx / %.2fx (%.1f / %.1f ms "
                "against %.1f / %.1f ms; target at most %.2fx each)\n",
                ratioLogin, ratioPin, median(login.ms), median(pin.ms), median(reference.ms), median(referenceAgain.ms),
                targetRatio);
    std::printf("cold start peak memory: %.1f MB (target at most %.0f MB)\n",
                std::max(median(login.peakMb), median(pin.peakMb)), targetPeakMb);
    return 0;
}

} // namespace

int main(int argc, char *argv[])
{
    QCoreApplication application(argc, argv);
    if (qEnvironmentVariableIsSet("NORVIK_BENCH_IN_SESSION"))
        return benchmark();

    // A private profile, so that the user's own settings and keychain stay untouched, and one D-Bus session
    // with an unlocked keyring around the whole benchmark.
    QTemporaryDir profile;
    for (const char *folder : {"config", "data", "cache", "runtime"})
        QDir(profile.path()).mkpath(QString::fromLatin1(folder));
    QFile::setPermissions(profile.filePath(QStringLiteral("runtime")),
                          QFileDevice::ReadOwner | QFileDevice::WriteOwner | QFileDevice::ExeOwner);
    QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
    environment.insert(QStringLiteral("XDG_CONFIG_HOME"), profile.filePath(QStringLiteral("config")));
    environment.insert(QStringLiteral("XDG_DATA_HOME"), profile.filePath(QStringLiteral("data")));
    environment.insert(QStringLiteral("XDG_CACHE_HOME"), profile.filePath(QStringLiteral("cache")));
    environment.insert(QStringLiteral("XDG_RUNTIME_DIR"), profile.filePath(QStringLiteral("runtime")));
    environment.insert(QStringLiteral("QT_QPA_PLATFORM"), QStringLiteral("offscreen"));
    environment.insert(QStringLiteral("NORVIK_BENCH_IN_SESSION"), QStringLiteral("1"));
    QProcess session;
    session.setProcessEnvironment(environment);
    session.setProcessChannelMode(QProcess::ForwardedChannels);
    session.start(QStringLiteral("dbus-run-session"),
                  {QStringLiteral("--"), QStringLiteral("bash"), QStringLiteral(NORVIK_WITH_KEYRING),
                   QCoreApplication::applicationFilePath()});
    session.waitForFinished(-1);
    return session.exitStatus() == QProcess::NormalExit ? session.exitCode() : 1;
}
