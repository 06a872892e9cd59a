#pragma once

#include <QString>
#include <functional>
#include <optional>

class QObject;

// A store for secrets that outlives the app: the platform's keychain, or memory in tests. Reads answer when
// they return; writes and deletions may finish in the background, in the order they were asked.
class SecureStore
{
public:
    virtual ~SecureStore();

    // The item's text; nothing when there is none or it cannot be read.
    virtual std::optional<QString> read(const QString &key) = 0;
    virtual void write(const QString &key, const QString &value) = 0;
    virtual void remove(const QString &key) = 0;
    // Whether items are kept at all: a keychain that cannot be reached keeps nothing.
    virtual bool isAvailable() = 0;
    // Returns once every write and deletion asked so far has finished (before the app quits).
    virtual void waitForPendingWrites() = 0;
    // Calls back once the item's read and isAvailable() answer without waiting: at once when they do, else queued on
    // the context's thread (never when the context has gone meanwhile). A store that never waits calls back at once.
    virtual void whenReadable(const QString &key, QObject *context, std::function<void()> then);
};
