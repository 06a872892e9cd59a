// 1,000 sequential authenticated calls to the stand-in bank through the request pipeline, against the same
// calls made with a bare QNetworkAccessManager (same URL, headers, pinned CA), in one run. The two kinds
// alternate call by call so that both meet the same server and machine state; the median is the figure that
// a busy machine disturbs least.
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
#include <numeric>
#include <vector>

namespace {

constexpr int calls = 1000;
constexpr int warmUp = 50;

// One authenticated call through the pipeline; false when it failed.
bool pipelineCall()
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
bool bareCall(BareClient &client)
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

// Microseconds of one call; negative when it failed.
template <class Call>
double timed(Call &&call)
{
    QElapsedTimer timer;
    timer.start();
    const bool ok = call();
    const double microseconds = double(timer.nsecsElapsed()) / 1e3;
    return ok ? microseconds : -1.0;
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

    std::vector<double> viaPipeline;
    std::vector<double> byHand;
    for (int i = -warmUp; i < calls; ++i) {
        const double pipelineTime = timed(pipelineCall);
        const double bareTime = timed([&] { return bareCall(bare); });
        if (pipelineTime < 0 || bareTime < 0) {
            std::fprintf(stderr, "a call failed\n");
            return 1;
        }
        if (i >= 0) {
            viaPipeline.push_back(pipelineTime);
            byHand.push_back(bareTime);
        }
    }

    std::printf("%d sequential authenticated calls of each kind to the sandbox (POST authentication/validate)\n",
                calls);
    std::printf("                                    median      mean (us per call)\n");
    std::printf("  pipeline (ValidateSessionService) %7.1f   %7.1f\n", median(viaPipeline), mean(viaPipeline));
    std::printf("  bare QNetworkAccessManager        %7.1f   %7.1f\n", median(byHand), mean(byHand));
    std::printf("  pipeline overhead: %+.1f%% on the median, %+.1f%% on the mean (target under 5%%)\n",
                (median(viaPipeline) / median(byHand) - 1.0) * 100.0, (mean(viaPipeline) / mean(byHand) - 1.0) * 100.0);
    return 0;
}
