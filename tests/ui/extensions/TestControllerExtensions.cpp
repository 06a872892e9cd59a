/*
 * Exercises the helpers that screens lean on: sectioning a list by first letter, finding a view by
 * tag, closing the keyboard on a tap, and getting a picture. Each test starts with a new active
 * window whose root is a screen that also acts as the image picker's delegate. Keyboard tests
 * drive real focus, clicks and keys and then look at whether the tap recogniser is attached. The
 * picture test goes through the file dialog, and the result comes back through the delegate into
 * fields that the test reads.
 */
#include "support/Screenshots.h"
#include "support/TestRegistry.h"

#include "platform/views/AlertView.h"
#include "platform/views/ImagePickerController.h"
#include "platform/views/ImagePickerControllerDelegate.h"
#include "platform/views/NavigationBar.h"
#include "platform/views/TapGestureRecognizer.h"
#include "platform/views/View.h"
#include "platform/views/Window.h"
#include "support/AnimationStyle.h"
#include "ui/extensions/Camera.h"
#include "ui/extensions/Indexes.h"
#include "ui/extensions/Keyboard.h"
#include "ui/extensions/ObjectWithTag.h"
#include "ui/extensions/TextFieldDelegate.h"
#include "ui/style/BrandStyle.h"

#include <QFileDialog>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTemporaryDir>
#include <QtTest>

namespace TestControllerExtensionsScope {

// A screen that takes pictures, as the profile screen does.
class PictureScreen : public ViewController, public ImagePickerControllerDelegate
{
public:
    QImage picked;
    // Records that an edited picture came along with the original, which the picker is expected to
    // send when editing is allowed.
    bool editedToo = false;

    // The delegate, not the picker, closes the picker. Without the dismissal the final check for
    // no presented controller would fail.
    void imagePickerControllerDidFinishPickingMedia(ImagePickerController *picker, const QVariantMap &info) override
    {
        picked = info.value(ImagePickerController::originalImageKey).value<QImage>();
        editedToo = info.contains(ImagePickerController::editedImageKey);
        picker->dismissViewController(true);
    }
};

struct Person
{
    QString name;
};

class TestControllerExtensions : public QObject
{
    Q_OBJECT

private:
    Window *window = nullptr;
    PictureScreen *screen = nullptr;

private Q_SLOTS:
    void initTestCase()
    {
        AnimationStyle::setInstant(true);
        // The picker's bar colours checked below are expected after the brand style is applied, so
        // this comes before any screen is built.
        BrandStyle::apply();
    }

    void init()
    {
        window = new Window;
        screen = new PictureScreen;
        window->setRootViewController(screen);
        window->makeKeyAndVisible();
        QApplication::setActiveWindow(window);
        // Widgets gain keyboard focus only in an active window, so without this wait the
        // hasFocus() checks would be unreliable.
        QVERIFY(QTest::qWaitForWindowActive(window));
    }

    void cleanup()
    {
        delete window;
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    }

    void collationSectionsByFirstLetter_data()
    {
        QTest::addColumn<QString>("locale");
        QTest::newRow("English") << "en_US";
        QTest::newRow("Portuguese") << "pt_PT";
    }

    void collationSectionsByFirstLetter()
    {
        QFETCH(QString, locale);
        const IndexedCollation collation{QLocale(locale)};
        const QStringList titles = collation.sectionTitles();
        // 26 letters and a last "#" section, in both locales.
        QCOMPARE(titles.size(), 27);
        QCOMPARE(titles.first(), QStringLiteral("A"));
        QCOMPARE(titles.at(25), QStringLiteral("Z"));
        QCOMPARE(titles.last(), QStringLiteral("#"));

        // The mix covers lower case, accented capitals and small letters, a name that starts with
        // a digit, and an empty name.
        const QList<Person> people{{"Zoe"},  {"adam"},  {"Ana"},     {"Bruno"}, {"Álvaro"},
                                   {"élio"}, {"Óscar"}, {"123 Lda"}, {""},      {"Ábaco"}};
        const QList<QList<Person>> sections =
            Indexes::indexUsingCollation(people, collation, [](const Person &p) { return p.name; });
        // Empty sections are kept, so a section's index always matches its title's index.
        QCOMPARE(sections.size(), titles.size());
        auto names = [&sections](int section) {
            QStringList result;
            for (const Person &person : sections[section])
                result.append(person.name);
            return result;
        };
        // Accents set aside, case ignored, sorted in each section.
        QCOMPARE(names(0), (QStringList{"Ábaco", "adam", "Álvaro", "Ana"}));
        QCOMPARE(names(1), QStringList{"Bruno"});
        QCOMPARE(names(4), QStringList{"élio"});
        QCOMPARE(names(14), QStringList{"Óscar"});
        QCOMPARE(names(25), QStringList{"Zoe"});
        // Names that start with no letter land in "#", the empty one too, and it sorts first.
        QCOMPARE(names(26), (QStringList{"", "123 Lda"}));
        int filled = 0;
        for (const QList<Person> &section : sections)
            filled += section.isEmpty() ? 0 : 1;
        // Sections 0, 1, 4, 14, 25 and 26 hold the ten people; counting them shows that nobody
        // strayed into another section.
        QCOMPARE(filled, 6);
        QCOMPARE(
            Indexes::indexUsingCollation(QList<Person>{}, collation, [](const Person &p) { return p.name; }).size(),
            27);
    }

    void objectWithTagFindsTheFirst()
    {
        QWidget parent;
        QList<QLabel *> dots;
        // Tag 3 occurs twice so that the search has a duplicate to choose from: the earlier label,
        // dots[1], must win. Tag 2 is missing and must give null.
        for (int tag : {1, 3, 3}) {
            dots.append(new QLabel(&parent));
            View::setTag(dots.last(), tag);
        }
        QCOMPARE(ObjectWithTag::objectWithTag(dots, 3), dots[1]);
        QCOMPARE(ObjectWithTag::objectWithTag(dots, 2), nullptr);
        QCOMPARE(ObjectWithTag::objectWithTag(QList<QLabel *>{}, 1), nullptr);
    }

    void theTapSwitchKeepsOneRecogniser()
    {
        QVERIFY(!Keyboard::tapDismiss(screen));
        Keyboard::setShouldDismissKeyboardOnTap(screen, false);
        // Switching off still creates the recogniser, but leaves it attached to no view.
        TapGestureRecognizer *tap = Keyboard::tapDismiss(screen);
        QVERIFY(tap);
        QCOMPARE(tap->view(), nullptr);
        Keyboard::setShouldDismissKeyboardOnTap(screen, true);
        Keyboard::setShouldDismissKeyboardOnTap(screen, true);
        // Switching on twice must reuse the one recogniser; a second one would handle each tap
        // again.
        QCOMPARE(screen->findChildren<TapGestureRecognizer *>().size(), 1);
        QCOMPARE(tap->view(), screen);
        Keyboard::dismissKeyboard(screen);
        // Dismissing the keyboard detaches the recogniser but does not destroy it, since the same
        // pointer is still read here.
        QCOMPARE(tap->view(), nullptr);
    }

    void aTapClosesTheKeyboardAndStillPressesTheButton()
    {
        auto *field = new QLineEdit(screen);
        field->setGeometry(20, 100, 200, 30);
        auto *button = new QPushButton(QStringLiteral("Entrar"), screen);
        button->setGeometry(20, 200, 200, 44);
        field->show();
        button->show();
        // From here on, starting to edit the field attaches the recogniser and ending the edit
        // detaches it, with no further call from the screen.
        TextFieldDelegate::install(screen, field);
        QSignalSpy clicked(button, &QPushButton::clicked);

        field->setFocus();
        QCOMPARE(Keyboard::tapDismiss(screen)->view(), screen);
        // A tap into the field being edited keeps it edited.
        QTest::mouseClick(field, Qt::LeftButton);
        QVERIFY(field->hasFocus());
        QTest::mouseClick(button, Qt::LeftButton);
        // Exactly one click: the tap that closes the keyboard must neither be swallowed nor be
        // delivered twice.
        QCOMPARE(clicked.count(), 1);
        QVERIFY(!field->hasFocus());
        QCOMPARE(Keyboard::tapDismiss(screen)->view(), nullptr);

        // The next edit puts the tap back; the return key ends it.
        field->setFocus();
        QCOMPARE(Keyboard::tapDismiss(screen)->view(), screen);
        // Return takes a path without any tap, yet has to leave the same state: no focus and a
        // detached recogniser.
        QTest::keyClick(field, Qt::Key_Return);
        QVERIFY(!field->hasFocus());
        QCOMPARE(Keyboard::tapDismiss(screen)->view(), nullptr);
    }

    void askingForTheCameraSaysThereIsNone()
    {
        Camera::getPictureFromCamera(screen);
        // With no camera to use, an alert with a single button takes the place of a picker.
        QVERIFY(!screen->presentedViewController());
        auto *alert = window->findChild<AlertView *>();
        QVERIFY(alert);
        QCOMPARE(alert->numberOfButtons(), 1);
        saveScreenshot(window, QStringLiteral("no-camera"));
    }

    void thePhotoLibraryHandsThePictureToTheScreen()
    {
        QTemporaryDir dir;
        // The sides differ, so a picture that came back turned or resized would fail the size
        // check below.
        QImage image(40, 30, QImage::Format_RGB32);
        image.fill(Qt::red);
        const QString path = dir.filePath(QStringLiteral("foto.png"));
        QVERIFY(image.save(path));

        Camera::getPictureFromRoll(screen);
        // The cast gives null both when nothing is presented and when the presented controller is
        // of another kind.
        auto *picker = qobject_cast<ImagePickerController *>(screen->presentedViewController());
        QVERIFY(picker);
        QVERIFY(picker->allowsEditing());
        QCOMPARE(picker->navigationBar()->barTintColor(), QColor(0x26, 0x72, 0x28));
        QCOMPARE(picker->navigationBar()->titleColor(), QColor(0xF2, 0xF9, 0xED));
        saveScreenshot(window, QStringLiteral("image-picker"));
        // The customer types the file's path and presses return.
        auto *name = picker->fileDialog()->findChild<QLineEdit *>(QStringLiteral("fileNameEdit"));
        QVERIFY(name);
        name->setText(path);
        QTest::keyClick(name, Qt::Key_Return);
        // No waiting is needed: the delegate is expected to have run by the time the key press
        // returns.
        QCOMPARE(screen->picked.size(), QSize(40, 30));
        QVERIFY(screen->editedToo);
        QVERIFY(!screen->presentedViewController());
    }
};

NORVIK_TEST_MAIN(TestControllerExtensions)
} // namespace TestControllerExtensionsScope
#include "TestControllerExtensions.moc"
