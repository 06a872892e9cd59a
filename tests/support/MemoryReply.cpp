/*
 * Keeps a reply open until answer(), fail() or abort() ends it; each of them does nothing on a
 * finished reply, so finished() is emitted once. The body from answer() is read through readData()
 * at an advancing offset.
 */
#include "MemoryReply.h"

#include <cstring>

MemoryReply::MemoryReply(QNetworkAccessManager::Operation operation, const QNetworkRequest &request, QObject *parent)
    : QNetworkReply(parent)
{
    setOperation(operation);
    setRequest(request);
    setUrl(request.url());
    open(QIODevice::ReadOnly);
}

void MemoryReply::answer(int status, const QByteArray &json, const QList<QPair<QByteArray, QByteArray>> &headers)
{
    if (isFinished())
        return;
    m_body = json;
    setAttribute(QNetworkRequest::HttpStatusCodeAttribute, status);
    setRawHeader("Content-Type", "application/json");
    for (const auto &[name, value] : headers)
        setRawHeader(name, value);
    setHeader(QNetworkRequest::ContentLengthHeader, json.size());
    if (status >= 400)
        setError(ContentNotFoundError, QStringLiteral("HTTP %1").arg(status));
    Q_EMIT metaDataChanged();
    Q_EMIT readyRead();
    end();
}

void MemoryReply::fail(NetworkError error)
{
    if (isFinished())
        return;
    setError(error, QStringLiteral("failed in memory"));
    Q_EMIT errorOccurred(error);
    end();
}

void MemoryReply::abort()
{
    if (isFinished())
        return;
    // Set before fail(), whose signals run slots that may already ask wasAborted().
    m_aborted = true;
    fail(OperationCanceledError);
}

void MemoryReply::end()
{
    setFinished(true);
    Q_EMIT finished();
}

qint64 MemoryReply::bytesAvailable() const
{
    // The base class adds the bytes QIODevice has already moved into its own buffer, which the
    // offset has passed.
    return m_body.size() - m_offset + QIODevice::bytesAvailable();
}

qint64 MemoryReply::readData(char *data, qint64 maxSize)
{
    const qint64 count = qMin(maxSize, m_body.size() - m_offset);
    // With nothing left, 0 means more may come and -1 means the end, so the finished state
    // decides.
    if (count <= 0)
        return isFinished() ? -1 : 0;
    std::memcpy(data, m_body.constData() + m_offset, size_t(count));
    m_offset += count;
    return count;
}
