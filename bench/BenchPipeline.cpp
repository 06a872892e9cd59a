// 1,000 sequential authenticated calls to the stand-in bank through the entry (SessionCalls) and the request
// pipeline, against the same calls made with a bare QNetworkAccessManager that does the same necessary work (same
// URL, headers, pinned CA; the reply's pin checked and its body decoded with the client's decoder), in one run. The
// figure that holds is the instruction count per call, which the machine's load does not move: the benchmark runs
// itself under callgrind (when valgrind is installed) for a few hundred calls of each kind. Both kinds include the
// stand-in's own work, so their difference is the client's own cost per call, which is held to a target in
// instructions and compared with a recorded baseline: a ratio of the two totals would move whenever the stand-in's
// work does. Beside it, the wall clock: the two
// kinds alternate call by call, in the order ABBA so that neither always goes first, and each pair is compared on
// its own: the median of the pairs' differences is the figure that a busy machine's drift disturbs least.
// The count stays put from run to run because the stand-in keeps every connection open for the whole run (its
// idle bound used to close one kind's connection while the other kind was counted, so that one run in a few
// counted a TLS handshake more in the bare calls: bare 903k instead of 825k), each kind's counted calls follow
// uncounted ones of their own, and the kinds take turns ABBA. What is left moves the client's own figure by about
// a thousand instructions either way with the machine's load (how replies fall into reads, the event loop's turns):
// compare runs made at a like load, or several. A fixed QT_HASH_SEED was tried: it moves neither kind's count from
// run to run, and its hash costs some 7k instructions per call more.
#include "CallgrindCounts.h"
#include "client/core/NumberFreeResponseSerializer.h"
#include "client/requests/authentication/LoginService.h"
#include "client/requests/authentication/ValidateSessionService.h"
#include "client/session/Session.h"
#include "client/session/SessionCalls.h"
#include "platform/Error.h"
#include "platform/http/HttpResponse.h"
#include "sandbox/SandboxBank.h"
#include "sandbox/SandboxRouteGroups.h"
#include "sandbox/SandboxServer.h"

#include <QCoreApplication>
#include <QCryptographicHash>
#include <QElapsedTimer>
#include <QEventLoop>
#include <QNetworkAccessManager>
#include <QNetworkReply>
#include <QSslConfiguration>
#include <QSslKey>
#include <QStandardPaths>
#include <algorithm>
#include <cstdio>
#include <ctime>
#include <functional>
#include <numeric>
#include <optional>
#include <vector>

namespace {

constexpr int calls = 1000;
constexpr int warmUp = 50;
// Under callgrind every call is some fifty times slower: fewer calls suffice. They are counted in rounds, the two
// kinds in the order ABBA, so that what the machine's load moves (how a reply's bytes fall into reads, what a
// timer does per second) weighs on both kinds alike.
constexpr int countedRounds = 4;
constexpr int countedCallsPerRound = 100;
constexpr int countedCalls = countedRounds * countedCallsPerRound;
constexpr int countedWarmUp = 20;
// Longer than the whole run under callgrind, where one handshake may take more than the stand-in's 5 seconds.
constexpr int connectionLimitMs = 30 * 60 * 1000;
// The client's own instructions per call (through the pipeline less bare) when the entry was introduced
// (commit 83accbd); a change on the call path stays under +5% of it.
constexpr double baselineClientInstructions = 44'040;
// What the entry may add to the bare request, at most.
constexpr double targetClientInstructions = 30'000;

// One authenticated call through the entry, as a call of the session that no screen made; false when it failed.
// Kept out of line so that a profiler can tell the two kinds apart.
[[gnu::noinline]] bool pipelineCall()
{
    bool ok = false;
    QEventLoop loop;
    SessionCalls *calls = SessionCalls::shared();
    calls->call(
        std::make_shared<ValidateSessionService>(), calls, {.telling = {.way = CallPolicy::Telling::SessionCodesOnly}},
        [&](const QVariant &) {
            ok = true;
            loop.quit();
        },
        [&](const Error &) { loop.quit(); });
    loop.exec();
    return ok;
}

// What a bare client needs for the same call: where, with which token, trusting which CA and pinning which keys,
// and the decoder every reply goes through.
struct BareClient
{
    QNetworkAccessManager network;
    QUrl endpoint;
    QString token;
    QSslConfiguration ssl;
    QSet<QByteArray> pinnedKeyDigests;
    QList<QSslCertificate> checkedPeers;
    NumberFreeResponseSerializer decoder;
};

QByteArray publicKeyDigest(const QSslCertificate &certificate)
{
    return QCryptographicHash::hash(certificate.publicKey().toDer(), QCryptographicHash::Sha256);
}

// The pin check a careful client makes on every reply: a known leaf is a compare, a new chain is hashed.
bool isPinned(BareClient &client, const QNetworkReply *reply)
{
    const QList<QSslCertificate> chain = reply->sslConfiguration().peerCertificateChain();
    if (chain.isEmpty())
        return false;
    if (client.checkedPeers.contains(chain.first()))
        return true;
    const bool pinned = std::any_of(chain.cbegin(), chain.cend(), [&](const QSslCertificate &certificate) {
        return client.pinnedKeyDigests.contains(publicKeyDigest(certificate));
    });
    if (pinned)
        client.checkedPeers.append(chain.first());
    return pinned;
}

// The same call by hand: the URL and request are made per call, as any client must.
[[gnu::noinline]] bool bareCall(BareClient &client)
{
    QUrl url = client.endpoint;
    url.setQuery(
        QStringLiteral("appVersion=%1&clientApp=iOS&token=%2").arg(QStringLiteral(NORVIK_VERSION), client.token));
    QNetworkRequest request(url);
    request.setSslConfiguration(client.ssl);
    request.setHeader(QNetworkRequest::ContentTypeHeader, "application/x-www-form-urlencoded");
    request.setRawHeader("User-Agent", "Apple|bench|1");
    request.setTransferTimeout(60'000);

    QNetworkReply *reply = client.network.post(request, QByteArray());
    QEventLoop loop;
    QObject::connect(reply, &QNetworkReply::finished, &loop, &QEventLoop::quit);
    loop.exec();
    bool ok = reply->error() == QNetworkReply::NoError && isPinned(client, reply);
    if (ok) {
        HttpResponse response;
        response.url = reply->url();
        response.statusCode = reply->attribute(QNetworkRequest::HttpStatusCodeAttribute).toInt();
        response.setContentType(reply->rawHeader("Content-Type"));
        Error error;
        ok = client.decoder.responseObject(response, reply->readAll(), &error).isValid() && error.isNull();
    }
    reply->deleteLater();
    return ok;
}

// Microseconds of one call, on the wall clock and of the process's processor time (the bank's side and Qt's
// network thread included); negative when it failed.
struct Cost
{
    double wall = -1.0;
    double cpu = -1.0;
};

double processorMicroseconds()
{
    timespec now{};
    clock_gettime(CLOCK_PROCESS_CPUTIME_ID, &now);
    return double(now.tv_sec) * 1e6 + double(now.tv_nsec) / 1e3;
}

template <class Call>
Cost timed(Call &&call)
{
    QElapsedTimer timer;
    const double cpuStart = processorMicroseconds();
    timer.start();
    if (!call())
        return {};
    return {double(timer.nsecsElapsed()) / 1e3, processorMicroseconds() - cpuStart};
}

double mean(const std::vector<double> &values)
{
    return std::accumulate(values.cbegin(), values.cend(), 0.0) / double(values.size());
}

double median(std::vector<double> values)
{
    std::sort(values.begin(), values.end());
    return values[values.size() / 2];
}

// What the pipeline adds, in percent of a bare call: each pair is compared on its own, so that a slow stretch
// of the machine weighs on both kinds alike.
double pairedOverhead(const std::vector<double> &pipeline, const std::vector<double> &bare)
{
    std::vector<double> differences(pipeline.size());
    std::transform(pipeline.cbegin(), pipeline.cend(), bare.cbegin(), differences.begin(), std::minus<>());
    return median(differences) / median(bare) * 100.0;
}

#ifdef NORVIK_CALLGRIND
template <class Call>
bool repeat(int times, Call &&call)
{
    for (int i = 0; i < times; ++i) {
        if (!call())
            return false;
    }
    return true;
}

// One kind's turn under callgrind: uncounted calls, then counted ones dumped under the kind's name, so that
// whatever a kind does once after the other kind's turn (a connection opened again, a cache filled) stays out
// of its count.
template <class Call>
bool countedTurn(Call &&call, const char *kind)
{
    const bool warm = repeat(countedWarmUp, call);
    CALLGRIND_DUMP_STATS_AT("warm-up");
    if (!warm || !repeat(countedCallsPerRound, call))
        return false;
    CALLGRIND_DUMP_STATS_AT(kind);
    return true;
}

int countInstructions(BareClient &bare)
{
    const auto pipelineTurn = [] { return countedTurn(pipelineCall, "pipeline"); };
    const auto bareTurn = [&] { return countedTurn([&] { return bareCall(bare); }, "bare"); };
    for (int round = 0; round < countedRounds; ++round) {
        const bool ok = round % 2 == 0 ? pipelineTurn() && bareTurn() : bareTurn() && pipelineTurn();
        if (!ok)
            return 1;
    }
    return 0;
}
#endif

// Instructions per call of each kind (every thread, the bank's side included), counted under callgrind.
std::optional<std::pair<double, double>> instructionsPerCall()
{
    const auto counts = callgrindCounts({QStringLiteral("pipeline"), QStringLiteral("bare")});
    if (!counts)
        return std::nullopt;
    return std::make_pair(counts->value(QStringLiteral("pipeline")) / countedCalls,
                          counts->value(QStringLiteral("bare")) / countedCalls);
}

} // namespace

int main(int argc, char *argv[])
{
    QCoreApplication app(argc, argv);
    QStandardPaths::setTestModeEnabled(true);

    auto bank = std::make_shared<SandboxBank>(QStringLiteral(NORVIK_SANDBOX_DATA_DIR));
    SandboxServer server;
    // Under callgrind one kind's counted calls take seconds, longer than the stand-in keeps an idle connection:
    // the other kind's connection would close meanwhile, and a new TLS handshake (some 80k instructions per call)
    // fall into the count of one run and not another's. Kept open for the run, every counted call goes on a live
    // connection, as a screen's calls do. On a busy machine a handshake under callgrind can outlast the stand-in's
    // bound on it, failing the run: the bench has no slow client to guard against.
    server.setIdleTimeout(connectionLimitMs);
    server.setHandshakeTimeout(connectionLimitMs);
    SandboxRouteGroups::registerAll(server, bank);
    if (!server.listen()) {
        std::fprintf(stderr, "the sandbox did not start\n");
        return 1;
    }
    qputenv("NORVIK_BASE_URL", server.baseUrl().toString().toUtf8());
    qputenv("NORVIK_PINNED_CERTIFICATES", SandboxServer::caCertificatePath().toUtf8());

    // Log in through the entry, keeping the session as the app's login does.
    QEventLoop loop;
    const auto login = std::make_shared<LoginService>(QStringLiteral("maria.santos"), QStringLiteral("Norvik2024"));
    SessionCalls::shared()->call(
        login, SessionCalls::shared(), {},
        [&](const QVariant &result) {
            SessionCalls::shared()->takeLogin(*login, result);
            loop.quit();
        },
        [&](const Error &) { loop.quit(); });
    loop.exec();
    const Session *session = SessionCalls::shared()->session();
    const QString token = session ? session->token() : QString();
    if (token.isEmpty()) {
        std::fprintf(stderr, "the login failed\n");
        return 1;
    }

    BareClient bare;
    bare.endpoint = server.baseUrl().resolved(QUrl(QStringLiteral("authentication/validate")));
    bare.token = token;
    bare.ssl = QSslConfiguration::defaultConfiguration();
    bare.ssl.setCaCertificates(QSslCertificate::fromPath(SandboxServer::caCertificatePath()));
    for (const QSslCertificate &certificate : bare.ssl.caCertificates())
        bare.pinnedKeyDigests.insert(publicKeyDigest(certificate));
#ifdef NORVIK_CALLGRIND
    if (argc > 1 && qstrcmp(argv[1], countingArgument) == 0)
        return countInstructions(bare);
#endif

    struct Samples
    {
        std::vector<double> pipeline;
        std::vector<double> bare;
    };
    Samples wall;
    Samples cpu;
    for (int i = -warmUp; i < calls; ++i) {
        Cost pipelineCost;
        Cost bareCost;
        if (i % 2 == 0) {
            pipelineCost = timed(pipelineCall);
            bareCost = timed([&] { return bareCall(bare); });
        } else {
            bareCost = timed([&] { return bareCall(bare); });
            pipelineCost = timed(pipelineCall);
        }
        if (pipelineCost.wall < 0 || bareCost.wall < 0) {
            std::fprintf(stderr, "a call failed\n");
            return 1;
        }
        if (i >= 0) {
            wall.pipeline.push_back(pipelineCost.wall);
            wall.bare.push_back(bareCost.wall);
            cpu.pipeline.push_back(pipelineCost.cpu);
            cpu.bare.push_back(bareCost.cpu);
        }
    }

    std::printf("%d sequential authenticated calls of each kind to the sandbox (POST authentication/validate)\n",
                calls);
    std::printf("                                  wall median  wall mean  cpu median  cpu mean (us per call)\n");
    std::printf("  pipeline (ValidateSessionService) %9.1f  %9.1f  %10.1f  %8.1f\n", median(wall.pipeline),
                mean(wall.pipeline), median(cpu.pipeline), mean(cpu.pipeline));
    std::printf("  bare QNetworkAccessManager        %9.1f  %9.1f  %10.1f  %8.1f\n", median(wall.bare), mean(wall.bare),
                median(cpu.bare), mean(cpu.bare));
    const double wallOverhead = pairedOverhead(wall.pipeline, wall.bare);
    std::printf("  overhead, median of the pairs' differences over the bare median: wall clock %+.1f%%, processor "
                "time %+.1f%%\n",
                wallOverhead, pairedOverhead(cpu.pipeline, cpu.bare));
    const auto instructions = instructionsPerCall();
    if (!instructions) {
        std::printf("pipeline instructions: not counted (valgrind missing or its run failed)\n");
        std::printf("pipeline wall overhead: %+.1f%% beside the bare request (target by instructions, at most %.0f)\n",
                    wallOverhead, targetClientInstructions);
        return 1;
    }
    const auto [pipelineCount, bareCount] = *instructions;
    const double clientCount = pipelineCount - bareCount;
    std::printf("  instructions per call under callgrind, %d calls of each kind: pipeline %.0f, bare %.0f; the "
                "client's own %.0f\n",
                countedCalls, pipelineCount, bareCount, clientCount);
    std::printf("client's own instructions per call: %.0f beside the bare request's %.0f (target at most %.0f: %s; "
                "%+.1f%% of the baseline's %.0f; wall clock overhead %+.1f%%)\n",
                clientCount, bareCount, targetClientInstructions,
                clientCount <= targetClientInstructions ? "met" : "NOT met",
                (clientCount / baselineClientInstructions - 1.0) * 100.0, baselineClientInstructions, wallOverhead);
    return 0;
}
