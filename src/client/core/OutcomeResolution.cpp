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
