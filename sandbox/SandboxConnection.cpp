#include "sandbox/SandboxConnection.h"

#include "sandbox/SandboxOutbox.h"

#include <QDateTime>

#include <boost/asio/post.hpp>
#include <boost/asio/write.hpp>
#include <boost/beast/core/string.hpp>
#include <boost/beast/http/error.hpp>
#include <boost/beast/http/write.hpp>

#include <poll.h>

#include <string_view>

namespace asio = boost::asio;
namespace http = boost::beast::http;

namespace {

// What one read asks of the socket: a few TLS records.
constexpr std::size_t readChunk = 16 * 1024;
// While the bank has a request and the client has sent more, how often the connection looks whether it has gone.
constexpr int departureRecheckMs = 250;
// Room for the largest head, and for what one read brings beyond it.
constexpr std::size_t bufferLimit = std::size_t(SandboxLimits::maxHeaderBytes) + readChunk;

QByteArray bytesOf(boost::beast::string_view text)
{
    return QByteArray(text.data(), qsizetype(text.size()));
}

boost::beast::string_view viewOf(const QByteArray &bytes)
{
    return {bytes.constData(), std::size_t(bytes.size())};
}

// The client's address; none when it has gone already, as its connection then does.
asio::ip::address peerOf(const asio::ip::tcp::socket &socket)
{
    boost::system::error_code gone;
    return socket.remote_endpoint(gone).address();
}

} // namespace

SandboxConnection::SandboxConnection(SandboxEngine &engine, SandboxEngine::Worker &worker, asio::ip::tcp::socket socket)
    : m_engine(engine),
      m_worker(worker),
      m_handshakeTimeoutMs(engine.m_settings.handshakeTimeoutMs),
      m_idleTimeoutMs(engine.m_settings.idleTimeoutMs),
      m_headTimeoutMs(engine.m_settings.headTimeoutMs),
      m_bodyTimeoutMs(engine.m_settings.bodyTimeoutMs),
      m_bodyStallTimeoutMs(engine.m_settings.bodyStallTimeoutMs),
      m_peer(peerOf(socket)),
      m_socket(std::move(socket)),
      m_deadline(m_socket.get_executor()),
      m_buffer(bufferLimit),
      m_lastActive(SandboxEngine::Clock::now())
{
}

void SandboxConnection::start()
{
    m_place = m_engine.enlist(m_worker, shared_from_this());
    boost::beast::error_code ignored;
    // An answer's head and body leave as TLS records of their own: neither waits for the other's
    // acknowledgement.
    m_socket.set_option(asio::ip::tcp::no_delay(true), ignored);
    arm(m_handshakeTimeoutMs);
    // A client that connects and stays silent holds no TLS state (tens of kB): it is made once the client speaks.
    m_socket.async_wait(asio::socket_base::wait_read,
                        [self = shared_from_this()](const boost::beast::error_code &error) {
                            if (self->m_closed)
                                return;
                            if (error)
                                return self->close();
                            self->handshake();
                        });
}

void SandboxConnection::handshake()
{
    m_stream.emplace(std::move(m_socket), m_engine.m_tls);
    m_stream->async_handshake(asio::ssl::stream_base::server,
                              [self = shared_from_this()](const boost::beast::error_code &error) {
                                  if (self->m_closed)
                                      return;
                                  if (error)
                                      return self->close();
                                  self->touch();
                                  self->readNext();
                              });
}

void SandboxConnection::close()
{
    if (std::exchange(m_closed, true))
        return;
    // The engine's hold may be the last.
    const std::shared_ptr<SandboxConnection> self = shared_from_this();
    // One chosen to make room no longer counts as open.
    const bool counted = m_claim.exchange(Claim::Closed) != Claim::Eviction;
    releaseBody();
    // A request still waiting for its turn is dropped.
    if (const std::shared_ptr<SandboxDeparture> departure = std::exchange(m_departure, {}))
        departure->leave();
    m_deadline.cancel();
    m_engine.forget(m_worker, m_place, counted);
    boost::beast::error_code ignored;
    socket().close(ignored);
}

bool SandboxConnection::evict()
{
    Claim free = Claim::None;
    if (!m_claim.compare_exchange_strong(free, Claim::Eviction))
        return false;
    asio::post(m_deadline.get_executor(), [self = shared_from_this()] { self->close(); });
    return true;
}

bool SandboxConnection::cut()
{
    Claim free = Claim::None;
    if (!m_claim.compare_exchange_strong(free, Claim::Cut))
        return false;
    // As at its deadline: the pending read ends, and its end answers 408.
    asio::post(m_deadline.get_executor(), [self = shared_from_this()] {
        if (!self->m_closed && self->m_phase == Phase::Body)
            self->onDeadline();
    });
    return true;
}

void SandboxConnection::readNext()
{
    m_linesSince.reset();
    m_parser.emplace();
    m_parser->header_limit(std::uint32_t(SandboxLimits::maxHeaderBytes));
    m_parser->body_limit(std::uint64_t(m_engine.m_maxBodyBytes.load()));
    if (m_buffer.size() > 0) {
        m_phase = Phase::Head;
        arm(m_headTimeoutMs);
        parse();
        return;
    }
    m_phase = Phase::Idle;
    arm(m_idleTimeoutMs);
    readMore();
}

void SandboxConnection::readMore()
{
    const std::size_t room = std::min(readChunk, m_buffer.max_size() - m_buffer.size());
    if (room == 0)
        return refuse(400, QStringLiteral("O pedido excede o tamanho que o servidor aceita."));
    m_stream->async_read_some(m_buffer.prepare(room),
                              [self = shared_from_this()](const boost::beast::error_code &error, std::size_t read) {
                                  if (self->m_closed)
                                      return;
                                  // Past its deadline, even if the read ended before the deadline could end it.
                                  if (std::exchange(self->m_timedOut, false))
                                      return self->refuse(408, QStringLiteral("O pedido não chegou a tempo."));
                                  if (error)
                                      return self->close();
                                  self->m_buffer.commit(read);
                                  self->touch();
                                  if (self->m_phase == Phase::Idle) {
                                      // The head's time runs from its first byte.
                                      self->m_phase = Phase::Head;
                                      self->arm(self->m_headTimeoutMs);
                                  }
                                  self->parse();
                              });
}

void SandboxConnection::parse()
{
    while (m_buffer.size() > 0 && !m_parser->is_done()) {
        boost::beast::error_code error;
        const std::size_t used = m_parser->put(m_buffer.data(), error);
        m_buffer.consume(used);
        if (error == http::error::need_more)
            break;
        if (error == http::error::body_limit)
            return refuse(413, QStringLiteral("O pedido excede o tamanho que o servidor aceita."));
        if (error == http::error::header_limit)
            return refuse(400, QStringLiteral("O pedido excede o tamanho que o servidor aceita."));
        if (error)
            return refuse(400, QStringLiteral("O servidor não conseguiu ler o pedido."));
        if (m_phase == Phase::Head && m_parser->is_header_done()) {
            if (!endHead())
                return;
            if (waitsToContinue())
                return sendContinue();
        }
        if (m_phase == Phase::Body && !chargeBody())
            return;
    }
    if (m_parser->is_done())
        return deliver();
    if (m_phase == Phase::Body) {
        // The body keeps its connection while it comes at the floor rate at least, and without a long stall.
        const qint64 received = qint64(m_parser->get().body().size());
        const auto now = SandboxEngine::Clock::now();
        const auto floor = m_bodyStart + std::chrono::milliseconds(m_bodyTimeoutMs)
            + std::chrono::milliseconds(received * 1000 / SandboxLimits::bodyFloorBytesPerSecond);
        auto deadline = std::min(floor, now + std::chrono::milliseconds(m_bodyStallTimeoutMs));
        // What the parser holds back is a chunk's line or the trailer, read as a head is: within its limit, and in
        // its time from its first byte.
        if (m_buffer.size() == 0) {
            m_linesSince.reset();
        } else {
            if (m_buffer.size() > std::size_t(SandboxLimits::maxHeaderBytes))
                return refuse(400, QStringLiteral("O pedido excede o tamanho que o servidor aceita."));
            if (!m_linesSince)
                m_linesSince = now;
            deadline = std::min(deadline, *m_linesSince + std::chrono::milliseconds(m_headTimeoutMs));
        }
        arm(deadline);
    }
    readMore();
}

bool SandboxConnection::endHead()
{
    const auto &head = m_parser->get();
    const auto codings = head.count(http::field::transfer_encoding);
    // A coding before chunked ("gzip, chunked") would have the bank read bytes it cannot decode.
    if (head.count(http::field::content_length) > 1
        || (codings > 0 && (codings > 1 || !boost::beast::iequals(head[http::field::transfer_encoding], "chunked")))) {
        refuse(400, QStringLiteral("O servidor não conseguiu ler o pedido."));
        return false;
    }
    const auto length = m_parser->content_length();
    m_room = length && *length > std::uint64_t(SandboxLimits::smallBodyBytes) ? &m_engine.m_uploads
                                                                              : &m_engine.m_smallBodies;
    m_phase = Phase::Body;
    m_bodyStart = SandboxEngine::Clock::now();
    return true;
}

bool SandboxConnection::waitsToContinue() const
{
    const auto &head = m_parser->get();
    // An HTTP/1.0 client cannot ask it.
    return !m_parser->is_done() && head.version() >= 11
        && boost::beast::iequals(head[http::field::expect], "100-continue");
}

void SandboxConnection::sendContinue()
{
    static constexpr std::string_view interim = "HTTP/1.1 100 Continue\r\n\r\n";
    arm(m_bodyStallTimeoutMs);
    asio::async_write(*m_stream, asio::buffer(interim.data(), interim.size()),
                      [self = shared_from_this()](const boost::beast::error_code &error, std::size_t) {
                          if (self->m_closed)
                              return;
                          if (error)
                              return self->close();
                          self->touch();
                          self->parse();
                      });
}

bool SandboxConnection::chargeBody()
{
    const qint64 received = qint64(m_parser->get().body().size());
    // A chunked body that grows past a small one's bound draws on the uploads' room from then on.
    if (m_room == &m_engine.m_smallBodies && received > SandboxLimits::smallBodyBytes) {
        m_room->release(*this);
        m_room = &m_engine.m_uploads;
    }
    if (!m_room->charge(*this, received)) {
        if (isCut())
            refuse(408, QStringLiteral("O pedido não chegou a tempo."));
        else
            refuse(SandboxResponse::busy());
        return false;
    }
    // Its room has been taken at the announced length by now.
    if (!m_largePages && m_engine.takeLargePages()) {
        m_largePages = SandboxByteArrayBody::preferLargePages(m_parser->get().body());
        if (!m_largePages)
            m_engine.giveLargePages();
    }
    return true;
}

void SandboxConnection::releaseBody()
{
    if (m_room)
        std::exchange(m_room, nullptr)->release(*this);
    if (std::exchange(m_largePages, false))
        m_engine.giveLargePages();
}

void SandboxConnection::deliver()
{
    // Chosen to make room, or its body cut for another's: its request never reaches the bank.
    Claim free = Claim::None;
    if (!m_claim.compare_exchange_strong(free, Claim::Bank))
        return free == Claim::Cut ? refuse(408, QStringLiteral("O pedido não chegou a tempo.")) : close();
    auto &message = m_parser->get();
    m_keepAlive = message.keep_alive();
    QList<QPair<QByteArray, QByteArray>> headers;
    for (const auto &field : message)
        headers.append({bytesOf(field.name_string()), bytesOf(field.value())});
    SandboxRequest request =
        SandboxRequest::fromHttp(bytesOf(message.method_string()), bytesOf(message.target()), std::move(headers),
                                 std::move(message.body()), m_engine.m_basePath);
    m_parser.reset();
    // Whole: its bytes no longer arrive, and wait for their turn outside the bodies' room.
    releaseBody();
    m_departure = std::make_shared<SandboxDeparture>();
    request.departure = m_departure;
    m_phase = Phase::Bank;
    m_deadline.cancel();
    SandboxEngine::Answer answer = [outbox = m_worker.outbox,
                                    connection = weak_from_this()](std::optional<SandboxResponse> response) {
        outbox->post(connection, std::move(response));
    };
    m_engine.m_delivery(std::move(request), std::move(answer));
    watchDeparture();
}

void SandboxConnection::watchDeparture()
{
    socket().async_wait(asio::socket_base::wait_read,
                        [self = shared_from_this()](const boost::beast::error_code &error) {
                            if (error || self->m_closed || self->m_phase != Phase::Bank)
                                return;
                            if (self->clientLeft())
                                return self->close();
                            // The client sent more (a next request, or the start of its goodbye): looked at again in a
                            // moment, as the socket stays readable until the bytes are read.
                            self->arm(departureRecheckMs);
                        });
}

bool SandboxConnection::clientLeft()
{
    pollfd state{socket().native_handle(), POLLIN | POLLRDHUP, 0};
    return ::poll(&state, 1, 0) > 0 && (state.revents & (POLLRDHUP | POLLHUP | POLLERR)) != 0;
}

void SandboxConnection::answer(std::optional<SandboxResponse> response)
{
    if (m_closed)
        return;
    // The bank is done with the request and its body.
    m_claim = Claim::None;
    m_departure.reset();
    boost::beast::error_code ignored;
    // No more watching for the client's departure.
    socket().cancel(ignored);
    if (!response)
        return close();
    write(*response);
}

void SandboxConnection::write(const SandboxResponse &response)
{
    m_phase = Phase::Writing;
    arm(m_idleTimeoutMs);
    m_response.emplace();
    m_response->result(unsigned(response.status));
    if (!response.contentType.isEmpty())
        m_response->set(http::field::content_type, viewOf(response.contentType));
    for (const auto &[name, value] : response.headers)
        m_response->insert(viewOf(name), viewOf(value));
    m_response->body() = response.body;
    m_response->keep_alive(m_keepAlive);
    m_response->prepare_payload();
    http::async_write(*m_stream, *m_response,
                      [self = shared_from_this()](const boost::beast::error_code &error, std::size_t) {
                          if (self->m_closed)
                              return;
                          self->m_response.reset();
                          if (error)
                              return self->close();
                          self->touch();
                          if (self->m_keepAlive)
                              self->readNext();
                          else
                              self->linger();
                      });
}

void SandboxConnection::refuse(int status, const QString &message)
{
    refuse(SandboxResponse::failure(status, QStringLiteral("invalid_request"), message));
}

void SandboxConnection::refuse(SandboxResponse refusal)
{
    m_keepAlive = false;
    m_parser.reset();
    releaseBody();
    const qint64 now = QDateTime::currentMSecsSinceEpoch() + m_engine.m_settings.clockOffsetMs.load();
    refusal.headers.append({QByteArrayLiteral("Date"), SandboxResponse::httpDate(QDateTime::fromMSecsSinceEpoch(now))});
    write(refusal);
}

void SandboxConnection::linger()
{
    m_phase = Phase::Lingering;
    arm(SandboxLimits::lingerMs);
    boost::beast::error_code ignored;
    socket().shutdown(asio::ip::tcp::socket::shutdown_send, ignored);
    m_drain.resize(readChunk);
    drain();
}

void SandboxConnection::drain()
{
    socket().async_read_some(asio::buffer(m_drain),
                             [self = shared_from_this()](const boost::beast::error_code &error, std::size_t) {
                                 if (self->m_closed)
                                     return;
                                 if (error)
                                     return self->close();
                                 self->drain();
                             });
}

void SandboxConnection::arm(SandboxEngine::Clock::time_point deadline)
{
    m_deadline.expires_at(deadline);
    m_deadline.async_wait([self = shared_from_this()](const boost::beast::error_code &error) {
        if (!error && !self->m_closed && self->m_deadline.expiry() <= SandboxEngine::Clock::now())
            self->onDeadline();
    });
}

void SandboxConnection::onDeadline()
{
    switch (m_phase) {
    case Phase::Head:
    case Phase::Body: {
        // The pending read ends, and its end answers that the request came too late.
        m_timedOut = true;
        boost::beast::error_code ignored;
        socket().cancel(ignored);
        return;
    }
    case Phase::Bank:
        watchDeparture();
        return;
    case Phase::Handshake:
    case Phase::Idle:
    case Phase::Writing:
    case Phase::Lingering:
        close();
        return;
    }
}
