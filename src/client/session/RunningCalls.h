#pragma once

#include <QByteArray>
#include <QHash>
#include <QObject>

#include <functional>
#include <memory>

class Call;
class RestService;
class Session;

// The calls of each context that have not ended, and the latest load of each kind a context made: whether a reply
// may still reach its context, whether a context or a session sends or loads, and, when a context goes, the end of
// its loads (a send runs on to its outcome).
class RunningCalls : public QObject
{
public:
    // A GET that is safe to repeat: the customer may leave it, and it is cancelled then.
    static bool isLoad(const RestService &request);

    // The call runs for its context; with a kind, it is the context's latest load of that kind.
    void add(const std::shared_ptr<Call> &call, const QByteArray &kind = {});
    // The call has ended. True when its context is still there, the call was running and, with a kind, no newer
    // load of the kind has superseded it.
    bool end(const Call &call, const QByteArray &kind = {});
    // A running load of the kind is superseded without a new one.
    void dropLoad(const QObject *context, const QByteArray &kind);
    // Whether a call of the context that is not a load is running.
    bool isSending(const QObject *context) const;
    // Whether any call of the context is running.
    bool isRunning(const QObject *context) const;
    // Whether a call sent in the session, that is not a load, is running.
    bool isSending(const Session &session) const;

private:
    struct Calls
    {
        QHash<QByteArray, const Call *> loads;
        QHash<const Call *, std::weak_ptr<Call>> running;
    };

    bool anyRunning(const Calls &calls, const std::function<bool(const Call &)> &which) const;
    void gone(const QObject *context);

    QHash<const QObject *, Calls> m_contexts;
};
