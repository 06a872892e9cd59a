/*
 * Plants one fault at a time on a small screen and compares what PictureCheck::faults reports with
 * the text expected for it. A data row names the fault and the start of its report; init() then
 * shows a new window, the test body lays out three labels and adds the fault, and cleanup() takes
 * the window down again. The layout is sound unless the row changes it, so a report can be put
 * down to the planted fault alone.
 */
#include "app/base/NVEmptyView.h"
#include "platform/views/AlertView.h"
#include "platform/views/ViewController.h"
#include "platform/views/Window.h"
#include "support/AnimationStyle.h"
#include "support/BrandLook.h"
#include "support/PictureCheck.h"
#include "support/TestRegistry.h"

#include <QLabel>
#include <QTest>

namespace TestPictureCheckScope {

enum Fault { NoFault, TwoAlerts, ToldTwice, TextCut, TextsOver };

QLabel *label(QWidget *parent, const QString &text, const QRect &frame)
{
    auto *shown = new QLabel(text, parent);
    shown->setGeometry(frame);
    // A child added to a parent that is already visible stays hidden until it is shown itself.
    shown->show();
    return shown;
}

// The checker that every saved picture passes: each fault it looks for is found, and a sound screen has none.
class TestPictureCheck : public QObject
{
    Q_OBJECT

    Window *m_window = nullptr;

private Q_SLOTS:
    void initTestCase()
    {
        AnimationStyle::setInstant(true);
        applyBrandLook();
    }
    void init()
    {
        m_window = new Window;
        m_window->setRootViewController(new ViewController);
        m_window->resize(375, 667);
        m_window->makeKeyAndVisible();
        QVERIFY(QTest::qWaitForWindowExposed(m_window));
    }
    void cleanup()
    {
        delete m_window;
        // Runs pending deleteLater() calls now, so that nothing from this row is left for the
        // next.
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    }

    void eachFaultIsFound_data()
    {
        QTest::addColumn<int>("fault");
        QTest::addColumn<QString>("found");
        QTest::newRow("a sound screen") << int(NoFault) << QString();
        QTest::newRow("two alerts") << int(TwoAlerts) << QStringLiteral("2 alerts are up");
        QTest::newRow("an alert over the empty state saying the same")
            << int(ToldTwice)
            << QStringLiteral("told twice, in the empty state and in an alert: \"Serviço indisponível.\"");
        // The expected text stops before the closing quote, since it is compared as a prefix.
        QTest::newRow("a text wider than its label") << int(TextCut) << QStringLiteral("text cut: \"Saldo disponível");
        QTest::newRow("two texts over each other")
            << int(TextsOver) << QStringLiteral("texts over each other: \"Conta\" and \"Saldo\"");
    }
    void eachFaultIsFound()
    {
        QFETCH(int, fault);
        QFETCH(QString, found);
        QWidget *screen = m_window->rootViewController();
        label(screen, QStringLiteral("Conta"), QRect(16, 80, 100, 24));
        // "Conta" fills y 80 to 104. At 84 this label covers 20 of those 24 pixels; at 120 it
        // leaves a gap of 16.
        label(screen, QStringLiteral("Saldo"), QRect(16, fault == TextsOver ? 84 : 120, 100, 24));
        // Thirty characters in 60 pixels leave two pixels for each, so the text cannot fit.
        label(screen, QStringLiteral("Saldo disponível em 31/12/2026"),
              QRect(16, 160, fault == TextCut ? 60 : 320, 24));
        if (fault == TwoAlerts || fault == ToldTwice)
            AlertView::showAlert(QStringLiteral("Erro"), QStringLiteral("Serviço indisponível."), QStringLiteral("OK"),
                                 {});
        if (fault == TwoAlerts)
            AlertView::showAlert(QStringLiteral("Erro"), QStringLiteral("Outro."), QStringLiteral("OK"), {});
        if (fault == ToldTwice) {
            auto *empty = new NVEmptyView(screen);
            // Starts at y 200, below the last label's end at 184, so that no texts overlap as
            // well.
            empty->setGeometry(0, 200, 375, 300);
            empty->emptyLabel()->setText(QStringLiteral("Serviço indisponível."));
            empty->show();
        }
        const QStringList faults = PictureCheck::faults(m_window);
        if (found.isEmpty()) {
            QVERIFY2(faults.isEmpty(), qPrintable(faults.join(u"; ")));
        } else {
            // Exactly one report: a planted fault must not set off a second check.
            QCOMPARE(faults.size(), 1);
            QVERIFY2(faults.constFirst().startsWith(found), qPrintable(faults.constFirst()));
        }
    }
};

NORVIK_TEST_MAIN(TestPictureCheck)
} // namespace TestPictureCheckScope
#include "TestPictureCheck.moc"
