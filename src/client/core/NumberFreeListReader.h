#pragma once

// The reading of a reply's text into its list of values, compiled once per kernel of the parser: a kernel's source
// (NumberFreeKernel) is compiled for its kernel's instructions and includes only this, so that nothing compiled
// with those instructions can stand in for code the other sources share. The parser's structural pass runs the
// library's own kernel, which the library chooses by the CPU; this is the walk over what it found, which copies
// each text once, into the reply's buffer, with the kernel's vectors.
#include "client/core/NumberFreeKernel.h"

#include <simdjson.h>

#include <algorithm>

namespace NumberFreeKernels::SIMDJSON_BUILTIN_IMPLEMENTATION {

namespace vectors = simdjson::SIMDJSON_BUILTIN_IMPLEMENTATION;

// Arrays and objects nest at most this deep, as in Qt's own JSON reader.
constexpr int maxNesting = 1024;
// The quoted text may grow to this multiple of the input (plus a little) before the reply is refused.
constexpr qint64 maxGrowth = 4;
// No bank reply holds more values than this (a list of 100,000 movements holds 1.7 million); the tree of a
// reply of millions of tiny values would take many times the reply's size, so it is refused before it is built.
constexpr qint64 maxValues = 4'000'000;
// A text's copy is written a vector at a time: room for one past its end, and for an escape's bytes.
constexpr size_t copySlack = vectors::backslash_and_quote::BYTES_PROCESSED + 4;

bool isBlank(char c)
{
    return c == ' ' || c == '\t' || c == '\n' || c == '\r';
}

// The value of four hex digits; beyond 0xFFFF when one is no hex digit.
quint32 hexValue(const uint8_t *digits)
{
    quint32 value = 0;
    for (int i = 0; i < 4; ++i) {
        const uint8_t c = digits[i];
        const quint32 digit = c >= '0' && c <= '9'   ? c - '0'
            : (c | 0x20) >= 'a' && (c | 0x20) <= 'f' ? (c | 0x20) - 'a' + 10
                                                     : 0x10000;
        value = value << 4 | digit;
    }
    return value > 0xFFFF ? 0x10000 : value;
}

// Writes the values into the reply's list as it walks the structural characters the parser found: numbers and
// booleans as their text. A container's node is written when it opens and learns its end when it closes.
class NumberFreeListReader
{
public:
    using Node = NumberFreeValue::Node;
    using Kind = NumberFreeValue::Kind;

    NumberFreeListReader(const char *text, size_t length, const quint32 *structurals, quint32 count,
                         NumberFreeValue::Nodes &nodes, NumberFreeValue::Texts &texts)
        : m_text(text),
          m_length(length),
          m_structurals(structurals),
          m_count(count),
          m_nodes(nodes),
          m_texts(texts),
          m_budget(qint64(length) * maxGrowth + 64)
    {
        // A node per structural at most (a key's or value's start; punctuation has none), and no more than the
        // values allowed with their keys. Sizing writes nothing (NumberFreeAllocator): pages count once written.
        m_nodes.resize(std::min<size_t>(count, 2 * maxValues + 2));
        m_node = m_nodes.data();
        // The texts take at most the reply's bytes until numbers written out grow them.
        resizeTexts(0, length + copySlack + NumberFreeKernel::maxNumberText);
    }

    simdjson::error_code read()
    {
        quint32 i = 0; // the structural at hand
        for (;;) {
            // A value (its key and colon read already, in an object).
            if (i >= m_count)
                return simdjson::INCOMPLETE_ARRAY_OR_OBJECT;
            if (++m_values > maxValues)
                return simdjson::CAPACITY;
            const char c = at(i);
            if (c == '{' || c == '[') {
                if (m_depth == maxNesting)
                    return simdjson::DEPTH_ERROR;
                const bool object = c == '{';
                m_open[m_depth++] = Open{add(0, 0, object ? Kind::Object : Kind::Array), object};
                if (at(++i) != (object ? '}' : ']')) {
                    if (object) {
                        if (auto error = key(i))
                            return error;
                    }
                    continue;
                }
                ++i;
                close();
            } else if (auto error = scalar(i++)) {
                return error;
            }
            // After a value: the containers that end here close, then a comma leads to the next value.
            for (;;) {
                if (m_depth == 0)
                    return i == m_count ? finish() : simdjson::TRAILING_CONTENT;
                const bool object = m_open[m_depth - 1].object;
                const char after = at(i++);
                if (after == ',')
                    break;
                if (after != (object ? '}' : ']'))
                    return i > m_count ? simdjson::INCOMPLETE_ARRAY_OR_OBJECT : simdjson::TAPE_ERROR;
                close();
            }
            if (m_open[m_depth - 1].object) {
                if (auto error = key(i))
                    return error;
            }
        }
    }

private:
    struct Open
    {
        quint32 node;
        bool object;
    };

    // The character a structural starts with; none past the last.
    char at(quint32 i) const { return i < m_count ? m_text[m_structurals[i]] : '\0'; }
    // Where the structural after i starts: a scalar's token ends there, blanks aside.
    const char *limit(quint32 i) const { return m_text + (i + 1 < m_count ? m_structurals[i + 1] : m_length); }

    void close()
    {
        const Open &open = m_open[--m_depth];
        m_nodes[open.node].end = quint32(m_node - m_nodes.data());
    }

    simdjson::error_code finish()
    {
        m_nodes.resize(size_t(m_node - m_nodes.data()));
        m_texts.resize(size_t(m_out - m_texts.data()));
        return simdjson::SUCCESS;
    }

    // A member's key at i and its colon; i moves to its value.
    simdjson::error_code key(quint32 &i)
    {
        if (at(i) != '"')
            return i >= m_count ? simdjson::INCOMPLETE_ARRAY_OR_OBJECT : simdjson::TAPE_ERROR;
        if (auto error = string(i))
            return error;
        if (at(++i) != ':')
            return simdjson::TAPE_ERROR;
        ++i;
        return simdjson::SUCCESS;
    }

    // A string, null, number or boolean.
    simdjson::error_code scalar(quint32 i)
    {
        const char c = at(i);
        if (c == '"')
            return string(i);
        const char *start = m_text + m_structurals[i];
        const char *end = limit(i);
        while (end != start && isBlank(end[-1]))
            --end;
        const std::string_view token(start, size_t(end - start));
        if (c == 'n') {
            if (token != "null")
                return simdjson::N_ATOM_ERROR;
            add(0, 0, Kind::Null);
            return simdjson::SUCCESS;
        }
        return number(token);
    }

    // A number or boolean token, as its text.
    simdjson::error_code number(std::string_view token)
    {
        char written[NumberFreeKernel::maxNumberText];
        const std::string_view text = NumberFreeJson::scalarText(token, written);
        if (text.empty())
            return simdjson::NUMBER_ERROR;
        // The decoded reply may not grow beyond a few times the reply: what is written so far, the text up to
        // here with its numbers written out and quoted.
        m_growth += qint64(text.size() + 2) - qint64(token.size());
        const qint64 size = qint64(token.data() + token.size() - m_text) + m_growth;
        if (size > m_budget)
            return simdjson::CAPACITY;
        room(text.size());
        add(offset(m_out), quint32(text.size()), Kind::Text);
        m_out = std::copy(text.begin(), text.end(), m_out);
        return simdjson::SUCCESS;
    }

    // The string whose opening quote is structural i, unescaped into the texts.
    simdjson::error_code string(quint32 i)
    {
        const char *start = m_text + m_structurals[i] + 1;
        const char *end = limit(i);
        room(size_t(end - start));
        char *textStart = m_out;
        const char *after = unescape(start, end);
        if (!after) {
            m_out = textStart;
            return qtText(start, end);
        }
        add(offset(textStart), quint32(m_out - textStart), Kind::Text);
        // Only blanks between the closing quote and the next structural.
        return after <= end && std::all_of(after, end, isBlank) ? simdjson::SUCCESS : simdjson::TAPE_ERROR;
    }

    // Copies the string that starts at from (after its opening quote) to the texts, unescaped, a vector at a time;
    // the byte after its closing quote, or null for an escape the reader does not take or no quote before end.
    const char *unescape(const char *from, const char *end)
    {
        using Finder = vectors::backslash_and_quote;
        const auto *src = reinterpret_cast<const uint8_t *>(from);
        const auto *stop = reinterpret_cast<const uint8_t *>(end);
        auto *dst = reinterpret_cast<uint8_t *>(m_out);
        while (src < stop) {
            Finder found = Finder::copy_and_find(src, dst);
            if (found.has_quote_first()) {
                m_out = reinterpret_cast<char *>(dst + found.quote_index());
                return reinterpret_cast<const char *>(src + found.quote_index() + 1);
            }
            if (!found.has_backslash()) {
                src += Finder::BYTES_PROCESSED;
                dst += Finder::BYTES_PROCESSED;
                continue;
            }
            const int backslash = found.backslash_index();
            src += backslash;
            dst += backslash;
            if (src >= stop)
                return nullptr;
            if (src[1] == 'u') {
                if (!unescapeCodePoint(src, dst))
                    return nullptr;
                continue;
            }
            const char unescaped = escaped(src[1]);
            if (!unescaped)
                return nullptr;
            *dst++ = uint8_t(unescaped);
            src += 2;
        }
        return nullptr;
    }

    // The character a backslash and c stand for; none for an escape JSON does not have.
    static char escaped(uint8_t c)
    {
        switch (c) {
        case '"':
        case '\\':
        case '/':
            return char(c);
        case 'b':
            return '\b';
        case 'f':
            return '\f';
        case 'n':
            return '\n';
        case 'r':
            return '\r';
        case 't':
            return '\t';
        default:
            return '\0';
        }
    }

    // A \u escape at src (a surrogate pair takes two) as UTF-8; false for bad digits or a surrogate that pairs with
    // nothing. The padding after the text covers the digits read past a cut escape.
    static bool unescapeCodePoint(const uint8_t *&src, uint8_t *&dst)
    {
        quint32 code = hexValue(src + 2);
        src += 6;
        if (code >= 0xD800 && code < 0xDC00) {
            const quint32 low = src[0] == '\\' && src[1] == 'u' ? hexValue(src + 2) : 0;
            if (low < 0xDC00 || low > 0xDFFF)
                return false;
            code = 0x10000 + ((code - 0xD800) << 10) + (low - 0xDC00);
            src += 6;
        } else if ((code >= 0xDC00 && code < 0xE000) || code > 0xFFFF) {
            return false; // a low surrogate alone, or no hex digits
        }
        if (code < 0x80) {
            *dst++ = uint8_t(code);
        } else if (code < 0x800) {
            *dst++ = uint8_t(0xC0 | code >> 6);
            *dst++ = uint8_t(0x80 | (code & 0x3F));
        } else if (code < 0x10000) {
            *dst++ = uint8_t(0xE0 | code >> 12);
            *dst++ = uint8_t(0x80 | (code >> 6 & 0x3F));
            *dst++ = uint8_t(0x80 | (code & 0x3F));
        } else {
            *dst++ = uint8_t(0xF0 | code >> 18);
            *dst++ = uint8_t(0x80 | (code >> 12 & 0x3F));
            *dst++ = uint8_t(0x80 | (code >> 6 & 0x3F));
            *dst++ = uint8_t(0x80 | (code & 0x3F));
        }
        return true;
    }

    // A string whose escapes only Qt's JSON reads, kept as its JSON text (see Kind::QtText); its bytes run from
    // start to its closing quote, before end.
    simdjson::error_code qtText(const char *start, const char *end)
    {
        const char *quote = start;
        while (quote < end && *quote != '"')
            quote += *quote == '\\' ? 2 : 1;
        if (quote >= end || !std::all_of(quote + 1, end, isBlank))
            return simdjson::STRING_ERROR;
        const std::string_view raw(start, size_t(quote - start));
        if (!NumberFreeJson::qtReadsText(raw))
            return simdjson::STRING_ERROR;
        char *textStart = m_out;
        *m_out++ = '"';
        m_out = std::copy(raw.begin(), raw.end(), m_out);
        *m_out++ = '"';
        add(offset(textStart), quint32(m_out - textStart), Kind::QtText);
        return simdjson::SUCCESS;
    }

    // Where a text written at this byte starts in the texts.
    quint32 offset(const char *at) const { return quint32(at - m_texts.data()); }

    // The next node, its end the one after it until a container closes; its index.
    quint32 add(quint32 textStart, quint32 textLength, Kind kind)
    {
        const quint32 index = quint32(m_node - m_nodes.data());
        *m_node++ = Node{textStart, textLength, index + 1, kind};
        return index;
    }

    // Room in the texts for a text of up to this many bytes (and its quotes), with the slack of a copy.
    void room(size_t bytes)
    {
        if (size_t(m_end - m_out) < bytes + 2 + copySlack)
            resizeTexts(size_t(m_out - m_texts.data()), bytes + 2 + copySlack);
    }

    // Keeps the used bytes and makes room for as many more again, or what is asked.
    void resizeTexts(size_t used, size_t asked)
    {
        m_texts.resize(used);
        m_texts.reserve(used + std::max(used, asked));
        m_texts.resize(m_texts.capacity());
        m_out = m_texts.data() + used;
        m_end = m_texts.data() + m_texts.size();
    }

    const char *m_text;
    size_t m_length;
    const quint32 *m_structurals;
    quint32 m_count;
    NumberFreeValue::Nodes &m_nodes;
    NumberFreeValue::Texts &m_texts;
    Node *m_node = nullptr; // the next node to write
    char *m_out = nullptr;  // the next text byte to write
    char *m_end = nullptr;  // the texts' end
    Open m_open[maxNesting];
    int m_depth = 0;
    qint64 m_growth = 0; // what writing out and quoting the numbers so far added to the text
    qint64 m_budget;
    qint64 m_values = 0;
};

int readList(const char *text, size_t length, const quint32 *structurals, quint32 count, NumberFreeValue::Nodes &nodes,
             NumberFreeValue::Texts &texts)
{
    return NumberFreeListReader(text, length, structurals, count, nodes, texts).read();
}

} // namespace NumberFreeKernels::SIMDJSON_BUILTIN_IMPLEMENTATION
