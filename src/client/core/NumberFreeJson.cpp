#include "client/core/NumberFreeJson.h"

#include "client/core/NumberFreeKernel.h"
#include "client/core/NumberFreeReply.h"
#include "platform/Error.h"

#include <QJsonDocument>
#include <simdjson.h>

#include <algorithm>
#include <cstring>

namespace NumberFreeJson {
namespace {

// Integral values are written out digit by digit; beyond this the reply is refused rather than inflated.
constexpr qint64 maxIntegerDigits = 64;
constexpr int fractionDigits = 5;
static_assert(NumberFreeKernel::maxNumberText == 1 + maxIntegerDigits + 1 + 1 + fractionDigits);
const QByteArray byteOrderMark = "\xEF\xBB\xBF";

bool isDigit(char c)
{
    return c >= '0' && c <= '9';
}

// The digits of a literal's integral and fractional parts read as one run, without joining them.
class DigitRun
{
public:
    DigitRun(std::string_view integer, std::string_view fraction) : m_integer(integer), m_fraction(fraction) {}
    qint64 size() const { return qint64(m_integer.size() + m_fraction.size()); }
    char operator[](qint64 index) const
    {
        return index < qint64(m_integer.size()) ? m_integer[size_t(index)]
                                                : m_fraction[size_t(index) - m_integer.size()];
    }

private:
    std::string_view m_integer;
    std::string_view m_fraction;
};

// Writes the text of one number literal to out, which has room for maxNumberText bytes, digit by digit (see
// numberText); the length written, 0 when the literal is not a number or too large to write out.
size_t writeNumber(std::string_view literal, char *out)
{
    size_t i = 0;
    const bool negative = i < literal.size() && literal[i] == '-';
    if (negative)
        ++i;
    const size_t integerStart = i;
    while (i < literal.size() && isDigit(literal[i]))
        ++i;
    const std::string_view integer = literal.substr(integerStart, i - integerStart);
    // JSON's grammar: no leading zeros, and digits on both sides of the point.
    if (integer.empty() || (integer.size() > 1 && integer[0] == '0'))
        return 0;
    std::string_view fraction;
    if (i < literal.size() && literal[i] == '.') {
        const size_t fractionStart = ++i;
        while (i < literal.size() && isDigit(literal[i]))
            ++i;
        fraction = literal.substr(fractionStart, i - fractionStart);
        if (fraction.empty())
            return 0;
    }
    qint64 exponent = 0;
    if (i < literal.size() && (literal[i] == 'e' || literal[i] == 'E')) {
        ++i;
        bool negativeExponent = false;
        if (i < literal.size() && (literal[i] == '+' || literal[i] == '-'))
            negativeExponent = literal[i++] == '-';
        if (i >= literal.size() || !isDigit(literal[i]))
            return 0;
        while (i < literal.size() && isDigit(literal[i]))
            exponent = qMin<qint64>(exponent * 10 + (literal[i++] - '0'), 1'000'000'000);
        if (negativeExponent)
            exponent = -exponent;
    }
    if (i != literal.size())
        return 0;

    // Leading zeros move the point; trailing zeros change nothing.
    const DigitRun digits(integer, fraction);
    qint64 first = 0;
    while (first < digits.size() && digits[first] == '0')
        ++first;
    if (first == digits.size()) {
        *out = '0';
        return 1;
    }
    qint64 last = digits.size() - 1;
    while (digits[last] == '0')
        --last;
    const qint64 significant = last - first + 1;
    const qint64 point = qint64(integer.size()) + exponent - first; // significant digits before the point

    char *to = out;
    if (significant <= point) { // integral
        if (point > maxIntegerDigits)
            return 0;
        if (negative)
            *to++ = '-';
        for (qint64 k = first; k <= last; ++k)
            *to++ = digits[k];
        to = std::fill_n(to, point - significant, '0');
        return size_t(to - out);
    }

    // Fixed point: whole digits, then exactly five decimals rounded half away from zero. The digits run from
    // the point's zeros (when it lies before the first significant digit) through the significant digits.
    if (point < 0 && -point > fractionDigits) {
        std::memcpy(out, "0.00", 4);
        return 4;
    }
    if (point > maxIntegerDigits)
        return 0;
    const qint64 zeros = std::max<qint64>(0, -point);
    const auto padded = [&](qint64 index) {
        const qint64 digit = index - zeros;
        return digit < 0 || digit >= significant ? '0' : digits[first + digit];
    };
    // One byte ahead for a carry out of the leading digit.
    char kept[maxIntegerDigits + fractionDigits + 1];
    const qint64 keptLength = std::max<qint64>(point, 0) + fractionDigits;
    char *keptStart = kept + 1;
    for (qint64 k = 0; k < keptLength; ++k)
        keptStart[k] = padded(k);
    char *keptEnd = keptStart + keptLength;
    if (padded(keptLength) >= '5') {
        char *digit = keptEnd;
        while (digit != keptStart && digit[-1] == '9')
            *--digit = '0';
        if (digit == keptStart)
            *--keptStart = '1';
        else
            ++digit[-1];
    }
    const char *wholeEnd = keptEnd - fractionDigits;
    const char *fractionEnd = keptEnd;
    while (fractionEnd - wholeEnd > 2 && fractionEnd[-1] == '0')
        --fractionEnd;
    const bool zero = wholeEnd == keptStart && std::all_of(wholeEnd, fractionEnd, [](char c) { return c == '0'; });
    if (negative && !zero)
        *to++ = '-';
    if (wholeEnd == keptStart)
        *to++ = '0';
    to = std::copy(static_cast<const char *>(keptStart), wholeEnd, to);
    *to++ = '.';
    to = std::copy(wholeEnd, fractionEnd, to);
    return size_t(to - out);
}

// Most amounts and identifiers already have the decoded form: an integer, or a fixed number with 2 to 5
// decimals that is not integral and has no trailing zero beyond the second decimal.
bool isWrittenAsItStands(std::string_view token)
{
    size_t i = token.front() == '-' ? 1 : 0;
    const size_t integerStart = i;
    while (i < token.size() && isDigit(token[i]))
        ++i;
    const size_t integerDigits = i - integerStart;
    if (integerDigits == 0 || (integerDigits > 1 && token[integerStart] == '0'))
        return false;
    if (i == token.size())
        return token != "-0";
    if (token[i] != '.')
        return false;
    const size_t fractionStart = ++i;
    while (i < token.size() && isDigit(token[i]))
        ++i;
    const size_t fractionDigits = i - fractionStart;
    if (i != token.size() || fractionDigits < 2 || fractionDigits > 5)
        return false;
    if (fractionDigits == 2)
        return token[fractionStart] != '0' || token[fractionStart + 1] != '0';
    return token.back() != '0';
}

Error jsonError(const QString &detail)
{
    return Error(errorDomain, errorCode,
                 QStringLiteral("The data couldn't be read because it isn't in the correct format."),
                 {{QStringLiteral("detail"), detail}});
}

// The structural pass over a padded text, by the library's fastest kernel for this CPU, then the kernel's walk.
// The pass is the library's first stage as its own parsers run it; its second stages would read every number
// through a double or walk value by value.
int readPadded(const char *data, size_t length, bool reusable, NumberFreeValue::Nodes &nodes,
               NumberFreeValue::Texts &texts, const NumberFreeKernel &kernel)
{
    if (length == 0)
        return simdjson::EMPTY;
    // Texts up to the reusable size share the thread's pass and its index; larger ones get their own, freed after.
    thread_local std::unique_ptr<simdjson::internal::dom_parser_implementation> reusablePass;
    std::unique_ptr<simdjson::internal::dom_parser_implementation> ownPass;
    std::unique_ptr<simdjson::internal::dom_parser_implementation> &pass = reusable ? reusablePass : ownPass;
    // Its depth serves only a later pass this reader does not use.
    if (!pass) {
        if (auto error = simdjson::get_active_implementation()->create_dom_parser_implementation(length, 1, pass))
            return error;
    } else if (pass->capacity() < length) {
        if (auto error = pass->set_capacity(length))
            return error;
    }
    const auto *bytes = reinterpret_cast<const uint8_t *>(data);
    if (auto error = pass->stage1(bytes, length, simdjson::stage1_mode::regular))
        return error;
    if (pass->n_structural_indexes == 0)
        return simdjson::EMPTY;
    return kernel.readList(data, length, pass->structural_indexes.get(), pass->n_structural_indexes, nodes, texts);
}

// The space after the array's last byte that belongs to it (capacity() also counts space freed at the front).
size_t slackAfter(const QByteArray &bytes)
{
    return size_t(const_cast<QByteArray &>(bytes).data_ptr().freeSpaceAtEnd());
}

} // namespace

QByteArray numberText(std::string_view literal)
{
    char text[NumberFreeKernel::maxNumberText];
    return QByteArray(text, qsizetype(writeNumber(literal, text)));
}

std::string_view scalarText(std::string_view token, char *buffer)
{
    if (token == "true")
        return "1";
    if (token == "false")
        return "0";
    if (isWrittenAsItStands(token))
        return token;
    return std::string_view(buffer, writeNumber(token, buffer));
}

bool qtReadsText(std::string_view raw)
{
    QJsonParseError error;
    QJsonDocument::fromJson("[\"" + QByteArray(raw.data(), qsizetype(raw.size())) + "\"]", &error);
    return error.error == QJsonParseError::NoError;
}

bool read(const QByteArray &utf8, NumberFreeValue::Nodes &nodes, NumberFreeValue::Texts &texts, Error *error)
{
    return read(utf8, nodes, texts, error, NumberFreeKernel::fastest());
}

bool read(const QByteArray &utf8, NumberFreeValue::Nodes &nodes, NumberFreeValue::Texts &texts, Error *error,
          const NumberFreeKernel &kernel)
{
    nodes.clear();
    texts.clear();
    const qsizetype skipped = utf8.startsWith(byteOrderMark) ? byteOrderMark.size() : 0;
    const size_t length = size_t(utf8.size() - skipped);
    const bool reusable = qsizetype(length) <= NumberFreeKernel::reusableReplyLimit;
    // The parser reads up to a fixed padding past the end of its input: without that slack the text is copied,
    // into the thread's buffer when it is within the reusable size.
    thread_local std::vector<char> reusablePadded;
    std::vector<char> ownPadded;
    const char *data = utf8.constData() + skipped;
    if (slackAfter(utf8) < simdjson::SIMDJSON_PADDING) {
        std::vector<char> &padded = reusable ? reusablePadded : ownPadded;
        padded.resize(length + simdjson::SIMDJSON_PADDING);
        std::copy_n(data, length, padded.data());
        data = padded.data();
    }
    const int failure = readPadded(data, length, reusable, nodes, texts, kernel);
    if (failure != simdjson::SUCCESS) {
        nodes.clear();
        texts.clear();
        if (error)
            *error = jsonError(QString::fromUtf8(simdjson::error_message(simdjson::error_code(failure))));
        return false;
    }
    return true;
}

QJsonValue parse(const QByteArray &utf8, Error *error)
{
    const NumberFreeReply reply = NumberFreeReply::read(utf8, error);
    return reply.isNull() ? QJsonValue(QJsonValue::Undefined) : reply.toJson();
}

} // namespace NumberFreeJson
