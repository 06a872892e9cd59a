#include "platform/http/ConnectionPool.h"

#include <QNetworkAccessManager>

ConnectionPool::ConnectionPool(QNetworkAccessManager *network, bool owned) : m_network(network), m_owned(owned)
{
    // The tasks own their replies.
    m_network->setAutoDeleteReplies(false);
}

std::shared_ptr<ConnectionPool> ConnectionPool::make(QObject *owner)
{
    return std::shared_ptr<ConnectionPool>(new ConnectionPool(new QNetworkAccessManager(owner), true));
}

std::shared_ptr<ConnectionPool> ConnectionPool::over(QNetworkAccessManager *network)
{
    return std::shared_ptr<ConnectionPool>(new ConnectionPool(network, false));
}

ConnectionPool::~ConnectionPool()
{
    // Later: the last task to let go of the pool is still finishing its reply. The network's connections close
    // with it, a stuck one among them.
    if (m_owned && m_network)
        m_network->deleteLater();
}
