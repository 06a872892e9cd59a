#pragma once

#include <QElapsedTimer>
#include <QObject>

#include <memory>

class QSslSocket;

// Watches one connection's incoming bytes before the HTTP server reads them, as a careful bank server would: a
// header block over SandboxLimits::maxHeaderBytes, or a body over SandboxLimits::maxBodyBytes (by its announced length,
// or once a chunked body passes it), is refused and the connection closed without reading the rest. A connection that
// stays quiet for the idle time is closed, and so is one whose request head is not complete within the head time from
// its first byte, or whose whole request, chunked or not, is not complete within the request time from that byte: a
// client that sends a byte now and then cannot hold its connection. The bodies of all connections share one
// budget: a request whose body would take the budget past its limit is refused with 503 and its connection
// closed, so that many clients uploading at once cannot make the server hold more than that, and the memory of
// a large body goes back to the system once it is handled.
class SandboxConnectionGuard : public QObject
{
    Q_OBJECT

public:
    struct Timeouts
    {
        int idleMs;
        int headMs;
        int requestMs;
    };
    // The body bytes that the server's connections have announced or sent and not yet seen handled.
    struct BodyBudget
    {
        qint64 limit;
        qint64 used = 0;
        bool trimQueued = false; // the heap is to give its free room back
    };

    // Becomes the socket's child; it must be made before anything else reads the socket.
    SandboxConnectionGuard(QSslSocket *socket, const Timeouts &timeouts, std::shared_ptr<BodyBudget> budget);
    ~SandboxConnectionGuard() override;

    QSslSocket *socket() const { return m_socket; }
    // Whether no request is under way: the connection waits for its handshake or for its next request.
    bool betweenRequests() const { return m_phase == Phase::Head && m_pending.isEmpty(); }
    // Since the connection last sent or was answered (or was accepted).
    qint64 quietMs() const { return m_quiet.elapsed(); }

private:
    enum class Phase { Head, Body, ChunkSize, ChunkData, ChunkEnd, Trailer, Refused };

    void inspect();
    void touch();
    // Takes bytes more of the budget for the current body; false (and the request refused) beyond it.
    bool reserve(qint64 bytes);
    void releaseBody();
    // Reads what belongs to the current phase from data at offset; false once the request is refused.
    bool step(const QByteArray &data, qsizetype &offset);
    bool endHead();
    // The request read whole: the next one may begin.
    void endRequest();
    // One line of the chunked framing (a size or a trailer); false when it is still incomplete.
    bool takeLine(const QByteArray &data, qsizetype &offset, QByteArray *line);
    void refuse(int status, const QByteArray &reason);

    QSslSocket *m_socket;
    class QTimer *m_idle;
    class QTimer *m_headDeadline;
    class QTimer *m_requestDeadline;
    Phase m_phase = Phase::Head;
    QByteArray m_pending; // the header block or framing line read so far
    qint64 m_left = 0;    // bytes of the body or chunk still to come
    qint64 m_bodyRead = 0;
    QElapsedTimer m_quiet;
    std::shared_ptr<BodyBudget> m_budget;
    qint64 m_reserved = 0; // of the budget, for the current body
    bool m_carriedLargeBody = false;
};
