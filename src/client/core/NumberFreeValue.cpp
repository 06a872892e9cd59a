#include "client/core/NumberFreeValue.h"

#include <QAnyStringView>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QVarLengthArray>
#include <algorithm>
#include <cstring>

namespace {

bool isAscii(QStringView key)
{
    return std::all_of(key.begin(), key.end(), [](QChar c) { return c.unicode() < 0x80; });
}

// Whether the UTF-8 bytes spell the key. UTF-8 takes as many bytes as UTF-16 takes units for ASCII only, and
// more for anything else.
bool spells(QByteArrayView bytes, QStringView key, bool asciiKey)
{
    if (bytes.size() != key.size())
        return !asciiKey && bytes.size() > key.size() && QAnyStringView::equal(QUtf8StringView(bytes), key);
    for (qsizetype i = 0; i < key.size(); ++i) {
        if (uchar(bytes[i]) >= 0x80 || key[i].unicode() != uchar(bytes[i]))
            return false;
    }
    return true;
}

// Writes values as compact JSON text into a buffer it grows as it goes.
class JsonTextWriter
{
public:
    explicit JsonTextWriter(qsizetype expected)
    {
        m_text.resize(expected);
        m_at = m_text.data();
    }

    // Room for the next bytes.
    void reserve(size_t bytes)
    {
        const qsizetype used = m_at - m_text.constData();
        if (m_text.size() - used >= qsizetype(bytes))
            return;
        m_text.resize(std::max(m_text.size() * 2, used + qsizetype(bytes)));
        m_at = m_text.data() + used;
    }
    // Within the room reserved.
    void put(char c) { *m_at++ = c; }
    void put(QByteArrayView bytes)
    {
        std::memcpy(m_at, bytes.data(), size_t(bytes.size()));
        m_at += bytes.size();
    }
    // The UTF-8 text as a JSON string, quotes, backslashes and control characters escaped: room for six bytes
    // per byte and the quotes.
    void putString(QByteArrayView text)
    {
        static constexpr char hex[] = "0123456789abcdef";
        put('"');
        for (const char c : text) {
            if (uchar(c) >= 0x20 && c != '"' && c != '\\') {
                put(c);
            } else if (uchar(c) >= 0x20) {
                put('\\');
                put(c);
            } else {
                put("\\u00");
                put(hex[uchar(c) >> 4]);
                put(hex[uchar(c) & 0xF]);
            }
        }
        put('"');
    }
    QByteArray text()
    {
        m_text.truncate(m_at - m_text.constData());
        return std::move(m_text);
    }

private:
    QByteArray m_text;
    char *m_at = nullptr;
};

} // namespace

QString NumberFreeValue::toString() const
{
    if (is(Kind::QtText))
        return QJsonDocument::fromJson('[' + bytes().toByteArray() + ']').array().first().toString();
    return isText() ? QString::fromUtf8(bytes()) : QString();
}

QByteArrayView NumberFreeValue::bytes() const
{
    if (!isText())
        return {};
    return QByteArrayView(m_source.texts->data() + node().textStart, qsizetype(node().textLength));
}

NumberFreeValue NumberFreeValue::value(QStringView key) const
{
    if (!isObject())
        return {};
    // Keys and values alternate; a repeated key's last value wins, as in Qt's JSON.
    NumberFreeValue found;
    const bool asciiKey = isAscii(key);
    const Nodes &nodes = *m_source.nodes;
    const char *texts = m_source.texts->data();
    for (quint32 i = m_index + 1, end = node().end; i < end; i = nodes[i + 1].end) {
        const Node &name = nodes[i];
        const bool match = name.kind == Kind::QtText
            ? NumberFreeValue(m_source, i).toString() == key
            : spells(QByteArrayView(texts + name.textStart, qsizetype(name.textLength)), key, asciiKey);
        if (match)
            found = NumberFreeValue(m_source, i + 1);
    }
    return found;
}

NumberFreeValue NumberFreeValue::valueAt(QStringView keyPath) const
{
    if (!keyPath.contains(u'.'))
        return value(keyPath);
    NumberFreeValue current = *this;
    for (const QStringView key : keyPath.tokenize(u'.'))
        current = current.value(key);
    return current;
}

QByteArray NumberFreeValue::jsonText() const
{
    // The list holds the values in the text's order: each is written as it comes, its container's punctuation
    // before it and the closing brackets of the containers that end before it.
    struct Open
    {
        quint32 end;
        bool object;
    };
    const Nodes &nodes = *m_source.nodes;
    const quint32 end = node().end;
    JsonTextWriter writer(qsizetype(end - m_index) * 24);
    QVarLengthArray<Open, 32> open;
    bool first = true;     // the first value in its container: no comma before it
    bool afterKey = false; // a member's value: its key and colon already written
    for (quint32 i = m_index; i < end; ++i) {
        const Node &value = nodes[i];
        writer.reserve(6 * size_t(value.textLength) + 8);
        for (; !open.empty() && open.back().end == i; open.pop_back()) {
            writer.reserve(1);
            writer.put(open.back().object ? '}' : ']');
            first = false;
        }
        bool key = false;
        if (afterKey) {
            afterKey = false;
        } else {
            if (!first)
                writer.put(',');
            key = !open.empty() && open.back().object;
        }
        first = false;
        switch (value.kind) {
        case Kind::Null:
            writer.put("null");
            break;
        case Kind::Text:
            writer.putString(QByteArrayView(m_source.texts->data() + value.textStart, qsizetype(value.textLength)));
            break;
        case Kind::QtText:
            writer.put(QByteArrayView(m_source.texts->data() + value.textStart, qsizetype(value.textLength)));
            break;
        case Kind::Array:
        case Kind::Object:
            writer.put(value.kind == Kind::Object ? '{' : '[');
            open.append(Open{value.end, value.kind == Kind::Object});
            first = true;
            break;
        }
        if (key) {
            writer.put(':');
            afterKey = true;
        }
    }
    for (; !open.empty(); open.pop_back()) {
        writer.reserve(1);
        writer.put(open.back().object ? '}' : ']');
    }
    return writer.text();
}

QJsonValue NumberFreeValue::toJson() const
{
    if (isUndefined())
        return QJsonValue(QJsonValue::Undefined);
    if (isNull())
        return QJsonValue(QJsonValue::Null);
    if (isText())
        return toString();
    // Qt's JSON builds its containers fastest from text: the values written out as compact JSON, read once.
    const QJsonDocument document = QJsonDocument::fromJson(jsonText());
    return isArray() ? QJsonValue(document.array()) : QJsonValue(document.object());
}

QJsonArray NumberFreeValue::toArray() const
{
    return isArray() ? toJson().toArray() : QJsonArray();
}
