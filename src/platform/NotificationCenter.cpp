/*
 * Keeps one ordered list of registrations and calls the matching ones directly from post, on the
 * poster's stack. Registrations are held by shared pointer, so a post works on its own copy of the
 * list while observers add or remove others. Removal takes an entry off the list and also flags
 * it, which is how a running post learns of it.
 */
#include "platform/NotificationCenter.h"

NotificationCenter *NotificationCenter::defaultCenter()
{
    static NotificationCenter center;
    return &center;
}

void NotificationCenter::addObserver(QObject *context, const QString &name, Observer observer, QObject *sender)
{
    auto registration = std::make_shared<Registration>();
    registration->context = context;
    registration->name = name;
    registration->observer = std::move(observer);
    registration->sender = sender;
    // Kept apart from the pointer, which turns null when the sender dies; otherwise that
    // registration would start to match every sender.
    registration->hasSender = sender != nullptr;
    m_registrations.append(registration);
    // The context's QPointers are already null when destroyed is emitted, which is what the
    // cleanup looks for. One connection serves all registrations of a context.
    connect(context, &QObject::destroyed, this, &NotificationCenter::removeDestroyedContexts, Qt::UniqueConnection);
}

void NotificationCenter::removeObserver(QObject *context)
{
    remove([context](const Registration &r) { return r.context == context; });
}

void NotificationCenter::removeObserver(QObject *context, const QString &name)
{
    remove([context, name](const Registration &r) { return r.context == context && r.name == name; });
}

void NotificationCenter::removeDestroyedContexts()
{
    remove([](const Registration &r) { return r.context.isNull(); });
}

void NotificationCenter::remove(const std::function<bool(const Registration &)> &matches)
{
    m_registrations.removeIf([&matches](const std::shared_ptr<Registration> &registration) {
        if (!matches(*registration))
            return false;
        registration->removed = true;
        return true;
    });
}

void NotificationCenter::post(const QString &name, QObject *object, const QVariantMap &userInfo)
{
    const Notification notification{name, object, userInfo};
    // Observers added while posting wait for the next post; observers removed while posting are skipped.
    const QList<std::shared_ptr<Registration>> registrations = m_registrations;
    // Checked just before each call, since an earlier observer may have removed this one or
    // destroyed its context.
    for (const auto &registration : registrations) {
        if (registration->removed || registration->context.isNull() || registration->name != name)
            continue;
        if (registration->hasSender && registration->sender != object)
            continue;
        registration->observer(notification);
    }
}
