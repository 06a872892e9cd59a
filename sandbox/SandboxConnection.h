#pragma once

#include "sandbox/SandboxBodyRoom.h"
#include "sandbox/SandboxByteArrayBody.h"
#include "sandbox/SandboxDeparture.h"
#include "sandbox/SandboxEngine.h"

#include <boost/asio/ip/tcp.hpp>
#include <boost/asio/ssl/stream.hpp>
#include <boost/asio/steady_timer.hpp>
#include <boost/beast/core/flat_buffer.hpp>
#include <boost/beast/http/parser.hpp>

#include <atomic>
#include <cstdint>
#include <memory>
#include <optional>
#include <vector>

// One client's connection to the engine: its TLS handshake, then one request at a time, each read whole by its
// parser, handed to the bank and answered before the next is read. Until the client speaks it holds a socket and
// no TLS state. Each phase has its deadline: the handshake, the wait for a next request, the head (a chunked
// body's trailer too) from its first byte, the body by its size at a floor rate and within seconds of its last
// byte, the writing of an answer. A request the parser cannot read, or over a limit, is answered with its refusal
// and the connection closed. While the bank has its request, a client that leaves is noticed: the connection
// closes and the request, if it still waits for its turn, is dropped. Lives on one of the engine's I/O threads,
// its worker's; the accepting thread may choose it to make room.
class SandboxConnection : public std::enable_shared_from_this<SandboxConnection>
{
public:
    // The socket is of the worker's context.
    SandboxConnection(SandboxEngine &engine, SandboxEngine::Worker &worker, boost::asio::ip::tcp::socket socket);

    void start();
    // Ends the connection at once; its body bytes go back to their room.
    void close();
    // Whether it may be closed to make room: it is open, not waiting for the bank's answer and not chosen yet. Any
    // thread.
    bool evictable() const { return m_claim.load() == Claim::None; }
    // Chooses it to make room, unless the bank has its request or it was chosen or closed already: then false.
    // It closes on its own thread, handing the bank nothing more. Any thread.
    bool evict();
    // Chooses its body to be cut for another client's room, unless the bank has its request or it was chosen or
    // closed already: then false. It answers 408 on its own thread. Any thread.
    bool cut();
    bool isCut() const { return m_claim.load() == Claim::Cut; }
    // The client's address. Any thread.
    const boost::asio::ip::address &peer() const { return m_peer; }
    // Since it last received or sent a byte (or was accepted). Any thread.
    SandboxEngine::Clock::time_point lastActive() const { return m_lastActive.load(std::memory_order_relaxed); }
    // The bank's answer to the request handed over: written, or none to close the connection.
    void answer(std::optional<SandboxResponse> response);

private:
    enum class Phase { Handshake, Idle, Head, Body, Bank, Writing, Lingering };
    // Who holds the connection besides its thread: the bank (a request handed over), the making of room (it
    // closes, whatever it is doing), a cut of its body for another client's (it answers 408), or its close. Only
    // the first to claim it from None has it.
    enum class Claim : std::uint8_t { None, Bank, Eviction, Cut, Closed };
    using Stream = boost::asio::ssl::stream<boost::asio::ip::tcp::socket>;
    using Parser = boost::beast::http::request_parser<SandboxByteArrayBody>;
    using Response = boost::beast::http::response<SandboxByteArrayBody>;

    // The client has spoken: its TLS state is made and the handshake read.
    void handshake();
    // While the bank has the request: closes the connection once the client has gone.
    void watchDeparture();
    bool clientLeft();
    boost::asio::ip::tcp::socket &socket() { return m_stream ? m_stream->next_layer() : m_socket; }
    // Waits for the next request, or begins at once with what the last read brought beyond its request.
    void readNext();
    void readMore();
    // Gives the parser what has arrived; hands the request over once it is whole.
    void parse();
    // The head is in: refuses what the parser lets through but the bank does not read (a length repeated, a
    // coding list other than chunked alone); false when refused. Chooses the room the body draws on.
    bool endHead();
    // Whether the client waits for "100 Continue" before it sends the body it announced.
    bool waitsToContinue() const;
    // Tells the client to send its body, then reads on.
    void sendContinue();
    void deliver();
    void write(const SandboxResponse &response);
    // Answers with the refusal of status and closes the connection once it is sent.
    void refuse(int status, const QString &message);
    void refuse(SandboxResponse refusal);
    // Reads and drops what the client still sends for a moment, so that the answer is not lost to a reset.
    void linger();
    void drain();
    void arm(SandboxEngine::Clock::time_point deadline);
    void arm(int milliseconds) { arm(SandboxEngine::Clock::now() + std::chrono::milliseconds(milliseconds)); }
    void onDeadline();
    void touch() { m_lastActive.store(SandboxEngine::Clock::now(), std::memory_order_relaxed); }
    // The body's bytes that have arrived, taken from its room; false (and refused) when they do not fit or the
    // body was cut. Its room's once the request is whole and handed over.
    bool chargeBody();
    void releaseBody();

    SandboxEngine &m_engine;
    SandboxEngine::Worker &m_worker;
    // The engine's settings when the connection was accepted.
    const int m_handshakeTimeoutMs;
    const int m_idleTimeoutMs;
    const int m_headTimeoutMs;
    const int m_bodyTimeoutMs;
    const int m_bodyStallTimeoutMs;
    const boost::asio::ip::address m_peer;
    boost::asio::ip::tcp::socket m_socket; // until the client speaks; then within m_stream
    std::optional<Stream> m_stream;
    // The request's with the bank, told when its client goes.
    std::shared_ptr<SandboxDeparture> m_departure;
    boost::asio::steady_timer m_deadline;
    boost::beast::flat_buffer m_buffer;
    std::optional<Parser> m_parser;
    std::optional<Response> m_response;
    std::vector<char> m_drain; // what a lingering connection reads, dropped
    SandboxEngine::Connections::iterator m_place;
    Phase m_phase = Phase::Handshake;
    std::atomic<SandboxEngine::Clock::time_point> m_lastActive;
    std::atomic<Claim> m_claim = Claim::None;
    SandboxEngine::Clock::time_point m_bodyStart;
    // Since when the parser holds back bytes of a chunked body's line or trailer.
    std::optional<SandboxEngine::Clock::time_point> m_linesSince;
    SandboxBodyRoom *m_room = nullptr; // the body's
    bool m_largePages = false;         // the body's room is in 2 MB pages, one of the engine's few
    bool m_keepAlive = true;
    bool m_timedOut = false;
    bool m_closed = false;
};
