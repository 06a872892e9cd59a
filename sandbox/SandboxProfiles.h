#pragma once

#include <QByteArray>
#include <QHash>
#include <QJsonArray>
#include <QList>
#include <QString>

// A meeting with the manager, as the booking received it.
struct SandboxMeeting
{
    QString username;
    QString meetingDate; // the text sent, "" when none
    QString observations;
};

// What the stand-in bank keeps of its customers beside their login record: photos, banking channels and booked
// meetings. The channels come from sandbox/data/profile/channels.json, each customer with a copy of their own.
// SandboxBank holds one and reset() reads it again.
class SandboxProfiles
{
public:
    explicit SandboxProfiles(const QString &dataDirectory = QString());

    // The PNG bytes by user name; no entry for a customer without a photo.
    QHash<QString, QByteArray> &photos() { return m_photos; }
    // The customer's channels ("id", "name", "description", "active", "lastChangeDate").
    QJsonArray &channels(const QString &username);
    QList<SandboxMeeting> &meetings() { return m_meetings; }

private:
    QJsonArray m_bankChannels;
    QHash<QString, QJsonArray> m_channels;
    QHash<QString, QByteArray> m_photos;
    QList<SandboxMeeting> m_meetings;
};
