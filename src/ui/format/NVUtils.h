#pragma once

#include <QDateTime>
#include <QString>

struct NVPeriodicity;

// Display texts: coded values, list and conversation dates, periodicities. Money texts are CurrencyFormat's.
namespace NVUtils {

// 0 to 3: the unknown, inquiry, complaint and other texts; any other type a null text.
QString buildConversationTypeString(unsigned type);
// 0 the empty text; 1 intra-bank, 2 inter-bank, 3 and 4 scheduled; any other type a null text.
QString buildTransferTypeString(unsigned type);

// Today: "HH:mm"; yesterday: the "YESTERDAY" text; otherwise "dd-MM-yy".
QString buildTodayYesterdayStringFromDate(const QDateTime &date, const QDateTime &now = QDateTime::currentDateTime());
// Today and yesterday with their time ("Hoje 14:05"); otherwise "dd-MM-yy".
QString buildDateStringForConversationFromDate(const QDateTime &date,
                                               const QDateTime &now = QDateTime::currentDateTime());

// "Transferência periódica" for any periodic type, "Transferência única" for 0.
QString buildPeriocityStringFrom(unsigned periodicityType);
// The last payment date, else the number of payments when it is 1 or more, else "until further notice".
QString buildRegularityStringFrom(const NVPeriodicity &periodicity);

// True when the whole text looks like an e-mail address.
bool validateEmail(const QString &text);

} // namespace NVUtils
