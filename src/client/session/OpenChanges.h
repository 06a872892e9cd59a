#pragma once

#include "client/core/OutcomeResolution.h"

#include <QByteArray>
#include <QDateTime>
#include <QList>
#include <QString>
#include <memory>
#include <optional>

class RestService;
class SecureStore;

// The changes sent in each scope (a customer and the company in force at the send: scopeOf) whose outcome the bank
// has not told, from the moment each is sent: the entry (SessionCalls) records them and asks before an identical one
// goes out. A change leaves when the bank answered it (its reply, or a check that says it was not done), or a day
// after its answer was told. The record belongs to the customer in that company, not to a session: a logout keeps
// it, and it is checked, asked about and told only where its scope is in force. Each scope's record is also kept in
// the secure store, as a digest of each change (its identity), its time on both clocks and its state, so that a
// restart keeps the guard; a change whose row declares an identity keeps its change name and the identity's fields
// too, so that its check can run again after a restart (never a password, a PIN or a challenge answer: no row
// declares one).
class OpenChanges
{
public:
    enum State {
        Sent,        // on its way; no answer yet
        Unanswered,  // its answer was lost, and it has no check, or its check has not run in this session
        Checking,    // its check runs
        Done,        // the bank's records say it was made
        Unconfirmed, // the check failed
        CannotTell,  // the bank's records cannot tell it from an earlier one
        NotDone      // the bank's records say it was not made: it leaves once that is told
    };

    struct Change
    {
        quint64 id = 0;
        QString scope{};
        QByteArray digest{};
        // Its send on the device's clock and on the bank's as it stood then.
        OutcomeResolution::Sending sent{};
        State state = Sent;
        // When its answer was told: it leaves a day later.
        QDateTime answeredAt{};
        // An answer of its check that nobody has heard yet, and the key of its text: the screen in front tells it.
        std::optional<OutcomeResolution::Answer> untold{};
        QString untoldKey{};
        // The key of the text its check's last answer was told in, heard or not (a company's move found waiting
        // for its signatures is told in the words of where it waits).
        QString answerKey{};
        // Null for a change read back from the store after a restart whose request cannot be made again
        // (RecordedChanges).
        std::shared_ptr<RestService> request{};
        // How many of the customer's later identical sends the bank answered (a repeat they chose): a record of
        // theirs is not this one's.
        int laterMade = 0;
        // False for a change with a rule of its own, kept only for its check's answer to be told: no identical one
        // is asked about, and the store never holds it.
        bool guards = true;
    };

    // How long a change whose answer was told stays.
    static constexpr qint64 keptSeconds = 24 * 60 * 60;

    // The scope of a customer acting for a company ("" for none).
    static QString scopeOf(const QString &customer, const QString &company);
    // Whether the entry records the request and asks before an identical one: a change unsafe to repeat that does
    // not say a repeat is settled otherwise.
    static bool isRecorded(const RestService &request);
    // What identifies a change from one send to the next: its method, its name and the identity its row declares;
    // without one, its method, path, query and body as sent.
    static QByteArray digestOf(const RestService &request);

    // The app starts: the record is what the store holds (none: memory only, from nothing).
    void startWith(SecureStore *store);

    // Records the request sent for the scope; its identifier.
    quint64 open(const QString &scope, const std::shared_ptr<RestService> &request,
                 const OutcomeResolution::Sending &sent);
    // Keeps a change with a rule of its own whose outcome is unknown, for its check's answer to be told where the
    // customer is (guards false); its identifier.
    quint64 keepForAnswer(const QString &scope, const std::shared_ptr<RestService> &request,
                          const OutcomeResolution::Sending &sent);
    // The bank answered it, made (its reply) or not (its refusal, or it certainly never got it): it leaves, and the
    // scope's earlier identical changes know what it made. One whose answer no screen heard (heard false: its
    // session ended while it ran) stays instead with that answer, for the next screen to tell in its check's words;
    // made, it stays as done.
    void answered(quint64 id, bool made, bool heard = true);
    // The check said it was not made: it leaves.
    void close(quint64 id);
    void setState(quint64 id, State state);
    // The answer of its check; told: whether the customer heard it as it came, else it waits to be told.
    void learned(quint64 id, OutcomeResolution::Answer answer, const QString &textKey, bool told);
    // Takes the change's answer to tell it now: false when another screen has told it already.
    bool claim(quint64 id);
    // The change, while it is recorded.
    const Change *change(quint64 id) const;
    // The change's send as its check reads it: with what the customer's later identical sends are known to have
    // made, and whether any of them is still unknown.
    OutcomeResolution::Sending sending(const Change &change) const;

    // The scope's open change identical to the request: one the bank said was made first, else the newest.
    const Change *identical(const QString &scope, const RestService &request);
    // The scope's changes to check again at a new session: lost answers whose check is known and has not said (never
    // one whose send has not ended).
    QList<quint64> toCheck(const QString &scope);
    // Takes the scope's answers that nobody has heard.
    QList<Change> takeUntold(const QString &scope);

private:
    Change *find(quint64 id);
    // Reads the scope's record once, and drops the changes whose day has passed.
    void load(const QString &scope);
    void save(const QString &scope) const;
    static QString storeKey(const QString &scope);

    QList<Change> m_changes;
    QList<QString> m_loaded;
    SecureStore *m_store = nullptr;
    quint64 m_lastId = 0;
};
