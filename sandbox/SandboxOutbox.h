#pragma once

#include "sandbox/SandboxBatch.h"
#include "sandbox/SandboxResponse.h"

#include <boost/asio/io_context.hpp>

#include <memory>
#include <optional>
#include <utility>

class SandboxConnection;

// Carries the bank's answers back to their connections on one I/O thread. Answers given before that thread has
// taken the last ones go with them, so that a busy bank wakes the I/O thread once for many answers.
class SandboxOutbox : public std::enable_shared_from_this<SandboxOutbox>
{
public:
    explicit SandboxOutbox(std::shared_ptr<boost::asio::io_context> context);

    // Any thread; the connection takes the answer if it is still open.
    void post(std::weak_ptr<SandboxConnection> connection, std::optional<SandboxResponse> response);

private:
    void handAll();

    const std::shared_ptr<boost::asio::io_context> m_context;
    SandboxBatch<std::pair<std::weak_ptr<SandboxConnection>, std::optional<SandboxResponse>>> m_waiting;
};
