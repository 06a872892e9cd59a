// Decoding and parsing a reply of 100,000 movements (14 keys, 4 service dates, a nested typology) against
// QJsonDocument::fromJson of the same bytes; and one page of 20, as the movements screen receives it. Times are
// the thread's CPU time, the medians of runs taken in turn (the parts alone: best of a few); beside the ratio, the
// instructions of both on 20,000 movements counted under callgrind, which a busy machine does not move. Then 20,000
// card movements decoded and parsed against fromJson of the same bytes and the same parse, the two taken in turn
// (median CPU times).
#include "CallgrindCounts.h"
#include "client/core/NumberFreeResponseSerializer.h"
#include "client/models/accounts/AccountMovementsWrapper.h"
#include "client/models/cards/CardMovementsWrapper.h"
#include "client/requests/accounts/AccountMovementsService.h"
#include "client/requests/cards/CardMovementsService.h"
#include "platform/DateFormatter.h"
#include "platform/Error.h"
#include "platform/http/HttpResponse.h"

#include <QCoreApplication>
#include <QJsonDocument>
#include <QRandomGenerator>
#include <algorithm>
#include <cstdio>
#include <ctime>
#include <utility>
#include <vector>

namespace {

QByteArray movementsReply(int count)
{
    static const char *const codes[] = {"DIVERS", "TIME_DEPOSIT", "TRANSFERS", "PAYMENTS"};
    QRandomGenerator random(42);
    QDateTime date(QDate(2024, 5, 10), QTime(12, 0), Qt::UTC);
    QByteArray body = "{\"code\":\"ok\",\"message\":\"\",\"remainingSecondsForSessionExpire\":300,\"data\":{"
                      "\"hasMore\":true,\"releaseDatePosition\":\"2016-03-01T10:20:30.000Z\","
                      "\"orderNumberPosition\":\"1\",\"movements\":[";
    for (int i = 0; i < count; ++i) {
        date = date.addSecs(-qint64(random.bounded(600, 7200)));
        const QByteArray when = date.toString(QStringLiteral("yyyy-MM-dd'T'HH:mm:ss.zzz'Z'")).toLatin1();
        const char *code = codes[random.bounded(4)];
        if (i)
            body += ',';
        body += "{\"id\":\"M" + QByteArray::number(i) + "\",\"transactionDate\":\"" + when + "\",\"issueDate\":\""
            + when + "\",\"date\":\"" + when + "\",\"documentNumber\":\"DOC" + QByteArray::number(count - i)
            + "\",\"description\":\"Pagamento " + QByteArray::number(random.bounded(100000))
            + "\",\"amount\":" + QByteArray::number(double(random.bounded(10000000)) / 100.0 - 50000.0, 'f', 2)
            + ",\"balance\":" + QByteArray::number(double(random.bounded(100000000)) / 100.0, 'f', 2)
            + ",\"balanceCurrency\":\"MZN\",\"type\":\"Pagamentos\",\"orderNumberPosition\":\""
            + QByteArray::number(count - i) + "\",\"releaseDatePosition\":\"" + when
            + "\",\"operationTypology\":{\"code\":\"" + code + "\",\"description\":\"" + code + "\"}}";
    }
    body += "]}}";
    return body;
}

// A page of card movements shaped as the stand-in bank writes them, the amounts as numbers.
QByteArray cardMovementsReply(int count)
{
    QRandomGenerator random(7);
    QDateTime date(QDate(2024, 5, 10), QTime(12, 0), Qt::UTC);
    QByteArray body = "{\"code\":\"ok\",\"message\":\"\",\"remainingSecondsForSessionExpire\":300,\"data\":{"
                      "\"cardMovements\":[";
    for (int i = 0; i < count; ++i) {
        date = date.addSecs(-qint64(random.bounded(600, 7200)));
        const QByteArray when = date.toString(QStringLiteral("yyyy-MM-dd'T'HH:mm:ss.zzz'Z'")).toLatin1();
        const QByteArray number = QByteArray::number(count - i).rightJustified(6, '0');
        if (i)
            body += ',';
        body += "{\"orderNumber\":\"" + number + "\",\"description\":\"Compra " + QByteArray::number(i)
            + "\",\"amount\":" + QByteArray::number(-double(random.bounded(1, 100000)) / 100.0, 'f', 2)
            + ",\"transactionDate\":\"" + when + "\",\"requestDateTime\":\"" + when
            + "\",\"terminalType\":\"POS\",\"terminalLocation\":\"Loja " + QByteArray::number(i)
            + ", Maputo\",\"transactionCode\":\"05\",\"currency\":\"MZN\",\"emitter\":\"VISA\",\"logCentralId\":\"LC"
            + number + "\",\"logCentralNumber\":\"9" + number
            + "\",\"ppdaplication\":\"A0000000031010\",\"datePosition\":\"" + when + "\",\"orderNumberPosition\":\""
            + number + "\"}";
    }
    body += "],\"datePosition\":\"2016-03-01T10:20:30.000Z\",\"orderNumberPosition\":\"1\",\"hasMore\":true}}";
    return body;
}

// The thread's CPU time, so that other work on a busy machine does not count.
double cpuMilliseconds()
{
    timespec now{};
    clock_gettime(CLOCK_THREAD_CPUTIME_ID, &now);
    return double(now.tv_sec) * 1e3 + double(now.tv_nsec) / 1e6;
}

// The median CPU time of each of two runs, taken in turn so that the machine's load weighs on both alike.
template <class F, class G>
std::pair<double, double> alternateMilliseconds(int runs, F &&first, G &&second)
{
    std::vector<double> firsts;
    std::vector<double> seconds;
    for (int i = 0; i < runs; ++i) {
        double start = cpuMilliseconds();
        first();
        firsts.push_back(cpuMilliseconds() - start);
        start = cpuMilliseconds();
        second();
        seconds.push_back(cpuMilliseconds() - start);
    }
    const auto median = [](std::vector<double> &times) {
        std::nth_element(times.begin(), times.begin() + qsizetype(times.size() / 2), times.end());
        return times[times.size() / 2];
    };
    return {median(firsts), median(seconds)};
}

template <class F>
double bestMilliseconds(int runs, F &&run)
{
    double best = 1e9;
    for (int i = 0; i < runs; ++i) {
        const double start = cpuMilliseconds();
        run();
        best = std::min(best, cpuMilliseconds() - start);
    }
    return best;
}

// The reply as the client's decoder gives it.
QVariant decode(const QByteArray &body)
{
    static const NumberFreeResponseSerializer serializer;
    HttpResponse response;
    response.statusCode = 200;
    response.setContentType("application/json");
    Error error;
    return serializer.responseObject(response, body, &error);
}

// The decoded reply parsed by the movements request, as a call does: the number of movements.
qsizetype parse(const QVariant &decoded)
{
    static const AccountMovementsService service(QStringLiteral("A1"));
    const auto page =
        std::dynamic_pointer_cast<AccountMovementsWrapper>(service.parseResponse(decoded).value<WrapperPtr>());
    if (!page)
        std::abort();
    return page->movements.size();
}

qsizetype decodeAndParse(const QByteArray &body)
{
    return parse(decode(body));
}

// A reply of card movements parsed by their request, from the decoded reply or from Qt's JSON: their number.
qsizetype parseCardMovements(const QVariant &reply)
{
    static const CardMovementsService service(QStringLiteral("C1"));
    const auto page = std::dynamic_pointer_cast<CardMovementsWrapper>(service.parseResponse(reply).value<WrapperPtr>());
    if (!page)
        std::abort();
    return page->cardMovements.size();
}

// The reference: fromJson of the same bytes, parsed by the same request.
qsizetype fromJsonAndParseCardMovements(const QByteArray &body)
{
    return parseCardMovements(QVariant::fromValue(QJsonValue(QJsonDocument::fromJson(body).object())));
}

// Under callgrind every movement costs some fifty times more: a fifth of the reply suffices, as counts grow
// with the movements and do not scatter.
constexpr int countedMovements = 20000;

#ifdef NORVIK_CALLGRIND
// Run under callgrind: the thread's parser and formatter warmed up on a page, then each kind counted alone.
int countInstructions()
{
    const QByteArray reply = movementsReply(countedMovements);
    if (decodeAndParse(movementsReply(20)) != 20)
        return 1;
    CALLGRIND_DUMP_STATS_AT("warm-up");
    if (QJsonDocument::fromJson(reply).isNull())
        return 1;
    CALLGRIND_DUMP_STATS_AT("fromJson");
    if (decodeAndParse(reply) != countedMovements)
        return 1;
    CALLGRIND_DUMP_STATS_AT("decode + parse");
    const QByteArray cards = cardMovementsReply(countedMovements);
    if (fromJsonAndParseCardMovements(cards) != countedMovements)
        return 1;
    CALLGRIND_DUMP_STATS_AT("cards fromJson + parse");
    if (parseCardMovements(decode(cards)) != countedMovements)
        return 1;
    CALLGRIND_DUMP_STATS_AT("cards decode + parse");
    return 0;
}
#endif

} // namespace

int main(int argc, char **argv)
{
    // A zone with daylight saving, where local times cost the most.
    qputenv("TZ", "Europe/Lisbon");
    tzset();
    QCoreApplication app(argc, argv);
#ifdef NORVIK_CALLGRIND
    if (argc > 1 && qstrcmp(argv[1], countingArgument) == 0)
        return countInstructions();
#endif

    const QByteArray large = movementsReply(100000);
    const QByteArray page = movementsReply(20);
    constexpr int runs = 5;

    const auto [reference, client] = alternateMilliseconds(
        runs,
        [&] {
            if (QJsonDocument::fromJson(large).isNull())
                std::abort();
        },
        [&] {
            if (decodeAndParse(large) != 100000)
                std::abort();
        });
    const QVariant decoded = decode(large);
    const double decodeOnly = bestMilliseconds(runs, [&] { decode(large); });
    const double parseOnly = bestMilliseconds(runs, [&] { parse(decoded); });
    const double onePage = bestMilliseconds(200, [&] {
        if (decodeAndParse(page) != 20)
            std::abort();
    });
    std::printf("reply: 100,000 movements, %.1f MB, median CPU time of %d runs taken in turn\n",
                double(large.size()) / 1e6, runs);
    std::printf("QJsonDocument::fromJson   %9.2f ms\n", reference);
    std::printf("decode + parse            %9.2f ms\n", client);
    std::printf("  of which decode         %9.2f ms\n", decodeOnly);
    std::printf("  of which parse          %9.2f ms\n", parseOnly);
    // The dates alone: the model base's reader against the formatter it falls back to.
    QList<QJsonValue> dates;
    for (const QJsonValue &movement : RestService::dictionary(decoded)->value(u"data")[u"movements"].toArray()) {
        for (const char16_t *key : {u"transactionDate", u"issueDate", u"date", u"releaseDatePosition"})
            dates.append(movement[QStringView(key)]);
    }
    const DateFormatter formatter(BaseWrapper::serviceDateFormat, DateFormatter::namesLocale());
    qsizetype read = 0;
    const double byFormatter = bestMilliseconds(runs, [&] {
        for (const QJsonValue &date : std::as_const(dates))
            read += formatter.dateFromString(date.toString()).isValid();
    });
    const double byReader = bestMilliseconds(runs, [&] {
        for (const QJsonValue &date : std::as_const(dates))
            read -= BaseWrapper::dateFromString(date).isValid();
    });
    if (read != 0)
        std::abort(); // the two readers disagree
    std::printf("%lld service dates: formatter %.2f ms, model base reader %.2f ms\n", qlonglong(dates.size()),
                byFormatter, byReader);
    const QByteArray cards = cardMovementsReply(countedMovements);
    const auto [cardsReference, cardsClient] = alternateMilliseconds(
        3 * runs,
        [&] {
            if (fromJsonAndParseCardMovements(cards) != countedMovements)
                std::abort();
        },
        [&] {
            if (parseCardMovements(decode(cards)) != countedMovements)
                std::abort();
        });
    std::printf("reply: %d card movements, %.1f MB: fromJson + parse %.2f ms, decode + parse %.2f ms\n",
                countedMovements, double(cards.size()) / 1e6, cardsReference, cardsClient);

    const QString fromJson = QStringLiteral("fromJson");
    const QString decodeAndParsed = QStringLiteral("decode + parse");
    const QString cardsFromJson = QStringLiteral("cards fromJson + parse");
    const QString cardsDecoded = QStringLiteral("cards decode + parse");
    const auto counts = callgrindCounts({fromJson, decodeAndParsed, cardsFromJson, cardsDecoded});
    if (counts) {
        std::printf("instructions under callgrind, %d movements: fromJson %.0f, decode + parse %.0f\n",
                    countedMovements, counts->value(fromJson), counts->value(decodeAndParsed));
        std::printf("instructions under callgrind, %d card movements: fromJson + parse %.0f, decode + parse %.0f\n",
                    countedMovements, counts->value(cardsFromJson), counts->value(cardsDecoded));
    }
    std::printf("movements decode + parse against fromJson: %.2f (target at most 2.50)\n", client / reference);
    if (counts) {
        std::printf("decode + parse of %d movements against fromJson, instructions: %.2f (target at most 1.20)\n",
                    countedMovements, counts->value(decodeAndParsed) / counts->value(fromJson));
    } else {
        std::printf("movements instructions: not counted (valgrind missing or its run failed)\n");
    }
    std::printf("movements page of 20, decode + parse: %.3f ms (target under 1 ms)\n", onePage);
    std::printf("card movements decode + parse against fromJson + parse, median CPU time of %d runs taken in turn: "
                "%.2f (target at most 1.00)\n",
                3 * runs, cardsClient / cardsReference);
    if (counts) {
        std::printf("decode + parse of %d card movements against fromJson + parse, instructions: %.2f (target at most "
                    "1.05)\n",
                    countedMovements, counts->value(cardsDecoded) / counts->value(cardsFromJson));
    }
    return 0;
}
