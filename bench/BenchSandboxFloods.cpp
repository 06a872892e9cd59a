// The stand-in bank under the floods a test server meets, in one run: a plain client (one HTTPS request a
// connection, as curl makes it) times its calls alone and during each flood, side by side, beside the stand-in's
// resident memory. Targets: every flood's median within 3x the quiet one; the memory that eight uploads of the
// largest body add within 1.5x the body budget; four times the pipelined requests within five times the time.
// The stand-in runs as its own process, so that its memory is its own; the floods run on a thread of this one.
#include "ResidentMemory.h"

#include <QCoreApplication>
#include <QFile>
#include <QProcess>
#include <QRegularExpression>

#include <boost/asio/co_spawn.hpp>
#include <boost/asio/connect.hpp>
#include <boost/asio/detached.hpp>
#include <boost/asio/io_context.hpp>
#include <boost/asio/ip/tcp.hpp>
#include <boost/asio/ssl.hpp>
#include <boost/asio/steady_timer.hpp>
#include <boost/asio/use_awaitable.hpp>
#include <boost/asio/write.hpp>
#include <boost/beast/core/flat_buffer.hpp>
#include <boost/beast/http.hpp>

#include <algorithm>
#include <array>
#include <chrono>
#include <cstdio>
#include <functional>
#include <memory>
#include <string>
#include <thread>
#include <vector>

namespace {

namespace asio = boost::asio;
namespace http = boost::beast::http;
using tcp = asio::ip::tcp;
using Stream = asio::ssl::stream<tcp::socket>;
using Clock = std::chrono::steady_clock;

constexpr qint64 budgetBytes = 64 * 1024 * 1024; // SandboxLimits::bodyBudgetBytes
constexpr qint64 largestBody = 16 * 1024 * 1024; // SandboxLimits::maxBodyBytes
constexpr int quietCalls = 100;
constexpr int floodCalls = 100;
const std::string base = "/internet-banking/api/internet/";

// Where the floods and the plain client go.
struct Target
{
    quint16 port = 0;
    asio::ssl::context *tls = nullptr;
};

std::string head(const std::string &method, const std::string &path, const std::string &fields = {})
{
    return method + " " + base + path + " HTTP/1.1\r\nHost: 127.0.0.1\r\n" + fields;
}

// The plain call: GET accounts without a session, which the bank refuses after looking the session up.
const std::string plainRequest = head("GET", "accounts", "Connection: close\r\n\r\n");

asio::awaitable<std::shared_ptr<Stream>> connectTls(Target target)
{
    auto stream = std::make_shared<Stream>(co_await asio::this_coro::executor, *target.tls);
    co_await stream->next_layer().async_connect({asio::ip::address_v4::loopback(), target.port}, asio::use_awaitable);
    stream->next_layer().set_option(tcp::no_delay(true));
    co_await stream->async_handshake(asio::ssl::stream_base::client, asio::use_awaitable);
    co_return stream;
}

asio::awaitable<void> pause(std::chrono::milliseconds time)
{
    asio::steady_timer timer(co_await asio::this_coro::executor, time);
    co_await timer.async_wait(asio::use_awaitable);
}

// Each flood client does its part over and over, on a new connection whenever the stand-in closes one.
template <class Part>
asio::awaitable<void> again(Target target, Part part)
{
    for (;;) {
        try {
            co_await part(target);
        } catch (const boost::system::system_error &) {
        }
        co_await pause(std::chrono::milliseconds(10));
    }
}

// A login announcing two lengths, 300 MB and 0, then bytes as fast as the stand-in takes them.
asio::awaitable<void> twoLengths(Target target)
{
    const auto stream = co_await connectTls(target);
    const std::string request = head(
        "POST", "authentication",
        "Content-Type: application/x-www-form-urlencoded\r\nContent-Length: 314572800\r\nContent-Length: 0\r\n\r\n");
    co_await asio::async_write(*stream, asio::buffer(request), asio::use_awaitable);
    const std::string megabyte(1024 * 1024, 'a');
    for (;;)
        co_await asio::async_write(*stream, asio::buffer(megabyte), asio::use_awaitable);
}

// A request begun with opening, then a byte every two seconds.
asio::awaitable<void> trickle(Target target, std::string opening)
{
    const auto stream = co_await connectTls(target);
    co_await asio::async_write(*stream, asio::buffer(opening), asio::use_awaitable);
    for (;;) {
        co_await pause(std::chrono::seconds(2));
        co_await asio::async_write(*stream, asio::buffer("x", 1), asio::use_awaitable);
    }
}

asio::awaitable<void> slowHead(Target target)
{
    co_await trickle(target, head("POST", "authentication", "X-Slow: "));
}

asio::awaitable<void> trickledUpload(Target target)
{
    co_await trickle(target,
                     head("POST", "authentication",
                          "Content-Type: multipart/form-data; boundary=x\r\nContent-Length: "
                              + std::to_string(largestBody) + "\r\n\r\n--x\r\n"));
}

asio::awaitable<void> readAnswers(Stream &stream, int count)
{
    boost::beast::flat_buffer buffer;
    for (int i = 0; i < count; ++i) {
        http::response<http::string_body> response;
        co_await http::async_read(stream, buffer, response, asio::use_awaitable);
    }
}

// A coroutine's parameters live in its frame (a lambda's captures would not).
asio::awaitable<void> writeAll(std::shared_ptr<Stream> stream, std::shared_ptr<std::string> bytes)
{
    co_await asio::async_write(*stream, asio::buffer(*bytes), asio::use_awaitable);
}

// count GETs written at once on one connection while their answers are read.
asio::awaitable<void> pipelinedRound(Target target, int count)
{
    const auto stream = co_await connectTls(target);
    auto requests = std::make_shared<std::string>();
    for (int i = 0; i < count; ++i)
        *requests += head("GET", "accounts", "\r\n");
    asio::co_spawn(co_await asio::this_coro::executor, writeAll(stream, requests), asio::detached);
    co_await readAnswers(*stream, count);
}

asio::awaitable<void> pipelined(Target target)
{
    co_await pipelinedRound(target, 8000);
}

// Small requests one after the other on a kept connection.
asio::awaitable<void> smallRequests(Target target)
{
    const auto stream = co_await connectTls(target);
    const std::string request = head("GET", "accounts", "\r\n");
    for (;;) {
        co_await asio::async_write(*stream, asio::buffer(request), asio::use_awaitable);
        co_await readAnswers(*stream, 1);
    }
}

// A multipart upload of the largest body, sent as fast as the stand-in takes it.
asio::awaitable<void> upload(Target target)
{
    static const std::string body = [] {
        const std::string opening = "--x\r\nContent-Disposition: form-data; name=\"file\"; filename=\"a.pdf\"\r\n"
                                    "Content-Type: application/pdf\r\n\r\n";
        const std::string closing = "\r\n--x--\r\n";
        return opening + std::string(std::size_t(largestBody) - opening.size() - closing.size(), 'p') + closing;
    }();
    const auto stream = co_await connectTls(target);
    const std::string request = head(
        "POST", "documents",
        "Content-Type: multipart/form-data; boundary=x\r\nContent-Length: " + std::to_string(body.size()) + "\r\n\r\n");
    const std::array<asio::const_buffer, 2> whole{asio::buffer(request), asio::buffer(body)};
    co_await asio::async_write(*stream, whole, asio::use_awaitable);
    co_await readAnswers(*stream, 1);
}

// Clients of one kind on a thread of their own, from construction to destruction.
class Flood
{
public:
    template <class Part>
    Flood(Target target, int clients, Part part)
    {
        for (int i = 0; i < clients; ++i)
            asio::co_spawn(m_context, again(target, part), asio::detached);
        m_thread = std::thread([this] { m_context.run(); });
    }
    ~Flood()
    {
        m_context.stop();
        m_thread.join();
    }

private:
    asio::io_context m_context;
    std::thread m_thread;
};

// One plain call's milliseconds, from its connection to its answer's end; negative when it failed.
double plainCallMs(asio::io_context &context, Target target)
{
    const Clock::time_point start = Clock::now();
    try {
        Stream stream(context, *target.tls);
        stream.next_layer().connect({asio::ip::address_v4::loopback(), target.port});
        stream.next_layer().set_option(tcp::no_delay(true));
        stream.handshake(asio::ssl::stream_base::client);
        asio::write(stream, asio::buffer(plainRequest));
        boost::beast::flat_buffer buffer;
        http::response<http::string_body> response;
        http::read(stream, buffer, response);
        if (response.result_int() != 401)
            return -1;
    } catch (const boost::system::system_error &) {
        return -1;
    }
    return std::chrono::duration<double, std::milli>(Clock::now() - start).count();
}

struct Calls
{
    double medianMs = 0;
    int failed = 0;
};

Calls plainCalls(Target target, int count)
{
    asio::io_context context;
    std::vector<double> times;
    Calls calls;
    for (int i = 0; i < count; ++i) {
        const double ms = plainCallMs(context, target);
        if (ms < 0)
            ++calls.failed;
        else
            times.push_back(ms);
    }
    if (!times.empty()) {
        std::nth_element(times.begin(), times.begin() + qsizetype(times.size() / 2), times.end());
        calls.medianMs = times[times.size() / 2];
    }
    return calls;
}

double pipelinedSeconds(Target target, int count)
{
    asio::io_context context;
    const Clock::time_point start = Clock::now();
    asio::co_spawn(context, pipelinedRound(target, count), asio::detached);
    context.run();
    return std::chrono::duration<double>(Clock::now() - start).count();
}

} // namespace

int main(int argc, char *argv[])
{
    QCoreApplication app(argc, argv);
    QProcess sandbox;
    QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
    environment.insert(QStringLiteral("QT_QPA_PLATFORM"), QStringLiteral("offscreen"));
    environment.insert(QStringLiteral("QT_LOGGING_RULES"), QStringLiteral("norvik.sandbox.info=false"));
    sandbox.setProcessEnvironment(environment);
    sandbox.start(QStringLiteral(NORVIK_SANDBOX_EXECUTABLE), {QStringLiteral("--port"), QStringLiteral("0")});
    QByteArray printed;
    while (!printed.contains("CA to pin: ") || !printed.endsWith('\n')) {
        if (!sandbox.waitForReadyRead(10000)) {
            std::fprintf(stderr, "the stand-in did not start\n");
            return 1;
        }
        printed += sandbox.readAllStandardOutput();
    }
    const QRegularExpressionMatch port =
        QRegularExpression(QStringLiteral(":(\\d+)/")).match(QString::fromUtf8(printed));
    const QString ca = QString::fromUtf8(printed.mid(printed.indexOf("CA to pin: ") + 11)).trimmed();
    const QString pid = QString::number(sandbox.processId());

    asio::ssl::context tls(asio::ssl::context::tls_client);
    tls.load_verify_file(ca.toStdString());
    tls.set_verify_mode(asio::ssl::verify_peer);
    const Target target{quint16(port.captured(1).toUInt()), &tls};
    const auto rssMb = [&pid](const char *field) { return double(residentKb(field, pid)) / 1024.0; };
    // From here, VmHWM is the peak since this moment.
    const auto resetPeak = [&pid] {
        QFile clear(QStringLiteral("/proc/%1/clear_refs").arg(pid));
        return clear.open(QIODevice::WriteOnly) && clear.write("5") == 1;
    };

    plainCalls(target, 20); // the stand-in's first calls warm it up
    const double quietRss = rssMb("VmRSS:");
    std::printf("plain client: GET accounts, one connection per call; the median of %d calls alone, then of %d "
                "during the flood (the machine's load drifts: each flood is compared with the calls just before it)\n",
                quietCalls, floodCalls);
    std::printf("  %-46s %8s %8s %8s %7s %12s %12s\n", "flood", "alone ms", "flood ms", "x alone", "failed",
                "stand-in MB", "its peak MB");

    struct Row
    {
        const char *name;
        std::function<std::unique_ptr<Flood>()> start;
    };
    const std::vector<Row> rows{
        {"8 logins with two lengths, 300 MB and 0", [&] { return std::make_unique<Flood>(target, 8, twoLengths); }},
        {"200 slow connections, a byte of head each 2 s",
         [&] { return std::make_unique<Flood>(target, 200, slowHead); }},
        {"6 trickled 16 MB uploads, a byte each 2 s",
         [&] { return std::make_unique<Flood>(target, 6, trickledUpload); }},
        {"8,000 pipelined GETs on one connection", [&] { return std::make_unique<Flood>(target, 1, pipelined); }},
        {"40 clients of small requests", [&] { return std::make_unique<Flood>(target, 40, smallRequests); }},
        {"8 x 16 MB uploads, again and again", [&] { return std::make_unique<Flood>(target, 8, upload); }},
    };
    double worstRatio = 0;
    double uploadPeak = 0;
    for (const Row &row : rows) {
        const Calls quiet = plainCalls(target, quietCalls);
        const bool peakReset = resetPeak();
        std::unique_ptr<Flood> flood = row.start();
        std::this_thread::sleep_for(std::chrono::seconds(1));
        const Calls calls = plainCalls(target, floodCalls);
        const double rss = rssMb("VmRSS:");
        const double peak = peakReset ? rssMb("VmHWM:") : -1;
        flood.reset();
        const double ratio = calls.medianMs / quiet.medianMs;
        worstRatio = std::max(worstRatio, calls.failed + quiet.failed > 0 ? 1e9 : ratio);
        if (&row == &rows.back())
            uploadPeak = peak;
        std::printf("  %-46s %8.2f %8.2f %8.2f %7d %12.1f %12.1f\n", row.name, quiet.medianMs, calls.medianMs, ratio,
                    calls.failed + quiet.failed, rss, peak);
        // The stand-in closes what the flood left before the next begins.
        std::this_thread::sleep_for(std::chrono::seconds(2));
    }

    // The best of five runs of each: the least disturbed by the machine's other work (a run of 2,000 lasts a tenth
    // of a second, and each request waits on two threads waking).
    double two = 1e9;
    double eight = 1e9;
    for (int run = 0; run < 5; ++run) {
        two = std::min(two, pipelinedSeconds(target, 2000));
        eight = std::min(eight, pipelinedSeconds(target, 8000));
    }
    std::printf("pipelined GETs on one connection, alone, best of 5: 2,000 in %.3f s, 8,000 in %.3f s\n", two, eight);
    const double budgetMb = double(budgetBytes) / (1024.0 * 1024.0);
    const double uploadGrowth = uploadPeak - quietRss;
    std::printf("flood median over quiet, worst: %.2fx (target within 3x)\n", worstRatio);
    std::printf("upload peak over the quiet stand-in (%.1f MB): %.1f MB, %.2fx the %.0f MB body budget (target within "
                "1.5x)\n",
                quietRss, uploadGrowth, uploadGrowth / budgetMb, budgetMb);
    std::printf("pipelined 8,000 over 2,000: %.2fx the time (target within 5x)\n", eight / two);
    sandbox.terminate();
    sandbox.waitForFinished();
    return worstRatio <= 3 && uploadGrowth <= 1.5 * budgetMb && eight / two <= 5 ? 0 : 1;
}
