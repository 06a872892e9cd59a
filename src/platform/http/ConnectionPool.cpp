#include "platform/http/ConnectionPool.h"

#include <QNetworkAccessManager>

ConnectionPool::ConnectionPool(QObject *owner, QNetworkAccessManager *network)
    : m_owner(owner),
      m_network(network),
      m_owned(!network)
{
    // The tasks own their replies.
    if (m_network)
        m_network->setAutoDeleteReplies(false);
}

std::shared_ptr<ConnectionPool> ConnectionPool::make(QObject *owner)
{
    return std::shared_ptr<ConnectionPool>(new ConnectionPool(owner, nullptr));
}

std::shared_ptr<ConnectionPool> ConnectionPool::over(QNetworkAccessManager *network)
{
    return std::shared_ptr<ConnectionPool>(new ConnectionPool(nullptr, network));
}

QNetworkAccessManager *ConnectionPool::network()
{
    if (m_owned && !m_network && m_owner) {
        m_network = new QNetworkAccessManager(m_owner);
        m_network->setAutoDeleteReplies(false);
    }
    return m_network;
}

ConnectionPool::~ConnectionPool()
{
    // Later: the last task to let go of the pool is still finishing its reply. The network's connections close
    // with it, a stuck one among them.
    if (m_owned && m_network)
        m_network->deleteLater();
}
