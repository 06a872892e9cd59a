#include "platform/http/DataTask.h"

#include <QNetworkReply>

DataTask::DataTask(quint64 identifier, QNetworkReply *reply, QObject *parent)
    : QObject(parent),
      m_identifier(identifier),
      m_reply(reply)
{
}

QUrl DataTask::currentRequestURL() const
{
    return m_reply ? m_reply->url() : QUrl();
}

void DataTask::cancel()
{
    m_cancelled = true;
    if (m_reply && m_reply->isRunning())
        m_reply->abort();
}
