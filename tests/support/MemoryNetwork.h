#pragma once

#include "MemoryReply.h"

#include <QList>
#include <QNetworkAccessManager>
#include <QPointer>

// An in-memory network for the HTTP client: nothing leaves the process, and every request waits, in the order
// sent, until the test answers it (the entry's rules are tested on it without TLS).
class MemoryNetwork : public QNetworkAccessManager
{
    Q_OBJECT

public:
    using QNetworkAccessManager::QNetworkAccessManager;

    // Every request sent, answered or not; null once the client has let go of its reply.
    const QList<QPointer<MemoryReply>> &sent() const { return m_sent; }
    // The sent request at the index, which must exist.
    MemoryReply *reply(qsizetype index) const;
    // Whether every request sent has ended.
    bool isQuiet() const;

protected:
    QNetworkReply *createRequest(Operation operation, const QNetworkRequest &request, QIODevice *outgoingData) override;

private:
    QList<QPointer<MemoryReply>> m_sent;
};
