/*
 * Puts the name and picture screens straight onto the app's navigation stack and works them with
 * simulated clicks and keys. A test pushes a screen, fetches it back as the top one, waits until
 * it is visible and then reads its controls. Where a click leads to something later, such as the
 * next screen, the test polls with waitFor; where the click must settle it at once, such as the
 * drop-down, the check follows directly.
 */
#include "app/profile/CircularImageView.h"
#include "app/profile/SetupLoginImageViewController.h"
#include "app/profile/SetupNameViewController.h"
#include "app/shell/ScreenIdentifiers.h"
#include "app/shell/StoryboardNorvik.h"
#include "platform/NVLocalized.h"
#include "platform/lists/TableView.h"
#include "platform/views/AlertView.h"
#include "platform/views/ImagePickerController.h"
#include "platform/views/NavigationController.h"
#include "platform/views/NavigationItem.h"
#include "platform/views/Window.h"
#include "support/AppFixture.h"
#include "support/AppTestCase.h"
#include "support/LoginDriver.h"
#include "support/ProfileDriver.h"
#include "support/Screenshots.h"
#include "support/TestRegistry.h"
#include "ui/controls/AddContactMailBtn.h"
#include "ui/controls/AddContactMailCell.h"
#include "ui/controls/ContactMailObj.h"
#include "ui/controls/NVTextField.h"
#include "ui/controls/ZELUIButton.h"

#include <QLabel>
#include <QTest>

namespace TestSetupScreensScope {

using namespace LoginDriver;
using namespace ProfileDriver;

// The onboarding screens that take a name and a picture, on the login stack.
class TestSetupScreens : public AppTestCase
{
    Q_OBJECT

    NavigationController *stack()
    {
        // The cast gives null when the window's root is another kind of controller, so the pushes
        // below need the app to be standing on a navigation stack.
        return qobject_cast<NavigationController *>(m_app->window()->rootViewController());
    }

    // Gives null both when another screen is on top after the push and when this one does not
    // become visible in time, so callers check the result before they touch it.
    SetupLoginImageViewController *openLoginImage()
    {
        stack()->pushViewController(
            StoryboardNorvik::instantiateViewController(ScreenId::setupLoginImageViewController), false);
        auto *screen = topScreen<SetupLoginImageViewController>(*m_app);
        return screen && AppFixture::waitFor([screen] { return screen->isVisible(); }) ? screen : nullptr;
    }

private Q_SLOTS:
    void theNameLeadsToThePicture()
    {
        stack()->pushViewController(StoryboardNorvik::instantiateViewController(ScreenId::setupNameViewController),
                                    false);
        auto *screen = topScreen<SetupNameViewController>(*m_app);
        QVERIFY(screen);
        QVERIFY(AppFixture::waitFor([screen] { return screen->isVisible(); }));
        QCOMPARE(screen->nameTextField()->placeholderText(), NVLocalized("SETUP_NAME_PLACEHOLDER"));
        QTest::keyClicks(screen->nameTextField(), "Ana");
        QTest::mouseClick(screen->continueBtn(), Qt::LeftButton);
        QVERIFY(AppFixture::waitFor([&] { return topScreen<SetupLoginImageViewController>(*m_app) != nullptr; }));
    }

    void theNameScreensDropDownCollectsAnAddressAndLeavesTheRestInPlace()
    {
        stack()->pushViewController(StoryboardNorvik::instantiateViewController(ScreenId::setupNameViewController),
                                    false);
        auto *screen = topScreen<SetupNameViewController>(*m_app);
        QVERIFY(screen);
        QVERIFY(AppFixture::waitFor([screen] { return screen->isVisible(); }));
        AddContactMailBtn *drop = screen->testBtn();
        QVERIFY(drop);
        QCOMPARE(drop->type(), 0u);
        // QRect::bottom() is y + height - 1: a continue button at y 100, 40 high, ends at 139, and
        // the drop-down must start there or lower. Both are children of the screen, so the numbers
        // share one origin.
        QVERIFY(drop->y() >= screen->continueBtn()->geometry().bottom());
        QList<QWidget *> others;
        QList<QRect> frames;
        // The views are of different classes, so the casts give the braced list one element type.
        // A view and its frame get the same index in the two lists, which the loop at the end
        // relies on.
        for (QWidget *view :
             {static_cast<QWidget *>(screen->topInfoLabel()), static_cast<QWidget *>(screen->bottomInfoLabel()),
              static_cast<QWidget *>(screen->nameTextField()), static_cast<QWidget *>(screen->continueBtn()),
              static_cast<QWidget *>(drop)}) {
            others << view;
            frames << view->geometry();
        }

        QTest::mouseClick(drop, Qt::LeftButton);
        QVERIFY(drop->tableView());
        // Before an address is added, the first row is the one to type into. The cast gives null
        // if some other cell stands there.
        auto *input = qobject_cast<AddContactMailCell *>(drop->tableView()->cellForRowAtIndexPath(IndexPath(0, 0)));
        QVERIFY(input);
        QTest::keyClicks(input->textField(), "ana@exemplo.mz");
        QTest::keyClick(input->textField(), Qt::Key_Return);
        QCOMPARE(drop->tableData().size(), 1);
        QCOMPARE(drop->tableData().first()->text, QStringLiteral("ana@exemplo.mz"));
        // One stored address makes a table two rows high: the table has a row more than tableData
        // has entries.
        QCOMPARE(drop->tableView()->height(), 2 * AddContactMailBtn::rowHeight);
        QVERIFY(saveScreenshot(m_app->window(), QStringLiteral("setup-name-drop-down-open")));

        QTest::mouseClick(drop, Qt::LeftButton);
        QVERIFY(!drop->tableView());
        // The button may drop its pointer while the table lives on as a child, so the widget tree
        // is searched too.
        QCOMPARE(screen->findChildren<TableView *>().size(), 0);
        QVERIFY(screen->isVisible());
        QCOMPARE(topScreen<SetupNameViewController>(*m_app), screen);
        for (int i = 0; i < others.size(); ++i) {
            QVERIFY(others[i]->isVisible());
            // Geometry is relative to the parent, so equal frames would prove nothing for a view
            // that had been moved into another widget.
            QCOMPARE(others[i]->parentWidget(), screen);
            QCOMPARE(others[i]->geometry(), frames[i]);
        }
    }

    void thePictureSheetOffersThePhotosOnlyWithoutACamera()
    {
        SetupLoginImageViewController *screen = openLoginImage();
        QVERIFY(screen);
        QTest::mouseClick(screen->insertImageBtn(), Qt::LeftButton);
        AlertView *sheet = waitForSheet();
        QVERIFY(sheet);
        // This machine has no camera: it is not offered, only to be answered that there is none.
        QCOMPARE(sheet->numberOfButtons(), 2);
        QCOMPARE(sheet->buttonTitleAtIndex(0), NVLocalized("CAMERA_ROLL"));
        QVERIFY(saveScreenshot(m_app->window(), QStringLiteral("picture-sheet-photos-only")));
        QCOMPARE(sheet->buttonTitleAtIndex(sheet->cancelButtonIndex()), NVLocalized("CANCEL.BUTTON"));
        // Cancelling changes nothing.
        QTest::mouseClick(sheet->buttonAtIndex(sheet->cancelButtonIndex()), Qt::LeftButton);
        QVERIFY(AppFixture::waitFor([] { return alerts().isEmpty(); }));
        QVERIFY(!screen->continueBtn()->isVisible());
        QVERIFY(screen->nameLabel()->isVisible());
        QVERIFY(!m_app->window()->findChild<ImagePickerController *>());
    }

    void aChosenPictureShowsAsACircleWithContinue()
    {
        SetupLoginImageViewController *screen = openLoginImage();
        QVERIFY(screen);
        QVERIFY(!screen->continueBtn()->isVisible());
        QVERIFY(screen->navigationItem()->rightBarButtonItems().contains(screen->skipItem()));
        // Plainly not square: the factor is 400 / 800 = 0.5, so the height goes from 600 to 300. A
        // picture stretched or cropped to the full square would come out 400 x 400 instead.
        QImage picture(800, 600, QImage::Format_RGB32);
        picture.fill(Qt::red);
        QTest::mouseClick(screen->insertImageBtn(), Qt::LeftButton);
        AlertView *sheet = waitForSheet();
        QVERIFY(sheet);
        QVERIFY(chooseFromRoll(sheet, pictureFile(picture, "wide")));

        // Fitted within 400 x 400.
        QCOMPARE(screen->imageView()->image().size(), QSize(400, 300));
        // No wait here: chooseFromRoll has to return with the picture already taken in.
        QVERIFY(screen->continueBtn()->isVisible());
        QVERIFY(!screen->nameLabel()->isVisible());
        QVERIFY(!screen->infoTopLabel()->isVisible());
        QVERIFY(!screen->infoBottomLabel()->isVisible());
        QCOMPARE(screen->insertImageBtn()->text(), NVLocalized("CHANGE.IMAGE.BUTTON"));
        QVERIFY(screen->navigationItem()->rightBarButtonItems().isEmpty());
        // A circle: the picture in the middle, nothing of it in the corners.
        const QImage shown = screen->imageView()->grab().toImage();
        QCOMPARE(QColor(shown.pixel(shown.rect().center())), QColor(Qt::red));
        QVERIFY(QColor(shown.pixel(2, 2)) != QColor(Qt::red));
        // The last column is width - 1, so width - 3 lies two pixels in, the mirror of the (2, 2)
        // above.
        QVERIFY(QColor(shown.pixel(shown.width() - 3, shown.height() - 3)) != QColor(Qt::red));

        QTest::mouseClick(screen->continueBtn(), Qt::LeftButton);
        QVERIFY(AppFixture::waitFor([&] { return loginScreen(*m_app) != nullptr; }));
    }
};

NORVIK_TEST_MAIN(TestSetupScreens)
} // namespace TestSetupScreensScope
#include "TestSetupScreens.moc"
