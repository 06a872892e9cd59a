#pragma once

#include "platform/http/HttpResponse.h"

#include <QNetworkReply>
#include <QObject>
#include <QPointer>

// One running HTTP call. It lives until its outcome has been delivered.
class DataTask : public QObject
{
    Q_OBJECT
public:
    DataTask(quint64 identifier, QNetworkReply *reply, QObject *parent = nullptr);

    quint64 taskIdentifier() const { return m_identifier; }
    QUrl currentRequestURL() const;
    // Filled once the reply's headers have arrived.
    const HttpResponse &response() const { return m_response; }
    void setResponse(const HttpResponse &response) { m_response = response; }

    void cancel();
    bool wasCancelled() const { return m_cancelled; }
    QNetworkReply *reply() const { return m_reply; }

private:
    quint64 m_identifier;
    QPointer<QNetworkReply> m_reply;
    HttpResponse m_response;
    bool m_cancelled = false;
};
