#pragma once

#include <QList>
#include <QPair>
#include <QString>

class QByteArray;
class QJsonObject;

// The decoded key/value pairs of a query or of a form body, in the order they came.
struct SandboxFields
{
    // Splits "a=1&b=x+y" into pairs, percent-decoding both sides (SandboxTextLimits::fromPercentEncoding) and
    // reading "+" as a space.
    static SandboxFields parse(const QByteArray &encoded);

    bool contains(const QString &key) const;
    // The first value under key; empty when there is none.
    QString value(const QString &key) const;
    // A later value under the same key wins.
    QJsonObject toJson() const;

    QList<QPair<QString, QString>> pairs;
};
