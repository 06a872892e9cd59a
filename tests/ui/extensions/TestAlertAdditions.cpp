/*
 * Checks the app's ready-made alerts by raising them in a real window and reading back what the
 * customer would see. Each test gets a fresh window from init(), raises an alert through the code
 * under test, then finds it as a child of that window and compares its labels and buttons. Ready
 * messages must be there as soon as the call returns, while the alert with a custom view is waited
 * for through the event loop.
 */
#include "platform/NVLocalized.h"
#include "platform/views/AlertView.h"
#include "platform/views/ViewController.h"
#include "platform/views/Window.h"
#include "support/AnimationStyle.h"
#include "support/TestRegistry.h"
#include "ui/extensions/AlertAdditions.h"
#include "ui/extensions/ReporterViewDelegate.h"

#include <QLabel>
#include <QPushButton>
#include <QtTest>

namespace TestAlertAdditionsScope {

class TestAlertAdditions : public QObject
{
    Q_OBJECT

private:
    Window *window = nullptr;

    // Null when no alert is up, so callers verify the result before they read from it. The search
    // goes through all descendants of the window, not just its direct children.
    AlertView *shownAlert() const { return window->findChild<AlertView *>(); }

    static QStringList texts(AlertView *alert)
    {
        QStringList result;
        for (QLabel *label : alert->findChildren<QLabel *>())
            result.append(label->text());
        return result;
    }

    // Titles come back in index order, so a position in this list can be passed to
    // buttonAtIndex().
    static QStringList buttons(AlertView *alert)
    {
        QStringList result;
        for (int i = 0; i < alert->numberOfButtons(); ++i)
            result.append(alert->buttonTitleAtIndex(i));
        return result;
    }

private Q_SLOTS:
    // Animations off for the whole run, so that no check depends on the timing of a transition.
    void initTestCase() { AnimationStyle::setInstant(true); }

    void init()
    {
        window = new Window;
        window->setRootViewController(new ViewController);
        window->makeKeyAndVisible();
        QVERIFY(QTest::qWaitForWindowExposed(window));
    }

    void cleanup()
    {
        delete window;
        // Objects that asked for deleteLater() wait for an event loop, so their deletion is forced
        // here and nothing is carried into the next test.
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    }

    void theReadyMessagesShowAtOnceWithOneOk_data()
    {
        QTest::addColumn<int>("which");
        QTest::addColumn<QString>("message");
        QTest::newRow("error") << 0 << "Saldo insuficiente";
        QTest::newRow("localized") << 1 << NVLocalized("TODAY");
        QTest::newRow("not available") << 2 << "Feature not Available";
        QTest::newRow("not implemented") << 3 << "Feature not Implemented";
        QTest::newRow("bug report") << 4 << "Unable to send email, check your settings";
    }

    void theReadyMessagesShowAtOnceWithOneOk()
    {
        QFETCH(int, which);
        QFETCH(QString, message);
        switch (which) {
        case 0:
            AlertAdditions::throwErrorMessage(message);
            break;
        case 1:
            AlertAdditions::throwLocalizedMessage(QStringLiteral("TODAY"));
            break;
        case 2:
            AlertAdditions::throwFeatureNotAvailable();
            break;
        case 3:
            AlertAdditions::throwFeatureNotImplemented();
            break;
        default:
            // Stands for a finished bug report: the text is the one typed by the customer, the
            // image is null, and the expected alert says that the email could not be sent.
            ReporterViewDelegate::reporterViewControllerDidFinishDrawingImage(window->rootViewController(), QImage(),
                                                                              QStringLiteral("O saldo não muda"));
        }
        AlertView *alert = shownAlert();
        QVERIFY(alert);
        // An exact comparison: the title comes first, the message second, and no other label may
        // be in the alert.
        QCOMPARE(texts(alert), (QStringList{NVLocalized("ERROR"), message}));
        QCOMPARE(buttons(alert), QStringList{"OK"});
    }

    void aCustomAlertLocalizesItsKeysAndShowsTheView()
    {
        auto *view = new QLabel(QStringLiteral("código"));
        // Becomes null when the label is destroyed, which lets the last check see the deletion
        // without touching a dangling pointer.
        QPointer<QLabel> accessory(view);
        // Starts at -1, which is no button index, so a callback that never runs can't pass for a
        // tap.
        int tapped = -1;
        AlertAdditions::throwMessageWithCustomView(view, QStringLiteral("YESTERDAY"), QStringLiteral("TODAY"),
                                                   [&tapped](int index) { tapped = index; }, QStringLiteral("DEBIT"),
                                                   {QStringLiteral("CREDIT"), QStringLiteral("CREDIT")});
        // It comes from the event loop, not at once.
        QVERIFY(!shownAlert());
        QTRY_VERIFY(shownAlert());
        AlertView *alert = shownAlert();
        // The first two titles go in as keys and come out localized; the second "CREDIT" is
        // expected exactly as it was passed.
        QCOMPARE(buttons(alert), (QStringList{NVLocalized("DEBIT"), NVLocalized("CREDIT"), "CREDIT"}));
        QVERIFY(texts(alert).contains(NVLocalized("TODAY")));
        QVERIFY(texts(alert).contains(NVLocalized("YESTERDAY")));
        QCOMPARE(alert->accessoryView(), view);
        QVERIFY(view->isVisible());
        QVERIFY(alert->isAncestorOf(view));

        QTest::mouseClick(alert->buttonAtIndex(2), Qt::LeftButton);
        QCOMPARE(tapped, 2);
        // The closed alert's deferred deletion runs now, and the accessory view must go with it.
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        QVERIFY(!accessory);
    }
};

NORVIK_TEST_MAIN(TestAlertAdditions)
} // namespace TestAlertAdditionsScope
#include "TestAlertAdditions.moc"
