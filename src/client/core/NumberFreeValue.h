#pragma once

#include "client/core/NumberFreeAllocator.h"

#include <QByteArrayView>
#include <QJsonArray>
#include <QJsonValue>
#include <QString>
#include <QtGlobal>
#include <vector>

// One value of a decoded reply (NumberFreeReply), read where it lies; valid while its reply lives. A missing
// value (a key the object lacks, a member of what is no object) is undefined, as with QJsonValue.
class NumberFreeValue
{
public:
    // QtText: a text whose escapes only Qt's JSON reads (a surrogate that pairs with nothing, an unknown escape),
    // kept as its JSON text, quoted and escaped, for Qt's JSON to read.
    enum class Kind : quint8 { Null, Text, QtText, Array, Object };
    // One value in the reply's list; left unset until the reader writes it (see NumberFreeAllocator).
    struct Node
    {
        quint32 textStart;  // texts: where the text starts in the reply's buffer
        quint32 textLength; // texts: its length in bytes
        quint32 end;        // the index after the value and its contents
        Kind kind;

        bool operator==(const Node &) const = default;
    };
    // A reply's list of values and its buffer of texts.
    using Nodes = std::vector<Node, NumberFreeAllocator<Node>>;
    using Texts = std::vector<char, NumberFreeAllocator<char>>;
    // What a value reads from: its reply's list and buffer.
    struct Source
    {
        const Nodes *nodes = nullptr;
        const Texts *texts = nullptr;
    };

    NumberFreeValue() = default;
    NumberFreeValue(Source source, quint32 index) : m_source(source), m_index(index) {}

    bool isUndefined() const { return !m_source.nodes; }
    bool isNull() const { return is(Kind::Null); }
    bool isText() const { return is(Kind::Text) || is(Kind::QtText); }
    bool isArray() const { return is(Kind::Array); }
    bool isObject() const { return is(Kind::Object); }

    // The text of a text value; a null QString for any other value.
    QString toString() const;
    // The member's value (its last, when a key repeats), undefined when this is no object or lacks the key.
    NumberFreeValue value(QStringView key) const;
    // Through nested objects along a dotted key path ("data.page.items").
    NumberFreeValue valueAt(QStringView keyPath) const;
    // Whether this is an object with the key, whatever its value.
    bool contains(QStringView key) const { return !value(key).isUndefined(); }

    // Calls f with each element of an array, in order; nothing for any other value.
    template <class F>
    void forEachElement(F &&f) const
    {
        if (!isArray())
            return;
        for (quint32 i = m_index + 1; i < node().end; i = (*m_source.nodes)[i].end)
            f(NumberFreeValue(m_source, i));
    }

    // The value as Qt's JSON.
    QJsonValue toJson() const;
    // An array as Qt's JSON; empty for any other value.
    QJsonArray toArray() const;

private:
    bool is(Kind kind) const { return m_source.nodes && node().kind == kind; }
    // A text's bytes in the reply's buffer: UTF-8, or the JSON text of a QtText.
    QByteArrayView bytes() const;
    const Node &node() const { return (*m_source.nodes)[m_index]; }
    // A container as compact JSON text.
    QByteArray jsonText() const;

    Source m_source;
    quint32 m_index = 0;
};
