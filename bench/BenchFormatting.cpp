// Formats 1,000,000 service amounts as money texts and compares with QLocale::toString of the same values as
// doubles, in one run. Prints the best of five passes of each and the ratio (ours / QLocale; below 1 is faster).

#include "platform/Decimal.h"
#include "ui/format/CurrencyFormat.h"
#include "ui/format/MoneyFormatter.h"
#include "ui/format/NumberFormatterNorvik.h"

#include <QElapsedTimer>
#include <QList>
#include <QLocale>
#include <QRandomGenerator>
#include <cstdio>

namespace {

constexpr int count = 1'000'000;

// Amounts as the server sends them: signed, up to twelve integer digits, none to three decimals.
QList<QString> serviceAmounts()
{
    QRandomGenerator random(20160301);
    QList<QString> texts;
    texts.reserve(count);
    for (int i = 0; i < count; ++i) {
        const int integerDigits = 1 + int(random.bounded(12));
        QString text = random.bounded(4) == 0 ? QStringLiteral("-") : QString();
        text += QString::number(1 + random.bounded(9));
        for (int d = 1; d < integerDigits; ++d)
            text += QString::number(random.bounded(10));
        const int decimals = int(random.bounded(4));
        if (decimals > 0) {
            text += u'.';
            for (int d = 0; d < decimals; ++d)
                text += QString::number(random.bounded(10));
        }
        texts.append(text);
    }
    return texts;
}

// The best of five passes over every value, in milliseconds; the total length keeps the work alive.
template <class Values, class Format>
double timed(const Values &values, Format format, qint64 &totalLength)
{
    double best = 0;
    for (int pass = 0; pass < 5; ++pass) {
        QElapsedTimer timer;
        timer.start();
        for (const auto &value : values)
            totalLength += format(value).size();
        const double ms = double(timer.nsecsElapsed()) / 1e6;
        best = pass == 0 ? ms : qMin(best, ms);
    }
    return best;
}

} // namespace

int main()
{
    const QList<QString> texts = serviceAmounts();
    QList<Decimal> decimals;
    QList<double> doubles;
    decimals.reserve(count);
    doubles.reserve(count);
    for (const QString &text : texts) {
        decimals.append(Decimal::fromString(text));
        doubles.append(text.toDouble());
    }

    const MoneyFormatter &formatter = NumberFormatterNorvik::NVNumberFormatterForCurrentThread();
    const QLocale portuguese(QLocale::Portuguese, QLocale::Portugal);
    qint64 length = 0;
    const double qlocaleMs = timed(
        doubles, [&](double d) { return portuguese.toString(d, 'f', 2); }, length);
    const double decimalMs = timed(
        decimals, [&](const Decimal &d) { return formatter.stringFromNumber(d); }, length);
    const double textMs = timed(
        texts, [](const QString &t) { return CurrencyFormat::formatAsSignedCurrency(t); }, length);

    std::printf("BenchFormatting: %d amounts\n", count);
    std::printf("  QLocale(pt_PT)::toString(double, 'f', 2):        %8.1f ms\n", qlocaleMs);
    std::printf("  MoneyFormatter::stringFromNumber(Decimal):        %8.1f ms  ratio %.2f\n", decimalMs,
                decimalMs / qlocaleMs);
    std::printf("  CurrencyFormat::formatAsSignedCurrency(text):     %8.1f ms  ratio %.2f (reads the text too)\n",
                textMs, textMs / qlocaleMs);
    std::printf("  (checksum %lld)\n", static_cast<long long>(length));
    std::printf("money formatting of Decimal against QLocale's double: %.2f (no target; below 1 is faster)\n",
                decimalMs / qlocaleMs);
    return 0;
}
