#pragma once

#include <QByteArray>

#include <boost/beast/core/buffers_range.hpp>
#include <boost/beast/core/error.hpp>
#include <boost/beast/http/message.hpp>
#include <boost/optional.hpp>

#include <sys/mman.h>

#include <algorithm>
#include <cstdint>
#include <utility>

// A message body held in a QByteArray, so that a request's body reaches the bank, and a reply's leaves it, without
// a copy.
struct SandboxByteArrayBody
{
    using value_type = QByteArray;

    // Has the room of a body in pages of 2 MB where the system has them; false when no such page fits in it.
    // Filling it then costs a page fault every 2 MB rather than every 4 kB (the faults, not the bytes, took most
    // of the I/O thread's time under uploads). The body holds at most a page more than it has received.
    static bool preferLargePages(value_type &body)
    {
        constexpr std::uintptr_t largePage = 2 * 1024 * 1024;
        const auto start = reinterpret_cast<std::uintptr_t>(body.data());
        const std::uintptr_t begin = (start + largePage - 1) & ~(largePage - 1);
        const std::uintptr_t end = (start + std::uintptr_t(body.capacity())) & ~(largePage - 1);
        if (end <= begin)
            return false;
        madvise(reinterpret_cast<void *>(begin), end - begin, MADV_HUGEPAGE);
        return true;
    }

    static std::uint64_t size(const value_type &body) { return std::uint64_t(body.size()); }

    class reader
    {
    public:
        template <bool isRequest, class Fields>
        reader(boost::beast::http::header<isRequest, Fields> &, value_type &body) : m_body(body)
        {
        }

        // The parser has checked an announced length against its body limit: room for it now spares the copies
        // of growing. The pages stay untouched, and so out of memory, until the bytes arrive.
        void init(const boost::optional<std::uint64_t> &length, boost::beast::error_code &ec)
        {
            if (length)
                m_body.reserve(qsizetype(*length));
            ec = {};
        }

        template <class ConstBufferSequence>
        std::size_t put(const ConstBufferSequence &buffers, boost::beast::error_code &ec)
        {
            std::size_t taken = 0;
            for (const auto buffer : boost::beast::buffers_range_ref(buffers)) {
                populateAhead(buffer.size());
                m_body.append(static_cast<const char *>(buffer.data()), qsizetype(buffer.size()));
                taken += buffer.size();
            }
            ec = {};
            return taken;
        }

        void finish(boost::beast::error_code &ec) { ec = {}; }

    private:
        // A large body's pages are mapped by one call ahead of the bytes rather than by a fault every 4 kB, which
        // costs the I/O thread far more. Never further ahead than half of what has arrived (nor than 256 kB), so
        // that a body announced long and sent slowly holds no more memory than its bytes charge to the budget.
        void populateAhead(std::size_t incoming)
        {
            constexpr qsizetype page = 4096;
            constexpr qsizetype furthest = 256 * 1024;
            const qsizetype needed = m_body.size() + qsizetype(incoming);
            if (needed <= m_populated)
                return;
            const qsizetype ahead = std::min(furthest, m_body.size() / 2) & ~(page - 1);
            const qsizetype end = std::min(m_body.capacity(), needed + ahead);
            const auto base = reinterpret_cast<std::uintptr_t>(m_body.data());
            const std::uintptr_t from =
                (base + std::uintptr_t(std::max(m_populated, m_body.size()))) & ~std::uintptr_t(page - 1);
            const std::uintptr_t to = base + std::uintptr_t(end);
            m_populated = end;
            if (ahead >= 64 * 1024 && to > from)
                madvise(reinterpret_cast<void *>(from), to - from, MADV_POPULATE_WRITE);
        }

        value_type &m_body;
        qsizetype m_populated = 0;
    };

    class writer
    {
    public:
        using const_buffers_type = boost::asio::const_buffer;

        template <bool isRequest, class Fields>
        writer(const boost::beast::http::header<isRequest, Fields> &, const value_type &body) : m_body(body)
        {
        }

        void init(boost::beast::error_code &ec) { ec = {}; }

        boost::optional<std::pair<const_buffers_type, bool>> get(boost::beast::error_code &ec)
        {
            ec = {};
            return std::make_pair(const_buffers_type(m_body.constData(), std::size_t(m_body.size())), false);
        }

    private:
        const value_type &m_body;
    };
};
