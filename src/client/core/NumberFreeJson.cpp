#include "client/core/NumberFreeJson.h"

#include "platform/Error.h"

#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <simdjson.h>

namespace NumberFreeJson {
namespace {

namespace od = simdjson::ondemand;

// Integral values are written out digit by digit; beyond this the reply is refused rather than inflated.
constexpr qsizetype maxIntegerDigits = 64;
constexpr int fractionDigits = 5;
// Replies up to this size reuse the thread's parser; larger ones get their own so its buffers are freed.
constexpr size_t reusableParserLimit = 1 << 20;
// Arrays and objects nest at most this deep, as in Qt's own JSON reader; the parser is told a little more
// because its own count starts at the document and ends inside the innermost container.
constexpr int maxNesting = 1024;
constexpr size_t parserDepth = maxNesting + 2;
// The quoted text may grow to this multiple of the input (plus a little) before the reply is refused.
constexpr qsizetype maxGrowth = 4;
// No bank reply holds more values than this (a list of 100,000 movements holds 1.7 million); the tree of a
// reply of millof tiny values would take many times the reply's size, so it is refused before it is built.
constexpr qsizetype maxValues = 4'000'000;
const QByteArray byteOrderMark = "\xEF\xBB\xBF";

// Adds one to a string of decimal digits, growing it on carry.
void incrementDigits(std::string &digits)
{
    for (auto it = digits.rbegin(); it != digits.rend(); ++it) {
        if (*it != '9') {
            ++*it;
            return;
        }
        *it = '0';
    }
    digits = '1' + digits;
}

// Most amounts and identifiers already have the decoded form: an integer, or a fixed number with 2 to 5
// decimals that is not integral and has no trailing zero beyond the second decimal.
bool isWrittenAsItStands(std::string_view token)
{
    size_t i = token.front() == '-' ? 1 : 0;
    const size_t integerStart = i;
    while (i < token.size() && token[i] >= '0' && token[i] <= '9')
        ++i;
    const size_t integerDigits = i - integerStart;
    if (integerDigits == 0 || (integerDigits > 1 && token[integerStart] == '0'))
        return false;
    if (i == token.size())
        return token != "-0";
    if (token[i] != '.')
        return false;
    const size_t fractionStart = ++i;
    while (i < token.size() && token[i] >= '0' && token[i] <= '9')
        ++i;
    const size_t fractionDigits = i - fractionStart;
    if (i != token.size() || fractionDigits < 2 || fractionDigits > 5)
        return false;
    if (fractionDigits == 2)
        return token[fractionStart] != '0' || token[fractionStart + 1] != '0';
    return token.back() != '0';
}

// Rewrites the numbers and booleans of a JSON text as quoted text, copying everything else as it stands.
class Quoter
{
public:
    Quoter(const char *base, qsizetype length, QByteArray &out)
        : m_base(base),
          m_out(out),
          m_budget(length * maxGrowth + 64)
    {
    }

    // Recurses once per level of nesting, which stops at maxNesting.
    simdjson::error_code walk(od::value value, int depth)
    {
        if (++m_values > maxValues)
            return simdjson::CAPACITY;
        od::json_type type;
        if (auto error = value.type().get(type))
            return error;
        if ((type == od::json_type::object || type == od::json_type::array) && depth > maxNesting)
            return simdjson::DEPTH_ERROR;
        switch (type) {
        case od::json_type::object: {
            od::object object;
            if (auto error = value.get_object().get(object))
                return error;
            for (auto field : object) {
                od::value member;
                if (auto error = field.value().get(member))
                    return error;
                if (auto error = walk(member, depth + 1))
                    return error;
            }
            return simdjson::SUCCESS;
        }
        case od::json_type::array: {
            od::array array;
            if (auto error = value.get_array().get(array))
                return error;
            for (auto element : array) {
                od::value item;
                if (auto error = element.get(item))
                    return error;
                if (auto error = walk(item, depth + 1))
                    return error;
            }
            return simdjson::SUCCESS;
        }
        case od::json_type::number:
        case od::json_type::boolean:
            return quote(value.raw_json_token());
        default:
            return simdjson::SUCCESS; // strings and nulls stay as they are
        }
    }

    simdjson::error_code quote(std::string_view token)
    {
        while (!token.empty()
               && (token.back() == ' ' || token.back() == '\t' || token.back() == '\n' || token.back() == '\r'))
            token.remove_suffix(1);
        const char *start = token.data();
        m_out.append(m_base + m_copied, start - (m_base + m_copied));
        m_out.append('"');
        if (token == "true") {
            m_out.append('1');
        } else if (token == "false") {
            m_out.append('0');
        } else if (isWrittenAsItStands(token)) {
            m_out.append(token.data(), qsizetype(token.size()));
        } else {
            const QByteArray text = numberText(token);
            if (text.isEmpty())
                return simdjson::NUMBER_ERROR;
            m_out.append(text);
        }
        m_out.append('"');
        m_copied = (start - m_base) + qsizetype(token.size());
        return m_out.size() > m_budget ? simdjson::CAPACITY : simdjson::SUCCESS;
    }

    void finish(qsizetype length) { m_out.append(m_base + m_copied, length - m_copied); }

private:
    const char *m_base;
    QByteArray &m_out;
    qsizetype m_budget;
    qsizetype m_copied = 0;
    qsizetype m_values = 0;
};

Error jsonError(const QString &detail)
{
    return Error(errorDomain, errorCode,
                 QStringLiteral("The data couldn't be read because it isn't in the correct format."),
                 {{QStringLiteral("detail"), detail}});
}

// The space after the array's last byte that belongs to it (capacity() also counts space freed at the front).
size_t slackAfter(const QByteArray &bytes)
{
    return size_t(const_cast<QByteArray &>(bytes).data_ptr().freeSpaceAtEnd());
}

// The quoted-number form of the text (after any byte-order mark), or the parser's complaint.
simdjson::error_code rewrite(const QByteArray &utf8, QByteArray &out, bool &scalarRoot)
{
    const qsizetype skipped = utf8.startsWith(byteOrderMark) ? byteOrderMark.size() : 0;
    const qsizetype length = utf8.size() - skipped;
    // The parser reads up to a fixed padding past the end of its input.
    QByteArray padded;
    const char *data = utf8.constData() + skipped;
    if (slackAfter(utf8) < simdjson::SIMDJSON_PADDING) {
        padded.reserve(length + qsizetype(simdjson::SIMDJSON_PADDING));
        padded.append(data, length);
        data = padded.constData();
    }
    const simdjson::padded_string_view view(data, size_t(length), size_t(length) + simdjson::SIMDJSON_PADDING);

    thread_local od::parser reusable;
    std::unique_ptr<od::parser> ownParser;
    od::parser *parser = &reusable;
    if (size_t(length) > reusableParserLimit) {
        ownParser = std::make_unique<od::parser>();
        parser = ownParser.get();
    }
    // Later allocations keep this depth.
    if (parser->max_depth() != parserDepth) {
        if (auto error = parser->allocate(size_t(length), parserDepth))
            return error;
    }

    od::document document;
    if (auto error = parser->iterate(view).get(document))
        return error;
    out.reserve(length + length / 4 + 16);
    Quoter quoter(data, length, out);
    bool scalar = false;
    if (auto error = document.is_scalar().get(scalar))
        return error;
    scalarRoot = scalar;
    if (scalar) {
        od::json_type type;
        if (auto error = document.type().get(type))
            return error;
        std::string_view token;
        if (auto error = document.raw_json_token().get(token))
            return error;
        // One value and nothing after it: "1,2" is not JSON.
        const std::string_view rest(token.data() + token.size(), size_t(data + length - token.data()) - token.size());
        if (rest.find_first_not_of(" \t\n\r") != std::string_view::npos)
            return simdjson::TRAILING_CONTENT;
        if (type == od::json_type::number || type == od::json_type::boolean) {
            if (auto error = quoter.quote(token))
                return error;
        }
    } else {
        od::value root;
        if (auto error = document.get_value().get(root))
            return error;
        if (auto error = quoter.walk(root, 1))
            return error;
        // Anything after the value is still in bounds.
        const char *rest = nullptr;
        if (document.current_location().get(rest) == simdjson::SUCCESS)
            return simdjson::TRAILING_CONTENT;
    }
    quoter.finish(length);
    return simdjson::SUCCESS;
}

} // namespace

QByteArray numberText(std::string_view literal)
{
    size_t i = 0;
    const bool negative = i < literal.size() && literal[i] == '-';
    if (negative)
        ++i;
    std::string digits;
    qsizetype point = 0; // digits before the decimal point
    while (i < literal.size() && literal[i] >= '0' && literal[i] <= '9') {
        digits += literal[i++];
        ++point;
    }
    // JSON's grammar: no leading zeros, and digits on both sides of the point.
    if (point == 0 || (point > 1 && digits[0] == '0'))
        return {};
    if (i < literal.size() && literal[i] == '.') {
        ++i;
        const size_t before = digits.size();
        while (i < literal.size() && literal[i] >= '0' && literal[i] <= '9')
            digits += literal[i++];
        if (digits.size() == before)
            return {};
    }
    if (i < literal.size() && (literal[i] == 'e' || literal[i] == 'E')) {
        ++i;
        bool negativeExponent = false;
        if (i < literal.size() && (literal[i] == '+' || literal[i] == '-'))
            negativeExponent = literal[i++] == '-';
        qint64 exponent = 0;
        if (i >= literal.size() || literal[i] < '0' || literal[i] > '9')
            return {};
        while (i < literal.size() && literal[i] >= '0' && literal[i] <= '9') {
            exponent = qMin<qint64>(exponent * 10 + (literal[i++] - '0'), 1'000'000'000);
        }
        point += negativeExponent ? -exponent : exponent;
    }
    if (i != literal.size())
        return {};

    // Leading zeros move the point; trailing zeros change nothing.
    const size_t firstDigit = digits.find_first_not_of('0');
    if (firstDigit == std::string::npos)
        return "0";
    digits.erase(0, firstDigit);
    point -= qsizetype(firstDigit);
    digits.erase(digits.find_last_not_of('0') + 1);

    QByteArray text;
    if (qsizetype(digits.size()) <= point) { // integral
        if (point > maxIntegerDigits)
            return {};
        if (negative)
            text += '-';
        text += QByteArray::fromStdString(digits);
        text += QByteArray(point - qsizetype(digits.size()), '0');
        return text;
    }

    // Fixed point: whole digits, then exactly five decimals rounded half away from zero.
    if (point < 0) {
        if (-point > fractionDigits)
            return "0.00";
        digits = std::string(size_t(-point), '0') + digits;
        point = 0;
    }
    if (point > maxIntegerDigits)
        return {};
    std::string kept = digits.substr(0, size_t(point + fractionDigits));
    kept.append(size_t(point + fractionDigits) - kept.size(), '0');
    if (digits.size() > size_t(point + fractionDigits) && digits[size_t(point + fractionDigits)] >= '5')
        incrementDigits(kept);
    const qsizetype whole = qsizetype(kept.size()) - fractionDigits;
    std::string fraction = kept.substr(size_t(whole));
    while (fraction.size() > 2 && fraction.back() == '0')
        fraction.pop_back();
    const std::string integer = whole > 0 ? kept.substr(0, size_t(whole)) : std::string(1, '0');
    const bool zero = integer == "0" && fraction.find_first_not_of('0') == std::string::npos;
    if (negative && !zero)
        text += '-';
    text += QByteArray::fromStdString(integer) + '.' + QByteArray::fromStdString(fraction);
    return text;
}

QJsonValue parse(const QByteArray &utf8, Error *error)
{
    QByteArray quoted;
    bool scalarRoot = false;
    if (const auto failure = rewrite(utf8, quoted, scalarRoot); failure != simdjson::SUCCESS) {
        if (error)
            *error = jsonError(QString::fromUtf8(simdjson::error_message(failure)));
        return QJsonValue(QJsonValue::Undefined);
    }
    if (scalarRoot)
        quoted = '[' + quoted + ']';
    QJsonParseError parseError;
    const QJsonDocument document = QJsonDocument::fromJson(quoted, &parseError);
    if (parseError.error != QJsonParseError::NoError) {
        if (error)
            *error = jsonError(parseError.errorString());
        return QJsonValue(QJsonValue::Undefined);
    }
    if (scalarRoot)
        return document.array().first();
    return document.isArray() ? QJsonValue(document.array()) : QJsonValue(document.object());
}

} // namespace NumberFreeJson
