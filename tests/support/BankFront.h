#pragma once

#include <QList>
#include <QObject>
#include <QPointer>
#include <QTcpServer>
#include <QUrl>

class QTcpSocket;

// A TCP front between the client and the stand-in bank, as a bank's load balancer or firewall: it passes each
// connection through to the bank, or fails new ones in one of the ways a front can before any TLS is spoken.
// Without a bank behind it, it only fails them.
class BankFront : public QObject
{
public:
    enum class Mode {
        PassThrough,
        Refuse,               // the port is closed: the connection is refused
        CloseBeforeHandshake, // accepted, then closed at once
        SwallowHandshake,     // accepted and held, never answered
    };

    explicit BankFront(quint16 bankPort = 0, QObject *parent = nullptr);

    quint16 port() const { return m_port; }
    // "https://127.0.0.1:<port>/internet-banking/api/internet/", the stand-in's base below the front.
    QUrl baseUrl() const;
    Mode mode() const { return m_mode; }
    // The clients' connections still open, passed through or held; one the client closed is not.
    int openConnections() const;
    // For new connections; the connections open until now are cut, as when the bank goes down or comes back.
    void setMode(Mode mode);
    // For new connections only: those open until now go on as they were.
    void setModeForNewConnections(Mode mode);

private:
    void listen();
    void accept();
    void pass(QTcpSocket *client);

    QTcpServer m_server;
    quint16 m_bankPort;
    quint16 m_port = 0;
    Mode m_mode = Mode::PassThrough;
    QList<QPointer<QTcpSocket>> m_open; // the clients' side of each connection
};
