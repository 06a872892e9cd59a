#include "app/base/ZELLoaderView.h"
#include "app/home/HomeShortcutButton.h"
#include "app/home/HomeViewController.h"
#include "features/accounts/screens/IntegratedPosViewController.h"
#include "features/transfers/cells/NVPeriocityCell.h"
#include "features/transfers/screens/TransfersViewController.h"
#include "platform/views/FocusRing.h"
#include "platform/views/SegmentedControl.h"
#include "sandbox/SandboxServer.h"
#include "support/AppFixture.h"
#include "support/AppTestCase.h"
#include "support/DemoCustomers.h"
#include "support/FocusRingContrast.h"
#include "support/HomeDriver.h"
#include "support/KeyboardDriver.h"
#include "support/LeafScreenDriver.h"
#include "support/LoaderDriver.h"
#include "support/Screenshots.h"
#include "support/TestRegistry.h"
#include "support/TransferDriver.h"
#include "ui/controls/ChooserButton.h"

#include <QAbstractButton>
#include <QPushButton>
#include <QTest>

namespace TestFocusRingShowsScope {

using namespace DemoCustomers;
using Row = TransfersViewController::Row;

enum class Control { homeAlerts, homeMessages, chosenSegment, dateField };

// The keyboard's ring stands out from what it is drawn on, on the white forms and the greens alike, and beside a
// title it leaves the title clear: a customer who moves with Tab sees where the focus is, and on what.
class TestFocusRingShows : public AppTestCase
{
    Q_OBJECT

    // Opens the screen as a customer does; the control Tab is to reach there, or null.
    QWidget *open(Control control)
    {
        switch (control) {
        case Control::homeAlerts:
        case Control::homeMessages: {
            if (!HomeDriver::logInToHome(*m_app, maria, mariaPassword))
                return nullptr;
            HomeViewController *home = HomeDriver::homeScreen(*m_app);
            return control == Control::homeAlerts ? static_cast<QWidget *>(home->alertBtn()) : home->messagesBtn();
        }
        case Control::chosenSegment: {
            auto *screen = LeafScreenDriver::openLeaf<IntegratedPosViewController>(*m_app, maria, mariaPassword,
                                                                                   {QStringLiteral("MENU_POSITION")});
            return screen ? screen->activesPassivesSegmentedControl()->findChildren<QAbstractButton *>().value(0)
                          : nullptr;
        }
        case Control::dateField: {
            TransfersViewController *form =
                TransferDriver::openForm(*m_app, maria, mariaPassword, TransferDriver::intraBank);
            auto *cell =
                form ? qobject_cast<NVPeriocityCell *>(TransferDriver::rowCell(form, Row::periodicity)) : nullptr;
            return cell ? cell->dateButton() : nullptr;
        }
        }
        return nullptr;
    }

private Q_SLOTS:
    void theRingStandsOutFromWhatItIsDrawnOn_data()
    {
        QTest::addColumn<Control>("control");
        // Where the ring runs beside the control's title, it must not cross it.
        QTest::addColumn<bool>("besideTitle");
        QTest::newRow("home-alerts") << Control::homeAlerts << false;
        QTest::newRow("home-messages") << Control::homeMessages << false;
        QTest::newRow("chosen-segment") << Control::chosenSegment << false;
        QTest::newRow("transfer-date") << Control::dateField << true;
    }
    void theRingStandsOutFromWhatItIsDrawnOn()
    {
        QFETCH(Control, control);
        QFETCH(bool, besideTitle);
        QWidget *wanted = open(control);
        QVERIFY(wanted);
        QVERIFY(KeyboardDriver::tabTo([wanted] { return wanted; }));
        QCOMPARE(FocusRing::ringed(), wanted);
        QVERIFY(saveScreenshot(wanted->window(),
                               QStringLiteral("focus-ring-%1").arg(QString::fromLatin1(QTest::currentDataTag()))));
        const FocusRingContrast::Look look = FocusRingContrast::of(wanted);
        QVERIFY2(look.contrast >= 3.0, qPrintable(QStringLiteral("contrast %1").arg(look.contrast)));
        if (besideTitle)
            QCOMPARE(look.overDrawing, 0);
    }

    // A loader holds the keys while its call runs: no control, so no ring round the screen, though the keyboard
    // pressed the button that brought it.
    void aLoaderTakesNoRing()
    {
        QVERIFY(HomeDriver::logInToHome(*m_app, maria, mariaPassword));
        HomeViewController *home = HomeDriver::homeScreen(*m_app);
        m_app->server().setFault("GET", QStringLiteral("alerts"), {.hold = true});
        QVERIFY(KeyboardDriver::tabTo([home] { return home->alertBtn(); }));
        KeyboardDriver::press(Qt::Key_Space);
        QVERIFY(AppFixture::waitFor([] { return LoaderDriver::loader() && LoaderDriver::loader()->isVisible(); }));
        QVERIFY(saveScreenshot(LoaderDriver::loader()->window(), QStringLiteral("focus-ring-loader")));
        QVERIFY(FocusRing::ringed() != LoaderDriver::loader());
        m_app->server().releaseHeld();
    }
};

NORVIK_TEST_MAIN(TestFocusRingShows)
} // namespace TestFocusRingShowsScope
#include "TestFocusRingShows.moc"
