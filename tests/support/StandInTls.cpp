/*
 * Builds a server's TLS configuration from PEM files in the sandbox's certificate directory, on
 * top of Qt's default configuration.
 */
#include "support/StandInTls.h"

#include "sandbox/SandboxServer.h"

#include <QDir>
#include <QFile>
#include <QSslKey>

QSslConfiguration StandInTls::serverConfiguration(bool withIssuer)
{
    const QDir certificates(SandboxServer::certificateDirectory());
    QSslConfiguration ssl = QSslConfiguration::defaultConfiguration();
    // The server's own certificate comes first, the issuer after it: the private key below belongs
    // to the first.
    QList<QSslCertificate> chain = QSslCertificate::fromPath(certificates.filePath(QStringLiteral("server.pem")));
    if (withIssuer)
        chain += QSslCertificate::fromPath(SandboxServer::caCertificatePath());
    ssl.setLocalCertificateChain(chain);
    QFile key(certificates.filePath(QStringLiteral("server.key")));
    key.open(QIODevice::ReadOnly);
    ssl.setPrivateKey(QSslKey(&key, QSsl::Ec));
    ssl.setPeerVerifyMode(QSslSocket::VerifyNone);
    return ssl;
}
