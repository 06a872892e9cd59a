#pragma once

#include <QList>
#include <QString>

// Values a customer types (references, card numbers, DLIs) with a character that could change a path if it were
// not kept inside its segment, and what the server reads back: "." and ".." name nothing.
struct PaymentTypedValue
{
    const char *name;
    QString value;
    QString read;
};

inline const QList<PaymentTypedValue> paymentTypedValues{
    {"slash", QStringLiteral("12/34"), QStringLiteral("12/34")},
    {"question mark", QStringLiteral("12?34"), QStringLiteral("12?34")},
    {"hash", QStringLiteral("12#34"), QStringLiteral("12#34")},
    {"percent", QStringLiteral("12%34"), QStringLiteral("12%34")},
    {"dot", QStringLiteral("."), QStringLiteral("%2E")},
    {"two dots", QStringLiteral(".."), QStringLiteral("%2E%2E")},
};
