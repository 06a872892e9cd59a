/*
 * Turns codes, dates and transfer schedules into localized texts, and tests the form of an e-mail
 * address. The date texts compare calendar days through DateNorvik, today first, then yesterday,
 * and leave the plain date for the rest. The schedule text takes the first value that is set and
 * ends in a general wording.
 */
#include "ui/format/NVUtils.h"

#include "platform/NVLocalized.h"
#include "platform/NullAdditions.h"
#include "ui/format/DateNorvik.h"
#include "ui/format/NVPeriodicity.h"

#include <QRegularExpression>
#include <iterator>

namespace NVUtils {

QString buildConversationTypeString(unsigned type)
{
    static const char *const keys[] = {"CONVERSATION_TYPE_UNKNOWN", "CONVERSATION_TYPE_INQUIRY",
                                       "CONVERSATION_TYPE_COMPLAINT", "CONVERSATION_TYPE_OTHER"};
    // The type is unsigned, so the upper bound is enough: 3 picks the last key, 4 gives a null
    // text.
    return type < std::size(keys) ? NVLocalized(keys[type]) : QString();
}

QString buildTransferTypeString(unsigned type)
{
    switch (type) {
    // An empty text that is not null, so isNull() tells type 0 from an unlisted type.
    case 0:
        return QStringLiteral("");
    case 1:
        return NVLocalized("TRANSFER_INTRA_BANK");
    case 2:
        return NVLocalized("TRANSFER_INTER_BANK");
    case 3:
    case 4:
        return NVLocalized("TRANSFER_SCHEDULE");
    default:
        return {};
    }
}

QString buildTodayYesterdayStringFromDate(const QDateTime &date, const QDateTime &now)
{
    if (DateNorvik::isDateToday(date, now))
        return DateNorvik::toStringWithHourFormat(date);
    if (DateNorvik::isDateYesterday(date, now))
        return NVLocalized("YESTERDAY");
    // Reached by every other day, future ones too, and by an invalid date, which passes neither
    // test and comes out as "-".
    return DateNorvik::toStringWithAppFormat(date);
}

QString buildDateStringForConversationFromDate(const QDateTime &date, const QDateTime &now)
{
    if (DateNorvik::isDateToday(date, now))
        return NVLocalized("TODAY") + u' ' + DateNorvik::toStringWithHourFormat(date);
    if (DateNorvik::isDateYesterday(date, now))
        return NVLocalized("YESTERDAY") + u' ' + DateNorvik::toStringWithHourFormat(date);
    return DateNorvik::toStringWithAppFormat(date);
}

QString buildPeriocityStringFrom(unsigned periodicityType)
{
    if (periodicityType == 0)
        return NVLocalized("TRANSFER_UNIQUE");
    return NVLocalized("TRANSFER") + u' ' + NVLocalized("TRANSFER_PERIODIC");
}

QString buildRegularityStringFrom(const NVPeriodicity &periodicity)
{
    // A valid last date wins over a number of payments when both are set.
    if (periodicity.regularityDate.isValid())
        return NVLocalized("TRANSFER.LAST.PAYMENT.DATE") + u'\n'
            + DateNorvik::toStringWithAppFormat(periodicity.regularityDate);
    const qint64 payments = NullAdditions::integerValue(periodicity.regularityNumber);
    if (payments >= 1)
        return NVLocalized("TRANSFER.NUMBER.PAYMENTS") + u'\n' + NVLocalized("TRANSFER.PAYMENT.QUANTITY") + u' '
            + QString::number(payments);
    return NVLocalized("TRANSFER.OTHERWISE");
}

bool validateEmail(const QString &text)
{
    // After the "@" it takes one or more labels ending in a dot, then at least two ASCII letters:
    // the domain "b.pt" matches, "b" and "b.p" do not.
    static const QRegularExpression pattern(
        QRegularExpression::anchoredPattern(QStringLiteral(".+@([A-Za-z0-9-]+\\.)+[A-Za-z]{2}[A-Za-z]*")));
    return pattern.match(text).hasMatch();
}

} // namespace NVUtils
