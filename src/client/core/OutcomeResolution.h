#pragma once

#include "client/core/ChangeIdentity.h"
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
// row declares it (RestService::Descriptor::resolution); the entry runs it (OutcomeResolver), handing the load and
// its reading the moment the request was sent.
struct OutcomeResolution
{
    enum Answer {
        Done,        // the bank holds what the request asked for
        NotDone,     // the bank holds what it held before
        Unconfirmed, // the check itself failed (its load did not come): asked again, it may tell
        Unanswered,  // the bank answered the load, but what it holds does not say: no check again would tell more
        CannotTell   // what the bank holds cannot tell this request's effect from an earlier one's: nor would a check
                     // again
    };

    // When the request was sent: by the device's clock (the entry's one send time of the call), and by the bank's
    // clock as it stood at the send (BankClock: the offset heard before it; none when no reply had stated it), with
    // the bank's time of the check.
    struct Sending
    {
        QDateTime at;
        std::optional<QDateTime> bankAt = {};
        std::optional<QDateTime> bankCheckedAt = {};
        // The session it was sent in may act for a company: a money move may wait for its signatures, kept
        // elsewhere (what the stage elsewhere reads, and a creation's keptElsewhere).
        bool forCompany = false;
        // The customer's later identical sends (a repeat they chose): how many the bank is known to have made (their
        // reply, or their check), and whether any is still unknown. A record of theirs is never this one's.
        int laterMade = 0;
        bool laterUnknown = false;
        // The change's identity as the entry keyed it (RestService::identity, with the customer's accounts): what
        // a stage takes a record of the bank's for the change by.
        ChangeIdentity identity = {};

        // The moment a list of the records made since the send is asked from: the readings' tolerance before the
        // send, on the bank's clock where it was known (the device's may since have been set right, or be days
        // away).
        QDateTime listedFrom() const { return bankAt.value_or(at).addSecs(-readingToleranceSeconds); }
    };

    // The load, made anew for each check.
    std::function<std::shared_ptr<RestService>(const Sending &sent)> load = {};
    // Whether the load's result (as its model parses it) shows the request done; none when nothing in it tells
    // this request's effect apart (the answer is then CannotTell).
    std::function<std::optional<bool>(const QVariant &loaded, const Sending &sent)> isDone = {};
    // Whether the load's result says anything of the request at all; none: it always does. Declared by a load
    // that a bank may answer without the field that tells (or refuse): such an answer, and a refusal of the
    // bank's own, is Unanswered.
    std::function<bool(const QVariant &loaded)> says = {};
    // What of a load that shows the request done the screen is handed to show (none: the whole load): the record
    // of what the request made (a company's move waiting among the pending operations, whose signers it names).
    std::function<QVariant(const QVariant &loaded, const Sending &sent)> found = {};
    QString doneKey = {};
    QString notDoneKey = {};
    QString unconfirmedKey = {};
    // Declared by a resolution whose isDone may answer none: it says so, and where the customer can look.
    QString cannotTellKey = {};
    // Where what the request made may wait instead, read when this load finds it not done or cannot tell, when the
    // request was sent for a company (Sending::forCompany: its money move waits for its signatures among the pending
    // operations). Its Done, its CannotTell and
    // a failed check, this load's or its own, are told in its texts; its NotDone leaves this load's answer.
    std::shared_ptr<const OutcomeResolution> elsewhere = {};

    // A load of the records made since a request was sent asks from this long before it: the date written in the
    // query is read by the bank, and the device's clock and zone may be hours away from its own.
    static constexpr qint64 readingToleranceSeconds = 24 * 60 * 60;
    // How far apart a record of the bank's and the moment of the send on the bank's clock as the device reads it
    // (BankClock) may be: the whole seconds of the bank's Date and of its record's date.
    static constexpr qint64 sendingMarginSeconds = 2;

    // The text key of an answer.
    const QString &textKey(Answer answer) const;
    // Whether the answer leaves open what became of the request: it was neither confirmed done nor not done.
    static bool leavesOpen(Answer answer) { return answer != Done && answer != NotDone; }

    // What the bank's records like a request's own, each dated by the bank when it made it (a service date as the
    // models read it), say of the request as sent, on the bank's clock: made when one is dated from the send to the
    // check (give or take sendingMarginSeconds) beyond those its later identical sends are known to have made (and
    // none of those is unknown), those dated before the send being earlier ones; not made when none is, unless what
    // it made may be kept elsewhere (a company's move may wait for its signatures); otherwise
    // nothing: one undated, one dated after the check (its date is not of the bank's clock), or whatever the
    // records while the bank's clock at the send is unknown (a list asked by the device's clock may miss it).
    static std::optional<bool> madeSince(const QList<QDateTime> &recordDates, const Sending &sent,
                                         bool keptElsewhere = false);

    // The keys "Outcome.<stem>.Done.Msg", "Outcome.<stem>.NotDone.Msg" and "Outcome.<stem>.Unconfirmed.Msg", and
    // for a resolution that may not tell, "Outcome.<stem>.CannotTell.Msg".
    static OutcomeResolution withTexts(const QString &stem, bool mayNotTell = false);
    // As madeSince, where beside the records that are the request's own (same) others may be it (mayBe: they agree
    // on all they state but leave a field of its identity out): one of those dated since the send, or undated,
    // leaves it that nobody can tell, unless the request's own say it was made.
    static std::optional<bool> madeSince(const QList<QDateTime> &same, const QList<QDateTime> &mayBe,
                                         const Sending &sent, bool keptElsewhere = false);

    // A new record, read from the list that Load brings: its Records as they stand to the request's identity
    // (ChangeIdentity::Likeness), each dated by the bank when it made it (creationDate), say whether it was made
    // since the request was sent (madeSince, keptElsewhere as there when the request was sent for a company).
    template <class Load, class Record>
    static OutcomeResolution creation(const QString &stem,
                                      ChangeIdentity::Likeness (*likeness)(const Record &, const ChangeIdentity &),
                                      bool keptElsewhere = false)
    {
        OutcomeResolution resolution = withTexts(stem, true);
        resolution.load = [](const Sending &) { return std::make_shared<Load>(); };
        resolution.isDone = [likeness, keptElsewhere](const QVariant &loaded, const Sending &sent) {
            QList<QDateTime> same;
            QList<QDateTime> mayBe;
            for (const std::shared_ptr<Record> &record : ResultModels::listOf<Record>(loaded)) {
                const ChangeIdentity::Likeness read = likeness(*record, sent.identity);
                if (read != ChangeIdentity::Other)
                    (read == ChangeIdentity::Same ? same : mayBe).append(record->creationDate);
            }
            return madeSince(same, mayBe, sent, keptElsewhere && sent.forCompany);
        };
        return resolution;
    }
    // A deletion, done when the list that Load brings holds no Record of the identifier.
    template <class Load, class Record>
    static OutcomeResolution deletion(const QString &identifier, const QString &stem)
    {
        OutcomeResolution resolution = withTexts(stem);
        resolution.load = [](const Sending &) { return std::make_shared<Load>(); };
        resolution.isDone = [identifier](const QVariant &loaded, const Sending &) {
            const QList<std::shared_ptr<Record>> kept = ResultModels::listOf<Record>(loaded);
            return std::none_of(kept.cbegin(), kept.cend(),
                                [&identifier](const auto &record) { return record->identifier == identifier; });
        };
        return resolution;
    }
};
