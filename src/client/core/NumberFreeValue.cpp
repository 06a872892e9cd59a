#include "client/core/NumberFreeValue.h"

#include <QAnyStringView>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <algorithm>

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
    const std::vector<Node> &nodes = *m_source.nodes;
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

QJsonValue NumberFreeValue::toJson() const
{
    if (isUndefined())
        return QJsonValue(QJsonValue::Undefined);
    const std::vector<Node> &nodes = *m_source.nodes;
    switch (node().kind) {
    case Kind::Null:
        return QJsonValue(QJsonValue::Null);
    case Kind::Text:
    case Kind::QtText:
        return toString();
    case Kind::Array: {
        QJsonArray array;
        forEachElement([&](const NumberFreeValue &element) { array.append(element.toJson()); });
        return array;
    }
    case Kind::Object: {
        QJsonObject object;
        for (quint32 i = m_index + 1; i < node().end; i = nodes[i + 1].end)
            object.insert(NumberFreeValue(m_source, i).toString(), NumberFreeValue(m_source, i + 1).toJson());
        return object;
    }
    }
    return {};
}
