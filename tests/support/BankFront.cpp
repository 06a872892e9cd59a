/*
 * Stands on a local port in front of the bank's server and, by its mode, passes connections
 * through, refuses them, cuts them or leaves them unanswered. The mode is read when a connection
 * is accepted, so one already open keeps its treatment unless setMode() aborts it. pass() joins
 * two sockets and copies the bytes both ways without looking into them.
 */
#include "support/BankFront.h"

#include <QTcpSocket>
#include <algorithm>

BankFront::BankFront(quint16 bankPort, QObject *parent) : QObject(parent), m_bankPort(bankPort)
{
    connect(&m_server, &QTcpServer::pendingConnectionAvailable, this, &BankFront::accept);
    if (m_bankPort == 0)
        m_mode = Mode::Refuse;
    listen();
}

QUrl BankFront::baseUrl() const
{
    return QUrl(QStringLiteral("https://127.0.0.1:%1/internet-banking/api/internet/").arg(m_port));
}

int BankFront::openConnections() const
{
    // The list keeps entries of clients that have left, whose pointers turn null once the sockets
    // are deleted, so the state is what counts and not the list's size.
    return int(std::count_if(m_open.cbegin(), m_open.cend(), [](const QPointer<QTcpSocket> &client) {
        return client && client->state() == QAbstractSocket::ConnectedState;
    }));
}

void BankFront::listen()
{
    if (!m_server.listen(QHostAddress::LocalHost, m_port))
        qFatal("BankFront: cannot listen on port %d", int(m_port));
    // Kept so that listening again after a refusal takes the same port and the address from
    // baseUrl() still holds.
    m_port = m_server.serverPort();
}

void BankFront::setMode(Mode mode)
{
    for (const QPointer<QTcpSocket> &client : std::as_const(m_open)) {
        if (client)
            client->abort();
    }
    m_open.clear();
    setModeForNewConnections(mode);
}

void BankFront::setModeForNewConnections(Mode mode)
{
    if (mode == Mode::Refuse)
        m_server.close();
    else if (!m_server.isListening())
        listen();
    m_mode = mode;
}

void BankFront::accept()
{
    while (QTcpSocket *client = m_server.nextPendingConnection()) {
        connect(client, &QTcpSocket::disconnected, client, &QObject::deleteLater);
        if (m_mode == Mode::PassThrough && m_bankPort != 0) {
            pass(client);
            continue;
        }
        if (m_mode == Mode::CloseBeforeHandshake) {
            client->abort();
            continue;
        }
        // What the client sends (its handshake's first message) is read and left unanswered.
        connect(client, &QTcpSocket::readyRead, client, [client] { client->readAll(); });
        m_open.append(client);
    }
}

void BankFront::pass(QTcpSocket *client)
{
    // Owned by the client's socket, so it is deleted along with it.
    auto *bank = new QTcpSocket(client);
    bank->connectToHost(QHostAddress::LocalHost, m_bankPort);
    // Written while the bank's side still connects, the bytes wait in its buffer.
    connect(client, &QTcpSocket::readyRead, bank, [client, bank] {
        if (bank->isOpen())
            bank->write(client->readAll());
    });
    connect(bank, &QTcpSocket::readyRead, client, [client, bank] {
        if (client->isOpen())
            client->write(bank->readAll());
    });
    // A bank that closes after its answer has it passed on whole.
    connect(bank, &QTcpSocket::disconnected, client, [client, bank] {
        if (client->isOpen())
            client->write(bank->readAll());
        // Closes after the pending bytes are written; abort() would throw them away.
        client->disconnectFromHost();
    });
    // The bank unreachable behind the front: the client's connection is cut.
    connect(bank, &QTcpSocket::errorOccurred, client, [client](QAbstractSocket::SocketError error) {
        // The bank's ordinary close is also reported as an error, before disconnected; aborting on
        // it would lose the end of the answer.
        if (error != QAbstractSocket::RemoteHostClosedError)
            client->abort();
    });
    // The other direction: a client that leaves ends the bank's connection too.
    connect(client, &QTcpSocket::disconnected, bank, [bank] { bank->disconnectFromHost(); });
    m_open.append(client);
}
