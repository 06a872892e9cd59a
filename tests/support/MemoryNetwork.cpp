/*
 * Gives the client an open reply per request and remembers it through a guarded pointer.
 */
#include "MemoryNetwork.h"

MemoryReply *MemoryNetwork::reply(qsizetype index) const
{
    return m_sent.at(index);
}

bool MemoryNetwork::isQuiet() const
{
    // A deleted reply counts as ended; with nothing sent this is true.
    return std::all_of(m_sent.cbegin(), m_sent.cend(),
                       [](const QPointer<MemoryReply> &reply) { return !reply || reply->isFinished(); });
}

QNetworkReply *MemoryNetwork::createRequest(Operation operation, const QNetworkRequest &request, QIODevice *)
{
    auto *reply = new MemoryReply(operation, request, this);
    m_sent.append(reply);
    return reply;
}
