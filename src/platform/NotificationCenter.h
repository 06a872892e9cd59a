#pragma once

#include <QList>
#include <QObject>
#include <QPointer>
#include <QString>
#include <QVariantMap>

#include <functional>
#include <memory>

// Named notifications inside the process: a poster sends a name with an object and a user info, and every
// observer of that name (and of that object, when it asked for one) is called at once, in the order they
// were added. Observers are bound to a context object and go away with it.
class NotificationCenter : public QObject
{
    Q_OBJECT

public:
    struct Notification
    {
        QString name;
        QObject *object = nullptr;
        QVariantMap userInfo;
    };
    using Observer = std::function<void(const Notification &notification)>;

    static NotificationCenter *defaultCenter();

    // A null sender observes the name from any sender.
    void addObserver(QObject *context, const QString &name, Observer observer, QObject *sender = nullptr);
    // Every observer bound to the context.
    void removeObserver(QObject *context);
    void removeObserver(QObject *context, const QString &name);

    void post(const QString &name, QObject *object = nullptr, const QVariantMap &userInfo = {});

private:
    struct Registration
    {
        QPointer<QObject> context;
        QString name;
        Observer observer;
        QPointer<QObject> sender;
        bool hasSender = false;
        bool removed = false;
    };

    void remove(const std::function<bool(const Registration &)> &matches);
    void removeDestroyedContexts();

    QList<std::shared_ptr<Registration>> m_registrations;
};
