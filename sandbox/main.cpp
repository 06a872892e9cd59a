// norvik-sandbox: runs the stand-in bank server until it is stopped.

#include "sandbox/DashboardRoutes.h"
#include "sandbox/SandboxBank.h"
#include "sandbox/SandboxRouteGroups.h"
#include "sandbox/SandboxServer.h"
#include "sandbox/SandboxStateFile.h"

#include <QCommandLineParser>
#include <QGuiApplication>
#include <QTextStream>

#include <malloc.h>

int main(int argc, char *argv[])
{
    // PDFs and pictures are drawn with Qt Gui, which needs a platform even on a machine without a display.
    if (qEnvironmentVariableIsEmpty("DISPLAY") && qEnvironmentVariableIsEmpty("WAYLAND_DISPLAY")
        && qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    // Request bodies up to the largest are mapped on their own and given back to the system when freed, rather than
    // kept in the heap once the allocator's threshold has grown past them.
    mallopt(M_MMAP_THRESHOLD, 1024 * 1024);
    // The constructor picks the platform plugin, so the variable above has to be set before it.
    QGuiApplication app(argc, argv);
    QGuiApplication::setApplicationName(QStringLiteral("norvik-sandbox"));

    QCommandLineParser parser;
    parser.setApplicationDescription(QStringLiteral("The stand-in bank server for tests and demos."));
    parser.addHelpOption();
    const QCommandLineOption portOption(QStringLiteral("port"), QStringLiteral("Port on 127.0.0.1."),
                                        QStringLiteral("port"), QStringLiteral("8443"));
    const QCommandLineOption dataOption(QStringLiteral("data"), QStringLiteral("Demo data folder."),
                                        QStringLiteral("dir"), QStringLiteral(NORVIK_SANDBOX_DATA_DIR));
    const QCommandLineOption certsOption(QStringLiteral("certs"), QStringLiteral("Test certificate folder."),
                                         QStringLiteral("dir"), SandboxServer::certificateDirectory());
    const QCommandLineOption identityOption(QStringLiteral("identity"),
                                            QStringLiteral("Certificate shown: trusted, impostor or wronghost."),
                                            QStringLiteral("name"), QStringLiteral("trusted"));
    // Has no default value, so isSet() decides below whether a state file is used at all.
    const QCommandLineOption stateOption(QStringLiteral("state"),
                                         QStringLiteral("File that keeps remembered devices across runs."),
                                         QStringLiteral("file"));
    const QCommandLineOption sessionOption(QStringLiteral("session-seconds"),
                                           QStringLiteral("Seconds a session lives without a call."),
                                           QStringLiteral("seconds"));
    const QCommandLineOption lockOption(
        QStringLiteral("challenge-lock-seconds"),
        QStringLiteral("Seconds that too many wrong challenge answers lock a customer's challenges (default 900)."),
        QStringLiteral("seconds"));
    const QCommandLineOption passwordLockOption(
        QStringLiteral("password-lock-seconds"),
        QStringLiteral("Seconds that too many wrong passwords lock a user name and its PIN logins (default 900)."),
        QStringLiteral("seconds"));
    const QCommandLineOption challengeOption(
        QStringLiteral("login-challenge"),
        QStringLiteral(
            "Challenges the demo customer's logins with the type (1 to 5; 0 for none), e.g. maria.santos=3."),
        QStringLiteral("user=type"));
    const QCommandLineOption homeUnavailableOption(
        QStringLiteral("home-unavailable"), QStringLiteral("Fails every GET home, to show the app's failure panel."));
    const QCommandLineOption strictPasswordChangeOption(
        QStringLiteral("count-every-wrong-old-password"),
        QStringLiteral("Counts the password change just made, sent again, as a wrong old password (by default it is "
                       "answered as made)."));
    parser.addOptions({portOption, dataOption, certsOption, identityOption, stateOption, sessionOption, lockOption,
                       passwordLockOption, challengeOption, homeUnavailableOption, strictPasswordChangeOption});
    // Ends the process itself on --help or an unknown option, so the code below sees only options
    // declared above.
    parser.process(app);

    // Names match exactly, case included; an unknown one is refused below, before value() could
    // quietly yield a default identity.
    const QHash<QString, SandboxServer::Identity> identities{
        {QStringLiteral("trusted"), SandboxServer::Identity::Trusted},
        {QStringLiteral("impostor"), SandboxServer::Identity::Impostor},
        {QStringLiteral("wronghost"), SandboxServer::Identity::WrongHost},
    };
    const QString identityName = parser.value(identityOption);
    bool portOk = false;
    // Text such as "abc" or "-1" clears portOk, but "70000" parses, hence the separate upper limit
    // in the check below.
    const uint port = parser.value(portOption).toUInt(&portOk);
    QTextStream err(stderr);
    bool secondsOk = true;
    // 0 stands for "not given" here and in the two lock times below, so "--session-seconds 0" acts
    // like leaving the option out, while "-5" or "abc" is refused.
    const qint64 sessionSeconds = parser.isSet(sessionOption) ? parser.value(sessionOption).toLongLong(&secondsOk) : 0;
    bool lockOk = true;
    const qint64 lockSeconds = parser.isSet(lockOption) ? parser.value(lockOption).toLongLong(&lockOk) : 0;
    bool passwordLockOk = true;
    const qint64 passwordLockSeconds =
        parser.isSet(passwordLockOption) ? parser.value(passwordLockOption).toLongLong(&passwordLockOk) : 0;
    if (!identities.contains(identityName) || !portOk || port > 65535 || !secondsOk || sessionSeconds < 0 || !lockOk
        || lockSeconds < 0 || !passwordLockOk || passwordLockSeconds < 0) {
        err << "norvik-sandbox: bad --identity, --port, --session-seconds, --challenge-lock-seconds or "
               "--password-lock-seconds\n";
        return 2;
    }

    const QString certs = parser.value(certsOption);
    SandboxServer server(identities.value(identityName), certs);
    server.setDataDirectory(parser.value(dataOption));
    // Takes the folder back from the server, so setDataDirectory() has to come first.
    auto bank = std::make_shared<SandboxBank>(server.dataDirectory());
    SandboxRouteGroups::registerAll(server, bank);
    // These three settings are touched only for a positive number; otherwise the bank keeps its
    // own values.
    if (sessionSeconds > 0)
        bank->sessions().setLifetime(sessionSeconds);
    if (lockSeconds > 0)
        bank->challenges().setLockSeconds(lockSeconds);
    if (passwordLockSeconds > 0)
        bank->setPasswordLockSeconds(passwordLockSeconds);
    // Declared outside the block because the connected lambda holds it by reference and runs
    // during app.exec().
    std::unique_ptr<SandboxStateFile> state;
    if (parser.isSet(stateOption)) {
        state = std::make_unique<SandboxStateFile>(parser.value(stateOption), bank);
        // Loaded before the save is connected and before the server listens, so a file that cannot
        // be read stops the start instead of being saved over by that hook.
        if (!state->load()) {
            err << "norvik-sandbox: cannot read the state file " << parser.value(stateOption) << "\n";
            return 2;
        }
        // Whenever a route has answered; queued, so that its answer goes out first.
        QObject::connect(
            &server, &SandboxServer::requestAnswered, &app, [&state] { state->saveIfChanged(); }, Qt::QueuedConnection);
    }
    // The option may be repeated, once per customer; for the same user the later choice is applied
    // last.
    for (const QString &choice : parser.values(challengeOption)) {
        const QString username = choice.section(u'=', 0, 0);
        bool typeOk = false;
        // Takes everything after the first "=": "maria.santos=3" gives 3, while "maria.santos" and
        // "maria.santos=3=1" give "" and "3=1", which are not numbers and are refused.
        const int typeId = choice.section(u'=', 1).toInt(&typeOk);
        if (!typeOk || typeId < 0 || typeId > 5 || !bank->customer(username)) {
            err << "norvik-sandbox: bad --login-challenge " << choice << " (a demo user name, \"=\", a type 0 to 5)\n";
            return 2;
        }
        bank->setLoginChallenge(username, typeId);
    }
    bank->setCountEveryWrongOldPassword(parser.isSet(strictPasswordChangeOption));
    if (parser.isSet(homeUnavailableOption))
        server.setFault("GET", QStringLiteral("home"), DashboardRoutes::homeUnavailable());
    // The cast loses nothing, as ports above 65535 were refused earlier. A result of 0 means
    // failure.
    if (server.listen(quint16(port)) == 0) {
        err << "norvik-sandbox: cannot listen on 127.0.0.1:" << port << "\n";
        return 1;
    }

    // Printed only once listening has succeeded, and errors go to stderr, so a script can read the
    // address from stdout.
    QTextStream out(stdout);
    out << "Base URL: " << server.baseUrl().toString() << "\n"
        << "CA to pin: " << SandboxServer::caCertificatePath(certs) << "\n";
    // The stream buffers and lives until main returns; without the flush these lines could stay
    // unseen while the server runs.
    out.flush();
    return app.exec();
}
