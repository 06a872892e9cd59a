/*
 * Tells KeyboardObserver by hand that the keyboard came or went, and records the notifications it
 * posts. The steps build on one another, because the shared observer remembers the last state:
 * hidden, shown, then hidden again.
 */
#include "platform/NotificationCenter.h"
#include "platform/views/KeyboardObserver.h"
#include "support/AnimationStyle.h"
#include "support/TestRegistry.h"

#include <QtTest>

namespace TestKeyboardObserverScope {

class TestKeyboardObserver : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void aKeyboardComingAndGoingIsPosted()
    {
        AnimationStyle::setInstant(true);
        QObject context;
        QStringList heard;
        QList<QVariantMap> infos;
        for (const QString &name : {KeyboardObserver::willShowNotification, KeyboardObserver::didShowNotification,
                                    KeyboardObserver::willHideNotification}) {
            // One observer for each name, all filling the same two lists, so the order heard is
            // the order posted and infos.last() belongs to heard.last().
            NotificationCenter::defaultCenter()->addObserver(&context, name,
                                                             [&](const NotificationCenter::Notification &n) {
                                                                 heard.append(n.name);
                                                                 infos.append(n.userInfo);
                                                             });
        }
        const QRectF frame(0, 451, 375, 216);
        KeyboardObserver *keyboard = KeyboardObserver::shared();
        // Hidden while already hidden is no change, so nothing is posted.
        keyboard->keyboardChanged(false, QRectF());
        QVERIFY(heard.isEmpty());
        keyboard->keyboardChanged(true, frame);
        QCOMPARE(heard, QStringList{KeyboardObserver::willShowNotification});
        // The second notification is not there when keyboardChanged() returns, even with instant
        // animations; it needs the event loop, which QTRY_COMPARE runs while it waits.
        QTRY_COMPARE(heard.size(), 2);
        QCOMPARE(heard.last(), KeyboardObserver::didShowNotification);
        QCOMPARE(infos.last().value(KeyboardObserver::frameEndKey).toRectF(), frame);
        QCOMPARE(infos.last().value(KeyboardObserver::animationDurationKey).toDouble(), 0.0);
        keyboard->keyboardChanged(false, frame);
        // Hiding is posted within the call, so no wait is needed.
        QCOMPARE(heard.last(), KeyboardObserver::willHideNotification);
        QCOMPARE(heard.size(), 3);
    }
};

NORVIK_TEST_MAIN(TestKeyboardObserver)
} // namespace TestKeyboardObserverScope
#include "TestKeyboardObserver.moc"
