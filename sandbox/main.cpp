// norvik-sandbox: runs the stand-in bank server until it is stopped.

#include "sandbox/SandboxBank.h"
#include "sandbox/SandboxRouteGroups.h"
#include "sandbox/SandboxServer.h"

#include <QCommandLineParser>
#include <QGuiApplication>
#include <QTextStream>

int main(int argc, char *argv[])
{
    // PDFs and pictures are drawn with Qt Gui, which needs a platform even on a machine without a display.
    if (qEnvironmentVariableIsEmpty("DISPLAY") && qEnvironmentVariableIsEmpty("WAYLAND_DISPLAY")
        && qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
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
    parser.addOptions({portOption, dataOption, certsOption, identityOption});
    parser.process(app);

    const QHash<QString, SandboxServer::Identity> identities{
        {QStringLiteral("trusted"), SandboxServer::Identity::Trusted},
        {QStringLiteral("impostor"), SandboxServer::Identity::Impostor},
        {QStringLiteral("wronghost"), SandboxServer::Identity::WrongHost},
    };
    const QString identityName = parser.value(identityOption);
    bool portOk = false;
    const uint port = parser.value(portOption).toUInt(&portOk);
    QTextStream err(stderr);
    if (!identities.contains(identityName) || !portOk || port > 65535) {
        err << "norvik-sandbox: bad --identity or --port\n";
        return 2;
    }

    const QString certs = parser.value(certsOption);
    SandboxServer server(identities.value(identityName), certs);
    server.setDataDirectory(parser.value(dataOption));
    auto bank = std::make_shared<SandboxBank>(server.dataDirectory());
    SandboxRouteGroups::registerAll(server, bank);
    if (server.listen(quint16(port)) == 0) {
        err << "norvik-sandbox: cannot listen on 127.0.0.1:" << port << "\n";
        return 1;
    }

    QTextStream out(stdout);
    out << "Base URL: " << server.baseUrl().toString() << "\n"
        << "CA to pin: " << SandboxServer::caCertificatePath(certs) << "\n";
    out.flush();
    return app.exec();
}
