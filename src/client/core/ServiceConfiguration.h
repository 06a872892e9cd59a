#pragma once

#include "platform/Error.h"

#include <QList>
#include <QSslCertificate>
#include <QString>
#include <QUrl>

// Where the bank's server is, which certificates it must present and how long a call may wait for it. Nothing is
// built in but the wait: each comes from the command line (--base-url, --pinned-certificates, --timeout), then the
// environment (NORVIK_BASE_URL, NORVIK_PINNED_CERTIFICATES, NORVIK_TIMEOUT), then the settings ("serviceEndpoint",
// "pinnedCertificates", "timeout").
struct ServiceConfiguration
{
    QUrl serviceEndpoint;
    QList<QSslCertificate> pinnedCertificates;
    // How long a call may wait for the bank (seconds where configured, a decimal); 0: the client's own.
    int timeoutMilliseconds = 0;
    // Set when certificates were configured but could not be read: calls must then fail rather than trust all.
    QString pinningError;

    static ServiceConfiguration fromApplication();
    // Why no call may be sent (no base URL, one that is not https, unreadable certificates); null when calls may go.
    Error configurationError() const;
    // PEM or DER files; the error names, one a line, each file that could not be read or holds no certificate.
    static QList<QSslCertificate> loadCertificates(const QStringList &paths, QString *error);
};
