#pragma once

#include "client/core/ResultModels.h"

#include <QDateTime>
#include <QList>
#include <QString>
#include <QVariant>
#include <algorithm>
#include <functional>
#include <memory>
#include <optional>

class RestService;

// How the outcome of a request is learned when its answer was lost: the load that tells what the bank holds, how
// the load's answer reads, and the string table's texts the customer reads for each answer. A request's catalogue
// row declares it (RestService::Descriptor::resolution); the entry runs it (OutcomeResolver).
struct OutcomeResolution
{
    enum Answer {
        Done,        // the bank holds what the request asked for
        NotDone,     // the bank holds what it held before
        Unconfirmed, // the load failed too, or what it brought cannot tell: nobody knows
        Unanswered   // the bank answered the load, but what it holds does not say: no check again would tell more
    };

    // The load, made anew for each check.
    std::function<std::shared_ptr<RestService>()> load = {};
    // Whether the load's result (as its model parses it) shows the request done; none when nothing in it tells
    // this request's effect apart (the answer is then that it could not be confirmed).
    std::function<std::optional<bool>(const QVariant &loaded)> isDone = {};
    // Whether the load's result says anything of the request at all; none: it always does. Declared by a load
    // that a bank may answer without the field that tells (or refuse): such an answer, and a refusal of the
    // bank's own, is Unanswered.
    std::function<bool(const QVariant &loaded)> says = {};
    QString doneKey = {};
    QString notDoneKey = {};
    QString unconfirmedKey = {};

    // How far apart the bank's clock and the device's may be; and how far apart their readings of a date may be
    // (a time of one zone read as another's): a record dated further before a request is an older one.
    static constexpr qint64 clockToleranceSeconds = 5 * 60;
    static constexpr qint64 readingToleranceSeconds = 24 * 60 * 60;

    // The text key of an answer.
    const QString &textKey(Answer answer) const;

    // What the bank's records like a request's own, each dated by the bank when it made it, say of the request sent
    // at sentAt, checked at checkedAt: made when all are dated from sentAt to checkedAt (give or take the clocks'
    // tolerance); not made when there is none, unless what it made may be kept elsewhere (a company's money move
    // waits for its signatures); otherwise nothing: one undated or dated otherwise may be an earlier one. Those
    // dated more than the readings' tolerance before sentAt are older ones, not counted.
    static std::optional<bool> madeSince(const QList<QDateTime> &recordDates, const QDateTime &sentAt,
                                         const QDateTime &checkedAt, bool keptElsewhere = false);

    // The keys "Outcome.<stem>.Done.Msg", "Outcome.<stem>.NotDone.Msg" and "Outcome.<stem>.Unconfirmed.Msg".
    static OutcomeResolution withTexts(const QString &stem);
    // A new record, read from the list that Load brings: its Records that match, each dated by the bank when it
    // made it (creationDate), say whether it was made since now, when it is sent (madeSince, keptElsewhere as
    // there).
    template <class Load, class Record>
    static OutcomeResolution creation(const QString &stem, std::function<bool(const Record &)> matches,
                                      bool keptElsewhere = false)
    {
        const QDateTime sentAt = QDateTime::currentDateTime();
        OutcomeResolution resolution = withTexts(stem);
        resolution.load = [] { return std::make_shared<Load>(); };
        resolution.isDone = [matches = std::move(matches), sentAt, keptElsewhere](const QVariant &loaded) {
            QList<QDateTime> dates;
            for (const std::shared_ptr<Record> &record : ResultModels::listOf<Record>(loaded)) {
                if (matches(*record))
                    dates.append(record->creationDate);
            }
            return madeSince(dates, sentAt, QDateTime::currentDateTime(), keptElsewhere);
        };
        return resolution;
    }
    // A deletion, done when the list that Load brings holds no Record of the identifier.
    template <class Load, class Record>
    static OutcomeResolution deletion(const QString &identifier, const QString &stem)
    {
        OutcomeResolution resolution = withTexts(stem);
        resolution.load = [] { return std::make_shared<Load>(); };
        resolution.isDone = [identifier](const QVariant &loaded) {
            const QList<std::shared_ptr<Record>> kept = ResultModels::listOf<Record>(loaded);
            return std::none_of(kept.cbegin(), kept.cend(),
                                [&identifier](const auto &record) { return record->identifier == identifier; });
        };
        return resolution;
    }
};
