// 1,000 sequential authenticated calls to the stand-in bank through the request pipeline, against the same
// calls made with a bare QNetworkAccessManager (same URL, headers, pinned CA), in one run. The two kinds
// alternate call by call, in the order ABBA so that neither always goes first, and each pair is compared on its
// own: the median of the pairs' differences is the figure that a busy machine's drift disturbs least.
#include "client/requests/authentication/LoginService.h"
#include "client/requests/authentication/ValidateSessionService.h"
#include "client/session/SessionManager.h"
#include "platform/Error.h"
#include "sandbox/SandboxBank.h"
#include "sandbox/SandboxRouteGroups.h"
#include "sandbox/SandboxServer.h"

#include <QCoreApplication>
#include <QElapsedTimer>
#include <QEventLoop>
#include <QNetworkAccessManager>
#include <QNetworkReply>
#include <QSslConfiguration>
#include <QStandardPaths>
#include <algorithm>
#include <cstdio>
#include <ctime>
#include <functional>
#include <numeric>
#include <vector>

namespace {

constexpr int calls = 1000;
constexpr int warmUp = 50;

// One authenticated call through the pipeline; false when it failed. Kept out of line so that a profiler can
// tell the two kinds apart.
[[gnu::noinline]] bool pipelineCall()
{
    bool ok = false;
    QEventLoop loop;
    std::make_shared<ValidateSessionService>()->executeResponse(
        [&](const QVariant &) {
            ok = true;
            loop.quit();
        },
        [&](const Error &) { loop.quit(); });
    loop.exec();
    return ok;
}

// What a bare client needs for the same call: where, with which token, trusting which CA.
struct BareClient
{
    QNetworkAccessManager network;
    QUrl endpoint;
    QString token;
    QSslConfiguration ssl;
};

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
    const bool ok = reply->error() == QNetworkReply::NoError && !reply->readAll().isEmpty();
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

} // namespace

int main(int argc, char *argv[])
{
    QCoreApplication app(argc, argv);
    QStandardPaths::setTestModeEnabled(true);

    auto bank = std::make_shared<SandboxBank>(QStringLiteral(NORVIK_SANDBOX_DATA_DIR));
    SandboxServer server;
    SandboxRouteGroups::registerAll(server, bank);
    if (!server.listen()) {
        std::fprintf(stderr, "the sandbox did not start\n");
        return 1;
    }
    qputenv("NORVIK_BASE_URL", server.baseUrl().toString().toUtf8());
    qputenv("NORVIK_PINNED_CERTIFICATES", SandboxServer::caCertificatePath().toUtf8());

    // Log in through the pipeline, keeping the session (the executing-screen form, with no screen).
    QEventLoop loop;
    std::make_shared<LoginService>(QStringLiteral("maria.santos"), QStringLiteral("Norvik2024"))
        ->executeResponse([&](const QVariant &) { loop.quit(); }, [&](const Error &) { loop.quit(); }, nullptr);
    loop.exec();
    const QString token = SessionManager::sharedSession()->authToken();
    if (token.isEmpty()) {
        std::fprintf(stderr, "the login failed\n");
        return 1;
    }

    BareClient bare;
    bare.endpoint = server.baseUrl().resolved(QUrl(QStringLiteral("authentication/validate")));
    bare.token = token;
    bare.ssl = QSslConfiguration::defaultConfiguration();
    bare.ssl.setCaCertificates(QSslCertificate::fromPath(SandboxServer::caCertificatePath()));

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
    std::printf("  pipeline overhead, median of the pairs' differences over the bare median (target under 5%%):\n");
    std::printf("    wall clock %+.1f%%, processor time %+.1f%%\n", pairedOverhead(wall.pipeline, wall.bare),
                pairedOverhead(cpu.pipeline, cpu.bare));
    return 0;
}
