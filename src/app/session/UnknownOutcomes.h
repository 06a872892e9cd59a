#pragma once

#include <QDateTime>
#include <QList>
#include <QString>
#include <QStringList>
#include <QVariantMap>

class RestService;

// The requests of the running session that were sent and whose answer never came, with when each was sent: a new
// confirmation of the same request says that it may already have been made. Held in memory for the session only.
class UnknownOutcomes
{
public:
    // False when the request sent then is held already.
    bool add(const RestService &request, const QDateTime &sentAt);
    // The bank said the request sent then was not made.
    void remove(const RestService &request, const QDateTime &sentAt);
    void clear() { m_requests.clear(); }
    // When the same request (its path and body fields, leaving out the fields named varying, which differ at each
    // send) was last sent with an unknown outcome; invalid when it was not.
    QDateTime sentAt(const RestService &request, const QStringList &varying = {}) const;
    // The warning a confirmation shows above its button for such a request; empty when there is none.
    QString warning(const RestService &request, const QStringList &varying = {}) const;

private:
    struct Sent
    {
        QString path;
        QVariantMap body;
        QDateTime sentAt;

        bool operator==(const Sent &) const = default;
    };

    static Sent sentOf(const RestService &request, const QDateTime &sentAt);

    QList<Sent> m_requests;
};
