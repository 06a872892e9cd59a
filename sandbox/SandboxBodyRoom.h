#pragma once

#include <QtGlobal>

#include <boost/asio/ip/address.hpp>

#include <chrono>
#include <map>
#include <mutex>
#include <unordered_map>

class SandboxConnection;

// Body bytes that connections hold while they arrive, within one limit and shared between clients by their
// address, as a bank's front shares them; a body whose request is whole gives its bytes back as it is handed to
// the bank. A client alone may fill it; once it is full and another client's body needs room, a client holds at
// most its share (the limit over the clients with a body under way, and never less than the floor): the body
// idle longest of a client above what the others may keep beside that share is cut (408) to make room, and a
// client past its share is refused (503). Any thread.
class SandboxBodyRoom
{
public:
    SandboxBodyRoom(qint64 limit, qint64 floorShare) : m_limit(limit), m_floorShare(floorShare) {}
    SandboxBodyRoom(const SandboxBodyRoom &) = delete;
    SandboxBodyRoom &operator=(const SandboxBodyRoom &) = delete;

    // Bounds the bytes charged from now on.
    void setLimits(qint64 limit, qint64 floorShare);

    // The connection's body holds received bytes from now; false when they do not fit (it then holds nothing), or
    // when the body was cut.
    bool charge(SandboxConnection &connection, qint64 received);
    // The connection's body gives back what it holds.
    void release(SandboxConnection &connection);

private:
    using Clock = std::chrono::steady_clock;

    struct Body
    {
        boost::asio::ip::address client;
        qint64 held = 0;
        Clock::time_point lastByte;
    };
    struct Client
    {
        qint64 held = 0;
        int bodies = 0;
    };

    // Cuts the body that has waited longest for its next byte among those of clients other than spared holding
    // more than above, and takes its bytes back; false when no body can be cut.
    bool cutOne(const boost::asio::ip::address &spared, qint64 above);
    void giveBack(Body &body);

    std::mutex m_mutex;
    qint64 m_limit;
    qint64 m_floorShare;
    qint64 m_held = 0;
    std::unordered_map<SandboxConnection *, Body> m_bodies;
    std::map<boost::asio::ip::address, Client> m_clients;
};
