#pragma once

#include "sandbox/SandboxRequest.h"

#include <QByteArrayList>
#include <QHash>
#include <QString>
#include <QThreadPool>

#include <deque>
#include <functional>
#include <mutex>

// Reads the pictures that requests' parts declare (SandboxPicture::read) on threads of its own
// (SandboxLimits::pictureReaders), before the bank's route sees them: decoding a picture takes tens of
// milliseconds, which on the bank's one thread every other client would wait behind. Each owner (a customer) has
// at most SandboxLimits::pictureReadingsPerCustomer readings under way; his others wait their turn behind other
// customers', within SandboxLimits::maxPictureBytesPerCustomer, so that one customer's pictures cannot hold
// another's. A waiting request whose client leaves is dropped at once. Its end waits for the readings under way,
// whose done still runs; those still waiting are dropped.
class SandboxPictureReader
{
public:
    using Done = std::function<void(SandboxRequest request)>;

    SandboxPictureReader();
    ~SandboxPictureReader();

    // Whether any of the request's parts declares a picture of the formats, which read() would read.
    static bool declaresPictures(const SandboxRequest &request, const QByteArrayList &formats);
    // Takes the request and hands it to done on a reader's thread once its pictures of the formats are read;
    // false, taking nothing, when the owner's requests here would pass their bound. Any thread.
    bool read(const QString &owner, const QByteArrayList &formats, SandboxRequest &&request, Done done);

private:
    struct Reading
    {
        SandboxRequest request;
        QByteArrayList formats;
        Done done;
        qint64 bytes = 0;
        quint64 id = 0;
    };

    // Under m_mutex: the reading goes to the readers' queue.
    void start(const QString &owner, Reading reading);
    // On a reader's thread: the owner's next reading, if one waits, takes the place of the one just done.
    void finish(const QString &owner, qint64 bytes);
    // The client of the owner's waiting reading has gone.
    void drop(const QString &owner, quint64 id);
    // Under m_mutex: the owner's bytes go down by bytes.
    void giveBack(const QString &owner, qint64 bytes);

    std::mutex m_mutex;
    QHash<QString, int> m_underWay;                // by owner; under m_mutex
    QHash<QString, qint64> m_bytes;                // by owner, under way and waiting; under m_mutex
    QHash<QString, std::deque<Reading>> m_waiting; // by owner; under m_mutex
    quint64 m_lastId = 0;                          // under m_mutex
    bool m_ending = false;                         // under m_mutex
    QThreadPool m_pool;
};
