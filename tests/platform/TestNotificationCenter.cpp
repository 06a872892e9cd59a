/*
 * Checks how the shared notification center delivers posts: by name, in the order observers were
 * added, for one sender if asked, and no longer once an observer or its context is gone. The
 * observers write to locals captured by reference, and the tests compare these as soon as post
 * returns, so delivery has to be finished by then. The center outlives each test, so each one
 * leaves it without its observers.
 */
#include "platform/NotificationCenter.h"
#include "support/TestRegistry.h"

#include <QtTest>

namespace TestNotificationCenterScope {

class TestNotificationCenter : public QObject
{
    Q_OBJECT

private:
    NotificationCenter *center = NotificationCenter::defaultCenter();

private Q_SLOTS:
    void observersHearTheirNameInTheOrderAdded()
    {
        QObject first;
        QObject second;
        QStringList heard;
        center->addObserver(&first, QStringLiteral("notificationForUpdatingAccounts"),
                            [&heard](const NotificationCenter::Notification &n) {
                                heard.append(QStringLiteral("first:") + n.userInfo.value("id").toString());
                            });
        center->addObserver(
            &second, QStringLiteral("notificationForUpdatingAccounts"),
            [&heard](const NotificationCenter::Notification &) { heard.append(QStringLiteral("second")); });
        center->addObserver(
            &second, QStringLiteral("SessionTimerExpired"),
            [&heard](const NotificationCenter::Notification &) { heard.append(QStringLiteral("expired")); });
        // The observer for SessionTimerExpired shares its context with the second one but not the
        // name, so this post passes it by.
        center->post(QStringLiteral("notificationForUpdatingAccounts"), nullptr, {{"id", 7}});
        QCOMPARE(heard, (QStringList{"first:7", "second"}));

        heard.clear();
        // Removing first leaves second in place, and removing second by name leaves its other
        // observer. So the three posts reach second, then nobody, then the SessionTimerExpired
        // observer.
        center->removeObserver(&first);
        center->post(QStringLiteral("notificationForUpdatingAccounts"));
        center->removeObserver(&second, QStringLiteral("notificationForUpdatingAccounts"));
        center->post(QStringLiteral("notificationForUpdatingAccounts"));
        center->post(QStringLiteral("SessionTimerExpired"));
        QCOMPARE(heard, (QStringList{"second", "expired"}));
        center->removeObserver(&second);
    }

    void anObserverGoesWithItsContext()
    {
        int calls = 0;
        auto *context = new QObject;
        center->addObserver(context, QStringLiteral("inDegradedModeNotification"),
                            [&calls](const NotificationCenter::Notification &) { ++calls; });
        delete context;
        center->post(QStringLiteral("inDegradedModeNotification"));
        QCOMPARE(calls, 0);
    }

    void anObserverOfOneSenderHearsOnlyIt()
    {
        QObject context;
        QObject sender;
        QObject stranger;
        QList<QObject *> senders;
        center->addObserver(
            &context, QStringLiteral("changed"),
            [&senders](const NotificationCenter::Notification &n) { senders.append(n.object); }, &sender);
        center->post(QStringLiteral("changed"), &stranger);
        center->post(QStringLiteral("changed"), &sender);
        QCOMPARE(senders, QList<QObject *>{&sender});
        center->removeObserver(&context);
    }

    void observersRemovedWhilePostingAreNotCalled()
    {
        QObject first;
        QObject second;
        int secondCalls = 0;
        // The order of adding matters: first is called first and removes second while the same
        // post is still running. Added the other way round, second would be called before its
        // removal and the count would be 1.
        center->addObserver(&first, QStringLiteral("n"),
                            [&](const NotificationCenter::Notification &) { center->removeObserver(&second); });
        center->addObserver(&second, QStringLiteral("n"),
                            [&](const NotificationCenter::Notification &) { ++secondCalls; });
        center->post(QStringLiteral("n"));
        QCOMPARE(secondCalls, 0);
        center->removeObserver(&first);
    }
};

NORVIK_TEST_MAIN(TestNotificationCenter)
} // namespace TestNotificationCenterScope
#include "TestNotificationCenter.moc"
