// Decoding a 5 MB reply with the exact decoder against QJsonDocument::fromJson on the same bytes, the two taken
// in turn so that the machine's load weighs on both alike (medians of the thread's CPU time, page faults
// included, and the minor page faults of each, as page faults cost more on some hosts than on others); and the
// decoder's peak memory on a 16 MB reply of 8 million ones, which it refuses, in multiples of the reply.
#include "ResidentMemory.h"
#include "client/core/NumberFreeKernel.h"
#include "client/core/NumberFreeResponseSerializer.h"
#include "platform/Error.h"
#include "platform/http/HttpResponse.h"

#include <QFile>
#include <QJsonDocument>
#include <QRandomGenerator>
#include <algorithm>
#include <cstdio>
#include <ctime>
#include <simdjson.h>
#include <sys/resource.h>
#include <vector>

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

// The thread's minor page faults so far.
long minorFaults()
{
    rusage usage{};
    getrusage(RUSAGE_THREAD, &usage);
    return usage.ru_minflt;
}

// The thread's CPU time, so that other work on a busy machine does not count.
double cpuMilliseconds()
{
    timespec now{};
    clock_gettime(CLOCK_THREAD_CPUTIME_ID, &now);
    return double(now.tv_sec) * 1e3 + double(now.tv_nsec) / 1e6;
}

// The time and the page faults of each run of one side.
struct Side
{
    std::vector<double> milliseconds;
    std::vector<long> faults;

    template <class F>
    void run(F &&f)
    {
        const long faultsBefore = minorFaults();
        const double start = cpuMilliseconds();
        f();
        milliseconds.push_back(cpuMilliseconds() - start);
        faults.push_back(minorFaults() - faultsBefore);
    }
};

template <class T>
T median(std::vector<T> values)
{
    std::nth_element(values.begin(), values.begin() + qsizetype(values.size() / 2), values.end());
    return values[values.size() / 2];
}

} // namespace

int main()
{
    const QByteArray body = movementsReply(5 * 1024 * 1024);
    HttpResponse response;
    response.statusCode = 200;
    response.setContentType("application/json");
    const NumberFreeResponseSerializer serializer;
    constexpr int runs = 21;

    Side reference;
    Side exact;
    for (int i = 0; i < runs; ++i) {
        reference.run([&] {
            if (QJsonDocument::fromJson(body).isNull())
                std::abort();
        });
        exact.run([&] {
            Error error;
            if (!serializer.responseObject(response, body, &error).isValid())
                std::abort();
        });
    }
    std::printf("reply: %.1f MB, median CPU time of %d runs taken in turn\n", double(body.size()) / 1e6, runs);
    std::printf("kernel: %s (the parser's structural pass: %s)\n", NumberFreeKernel::fastest().name,
                simdjson::get_active_implementation()->name().c_str());
    std::printf("QJsonDocument::fromJson  %8.2f ms, %6ld minor page faults a run\n", median(reference.milliseconds),
                median(reference.faults));
    std::printf("exact decoder            %8.2f ms, %6ld minor page faults a run\n", median(exact.milliseconds),
                median(exact.faults));
    QByteArray ones = "[" + QByteArray("1,").repeated(8 * 1024 * 1024);
    ones.back() = ']';
    const double growth = peakGrowth(serializer, response, ones);
    std::printf("exact decoding of a %.1f MB reply against fromJson, speed: %.2f (target at least 4.00)\n",
                double(body.size()) / 1e6, median(reference.milliseconds) / median(exact.milliseconds));
    std::printf("decoder peak memory on 16 MB of ones: %.1f times the reply (target within 10)\n", growth);
    return 0;
}
