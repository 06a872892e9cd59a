#pragma once

#include "platform/Error.h"

#include <QList>
#include <QSslCertificate>
#include <QString>
#include <QUrl>

// Where the bank's server is and which certificates it must present. Nothing is built in: each comes from the
// command line (--base-url, --pinned-certificates), then the environment (NORVIK_BASE_URL,
// NORVIK_PINNED_CERTIFICATES), then the settings ("serviceEndpoint", "pinnedCertificates").
struct ServiceConfiguration
{
    QUrl serviceEndpoint;
    QList<QSslCertificate> pinnedCertificates;
    // Set when certificates were configured but could not be read: calls must then fail rather than trust all.
    QString pinningError;

    static ServiceConfiguration fromApplication();
    // Why no call may be sent (no base URL, one that is not https, unreadable certificates); null when calls may go.
    Error configurationError() const;
    // PEM or DER files; the error names the files that could not be read.
    static QList<QSslCertificate> loadCertificates(const QStringList &paths, QString *error);
};
