#pragma once

// The reading of a reply's text into its list of values, compiled once per kernel of the parser: a kernel's source
// (NumberFreeKernel) is compiled for its kernel's instructions and includes only this, so that nothing compiled
// with those instructions can stand in for code the other sources share. The parser's structural pass and its
// unescaping of texts run the library's own kernel, which the library chooses by the CPU; this is the walk.
#include "client/core/NumberFreeKernel.h"

#include <simdjson.h>

namespace NumberFreeKernels::SIMDJSON_BUILTIN_IMPLEMENTATION {

namespace od = simdjson::SIMDJSON_BUILTIN_IMPLEMENTATION::ondemand;

// Replies up to the reusable size share the thread's parser; larger ones get their own so its buffers are freed.
constexpr size_t reusableParserLimit = NumberFreeKernel::reusableReplyLimit;
// Arrays and objects nest at most this deep, as in Qt's own JSON reader; the parser is told a little more
// because its own count starts at the document and ends inside the innermost container.
constexpr int maxNesting = 1024;
constexpr size_t parserDepth = maxNesting + 2;
// The quoted text may grow to this multiple of the input (plus a little) before the reply is refused.
constexpr qint64 maxGrowth = 4;
// No bank reply holds more values than this (a list of 100,000 movements holds 1.7 million); the tree of a
// reply of millions of tiny values would take many times the reply's size, so it is refused before it is built.
constexpr qint64 maxValues = 4'000'000;

// The bytes of a JSON string that starts at start (after its opening quote), up to its closing quote.
std::string_view stringBytes(const char *start)
{
    const char *end = start;
    while (*end != '"')
        end += *end == '\\' ? 2 : 1;
    return std::string_view(start, size_t(end - start));
}

// Writes the values into the reply's list while the parser walks the text: numbers and booleans as their text.
class NumberFreeListReader
{
public:
    using Node = NumberFreeValue::Node;
    using Kind = NumberFreeValue::Kind;

    NumberFreeListReader(const char *text, size_t length, std::vector<Node> &nodes, std::string &texts)
        : m_nodes(nodes),
          m_texts(texts),
          m_text(text),
          m_budget(qint64(length) * maxGrowth + 64)
    {
        // At most a value per two bytes (and a key per value): room for them all is taken at once, as the pages
        // of a large allocation count only once written and growing the list would copy it.
        m_nodes.reserve(std::min<size_t>(length / 2 + 2, 2 * maxValues + 2));
        m_texts.reserve(length + 16);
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
        char written[NumberFreeKernel::maxNumberText];
        const std::string_view text = NumberFreeJson::scalarText(token, written);
        if (text.empty())
            return simdjson::NUMBER_ERROR;
        addText(text);
        // The decoded reply may not grow beyond a few times the reply: what is written so far, the text up to
        // here with its numbers written out and quoted.
        m_growth += qint64(text.size() + 2) - qint64(token.size());
        const qint64 size = qint64(token.data() + token.size() - m_text) + m_growth;
        return size > m_budget ? simdjson::CAPACITY : simdjson::SUCCESS;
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

    // A string whose escapes the parser refuses but Qt's JSON reads, kept as its JSON text (see Kind::QtText).
    simdjson::error_code addQtText(std::string_view raw)
    {
        const size_t start = m_texts.size();
        if (!NumberFreeJson::appendQtText(raw, m_texts))
            return simdjson::STRING_ERROR;
        m_nodes.push_back(
            Node{quint32(start), quint32(m_texts.size() - start), quint32(m_nodes.size() + 1), Kind::QtText});
        return simdjson::SUCCESS;
    }

    std::vector<Node> &m_nodes;
    std::string &m_texts;
    const char *m_text;
    qint64 m_growth = 0; // what writing out and quoting the numbers so far added to the text
    qint64 m_budget;
    qint64 m_values = 0;
};

// The reply's list and buffer of the padded text, or the parser's complaint.
simdjson::error_code readText(const char *data, size_t length, std::vector<NumberFreeValue::Node> &nodes,
                              std::string &texts)
{
    const simdjson::padded_string_view view(data, length, length + simdjson::SIMDJSON_PADDING);
    thread_local od::parser reusable;
    std::unique_ptr<od::parser> ownParser;
    od::parser *parser = &reusable;
    if (length > reusableParserLimit) {
        ownParser = std::make_unique<od::parser>();
        parser = ownParser.get();
    }
    // Later allocations keep this depth.
    if (parser->max_depth() != parserDepth) {
        if (auto error = parser->allocate(length, parserDepth))
            return error;
    }

    od::document document;
    if (auto error = parser->iterate(view).get(document))
        return error;
    NumberFreeListReader reader(data, length, nodes, texts);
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
        return reader.scalar(document, type);
    }
    od::value root;
    if (auto error = document.get_value().get(root))
        return error;
    if (auto error = reader.walk(root, 1))
        return error;
    // Anything after the value is still in bounds.
    const char *rest = nullptr;
    if (document.current_location().get(rest) == simdjson::SUCCESS)
        return simdjson::TRAILING_CONTENT;
    return simdjson::SUCCESS;
}

int readList(const char *text, size_t length, std::vector<NumberFreeValue::Node> &nodes, std::string &texts)
{
    return readText(text, length, nodes, texts);
}

} // namespace NumberFreeKernels::SIMDJSON_BUILTIN_IMPLEMENTATION
