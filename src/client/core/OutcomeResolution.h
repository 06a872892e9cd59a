#pragma once

#include "client/core/ResultModels.h"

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
        Unconfirmed, // the load failed too: nobody knows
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

    // The text key of an answer.
    const QString &textKey(Answer answer) const;

    // The keys "Outcome.<stem>.Done.Msg", "Outcome.<stem>.NotDone.Msg" and "Outcome.<stem>.Unconfirmed.Msg".
    static OutcomeResolution withTexts(const QString &stem);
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
