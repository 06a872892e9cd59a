#include "client/core/NumberFreeJson.h"

#include "client/core/NumberFreeReply.h"
#include "platform/Error.h"

#include <QJsonDocument>
#include <simdjson.h>

#include <algorithm>
#include <cstring>

namespace NumberFreeJson {
namespace {

namespace od = simdjson::ondemand;

// Integral values are written out digit by digit; beyond this the reply is refused rather than inflated.
constexpr qsizetype maxIntegerDigits = 64;
constexpr int fractionDigits = 5;
// The longest text of a number: a sign, the whole digits and a carry into one more, the point and the decimals.
constexpr size_t maxNumberText = 1 + maxIntegerDigits + 1 + 1 + fractionDigits;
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

// The bytes of a JSON string that starts at start (after its opening quote), up to its closing quote.
std::string_view stringBytes(const char *start)
{
    const char *end = start;
    while (*end != '"')
        end += *end == '\\' ? 2 : 1;
    return std::string_view(start, size_t(end - start));
}

// Writes the values into the reply's list while the parser walks the text: numbers and booleans as their text.
class ReplyListWriter
{
public:
    using Node = NumberFreeValue::Node;
    using Kind = NumberFreeValue::Kind;

    ReplyListWriter(qsizetype length, std::vector<Node> &nodes, std::string &texts)
        : m_nodes(nodes),
          m_texts(texts),
          m_size(length),
          m_budget(length * maxGrowth + 64)
    {
        // At most a value per two bytes (and a key per value): room for them all is taken at once, as the pages
        // of a large allocation count only once written and growing the list would copy it.
        m_nodes.reserve(size_t(std::min<qsizetype>(length / 2 + 2, 2 * maxValues + 2)));
        m_texts.reserve(size_t(length) + 16);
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
            const size_t at = open(Kind::Object);
            for (auto found : object) {
                od::field field;
                if (auto error = std::move(found).get(field))
                    return error;
                // Unescaping the key lets go of its raw text.
                const char *rawKey = field.key().raw();
                std::string_view key;
                if (auto error = field.unescaped_key().get(key)) {
                    const std::string_view raw = stringBytes(rawKey);
                    if (error != simdjson::STRING_ERROR)
                        return error;
                    if (auto refused = addQtText(raw))
                        return refused;
                } else {
                    addText(key);
                }
                if (auto error = walk(field.value(), depth + 1))
                    return error;
            }
            m_nodes[at].end = quint32(m_nodes.size());
            return simdjson::SUCCESS;
        }
        case od::json_type::array: {
            od::array array;
            if (auto error = value.get_array().get(array))
                return error;
            const size_t at = open(Kind::Array);
            for (auto element : array) {
                od::value item;
                if (auto error = element.get(item))
                    return error;
                if (auto error = walk(item, depth + 1))
                    return error;
            }
            m_nodes[at].end = quint32(m_nodes.size());
            return simdjson::SUCCESS;
        }
        default:
            return scalar(value, type);
        }
    }

    // A string, null, number or boolean: a value inside the text or the whole text.
    template <class Json>
    simdjson::error_code scalar(Json &json, od::json_type type)
    {
        switch (type) {
        case od::json_type::string: {
            simdjson::simdjson_result<std::string_view> found = json.raw_json_token();
            std::string_view token;
            if (auto error = std::move(found).get(token))
                return error;
            std::string_view text;
            if (auto error = json.get_string().get(text)) {
                // The token runs from its opening quote to the next value, over its closing quote and blanks.
                const std::string_view raw = stringBytes(token.data() + 1);
                if (error != simdjson::STRING_ERROR)
                    return error;
                return addQtText(raw);
            }
            addText(text);
            return simdjson::SUCCESS;
        }
        case od::json_type::null: {
            bool null = false;
            if (auto error = json.is_null().get(null))
                return error;
            if (!null)
                return simdjson::N_ATOM_ERROR;
            open(Kind::Null);
            return simdjson::SUCCESS;
        }
        case od::json_type::number:
        case od::json_type::boolean: {
            // A value gives its token as it stands, the whole text as a result that may fail.
            simdjson::simdjson_result<std::string_view> found = json.raw_json_token();
            std::string_view token;
            if (auto error = std::move(found).get(token))
                return error;
            return number(token);
        }
        default:
            return simdjson::INCORRECT_TYPE;
        }
    }

private:
    // A number or boolean token, as its text.
    simdjson::error_code number(std::string_view token)
    {
        while (!token.empty()
               && (token.back() == ' ' || token.back() == '\t' || token.back() == '\n' || token.back() == '\r'))
            token.remove_suffix(1);
        char written[maxNumberText];
        std::string_view text = token;
        if (token == "true") {
            text = "1";
        } else if (token == "false") {
            text = "0";
        } else if (!isWrittenAsItStands(token)) {
            const size_t length = writeNumber(token, written);
            if (length == 0)
                return simdjson::NUMBER_ERROR;
            text = std::string_view(written, length);
        }
        addText(text);
        // The decoded reply may not grow beyond a few times the reply: its size as text, the numbers written
        // out and quoted.
        m_size += qsizetype(text.size() + 2) - qsizetype(token.size());
        return m_size > m_budget ? simdjson::CAPACITY : simdjson::SUCCESS;
    }

    size_t open(Kind kind)
    {
        m_nodes.push_back(Node{0, 0, quint32(m_nodes.size() + 1), kind});
        return m_nodes.size() - 1;
    }

    void addText(std::string_view text)
    {
        m_nodes.push_back(Node{quint32(m_texts.size()), quint32(text.size()), quint32(m_nodes.size() + 1), Kind::Text});
        m_texts.append(text);
    }

    // A string whose escapes the parser refuses, Qt's JSON reads (a surrogate that pairs with nothing, an unknown
    // escape): kept as its JSON text, quotes included; refused when Qt's JSON refuses it too.
    simdjson::error_code addQtText(std::string_view raw)
    {
        const QByteArray token = '"' + QByteArray(raw.data(), qsizetype(raw.size())) + '"';
        QJsonParseError error;
        QJsonDocument::fromJson('[' + token + ']', &error);
        if (error.error != QJsonParseError::NoError)
            return simdjson::STRING_ERROR;
        m_nodes.push_back(
            Node{quint32(m_texts.size()), quint32(token.size()), quint32(m_nodes.size() + 1), Kind::QtText});
        m_texts.append(token.constData(), size_t(token.size()));
        return simdjson::SUCCESS;
    }

    std::vector<Node> &m_nodes;
    std::string &m_texts;
    qsizetype m_size; // the reply's size as text with the numbers so far written out
    qsizetype m_budget;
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

// The reply's list and buffer of the text (after any byte-order mark), or the parser's complaint.
simdjson::error_code readList(const QByteArray &utf8, std::vector<NumberFreeValue::Node> &nodes, std::string &texts)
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
    ReplyListWriter writer(length, nodes, texts);
    bool scalar = false;
    if (auto error = document.is_scalar().get(scalar))
        return error;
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
        return writer.scalar(document, type);
    }
    od::value root;
    if (auto error = document.get_value().get(root))
        return error;
    if (auto error = writer.walk(root, 1))
        return error;
    // Anything after the value is still in bounds.
    const char *rest = nullptr;
    if (document.current_location().get(rest) == simdjson::SUCCESS)
        return simdjson::TRAILING_CONTENT;
    return simdjson::SUCCESS;
}

} // namespace

QByteArray numberText(std::string_view literal)
{
    char text[maxNumberText];
    return QByteArray(text, qsizetype(writeNumber(literal, text)));
}

bool read(const QByteArray &utf8, std::vector<NumberFreeValue::Node> &nodes, std::string &texts, Error *error)
{
    if (const auto failure = readList(utf8, nodes, texts); failure != simdjson::SUCCESS) {
        if (error)
            *error = jsonError(QString::fromUtf8(simdjson::error_message(failure)));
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
