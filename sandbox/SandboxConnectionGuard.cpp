/*
 * Peeks at what a TLS socket has received, leaving it for the server to read, and runs it through
 * a small HTTP/1.1 state machine that finds where each request ends. Socket signals and timers
 * drive it: inspect() hands a batch to step() until the offset reaches its end, and step() goes
 * from head to body or chunks and back to the head. m_pending carries an unfinished head or line
 * over to the next batch. Body bytes count against a budget shared between connections, and
 * releaseBody() returns them. A broken limit leads to refuse(), which is final for the connection.
 */
#include "sandbox/SandboxConnectionGuard.h"

#include "sandbox/SandboxLimits.h"
#include "sandbox/SandboxResponse.h"

#include <QSslSocket>
#include <QTimer>

#include <malloc.h>

namespace {

// A body from this size on leaves the heap with room that it keeps unless asked to give it back.
constexpr qint64 largeBodyBytes = 1024 * 1024;

// Gives the heap's free room back to the system once the event loop has gone on: after the server has handled
// the request, or deleted the connection, that held a large body. Once however many ask before it runs.
void giveMemoryBack(const std::shared_ptr<SandboxConnectionGuard::BodyBudget> &budget)
{
    // The flag sits in the shared budget, so guards that ask while a trim is queued add no second
    // timer.
    if (std::exchange(budget->trimQueued, true))
        return;
    // The lambda holds its own reference to the budget, as the guard that asked may be in its
    // destructor.
    QTimer::singleShot(0, [budget] {
        budget->trimQueued = false;
        malloc_trim(0);
    });
}

// What a refused connection is told before it is closed.
SandboxResponse refusalOf(int status)
{
    if (status == 503)
        return SandboxResponse::failure(status, QStringLiteral("server_busy"),
                                        QStringLiteral("O servidor está ocupado. Tente de novo dentro de momentos."));
    return SandboxResponse::failure(status, QStringLiteral("invalid_request"),
                                    status == 408 ? QStringLiteral("O pedido não chegou a tempo.")
                                                  : QStringLiteral("O pedido excede o tamanho que o servidor aceita."));
}

} // namespace

SandboxConnectionGuard::SandboxConnectionGuard(QSslSocket *socket, const Timeouts &timeouts,
                                               std::shared_ptr<BodyBudget> budget)
    : QObject(socket),
      m_socket(socket),
      m_idle(new QTimer(this)),
      m_headDeadline(new QTimer(this)),
      m_requestDeadline(new QTimer(this)),
      m_budget(std::move(budget))
{
    // Gives quietMs() a valid start before the first touch().
    m_quiet.start();
    m_idle->setSingleShot(true);
    m_idle->setInterval(timeouts.idleMs);
    m_headDeadline->setSingleShot(true);
    m_headDeadline->setInterval(timeouts.headMs);
    m_requestDeadline->setSingleShot(true);
    m_requestDeadline->setInterval(timeouts.requestMs);
    for (QTimer *deadline : {m_headDeadline, m_requestDeadline}) {
        connect(deadline, &QTimer::timeout, this, [this] {
            // refuse() leaves these timers running, so one may still fire afterwards; without this
            // check a second answer would be written.
            if (m_phase != Phase::Refused)
                refuse(408, "Request Timeout");
        });
    }
    connect(m_idle, &QTimer::timeout, socket, &QSslSocket::disconnectFromHost);
    connect(socket, &QSslSocket::encrypted, this, &SandboxConnectionGuard::touch);
    connect(socket, &QSslSocket::bytesWritten, this, &SandboxConnectionGuard::touch);
    connect(socket, &QSslSocket::readyRead, this, &SandboxConnectionGuard::inspect);
    // A body cut off by the connection's end gives its share back.
    connect(socket, &QSslSocket::disconnected, this, &SandboxConnectionGuard::releaseBody);
}

SandboxConnectionGuard::~SandboxConnectionGuard()
{
    // May follow the release made on disconnection; the share is zero by then and nothing is
    // subtracted twice.
    releaseBody();
    if (m_carriedLargeBody)
        giveMemoryBack(m_budget);
}

void SandboxConnectionGuard::touch()
{
    m_idle->start();
    m_quiet.restart();
}

// Checks before adding, so a refused amount is never counted: with a limit of 100 and 90 used, 10
// more pass and 11 do not. A chunked body calls this once per chunk, and m_reserved sums its
// shares.
bool SandboxConnectionGuard::reserve(qint64 bytes)
{
    if (m_budget->used + bytes > m_budget->limit) {
        refuse(503, "Service Unavailable");
        return false;
    }
    m_budget->used += bytes;
    m_reserved += bytes;
    return true;
}

void SandboxConnectionGuard::releaseBody()
{
    const qint64 released = std::exchange(m_reserved, 0);
    m_budget->used -= released;
    if (released >= largeBodyBytes) {
        m_carriedLargeBody = true;
        giveMemoryBack(m_budget);
    }
}

void SandboxConnectionGuard::inspect()
{
    touch();
    if (m_phase == Phase::Refused) {
        // Emptied so that the server finds nothing more to parse after the refusal.
        m_socket->readAll();
        return;
    }
    // Only what arrived since the last call: the server reads all of it after this.
    const QByteArray data = m_socket->peek(m_socket->bytesAvailable());
    qsizetype offset = 0;
    while (offset < data.size()) {
        if (!step(data, offset)) {
            m_socket->readAll();
            return;
        }
    }
}

bool SandboxConnectionGuard::step(const QByteArray &data, qsizetype &offset)
{
    const qsizetype available = data.size() - offset;
    switch (m_phase) {
    case Phase::Head: {
        const qsizetype before = m_pending.size();
        // Nothing pending means this is the first byte of a new request, from which both deadlines
        // run.
        if (before == 0) {
            m_headDeadline->start();
            m_requestDeadline->start();
        }
        // Takes at most the limit plus the four bytes of the terminator, so a flood in one batch
        // is not copied whole.
        m_pending.append(data.mid(offset, qMin<qint64>(available, SandboxLimits::maxHeaderBytes + 4 - before)));
        // The blank line may be split between batches, so the search starts three bytes back. If
        // 100 bytes ending in "\r\n\r" were pending and "\n" arrives, it is found at 97 and the
        // offset moves by 97 + 4 - 100 = 1.
        const qsizetype end = m_pending.indexOf("\r\n\r\n", qMax<qsizetype>(0, before - 3));
        if (end < 0) {
            offset += m_pending.size() - before;
            if (m_pending.size() > SandboxLimits::maxHeaderBytes) {
                refuse(431, "Request Header Fields Too Large");
                return false;
            }
            return true;
        }
        offset += end + 4 - before;
        m_pending.truncate(end);
        return endHead();
    }
    case Phase::Body:
    case Phase::ChunkData: {
        const qint64 taken = qMin<qint64>(available, m_left);
        offset += taken;
        m_left -= taken;
        if (m_left == 0 && m_phase == Phase::Body)
            endRequest();
        else if (m_left == 0)
            m_phase = Phase::ChunkEnd;
        return true;
    }
    case Phase::ChunkSize:
    case Phase::ChunkEnd:
    case Phase::Trailer: {
        QByteArray line;
        // False means either an unfinished line, which waits for the next batch, or a refusal; the
        // phase tells which.
        if (!takeLine(data, offset, &line))
            return m_phase != Phase::Refused;
        if (m_phase == Phase::ChunkEnd) {
            m_phase = Phase::ChunkSize;
        } else if (m_phase == Phase::Trailer) {
            if (line.isEmpty())
                endRequest();
        } else {
            bool ok = false;
            // The size is hexadecimal and an extension after the semicolon is dropped: "1A;x=y"
            // gives 26. A size that does not parse is refused like one that is too large.
            m_left = line.split(';').first().trimmed().toLongLong(&ok, 16);
            m_bodyRead += m_left;
            if (!ok || m_left < 0 || m_bodyRead > SandboxLimits::maxBodyBytes) {
                refuse(413, "Content Too Large");
                return false;
            }
            // Reserved when the size is announced, before the chunk's bytes arrive.
            if (!reserve(m_left))
                return false;
            // A chunk of size zero is the last; trailer lines follow until an empty one.
            m_phase = m_left == 0 ? Phase::Trailer : Phase::ChunkData;
        }
        return true;
    }
    case Phase::Refused:
        break;
    }
    return false;
}

// Appends up to and including the newline, or all that is left if there is none, so a line can
// build up over several batches. From "5\r\nhello" at offset 0 it takes three bytes, yields "5"
// and leaves the offset at 3.
bool SandboxConnectionGuard::takeLine(const QByteArray &data, qsizetype &offset, QByteArray *line)
{
    const qsizetype end = data.indexOf('\n', offset);
    m_pending.append(data.mid(offset, end < 0 ? -1 : end + 1 - offset));
    offset = end < 0 ? data.size() : end + 1;
    if (m_pending.size() > SandboxLimits::maxHeaderBytes) {
        refuse(431, "Request Header Fields Too Large");
        return false;
    }
    if (end < 0)
        return false;
    *line = m_pending.trimmed();
    m_pending.clear();
    return true;
}

bool SandboxConnectionGuard::endHead()
{
    // Only the head's deadline ends here; the request's runs on through the body.
    m_headDeadline->stop();
    qint64 length = 0;
    bool chunked = false;
    const QList<QByteArray> lines = m_pending.split('\n');
    // Starts at 1 to skip the request line.
    for (qsizetype i = 1; i < lines.size(); ++i) {
        const qsizetype colon = lines[i].indexOf(':');
        if (colon < 0)
            continue;
        const QByteArray name = lines[i].left(colon).trimmed().toLower();
        const QByteArray value = lines[i].mid(colon + 1).trimmed();
        if (name == "content-length") {
            bool ok = false;
            length = value.toLongLong(&ok);
            // An unreadable or negative length is turned into one just over the limit, so that the
            // check below refuses it with 413.
            if (!ok || length < 0)
                length = SandboxLimits::maxBodyBytes + 1;
        } else if (name == "transfer-encoding") {
            chunked = value.toLower().contains("chunked");
        }
    }
    m_pending.clear();
    if (length > SandboxLimits::maxBodyBytes) {
        refuse(413, "Content Too Large");
        return false;
    }
    if (!reserve(length))
        return false;
    m_bodyRead = 0;
    m_left = length;
    m_phase = chunked ? Phase::ChunkSize : Phase::Body;
    // Without a body no further byte would come to end the request, so it ends here.
    if (!chunked && length == 0)
        endRequest();
    return true;
}

void SandboxConnectionGuard::endRequest()
{
    // The server reads and handles the request right after this guard has seen its last byte.
    releaseBody();
    m_requestDeadline->stop();
    // With m_pending already cleared, this makes betweenRequests() true again.
    m_phase = Phase::Head;
}

void SandboxConnectionGuard::refuse(int status, const QByteArray &reason)
{
    // Set first, so that later input is discarded and the deadlines do nothing.
    m_phase = Phase::Refused;
    releaseBody();
    const SandboxResponse response = refusalOf(status);
    m_socket->write("HTTP/1.1 " + QByteArray::number(status) + ' ' + reason + "\r\nContent-Type: "
                    + response.contentType + "\r\nContent-Length: " + QByteArray::number(response.body.size())
                    + "\r\nConnection: close\r\n\r\n" + response.body);
    // Qt sends what is still waiting to be written before it closes, so the answer goes out first.
    m_socket->disconnectFromHost();
}
