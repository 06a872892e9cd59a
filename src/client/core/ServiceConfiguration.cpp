/*
 * Gathers the server address, pinned certificates and timeout from three sources, and judges
 * whether calls may go. Loading never stops at a bad value: an unusable address stays in the
 * configuration and certificate problems are kept as text, both for configurationError to report
 * later. Only a bad timeout is settled at once, with a warning and 0.
 */
#include "client/core/ServiceConfiguration.h"

#include "platform/NVLocalized.h"
#include "platform/http/UrlError.h"

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QSettings>

#include <limits>

namespace {

// The value of "--name=value" or "--name value" on the command line.
QString argument(const QString &name)
{
    const QStringList arguments = QCoreApplication::arguments();
    const QString option = QStringLiteral("--") + name;
    for (qsizetype i = 1; i < arguments.size(); ++i) {
        // The "=" is part of the comparison, so "--timeout" does not match a longer option that
        // merely begins the same way.
        if (arguments.at(i).startsWith(option + u'='))
            return arguments.at(i).mid(option.size() + 1);
        if (arguments.at(i) == option && i + 1 < arguments.size())
            return arguments.at(i + 1);
    }
    return {};
}

// An empty value counts as not given: "--timeout=" falls through to the environment, then to the
// settings.
QString firstConfigured(const QString &option, const char *environment, const QString &setting)
{
    QString value = argument(option);
    if (value.isEmpty())
        value = qEnvironmentVariable(environment);
    if (value.isEmpty()) {
        // A single value may be stored as a number.
        const QVariant stored = QSettings().value(setting);
        // QSettings can return a value with commas as a string list; joining it with the path
        // separator gives the form that fromApplication splits again.
        value = stored.metaType().id() == QMetaType::QStringList ? stored.toStringList().join(QDir::listSeparator())
                                                                 : stored.toString();
    }
    return value;
}

// Seconds as a decimal ("90", "1.5"); 0, the client's own, when none or none that makes sense is configured.
int configuredTimeoutMilliseconds()
{
    const QString seconds = firstConfigured(QStringLiteral("timeout"), "NORVIK_TIMEOUT", QStringLiteral("timeout"));
    if (seconds.isEmpty())
        return 0;
    bool ok = false;
    const double milliseconds = seconds.toDouble(&ok) * 1000.0;
    // The range is tested in the positive and then negated so that NaN, which fails every
    // comparison, is refused too. "1.5" becomes 1500 and passes; "0.0005" becomes 0.5 and is
    // refused, as it would not reach one millisecond. The upper bound keeps qRound within int.
    if (!ok || !(milliseconds >= 1.0 && milliseconds <= double(std::numeric_limits<int>::max()))) {
        qWarning("The configured timeout \"%s\" is not a number of seconds: the usual one holds.", qPrintable(seconds));
        return 0;
    }
    return qRound(milliseconds);
}

} // namespace

ServiceConfiguration ServiceConfiguration::fromApplication()
{
    ServiceConfiguration configuration;
    const QString endpoint =
        firstConfigured(QStringLiteral("base-url"), "NORVIK_BASE_URL", QStringLiteral("serviceEndpoint"));
    // Strict parsing leaves a malformed address invalid instead of repairing it, and
    // configurationError then refuses it.
    configuration.serviceEndpoint = QUrl(endpoint, QUrl::StrictMode);
    const QString certificates = firstConfigured(QStringLiteral("pinned-certificates"), "NORVIK_PINNED_CERTIFICATES",
                                                 QStringLiteral("pinnedCertificates"));
    configuration.timeoutMilliseconds = configuredTimeoutMilliseconds();
    if (!certificates.isEmpty()) {
        configuration.pinnedCertificates = loadCertificates(
            certificates.split(QDir::listSeparator(), Qt::SkipEmptyParts), &configuration.pinningError);
    }
    return configuration;
}

// The first problem found is the one reported; a default-constructed Error means there is none.
Error ServiceConfiguration::configurationError() const
{
    if (!serviceEndpoint.isValid() || serviceEndpoint.isRelative())
        return UrlError::make(UrlError::UnsupportedURL, QStringLiteral("No server address is configured."));
    if (serviceEndpoint.scheme() != u"https")
        return UrlError::make(UrlError::SecureConnectionRequired, QStringLiteral("The server address must use https."));
    if (!pinningError.isEmpty())
        return UrlError::make(UrlError::ServerCertificateUntrusted, pinningError);
    return {};
}

QList<QSslCertificate> ServiceConfiguration::loadCertificates(const QStringList &paths, QString *error)
{
    QList<QSslCertificate> certificates;
    QStringList problems;
    for (const QString &path : paths) {
        QFile file(path);
        if (!file.open(QIODevice::ReadOnly)) {
            problems.append(NVLocalized("Configuration.Certificates.Unreadable").arg(path));
            continue;
        }
        const QByteArray bytes = file.readAll();
        // PEM is tried first, and DER only when that finds nothing; one file may add several
        // certificates.
        QList<QSslCertificate> found = QSslCertificate::fromData(bytes, QSsl::Pem);
        if (found.isEmpty())
            found = QSslCertificate::fromData(bytes, QSsl::Der);
        if (found.isEmpty())
            problems.append(NVLocalized("Configuration.Certificates.NotACertificate").arg(path));
        certificates.append(found);
    }
    // Written only when there are problems, so the caller's text otherwise stays as it was.
    // Certificates that did load are returned either way.
    if (error && !problems.isEmpty())
        *error = problems.join(u'\n');
    return certificates;
}
