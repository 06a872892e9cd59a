#include "client/session/KeychainSecureStore.h"

#include "platform/LogCategories.h"

#include <QCoreApplication>
#include <QEventLoop>
#include <qt6keychain/keychain.h>

namespace {

// The job's error text names the failure, never the item's value.
void warnOnError(const QKeychain::Job *job, const char *what)
{
    if (job->error() != QKeychain::NoError && job->error() != QKeychain::EntryNotFound)
        qCWarning(lcKeychain) << what << "failed:" << job->errorString();
}

} // namespace

KeychainSecureStore::KeychainSecureStore(QString serviceName) : m_serviceName(std::move(serviceName)) {}

std::optional<QString> KeychainSecureStore::read(const QString &key)
{
    QKeychain::ReadPasswordJob job(m_serviceName);
    job.setAutoDelete(false);
    job.setInsecureFallback(false);
    job.setKey(key);
    QEventLoop loop;
    QObject::connect(&job, &QKeychain::Job::finished, &loop, &QEventLoop::quit);
    job.start();
    loop.exec();
    warnOnError(&job, "reading the secure store");
    m_available = job.error() == QKeychain::NoError || job.error() == QKeychain::EntryNotFound;
    if (job.error() != QKeychain::NoError)
        return std::nullopt;
    return job.textData();
}

void KeychainSecureStore::write(const QString &key, const QString &value)
{
    auto *job = new QKeychain::WritePasswordJob(m_serviceName);
    job->setInsecureFallback(false);
    job->setKey(key);
    job->setTextData(value);
    ++*m_pending;
    QObject::connect(job, &QKeychain::Job::finished, [pending = m_pending](QKeychain::Job *finished) {
        warnOnError(finished, "writing the secure store");
        --*pending;
    });
    job->start();
}

void KeychainSecureStore::remove(const QString &key)
{
    auto *job = new QKeychain::DeletePasswordJob(m_serviceName);
    job->setInsecureFallback(false);
    job->setKey(key);
    ++*m_pending;
    QObject::connect(job, &QKeychain::Job::finished, [pending = m_pending](QKeychain::Job *finished) {
        warnOnError(finished, "deleting from the secure store");
        --*pending;
    });
    job->start();
}

bool KeychainSecureStore::isAvailable()
{
    if (!m_available)
        read(QStringLiteral("availability"));
    return *m_available;
}

void KeychainSecureStore::waitForPendingWrites()
{
    while (*m_pending > 0)
        QCoreApplication::processEvents(QEventLoop::WaitForMoreEvents);
}
