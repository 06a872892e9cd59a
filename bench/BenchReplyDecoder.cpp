// Decoding a 5 MB reply with the exact decoder against QJsonDocument::fromJson on the same bytes; and the
// decoder's peak memory on a 16 MB reply of 8 million ones, which it refuses, in multiples of the reply.
#include "ResidentMemory.h"
#include "client/core/NumberFreeResponseSerializer.h"
#include "platform/Error.h"
#include "platform/http/HttpResponse.h"

#include <QElapsedTimer>
#include <QFile>
#include <QJsonDocument>
#include <QRandomGenerator>
#include <cstdio>

namespace {

// A list of movements as the server sends them: identifiers, amounts, dates, texts and flags.
QByteArray movementsReply(qsizetype size)
{
    QRandomGenerator random(42);
    QByteArray body =
        "{\"code\":\"ok\",\"message\":\"\",\"remainingSecondsForSessionExpire\":300,\"data\":{\"items\":[";
    for (int i = 0; body.size() < size; ++i) {
        if (i)
            body += ',';
        body += "{\"id\":" + QByteArray::number(1000000000 + i)
            + ",\"amount\":" + QByteArray::number(double(random.bounded(10000000)) / 100.0, 'f', 2)
            + ",\"balance\":" + QByteArray::number(double(random.bounded(100000000)) / 1000.0, 'f', 3)
            + ",\"date\":\"2016-03-01T10:20:30.000Z\",\"description\":\"TRF ONLINE "
            + QByteArray::number(random.bounded(100000)) + "\",\"currency\":\"MZN\",\"debit\":"
            + (i % 2 ? "true" : "false") + ",\"rate\":0.30000000000000004,\"channel\":null}";
    }
    body += "]}}";
    return body;
}

// How far decoding the reply takes the resident set above where it stood, in multiples of the reply; negative
// when the kernel does not let the peak be reset.
double peakGrowth(const NumberFreeResponseSerializer &serializer, const HttpResponse &response, const QByteArray &body)
{
    QFile clearRefs(QStringLiteral("/proc/self/clear_refs"));
    if (!clearRefs.open(QIODevice::WriteOnly) || clearRefs.write("5") != 1)
        return -1;
    clearRefs.close();
    const qint64 before = residentKb("VmRSS:");
    Error error;
    serializer.responseObject(response, body, &error);
    return double(residentKb("VmHWM:") - before) * 1024 / double(body.size());
}

template <class F>
double bestMilliseconds(int runs, F &&run)
{
    double best = 1e9;
    for (int i = 0; i < runs; ++i) {
        QElapsedTimer timer;
        timer.start();
        run();
        best = std::min(best, double(timer.nsecsElapsed()) / 1e6);
    }
    return best;
}

} // namespace

int main()
{
    const QByteArray body = movementsReply(5 * 1024 * 1024);
    HttpResponse response;
    response.statusCode = 200;
    response.setContentType("application/json");
    const NumberFreeResponseSerializer serializer;
    constexpr int runs = 15;

    const double reference = bestMilliseconds(runs, [&] {
        const QJsonDocument document = QJsonDocument::fromJson(body);
        if (document.isNull())
            std::abort();
    });
    const double exact = bestMilliseconds(runs, [&] {
        Error error;
        if (!serializer.responseObject(response, body, &error).isValid())
            std::abort();
    });
    std::printf("reply: %.1f MB, best of %d runs\n", double(body.size()) / 1e6, runs);
    std::printf("QJsonDocument::fromJson  %8.2f ms\n", reference);
    std::printf("exact decoder            %8.2f ms\n", exact);
    QByteArray ones = "[" + QByteArray("1,").repeated(8 * 1024 * 1024);
    ones.back() = ']';
    const double growth = peakGrowth(serializer, response, ones);
    std::printf("exact decoding of a %.1f MB reply against fromJson, speed: %.2f (target at least 2.00)\n",
                double(body.size()) / 1e6, reference / exact);
    std::printf("decoder peak memory on 16 MB of ones: %.1f times the reply (target within 10)\n", growth);
    return 0;
}
