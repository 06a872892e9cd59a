#pragma once

#include <QString>

// One recipient collected by a drop-down: an e-mail address (type 0) or a phone number (type 1), as typed.
struct ContactMailObj
{
    uint type = 0;
    QString text;

    // The recipient as it is sent: an e-mail address trimmed, a phone number without blanks (an optional leading
    // "+", then 9 to 15 digits); null when the text is not one of its type.
    static QString sendable(uint type, const QString &typed);
};
