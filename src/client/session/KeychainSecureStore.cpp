/*
 * Turns asynchronous keychain jobs into a store that can be called synchronously. The calling
 * thread passes closures to send(), the keychain's thread creates and starts the jobs in them, and
 * results come back through a shared future for reads or the m_pending counter for writes and
 * deletions. Held closures pile up in m_held, so whatever blocks on an answer calls releaseJobs()
 * first. One read-ahead is kept at a time, in m_ahead under m_aheadKey: read() uses it up, while
 * write() and remove() of that key drop it.
 */
#include "client/session/KeychainSecureStore.h"

#include "client/session/KeychainThread.h"
#include "platform/LogCategories.h"

#include <QCoreApplication>
#include <qt6keychain/keychain.h>

namespace {

// The job's error text names the failure, never the item's value.
void warnOnError(const QKeychain::Job *job, const char *what)
{
    // EntryNotFound is an ordinary answer for an item that was never stored, so it is not logged.
    if (job->error() != QKeychain::NoError && job->error() != QKeychain::EntryNotFound)
        qCWarning(lcKeychain) << what << "failed:" << job->errorString();
}

// Starts the job on the keychain's thread, counted as pending until it finishes.
void startCounted(QKeychain::Job *job, const std::shared_ptr<std::atomic<int>> &pending, const char *what)
{
    job->setInsecureFallback(false);
    QObject::connect(job, &QKeychain::Job::finished, [pending, what](QKeychain::Job *finished) {
        warnOnError(finished, what);
        // The count drops before the notification, so a woken waiter loads the new value.
        --*pending;
        pending->notify_all();
    });
    job->start();
}

} // namespace

KeychainSecureStore::KeychainSecureStore(QString serviceName) : m_serviceName(std::move(serviceName)) {}

// The answered callback runs on the keychain's thread, once the answer is set.
std::shared_future<KeychainSecureStore::Answer> KeychainSecureStore::ask(const QString &key,
                                                                         std::function<void()> answered)
{
    // Shared because std::function needs a copyable closure and std::promise can only be moved.
    auto promise = std::make_shared<std::promise<Answer>>();
    std::shared_future<Answer> answer = promise->get_future().share();
    send([service = m_serviceName, key, promise, answered = std::move(answered)] {
        auto *job = new QKeychain::ReadPasswordJob(service);
        job->setInsecureFallback(false);
        job->setKey(key);
        QObject::connect(job, &QKeychain::Job::finished, [promise, answered](QKeychain::Job *finished) {
            warnOnError(finished, "reading the secure store");
            const QKeychain::Error error = finished->error();
            // A missing item still counts as reached: the keychain answered, and the value stays
            // empty.
            Answer read{.value = std::nullopt,
                        .reached = error == QKeychain::NoError || error == QKeychain::EntryNotFound};
            if (error == QKeychain::NoError)
                read.value = static_cast<QKeychain::ReadPasswordJob *>(finished)->textData();
            promise->set_value(std::move(read));
            if (answered)
                answered();
        });
        job->start();
    });
    return answer;
}

void KeychainSecureStore::send(std::function<void()> job)
{
    if (m_holding)
        m_held.push_back(std::move(job));
    else
        KeychainThread::post(std::move(job));
}

void KeychainSecureStore::holdJobs()
{
    m_holding = true;
}

void KeychainSecureStore::releaseJobs()
{
    m_holding = false;
    // The exchange empties m_held, so a second release posts nothing twice.
    for (std::function<void()> &job : std::exchange(m_held, {}))
        KeychainThread::post(std::move(job));
}

void KeychainSecureStore::readAhead(const QString &key)
{
    m_aheadKey = key;
    // Each read-ahead gets its own list, so a replaced one still tells the waiters that were added
    // for it.
    m_aheadWaiters = std::make_shared<Waiters>();
    // The waiters are told on the main thread, where they were added.
    m_ahead = ask(key, [waiters = m_aheadWaiters] {
        QMetaObject::invokeMethod(
            QCoreApplication::instance(),
            [waiters] {
                for (auto &[context, then] : std::exchange(*waiters, {})) {
                    if (context)
                        QMetaObject::invokeMethod(context.data(), std::move(then), Qt::QueuedConnection);
                }
            },
            Qt::QueuedConnection);
    });
}

void KeychainSecureStore::whenReadable(const QString &key, QObject *context, std::function<void()> then)
{
    if (key != m_aheadKey || !m_ahead.valid())
        readAhead(key);
    // No waiter is lost if the answer lands between this test and the append: the list is emptied
    // by an event queued to the main thread, which runs after this call returns. An answer already
    // there runs the callback at once, before returning.
    if (m_ahead.wait_for(std::chrono::seconds(0)) == std::future_status::ready)
        then();
    else
        m_aheadWaiters->emplace_back(context, std::move(then));
}

void KeychainSecureStore::dropReadAhead(const QString &key)
{
    if (key == m_aheadKey)
        m_ahead = {};
}

std::optional<QString> KeychainSecureStore::read(const QString &key)
{
    // Without this, a held read would never run and the wait below would not end.
    releaseJobs();
    // The future is copied before the drop, so the answer serves this one read and the next asks
    // the keychain again.
    const std::shared_future<Answer> answer = key == m_aheadKey && m_ahead.valid() ? m_ahead : ask(key);
    dropReadAhead(key);
    m_available = answer.get().reached;
    return answer.get().value;
}

void KeychainSecureStore::write(const QString &key, const QString &value)
{
    dropReadAhead(key);
    // Counted when asked for, not when the job starts, so waitForPendingWrites() also covers
    // writes still held or queued.
    ++*m_pending;
    send([service = m_serviceName, key, value, pending = m_pending] {
        auto *job = new QKeychain::WritePasswordJob(service);
        job->setKey(key);
        job->setTextData(value);
        startCounted(job, pending, "writing the secure store");
    });
}

void KeychainSecureStore::remove(const QString &key)
{
    dropReadAhead(key);
    ++*m_pending;
    send([service = m_serviceName, key, pending = m_pending] {
        auto *job = new QKeychain::DeletePasswordJob(service);
        job->setKey(key);
        startCounted(job, pending, "deleting from the secure store");
    });
}

bool KeychainSecureStore::isAvailable()
{
    releaseJobs();
    if (!m_available && m_ahead.valid())
        m_available = m_ahead.get().reached;
    // The key is of no matter here: found or not, the read sets m_available.
    if (!m_available)
        read(QStringLiteral("availability"));
    return *m_available;
}

void KeychainSecureStore::waitForPendingWrites()
{
    releaseJobs();
    // wait() returns once the count differs from the value loaded, so with two writes pending the
    // loop goes round at 1 and ends at 0.
    for (int left = m_pending->load(); left > 0; left = m_pending->load())
        m_pending->wait(left);
}
