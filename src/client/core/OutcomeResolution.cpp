#include "client/core/OutcomeResolution.h"

const QString &OutcomeResolution::textKey(Answer answer) const
{
    switch (answer) {
    case Done:
        return doneKey;
    case NotDone:
        return notDoneKey;
    case Unconfirmed:
    case Unanswered:
        break;
    }
    return unconfirmedKey;
}

OutcomeResolution OutcomeResolution::withTexts(const QString &stem)
{
    const auto key = [&stem](const char *answer) { return QStringLiteral("Outcome.%1.%2.Msg").arg(stem, answer); };
    return {.doneKey = key("Done"), .notDoneKey = key("NotDone"), .unconfirmedKey = key("Unconfirmed")};
}

// The models read a service date as the device's time; the bank writes it in UTC, as its "Z" says. Read so, the
// bank's dates compare with the moment a request was sent; a bank that writes its own zone's time instead finds
// its records too far from it, and nobody can tell.
std::optional<bool> OutcomeResolution::madeSince(const QList<QDateTime> &recordDates, const QDateTime &sentAt,
                                                 const QDateTime &checkedAt, bool keptElsewhere)
{
    const QDateTime sent = sentAt.toUTC();
    const QDateTime from = sent.addSecs(-readingToleranceSeconds);
    const QDateTime latest = checkedAt.toUTC().addSecs(clockToleranceSeconds);
    bool made = false;
    for (const QDateTime &read : recordDates) {
        const QDateTime date = read.isValid() ? QDateTime(read.date(), read.time(), Qt::UTC) : QDateTime();
        if (date.isValid() && date < from)
            continue;
        if (!date.isValid() || date < sent || date > latest)
            return std::nullopt;
        made = true;
    }
    if (!made && keptElsewhere)
        return std::nullopt;
    return made;
}
