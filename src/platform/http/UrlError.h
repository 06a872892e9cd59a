#pragma once

#include <QNetworkReply>
#include <QString>

class Error;

// Transport failures, with the URL-loading codes that callers compare against.
namespace UrlError {

inline const QString domain = QStringLiteral("UrlErrorDomain");

enum Code {
    Unknown = -1,
    Cancelled = -999,
    UnsupportedURL = -1002,
    TimedOut = -1001,
    CannotFindHost = -1003,
    CannotConnectToHost = -1004,
    NetworkConnectionLost = -1005,
    RedirectToOtherServer = -1010,    // a redirect to another scheme, host or port: not followed
    DataLengthExceedsMaximum = -1103, // the reply is larger than its decoder accepts
    SecureConnectionRequired = -1022,
    ServerCertificateUntrusted = -1202,
};

// Set on a transport failure of a request that certainly never left: its connection was refused, the name was
// not found, the handshake failed, the pinned-key check refused the peer as its handshake ended, no connection had
// taken it (DataTask::waitsForConnection), or the request was never handed to the network. Any other failure may
// follow a request that was written (a connection closed or stalled in its handshake says nothing by itself: Qt
// may have written the request on another one).
inline const QString notSentKey = QStringLiteral("notSent");

Error make(Code code, const QString &description);
bool wasNotSent(const Error &error);
// The failure of a reply that did not complete at the transport level.
Error fromReply(QNetworkReply::NetworkError networkError, const QString &description);
// True when the reply failed in transport rather than with an HTTP status.
bool isTransportError(QNetworkReply::NetworkError networkError, bool receivedStatus);

} // namespace UrlError
