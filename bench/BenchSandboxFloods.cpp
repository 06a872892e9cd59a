// The stand-in bank under the floods a test server meets, in one run: a plain client (one HTTPS request a
// connection, as curl makes it; a login where the flood holds bodies, a photo upload where it sends pictures)
// times its calls alone and during each flood, side by side, beside the stand-in's resident memory. Targets: every
// flood's median within 3x the quiet one (2x beside one peer's stalled small bodies, beside pictures sent
// without a session, beside wrong logins from eight addresses, beside one customer's pictures that wait their turn,
// beside picture requests whose client left, and beside 32 peers' stalled bodies) and every call answered; the
// stand-in's memory with 4,300 connections that never begin TLS within 150 MB; the memory that eight uploads of the
// largest body add within 1.5x the body budget; four times the pipelined requests within five times the time; all but
// a tenth of what 5,000 connections add given back within 10 s of their close, the plain client's median meanwhile
// within 3x the one before. The stand-in runs as its own process, so that its memory is its own; the floods run on a
// thread of this one.
#include "ResidentMemory.h"
#include "support/ManyScanJpeg.h"

#include <QBuffer>
#include <QCoreApplication>
#include <QFile>
#include <QImage>
#include <QJsonDocument>
#include <QJsonObject>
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
#include <atomic>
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
// The largest picture the photo and the document routes take: SandboxLimits::maxPicturePixels, within the sides
// and the bytes of both.
constexpr int pictureWidth = 2000;
constexpr int pictureHeight = 1500;
constexpr int floodConnections = 5000; // "5,000" in what it prints
constexpr int silentCount = 4300;      // "4,300" in what it prints
constexpr double silentTargetMb = 150;
constexpr qint64 documentBytes = 4 * 1024 * 1024; // SandboxLimits::maxTopUpFileBytes
constexpr int quietCalls = 100;
constexpr int floodCalls = 100;
const std::string base = "/internet-banking/api/internet/";

// Where the floods and the plain client go, and from which loopback address: the stand-in tells clients apart by it.
struct Target
{
    quint16 port = 0;
    asio::ssl::context *tls = nullptr;
    asio::ip::address_v4 from = asio::ip::address_v4::loopback();
};

std::string head(const std::string &method, const std::string &path, const std::string &fields = {})
{
    return method + " " + base + path + " HTTP/1.1\r\nHost: 127.0.0.1\r\n" + fields;
}

// A form body's head and body.
std::string formRequest(const std::string &path, const std::string &form, const std::string &fields = {})
{
    return head("POST", path,
                "Content-Type: application/x-www-form-urlencoded\r\nContent-Length: " + std::to_string(form.size())
                    + "\r\n" + fields + "\r\n")
        + form;
}

// A plain client's call and the status that answers it.
struct PlainCall
{
    std::string request;
    unsigned status = 0;
};

// GET accounts without a session, which the bank refuses after looking the session up.
const PlainCall plainGet{head("GET", "accounts", "Connection: close\r\n\r\n"), 401};
// A login, whose body the stand-in holds until it is answered.
const PlainCall plainLogin{
    formRequest("authentication", "username=maria.santos&password=Norvik2024", "Connection: close\r\n"), 200};

asio::awaitable<std::shared_ptr<Stream>> connectTls(Target target)
{
    auto stream = std::make_shared<Stream>(co_await asio::this_coro::executor, *target.tls);
    stream->next_layer().open(tcp::v4());
    stream->next_layer().bind({target.from, 0});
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

// Wrong logins of made-up names, one after the other on a kept connection: each a password's digest to check.
asio::awaitable<void> wrongLogins(Target target)
{
    static std::atomic<unsigned> names{0};
    const auto stream = co_await connectTls(target);
    for (;;) {
        const std::string request =
            formRequest("authentication", "username=zz.flood" + std::to_string(names++) + "&password=Errada2024");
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

// An upload of the largest body sent but for its last byte, then nothing more: the stand-in cuts it.
asio::awaitable<void> stalledUpload(Target target)
{
    static const std::string body(std::size_t(largestBody) - 1, 'u');
    const auto stream = co_await connectTls(target);
    const std::string request = head(
        "POST", "customers/mobileimage",
        "Content-Type: multipart/form-data; boundary=x\r\nContent-Length: " + std::to_string(largestBody) + "\r\n\r\n");
    const std::array<asio::const_buffer, 2> sent{asio::buffer(request), asio::buffer(body)};
    co_await asio::async_write(*stream, sent, asio::use_awaitable);
    co_await readAnswers(*stream, 1);
}

// A login announcing a body of announced bytes, sent but for the last sent ones, then nothing more: the stand-in
// cuts it, or refuses it when the client holds its share of the room.
asio::awaitable<void> stalledLogin(Target target, qint64 announced, qint64 sent)
{
    const auto stream = co_await connectTls(target);
    const std::string request = head("POST", "authentication",
                                     "Content-Type: application/x-www-form-urlencoded\r\nContent-Length: "
                                         + std::to_string(announced) + "\r\n\r\n")
        + std::string(std::size_t(sent), 'a');
    co_await asio::async_write(*stream, asio::buffer(request), asio::use_awaitable);
    co_await readAnswers(*stream, 1);
}

// The same whole request over and over on one connection, each once the last is answered.
asio::awaitable<void> sameRequest(Target target, std::shared_ptr<const std::string> request)
{
    const auto stream = co_await connectTls(target);
    for (;;) {
        co_await asio::async_write(*stream, asio::buffer(*request), asio::use_awaitable);
        co_await readAnswers(*stream, 1);
    }
}

// A connection with one call answered, then held as long as its context runs; counted once answered or failed.
asio::awaitable<void> heldCall(Target target, std::shared_ptr<std::atomic<int>> done)
{
    try {
        const auto stream = co_await connectTls(target);
        const std::string request = head("GET", "accounts", "\r\n");
        co_await asio::async_write(*stream, asio::buffer(request), asio::use_awaitable);
        co_await readAnswers(*stream, 1);
        ++*done;
        co_await pause(std::chrono::hours(1));
    } catch (const boost::system::system_error &) {
        ++*done;
    }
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
    // More clients, of another kind, beside those running.
    template <class Part>
    void add(Target target, int clients, Part part)
    {
        for (int i = 0; i < clients; ++i)
            asio::co_spawn(m_context, again(target, part), asio::detached);
    }

private:
    asio::io_context m_context;
    std::thread m_thread;
};

// The answer to one request on a connection of its own.
http::response<http::string_body> callOnce(asio::io_context &context, Target target, const std::string &request)
{
    Stream stream(context, *target.tls);
    stream.next_layer().connect({asio::ip::address_v4::loopback(), target.port});
    stream.next_layer().set_option(tcp::no_delay(true));
    stream.handshake(asio::ssl::stream_base::client);
    asio::write(stream, asio::buffer(request));
    boost::beast::flat_buffer buffer;
    http::response<http::string_body> response;
    http::read(stream, buffer, response);
    return response;
}

// One plain call's milliseconds, from its connection to its answer's end; negative when it failed.
double plainCallMs(asio::io_context &context, Target target, const PlainCall &call)
{
    const Clock::time_point start = Clock::now();
    try {
        if (callOnce(context, target, call.request).result_int() != call.status)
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

Calls plainCalls(Target target, int count, const PlainCall &call = plainGet)
{
    asio::io_context context;
    std::vector<double> times;
    Calls calls;
    for (int i = 0; i < count; ++i) {
        const double ms = plainCallMs(context, target, call);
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

// A multipart upload of the pictures, a part each, as the app sends them, to path; within the session of token
// unless it is empty.
std::string pictureUpload(const std::string &method, const std::string &path, const std::string &token,
                          const std::string &part, const QList<QByteArray> &pictures)
{
    std::string body;
    for (const QByteArray &picture : pictures)
        body += "--x\r\nContent-Disposition: form-data; name=\"" + part
            + "\"; filename=\"file.png\"\r\nContent-Type: image/png\r\n\r\n" + picture.toStdString() + "\r\n";
    body += "--x--\r\n";
    const std::string query =
        token.empty() ? std::string() : std::string(path.find('?') == std::string::npos ? "?" : "&") + "token=" + token;
    return head(method, path + query,
                "Content-Type: multipart/form-data; boundary=x\r\nContent-Length: " + std::to_string(body.size())
                    + "\r\n\r\n")
        + body;
}

QByteArray pngOf(const QImage &image)
{
    QByteArray bytes;
    QBuffer buffer(&bytes);
    buffer.open(QIODevice::WriteOnly);
    image.save(&buffer, "PNG");
    return bytes;
}

// A picture of one grey.
QByteArray greyPng(int width, int height)
{
    QImage image(width, height, QImage::Format_RGB32);
    image.fill(Qt::darkGray);
    return pngOf(image);
}

// The reply's JSON object; empty when it is none.
QJsonObject replyObject(const http::response<http::string_body> &response)
{
    return QJsonDocument::fromJson(QByteArray::fromStdString(response.body())).object();
}

// Clients that replace a top-up document and the profile photo with the largest picture each route takes, half on
// each, in one session of ana.cossa's; null when the stand-in does not take the picture.
std::unique_ptr<Flood> pictureFlood(Target target, int clients)
{
    QImage image(pictureWidth, pictureHeight, QImage::Format_RGB32);
    for (int y = 0; y < image.height(); ++y) {
        auto *line = reinterpret_cast<QRgb *>(image.scanLine(y));
        for (int x = 0; x < image.width(); ++x)
            line[x] = qRgb(x * 255 / image.width(), y * 255 / image.height(), (x ^ y) & 0xff);
    }
    const QByteArray picture = pngOf(image);

    asio::io_context context;
    const QJsonObject login =
        replyObject(callOnce(context, target, formRequest("authentication", "username=ana.cossa&password=Perfil2024")));
    const std::string token = login[u"data"][u"session"][u"token"].toString().toStdString();
    const QJsonObject stored = replyObject(
        callOnce(context, target, pictureUpload("POST", "lirra/file?fileType=TICKET", token, "file", {picture})));
    const std::string id = stored[u"data"][u"lirraFileView"][u"id"].toString().toStdString();
    const auto document = std::make_shared<const std::string>(
        pictureUpload("PUT", "lirra/file/" + id + "/replace", token, "file", {picture}));
    const auto photo =
        std::make_shared<const std::string>(pictureUpload("POST", "customers/mobileimage", token, "image", {picture}));
    if (id.empty() || callOnce(context, target, *document).result_int() != 200
        || callOnce(context, target, *photo).result_int() != 200)
        return nullptr;
    const auto turn = std::make_shared<std::atomic<int>>(0);
    return std::make_unique<Flood>(target, clients, [document, photo, turn](Target at) {
        return sameRequest(at, (*turn)++ % 2 == 0 ? document : photo);
    });
}

// Clients without a session that send a login of sixteen pictures of the most pixels the bank reads, again and
// again.
std::unique_ptr<Flood> picturesWithoutASession(Target target, int clients)
{
    const auto request = std::make_shared<const std::string>(
        pictureUpload("POST", "authentication", {}, "file", QList<QByteArray>(16, greyPng(1732, 1732))));
    return std::make_unique<Flood>(target, clients, [request](Target at) { return sameRequest(at, request); });
}

// A body of announced bytes, sent but for its last ones, then nothing more: once the stand-in cuts it, or refuses
// it, the client begins again a second later, as a trickling client does.
asio::awaitable<void> stalledBody(Target target, qint64 announced, qint64 sent)
{
    const auto stream = co_await connectTls(target);
    const std::string request =
        head("POST", "unknown",
             "Content-Type: application/octet-stream\r\nContent-Length: " + std::to_string(announced) + "\r\n\r\n")
        + std::string(std::size_t(sent), 'b');
    co_await asio::async_write(*stream, asio::buffer(request), asio::use_awaitable);
    co_await readAnswers(*stream, 1);
    co_await pause(std::chrono::seconds(1));
}

// Thirty-two peers (127.0.0.10 on), each a body of 2 MB stalled a byte before its end, again whenever the stand-in
// cuts one to make room: together the whole uploads' budget.
std::unique_ptr<Flood> trickledBodiesOf32Peers(Target target)
{
    constexpr qint64 each = budgetBytes / 32;
    const auto part = [](Target at) { return stalledBody(at, each + 1, each); };
    const auto peer = [target](int index) {
        Target at = target;
        at.from = asio::ip::make_address_v4("127.0.0." + std::to_string(10 + index));
        return at;
    };
    auto flood = std::make_unique<Flood>(peer(0), 1, part);
    for (int index = 1; index < 32; ++index)
        flood->add(peer(index), 1, part);
    return flood;
}

// A multipart body of one part named part each of the pictures, declared of type.
std::string multipartOf(const std::string &part, const std::string &type, const QList<QByteArray> &pictures)
{
    std::string body;
    for (const QByteArray &picture : pictures)
        body += "--x\r\nContent-Disposition: form-data; name=\"" + part + "\"; filename=\"p\"\r\nContent-Type: " + type
            + "\r\n\r\n" + picture.toStdString() + "\r\n";
    return body + "--x--\r\n";
}

std::string multipartPost(const std::string &path, const std::string &body)
{
    return head("POST", path,
                "Content-Type: multipart/form-data; boundary=x\r\nContent-Length: " + std::to_string(body.size())
                    + "\r\n\r\n")
        + body;
}

// The same request on one connection, again a second after each answer.
asio::awaitable<void> sameRequestEachSecond(Target target, std::shared_ptr<const std::string> request)
{
    const auto stream = co_await connectTls(target);
    for (;;) {
        co_await asio::async_write(*stream, asio::buffer(*request), asio::use_awaitable);
        co_await readAnswers(*stream, 1);
        co_await pause(std::chrono::seconds(1));
    }
}

// One customer (maria.santos) from one peer (127.0.0.2) sends a progressive JPEG of 300,000 scans as a document
// and as a photo, and 256 photo requests of 64 KB each, each again a second after its answer.
std::unique_ptr<Flood> oneCustomersPictures(Target target, const std::string &token)
{
    target.from = asio::ip::make_address_v4("127.0.0.2");
    const QByteArray jpeg = ManyScanJpeg::make(300000);
    const auto document = std::make_shared<const std::string>(
        multipartPost("lirra/file?fileType=TICKET&token=" + token, multipartOf("file", "image/jpeg", {jpeg})));
    const auto photo = std::make_shared<const std::string>(
        multipartPost("customers/mobileimage?token=" + token, multipartOf("image", "image/jpeg", {jpeg})));
    constexpr qsizetype smallest = 64 * 1024; // SandboxLimits::smallBodyBytes
    const auto small = std::make_shared<const std::string>(multipartPost(
        "customers/mobileimage?token=" + token,
        multipartOf("image", "image/png",
                    {QByteArray(smallest - qsizetype(multipartOf("image", "image/png", {{}}).size()), 'p')})));
    auto flood =
        std::make_unique<Flood>(target, 1, [document](Target at) { return sameRequestEachSecond(at, document); });
    flood->add(target, 1, [photo](Target at) { return sameRequestEachSecond(at, photo); });
    flood->add(target, 256, [small](Target at) { return sameRequestEachSecond(at, small); });
    return flood;
}

// A request sent whole, then the connection closed without its answer; again a second later.
asio::awaitable<void> sendAndLeave(Target target, std::shared_ptr<const std::string> request)
{
    const auto stream = co_await connectTls(target);
    co_await asio::async_write(*stream, asio::buffer(*request), asio::use_awaitable);
    stream->next_layer().close();
    co_await pause(std::chrono::seconds(1));
}

// Four clients of one peer (127.0.0.3) each send a request of two pictures of 8 MB to the photo route of a
// session of maria.santos's and leave, again a second later.
std::unique_ptr<Flood> picturesLeftBehind(Target target, const std::string &token)
{
    target.from = asio::ip::make_address_v4("127.0.0.3");
    const QByteArray picture = QByteArray("\xFF\xD8\xFF", 3) + QByteArray(8 * 1024 * 1024 - 4096, 'j');
    const auto request = std::make_shared<const std::string>(
        multipartPost("customers/mobileimage?token=" + token, multipartOf("image", "image/jpeg", {picture, picture})));
    return std::make_unique<Flood>(target, 4, [request](Target at) { return sendAndLeave(at, request); });
}

// The stand-in's resident MB with count connections open at once that never begin their TLS handshake, and its
// peak meanwhile.
std::pair<double, double> silentConnections(Target target, int count, const std::function<double(const char *)> &rssMb)
{
    asio::io_context context;
    std::vector<tcp::socket> sockets;
    for (int i = 0; i < count; ++i) {
        sockets.emplace_back(context);
        boost::system::error_code failed;
        sockets.back().connect({asio::ip::address_v4::loopback(), target.port}, failed);
    }
    // The stand-in accepts them on its own threads: a moment for the last to be taken.
    std::this_thread::sleep_for(std::chrono::milliseconds(500));
    return {rssMb("VmRSS:"), rssMb("VmHWM:")};
}

// One peer (127.0.0.2) fills the room of small bodies with logins stalled a byte before their end, and keeps
// opening more of a byte each, again whenever the stand-in cuts or refuses one.
std::unique_ptr<Flood> stalledSmallBodiesOfOnePeer(Target target)
{
    target.from = asio::ip::make_address_v4("127.0.0.2");
    constexpr qint64 largest = 64 * 1024; // SandboxLimits::smallBodyBytes
    auto flood = std::make_unique<Flood>(target, 256, [](Target at) { return stalledLogin(at, largest, largest - 1); });
    flood->add(target, 300, [](Target at) { return stalledLogin(at, 100, 1); });
    return flood;
}

// Clients of wrong logins from eight addresses (127.0.0.2 to 127.0.0.9), clients of each.
std::unique_ptr<Flood> wrongLoginsOfEightPeers(Target target, int clients)
{
    target.from = asio::ip::make_address_v4("127.0.0.2");
    auto flood = std::make_unique<Flood>(target, clients, wrongLogins);
    for (int peer = 3; peer <= 9; ++peer) {
        target.from = asio::ip::make_address_v4("127.0.0." + std::to_string(peer));
        flood->add(target, clients, wrongLogins);
    }
    return flood;
}

// The stand-in's resident MB with count connections that each had a call answered and at its peak, and how long
// after they closed it took to give back all but a tenth of what they added (or 30 s, when it did not), beside
// the plain client's calls just after they closed, while it gives their memory back.
struct ConnectionFlood
{
    double beforeMb = 0;
    double withThemMb = 0;
    double peakMb = 0;
    double afterMb = 0;
    double givenBackSeconds = 0;
    Calls afterCalls;
};

ConnectionFlood connectionFlood(Target target, int count, const std::function<double(const char *)> &rssMb)
{
    ConnectionFlood flood;
    flood.beforeMb = rssMb("VmRSS:");
    asio::io_context context;
    const auto done = std::make_shared<std::atomic<int>>(0);
    for (int i = 0; i < count; ++i)
        asio::co_spawn(context, heldCall(target, done), asio::detached);
    std::thread thread([&context] { context.run(); });
    const Clock::time_point start = Clock::now();
    while (done->load() < count && Clock::now() - start < std::chrono::seconds(60))
        std::this_thread::sleep_for(std::chrono::milliseconds(50));
    flood.withThemMb = rssMb("VmRSS:");
    flood.peakMb = rssMb("VmHWM:");
    context.stop();
    thread.join();
    const Clock::time_point closed = Clock::now();
    flood.afterCalls = plainCalls(target, quietCalls);
    do {
        flood.afterMb = rssMb("VmRSS:");
        flood.givenBackSeconds = std::chrono::duration<double>(Clock::now() - closed).count();
        std::this_thread::sleep_for(std::chrono::milliseconds(250));
    } while (flood.afterMb - flood.beforeMb > (flood.peakMb - flood.beforeMb) / 10 && flood.givenBackSeconds < 30);
    return flood;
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
    plainCalls(target, 5, plainLogin);
    const double quietRss = rssMb("VmRSS:");
    resetPeak();
    const auto [silentMb, silentPeakMb] = silentConnections(target, silentCount, rssMb);
    std::printf("%s connections that never begin TLS: the stand-in %.1f MB before, %.1f MB with them (its peak %.1f "
                "MB; target within %.0f MB)\n",
                "4,300", quietRss, silentMb, silentPeakMb, silentTargetMb);
    // Closed at their handshake's deadline.
    std::this_thread::sleep_for(std::chrono::seconds(6));
    std::printf("plain client: GET accounts, one connection per call; the median of %d calls alone, then of %d "
                "during the flood (the machine's load drifts: each flood is compared with the calls just before it)\n",
                quietCalls, floodCalls);
    std::printf("  %-52s %8s %8s %8s %7s %7s %12s %12s\n", "flood", "alone ms", "flood ms", "x alone", "target",
                "failed", "stand-in MB", "its peak MB");

    // A photo upload within a session of João's, opened now, before the rows that use it.
    asio::io_context loginContext;
    const std::string token = replyObject(callOnce(
        loginContext, target,
        formRequest("authentication", "username=joao.machava&password=Empresa2024")))[u"data"][u"session"][u"token"]
                                  .toString()
                                  .toStdString();
    const PlainCall plainPhoto{pictureUpload("POST", "customers/mobileimage", token, "image", {greyPng(200, 200)}),
                               200};
    // A session of Maria's, opened now: a transfer within it for the first row, and her pictures that flood the
    // stand-in in later ones.
    const std::string mariaToken = replyObject(callOnce(
        loginContext, target,
        formRequest("authentication", "username=maria.santos&password=Norvik2024")))[u"data"][u"session"][u"token"]
                                       .toString()
                                       .toStdString();
    const std::string transfer =
        R"({"type":1,"originAccount":"A1001","genericDestination":"00012345678902","amount":"1"})";
    const PlainCall plainTransfer{head("POST", "transfers?token=" + mariaToken,
                                       "Content-Type: application/json\r\nContent-Length: "
                                           + std::to_string(transfer.size()) + "\r\nConnection: close\r\n\r\n")
                                      + transfer,
                                  200};
    // A document of the largest size, to a route that has none: answered 404 once it is whole.
    const PlainCall plainDocument{head("POST", "unknown",
                                       "Content-Type: application/octet-stream\r\nContent-Length: "
                                           + std::to_string(documentBytes) + "\r\nConnection: close\r\n\r\n")
                                      + std::string(std::size_t(documentBytes), 'd'),
                                  404};
    struct Row
    {
        const char *name;
        std::function<std::unique_ptr<Flood>()> start;
        const PlainCall &plain = plainGet;
        double within = 3; // the flood's median over the quiet one
    };
    const std::vector<Row> rows{
        {"8 peers' wrong logins, 4 each (plain: a transfer)", [&] { return wrongLoginsOfEightPeers(target, 4); },
         plainTransfer, 2},
        {"40 logins of 16 pictures (plain: a photo)", [&] { return picturesWithoutASession(target, 40); }, plainPhoto,
         2},
        {"one peer's 256 stalled 64 KB, 300 of 1 byte", [&] { return stalledSmallBodiesOfOnePeer(target); }, plainLogin,
         2},
        {"8 logins with two lengths, 300 MB and 0", [&] { return std::make_unique<Flood>(target, 8, twoLengths); }},
        {"200 slow connections, a byte of head each 2 s",
         [&] { return std::make_unique<Flood>(target, 200, slowHead); }},
        {"6 trickled 16 MB uploads, a byte each 2 s",
         [&] { return std::make_unique<Flood>(target, 6, trickledUpload); }},
        {"8,000 pipelined GETs on one connection", [&] { return std::make_unique<Flood>(target, 1, pipelined); }},
        {"40 clients of small requests", [&] { return std::make_unique<Flood>(target, 40, smallRequests); }},
        {"4 stalled 16 MB uploads (plain: a login)", [&] { return std::make_unique<Flood>(target, 4, stalledUpload); },
         plainLogin},
        {"16 clients of the largest pictures each takes", [&] { return pictureFlood(target, 16); }},
        {"a peer's 300,000-scan JPEG, 256 photos (plain: login)",
         [&] { return oneCustomersPictures(target, mariaToken); }, plainLogin, 2},
        {"4 requests of two 8 MB pictures, left (plain: photo)", [&] { return picturesLeftBehind(target, mariaToken); },
         plainPhoto, 2},
        {"32 peers' stalled 2 MB bodies (plain: 4 MB upload)", [&] { return trickledBodiesOf32Peers(target); },
         plainDocument, 2},
        {"8 x 16 MB uploads, again and again", [&] { return std::make_unique<Flood>(target, 8, upload); }},
    };
    double worstRatio = 0;
    double uploadPeak = 0;
    for (const Row &row : rows) {
        const Calls quiet = plainCalls(target, quietCalls, row.plain);
        const bool peakReset = resetPeak();
        std::unique_ptr<Flood> flood = row.start();
        if (!flood) {
            std::printf("  %-52s the stand-in refused what the flood sends\n", row.name);
            worstRatio = 1e9;
            continue;
        }
        std::this_thread::sleep_for(std::chrono::seconds(1));
        const Calls calls = plainCalls(target, floodCalls, row.plain);
        const double rss = rssMb("VmRSS:");
        const double peak = peakReset ? rssMb("VmHWM:") : -1;
        flood.reset();
        const double ratio = calls.medianMs / quiet.medianMs;
        // Over its target by this much: more than 1 fails.
        worstRatio = std::max(worstRatio, calls.failed + quiet.failed > 0 ? 1e9 : ratio / row.within);
        if (&row == &rows.back())
            uploadPeak = peak;
        std::printf("  %-52s %8.2f %8.2f %8.2f %6.0fx %7d %12.1f %12.1f\n", row.name, quiet.medianMs, calls.medianMs,
                    ratio, row.within, calls.failed + quiet.failed, rss, peak);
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

    const Calls quietBeforeConnections = plainCalls(target, quietCalls);
    resetPeak();
    const ConnectionFlood connections = connectionFlood(target, floodConnections, rssMb);
    std::printf("5,000 connections at once, each a call answered, then closed: the stand-in %.1f MB before, %.1f MB "
                "with them (its peak %.1f MB), %.1f MB %.1f s after they closed; the plain client's median just after "
                "%.2f ms (before them %.2f ms), %d failed\n",
                connections.beforeMb, connections.withThemMb, connections.peakMb, connections.afterMb,
                connections.givenBackSeconds, connections.afterCalls.medianMs, quietBeforeConnections.medianMs,
                connections.afterCalls.failed);
    const double budgetMb = double(budgetBytes) / (1024.0 * 1024.0);
    const double uploadGrowth = uploadPeak - quietRss;
    std::printf("flood median over quiet, worst against its target: %.2f of it (target within 1: each row's "
                "target column)\n",
                worstRatio);
    std::printf("upload peak over the quiet stand-in (%.1f MB): %.1f MB, %.2fx the %.0f MB body budget (target within "
                "1.5x)\n",
                quietRss, uploadGrowth, uploadGrowth / budgetMb, budgetMb);
    std::printf("pipelined 8,000 over 2,000: %.2fx the time (target within 5x)\n", eight / two);
    std::printf("all but a tenth of what 5,000 connections added given back %.1f s after they closed (target within "
                "10 s), the plain client's median meanwhile %.2fx the one before (target within 3x)\n",
                connections.givenBackSeconds, connections.afterCalls.medianMs / quietBeforeConnections.medianMs);
    sandbox.terminate();
    sandbox.waitForFinished();
    const bool givenBack = connections.givenBackSeconds <= 10 && connections.afterCalls.failed == 0
        && connections.afterCalls.medianMs <= 3 * quietBeforeConnections.medianMs;
    return worstRatio <= 1 && silentPeakMb <= silentTargetMb && uploadGrowth <= 1.5 * budgetMb && eight / two <= 5
            && givenBack
        ? 0
        : 1;
}
