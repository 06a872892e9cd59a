#include "client/core/OutcomeResolution.h"

const QString &OutcomeResolution::textKey(Answer answer) const
{
    switch (answer) {
    case Done:
        return doneKey;
    case NotDone:
        return notDoneKey;
    case CannotTell:
        return cannotTellKey;
    case Unconfirmed:
    case Unanswered:
        break;
    }
    return unconfirmedKey;
}

OutcomeResolution OutcomeResolution::withTexts(const QString &stem, bool mayNotTell)
{
    const auto key = [&stem](const char *answer) { return QStringLiteral("Outcome.%1.%2.Msg").arg(stem, answer); };
    return {.doneKey = key("Done"),
            .notDoneKey = key("NotDone"),
            .unconfirmedKey = key("Unconfirmed"),
            .cannotTellKey = mayNotTell ? key("CannotTell") : QString()};
}

// The models read a service date as the device's time; the bank writes it in UTC, as its "Z" says, and by its own
// clock. Read so, the bank's dates compare with the moment of the send on the bank's clock.
std::optional<bool> OutcomeResolution::madeSince(const QList<QDateTime> &recordDates, const Sending &sent,
                                                 bool keptElsewhere)
{
    if (!sent.bankAt || !sent.bankCheckedAt)
        return std::nullopt;
    if (recordDates.isEmpty())
        return keptElsewhere ? std::nullopt : std::optional(false);
    const QDateTime from = sent.bankAt->addSecs(-sendingMarginSeconds);
    const QDateTime latest = sent.bankCheckedAt->addSecs(sendingMarginSeconds);
    int since = 0;
    for (const QDateTime &read : recordDates) {
        const QDateTime date = read.isValid() ? QDateTime(read.date(), read.time(), Qt::UTC) : QDateTime();
        if (!date.isValid() || date > latest)
            return std::nullopt;
        since += date >= from ? 1 : 0;
    }
    const bool made = since > sent.laterMade;
    if ((!made && keptElsewhere) || (made && sent.laterUnknown))
        return std::nullopt;
    return made;
}

std::optional<bool> OutcomeResolution::madeSince(const QList<QDateTime> &same, const QList<QDateTime> &mayBe,
                                                 const Sending &sent, bool keptElsewhere)
{
    const std::optional<bool> made = madeSince(same, sent, keptElsewhere);
    if (made != false)
        return made;
    return madeSince(mayBe, sent) == false ? made : std::nullopt;
}
