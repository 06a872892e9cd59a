#pragma once

#include "sandbox/SandboxResponse.h"

#include <QByteArray>
#include <QNetworkAccessManager>
#include <QNetworkReply>
#include <QSslConfiguration>
#include <QTimer>

#include <memory>
#include <optional>

class SandboxDeparture;
class SandboxServer;

// A reply of the in-memory network to the stand-in bank (StandInNetwork): the request goes to the bank's routes from
// the event loop, as it would leave on the wire, and the bank's answer comes back as Qt's HTTP reply gives one: the
// status and its reason, the headers as the bank wrote them (Date and Content-Length among them), the body, a status
// of 400 and above as Qt's error for it, a connection closed without an answer, an abort, the request's transfer
// timeout, the progress of the upload and of the download, and the certificates of the bank's TLS session.
class StandInReply : public QNetworkReply
{
    Q_OBJECT

public:
    // shown: the TLS session the reply shows; upload: the request's body, none when it has no body device.
    StandInReply(SandboxServer &server, const QSslConfiguration &shown, const QNetworkRequest &request,
                 QNetworkAccessManager::Operation operation, const QByteArray &method, std::optional<QByteArray> upload,
                 QObject *parent);

    void abort() override;
    qint64 bytesAvailable() const override;
    bool isSequential() const override { return true; }

protected:
    qint64 readData(char *data, qint64 maxSize) override;
    void sslConfigurationImplementation(QSslConfiguration &configuration) const override;

private:
    // The request as Qt writes it on the wire: its path and query, its headers and those Qt adds.
    QByteArray target() const;
    QList<QPair<QByteArray, QByteArray>> headers() const;
    void send();
    void answer(const std::optional<SandboxResponse> &response);
    void fail(NetworkError error, const QString &message);
    void end();

    SandboxServer &m_server;
    QSslConfiguration m_shown;
    QByteArray m_method;
    std::optional<QByteArray> m_upload;
    std::shared_ptr<SandboxDeparture> m_departure;
    QTimer m_transferTimeout;
    QByteArray m_body;
    qint64 m_offset = 0;
};
