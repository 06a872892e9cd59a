/*
 * Drives the profile screen as a customer would and checks three sides of each step: what the
 * screen shows, what the session holds and what the bank received. Most save tests go through
 * editAndSave, which enters edit mode, makes the changes given as flags and presses save; the
 * bank's journal, faults and silences then show or shape the exchange. A save sends the profile's
 * PUT first and the photo's POST after it, and many expectations rest on that order. Logging in
 * leaves requests of its own, so tests that count every request clear the journal first. The last
 * few tests cover the header's blur, partly without the app.
 */
#include "app/login/InsertPinViewController.h"
#include "app/profile/CircularImageView.h"
#include "app/profile/ProfileHeaderView.h"
#include "app/profile/ProfileViewController.h"
#include "app/session/NVSessionManager.h"
#include "app/shell/RootViewController.h"
#include "app/shell/UserImageReceiver.h"
#include "client/core/Quillon.h"
#include "client/models/session/CustomerWrapper.h"
#include "client/models/session/SessionWrapper.h"
#include "client/session/Session.h"
#include "client/session/SessionCalls.h"
#include "client/session/TokenManager.h"
#include "platform/NVLocalized.h"
#include "platform/views/AlertView.h"
#include "platform/views/FocusRing.h"
#include "platform/views/ImagePickerController.h"
#include "platform/views/ViewController.h"
#include "platform/views/Window.h"
#include "sandbox/SandboxBank.h"
#include "support/AppFixture.h"
#include "support/AppTestCase.h"
#include "support/DemoCustomers.h"
#include "support/KeyboardDriver.h"
#include "support/LoginDriver.h"
#include "support/ProfileDriver.h"
#include "support/RefusalCheck.h"
#include "support/Screenshots.h"
#include "support/SilentBank.h"
#include "support/TestRegistry.h"
#include "ui/controls/NVTextField.h"
#include "ui/controls/ZELUIButton.h"

#include <QApplication>
#include <QBuffer>
#include <QClipboard>
#include <QDialogButtonBox>
#include <QFile>
#include <QFileDialog>
#include <QGuiApplication>
#include <QLabel>
#include <QPushButton>
#include <QScopeGuard>
#include <QSettings>
#include <QTemporaryDir>
#include <QTest>
#include <QThread>
#include <QThreadPool>
#include <QToolButton>
#include <QtEndian>

#include <atomic>

namespace TestProfileViewControllerScope {

using namespace DemoCustomers;

using namespace LoginDriver;
using namespace ProfileDriver;

const QString profilePath = QStringLiteral("customers");
// The photo has its own path, so the tests can refuse or count an upload apart from the PUT that
// saves the name and number.
const QString uploadPath = QStringLiteral("customers/mobileimage");

// What a save is asked to change.
enum Change { NoChange = 0, NewName = 1, SecondNumber = 2, NewPhoto = 4 };

// A rear screen that counts the new pictures it is told of.
class RecordingRear : public ViewController, public UserImageReceiver
{
public:
    // Implementing UserImageReceiver is what lets the profile reach this screen. The count tells
    // one call from several, which a flag would not.
    void updateUserImage() override { ++updates; }
    int updates = 0;
};

// A refusal of the bank with its message.
SandboxFault refusal(const QByteArray &message)
{
    // The message goes into the JSON as it is, without escaping, so it must not contain a quote or
    // a backslash.
    return {.status = 400,
            .contentType = QByteArray("application/json"),
            .body = "{\"code\":\"invalid_request\",\"message\":\"" + message + "\"}"};
}

// The PNG with the width and height its header declares changed (and the header's checksum with them).
QByteArray withSize(QByteArray png, quint32 width, quint32 height)
{
    // The header chunk follows the 8-byte signature: length, "IHDR", width, height, 5 more bytes, CRC-32.
    qToBigEndian(width, png.data() + 16);
    // Width is at byte 16 and height at 20: 8 bytes of signature, 4 of length and 4 of chunk type
    // come before them. PNG stores its numbers with the high byte first.
    qToBigEndian(height, png.data() + 20);
    quint32 crc = 0xffffffff;
    // The checksum covers the chunk type and its data but not the length: 4 + 13 = 17 bytes from
    // byte 12. It has to run after the new sizes are written, since they are part of what it
    // covers.
    for (const char byte : png.mid(12, 17)) {
        crc ^= quint8(byte);
        // Works bit by bit, lowest first. The term 0u - (crc & 1) is all ones when the bit shifted
        // out is 1 and zero otherwise, so the polynomial is applied only in the first case.
        for (int bit = 0; bit < 8; ++bit)
            crc = (crc >> 1) ^ (0xedb88320 & (0u - (crc & 1)));
    }
    // CRC-32 ends with all bits inverted. The field follows directly on the bytes it covers: 12 +
    // 17 = 29.
    qToBigEndian(~crc, png.data() + 29);
    return png;
}

QImage photo(const QSize &size, const QColor &color)
{
    // The pixels of a new image are undefined until filled. One flat colour makes pictures easy to
    // tell apart and survives a blur unchanged.
    QImage image(size, QImage::Format_RGB32);
    image.fill(color);
    return image;
}

// The profile as the side menu opens it, against the stand-in bank.
class TestProfileViewController : public AppTestCase
{
    Q_OBJECT

    int requests(const QByteArray &method, const QString &path) { return m_app->requestsTo(path, method); }

    // The photo button clicked (in edit mode): the sheet it opens, waited for.
    static AlertView *photoSheet(ProfileViewController *screen)
    {
        // Works only in edit mode, as the photo button is hidden otherwise. Callers check the
        // result for null before they use the sheet.
        QTest::mouseClick(screen->photoBtn(), Qt::LeftButton);
        return waitForSheet();
    }

    // Edit mode, the changes made as a customer makes them, then save; waits until the loader has gone.
    bool editAndSave(ProfileViewController *screen, int changes, const QString &name = QStringLiteral("Joca"))
    {
        // False means that a step could not be carried out. True means only that the steps were
        // made and the loader has gone, not that the bank agreed: the tests of refused saves get
        // true as well and look at the outcome themselves.
        if (!clickBarItem(screen, screen->editItem()))
            return false;
        if (changes & NewName) {
            QTest::mouseClick(screen->shortNameTextField(), Qt::LeftButton);
            // Selecting the old name first makes the typed one replace it instead of being added
            // to it.
            screen->shortNameTextField()->selectAll();
            QTest::keyClicks(screen->shortNameTextField(), name);
        }
        if (changes & SecondNumber)
            QTest::mouseClick(screen->secondPhoneBtn(), Qt::LeftButton);
        if (changes & NewPhoto) {
            AlertView *sheet = photoSheet(screen);
            // The picture is 640 by 480, not square, so what comes out as 300 by 300 shows that
            // the app has changed its shape.
            if (!sheet || !chooseFromRoll(sheet, pictureFile(photo(QSize(640, 480), Qt::darkCyan), "new")))
                return false;
        }
        return clickBarItem(screen, screen->saveItem()) && waitForNoLoader();
    }

private Q_SLOTS:
    void viewModeShowsTheSavedCustomer_data()
    {
        QTest::addColumn<QString>("user");
        QTest::addColumn<QString>("password");
        // Each list holds, in this order, the short name, full name, e-mail and first phone, which
        // the test reads by index. A customer without a phone has "-" in the last place.
        QTest::addColumn<QStringList>("shown");
        QTest::addColumn<bool>("phoneChoice");
        QTest::newRow("second contact") << joao << joaoPassword
                                        << QStringList{"João", "João Machava", "joao.machava@tecnomar.co.mz",
                                                       "+258823456789"}
                                        << true;
        QTest::newRow("one contact") << maria << mariaPassword
                                     << QStringList{"Maria", "Maria João Santos", "maria.santos@example.co.mz",
                                                    "+258841234567"}
                                     << false;
        QTest::newRow("no phone") << ana << anaPassword
                                  << QStringList{"Ana", "Ana Cossa", "ana.cossa@example.co.mz", "-"} << false;
    }
    void viewModeShowsTheSavedCustomer()
    {
        QFETCH(QString, user);
        QFETCH(QString, password);
        QFETCH(QStringList, shown);
        QFETCH(bool, phoneChoice);
        ProfileViewController *screen = openProfile(*m_app, user, password);
        QVERIFY(screen);
        QCOMPARE(screen->topViewShortNameLabel()->text(), shown[0]);
        QCOMPARE(screen->shortNameLabel()->text(), shown[0]);
        QCOMPARE(screen->fullNameLabel()->text(), shown[1]);
        QCOMPARE(screen->emailLabel()->text(), shown[2]);
        QCOMPARE(screen->firstPhoneLabel()->text(), shown[3]);
        // These controls belong to edit mode. The phone button stays hidden here even for the
        // customer who has two numbers.
        QVERIFY(!screen->firstPhoneBtn()->isVisible());
        QVERIFY(!screen->shortNameTextField()->isVisible());
        QVERIFY(!screen->photoBtn()->isVisible());
        QVERIFY(barButton(screen, screen->editItem()));

        QVERIFY(clickBarItem(screen, screen->editItem()));
        QVERIFY(screen->isEditing());
        QVERIFY(screen->shortNameTextField()->isVisible());
        QVERIFY(screen->photoBtn()->isVisible());
        QVERIFY(barButton(screen, screen->saveItem()));
        QVERIFY(barButton(screen, screen->cancelItem()));
        // The choice between numbers appears only for a customer with a second contact. The first
        // button is checked in all three rows, though, even where it cannot be seen.
        QCOMPARE(screen->firstPhoneBtn()->isVisible(), phoneChoice);
        QCOMPARE(screen->secondPhoneBtn()->isVisible(), phoneChoice);
        QVERIFY(screen->firstPhoneBtn()->isChecked());

        // Cancel has to undo the whole switch to edit mode, including the phone buttons that
        // editing brought up.
        QVERIFY(clickBarItem(screen, screen->cancelItem()));
        QVERIFY(!screen->isEditing());
        QVERIFY(!screen->secondPhoneBtn()->isVisible());
    }

    // By the mouse, or by Tab and Space as a keyboard alone would.
    void theRadioButtonsKeepOneSelected_data()
    {
        QTest::addColumn<bool>("byKeyboard");
        QTest::newRow("mouse") << false;
        QTest::newRow("keyboard") << true;
    }

    void theRadioButtonsKeepOneSelected()
    {
        QFETCH(bool, byKeyboard);
        ProfileViewController *screen = openProfile(*m_app, joao, joaoPassword);
        QVERIFY(screen);
        QVERIFY(clickBarItem(screen, screen->editItem()));
        QPushButton *second = screen->secondPhoneBtn();
        // Space goes to whatever has the focus, while the click names its button. The keyboard row
        // therefore depends on tabTo having put the focus on the second button first.
        const auto press = [&] {
            if (byKeyboard)
                KeyboardDriver::press(Qt::Key_Space);
            else
                QTest::mouseClick(second, Qt::LeftButton);
        };
        if (byKeyboard) {
            QApplication::setActiveWindow(m_app->window());
            // Tabbing there, rather than setting the focus directly, also proves that the button
            // can be reached by keyboard. The ring has to sit on it before Space is pressed.
            QVERIFY(KeyboardDriver::tabTo([second] { return second; }));
            QCOMPARE(FocusRing::ringed(), second);
            saveScreenshot(m_app->window(), QStringLiteral("keyboard-ring-profile-phone"));
        }
        // The same button is pressed twice. The first press moves the choice to the second number,
        // and the next one hands it back to the first, so there is never a moment with none or
        // both checked.
        press();
        QVERIFY(!screen->firstPhoneBtn()->isChecked());
        QVERIFY(screen->secondPhoneBtn()->isChecked());
        press();
        QVERIFY(screen->firstPhoneBtn()->isChecked());
        QVERIFY(!screen->secondPhoneBtn()->isChecked());
    }

    void savesSendOnlyWhatChanged_data()
    {
        QTest::addColumn<QString>("user");
        QTest::addColumn<QString>("password");
        QTest::addColumn<int>("changes");
        QTest::addColumn<int>("puts");
        QTest::addColumn<int>("uploads");
        // The "msisdn" sent; null when none is.
        QTest::addColumn<QString>("msisdn");
        // The columns give the number of PUTs and of uploads expected. Changing nothing gives 0
        // and 0, a photo alone 0 and 1, and a name with a photo 1 and 1, so neither request goes
        // out for the other's sake.
        QTest::newRow("nothing changed") << joao << joaoPassword << int(NoChange) << 0 << 0 << QString();
        QTest::newRow("only the photo") << joao << joaoPassword << int(NewPhoto) << 0 << 1 << QString();
        QTest::newRow("only the name") << joao << joaoPassword << int(NewName) << 1 << 0 << QString();
        // The number sent is this customer's second contact. The rows that leave the choice alone
        // expect no number, even when the name is sent.
        QTest::newRow("second number") << joao << joaoPassword << int(SecondNumber) << 1 << 0
                                       << QStringLiteral("+258213456789");
        QTest::newRow("name and photo") << maria << mariaPassword << int(NewName | NewPhoto) << 1 << 1 << QString();
        QTest::newRow("no first contact") << ana << anaPassword << int(NewName) << 1 << 0 << QString();
    }
    void savesSendOnlyWhatChanged()
    {
        QFETCH(QString, user);
        QFETCH(QString, password);
        QFETCH(int, changes);
        QFETCH(int, puts);
        QFETCH(int, uploads);
        QFETCH(QString, msisdn);
        ProfileViewController *screen = openProfile(*m_app, user, password);
        QVERIFY(screen);
        // Read before the edit, because a successful save changes the customer held by the
        // session. The login's own requests are then cleared from the journal so that the counts
        // below start at zero.
        const QString saved = SessionCalls::shared()->session()->customer()->alias;
        m_app->server().clearJournal();
        QVERIFY(editAndSave(screen, changes));
        QCOMPARE(requests("PUT", profilePath), puts);
        QCOMPARE(requests("POST", uploadPath), uploads);
        QVERIFY(!screen->isEditing());
        // Without a PUT there is no body to look at. A missing "msisdn" and an empty one both give
        // a string equal to a null one, so the presence of the key is checked separately.
        if (puts) {
            const QJsonObject sent = m_app->sandbox().last(profilePath).json;
            QCOMPARE(sent.value("msisdn").toString(), msisdn);
            QCOMPARE(sent.contains("msisdn"), !msisdn.isNull());
            QVERIFY(!sent.contains("email"));
        }
        // Only a changed name may alter the alias. After a photo or a number alone, the session
        // and both labels still have to show the one read before the edit.
        const QString alias = changes & NewName ? QStringLiteral("Joca") : saved;
        QCOMPARE(SessionCalls::shared()->session()->customer()->alias, alias);
        QCOMPARE(screen->shortNameLabel()->text(), alias);
        QCOMPARE(screen->topViewShortNameLabel()->text(), alias);
    }

    void aPictureThatCannotBeReadSaysWhyAndReturns_data()
    {
        QTest::addColumn<QByteArray>("bytes");
        QTest::addColumn<QString>("reason");
        QByteArray png;
        QBuffer buffer(&png);
        buffer.open(QIODevice::WriteOnly);
        // One good picture is encoded in memory, and the damaged rows are made from it, so each
        // differs from a readable file in a single respect.
        photo(QSize(64, 64), Qt::darkCyan).save(&buffer, "PNG");
        QTest::newRow("a text file named .png")
            << QByteArray("Lista de compras\n") << NVLocalized("IMAGE_PICKER_NOT_A_PICTURE");
        // The first half still begins with the PNG signature, so the file counts as a picture, but
        // one whose data ends too early. That is why the reason differs from the text file's.
        QTest::newRow("a png cut short") << png.left(png.size() / 2) << NVLocalized("IMAGE_PICKER_UNREADABLE");
        // At 4 bytes a pixel, 30000 by 30000 would take 3.6 billion bytes. As withSize also
        // corrects the checksum, it is the size that makes the decoder give up and not a damaged
        // header.
        QTest::newRow("a png over the decoder's limit")
            << withSize(png, 30000, 30000) << NVLocalized("IMAGE_PICKER_UNREADABLE");
    }
    void aPictureThatCannotBeReadSaysWhyAndReturns()
    {
        QFETCH(QByteArray, bytes);
        QFETCH(QString, reason);
        ProfileViewController *screen = openProfile(*m_app, maria, mariaPassword);
        QVERIFY(screen);
        QVERIFY(clickBarItem(screen, screen->editItem()));
        AlertView *sheet = photoSheet(screen);
        QVERIFY(sheet);
        // The folder is deleted with this object, so it has to live until the picker has read the
        // file.
        QTemporaryDir folder;
        QFile file(folder.filePath(QStringLiteral("foto.png")));
        QVERIFY(file.open(QIODevice::WriteOnly) && file.write(bytes) == bytes.size());
        // Closing writes out what is still buffered. Left open, the picker might find a shorter
        // file than the row describes.
        file.close();

        QVERIFY(chooseFromRoll(sheet, file.fileName()));
        AlertView *alert = waitForAlert();
        QVERIFY(alert);
        QVERIFY(alertTexts(alert).contains(reason));
        // One failure must give one alert, so the count is checked as well as the words.
        QCOMPARE(alerts().size(), 1);
        // Back on the profile, in edit mode, its picture unchanged.
        QVERIFY(screen->isVisible());
        // The photo button is visible only in edit mode, so it also stands for the mode itself.
        QVERIFY(screen->photoBtn()->isVisible());
        QCOMPARE(m_app->requestsTo(uploadPath), 0);
        QVERIFY(saveScreenshot(m_app->window(),
                               QStringLiteral("profile-picture-unreadable-")
                                   + QString::fromLatin1(QTest::currentDataTag()).replace(u' ', u'-')));
    }

    void thePhotoGoesAsOnePngPartOf300Points()
    {
        ProfileViewController *screen = openProfile(*m_app, maria, mariaPassword);
        QVERIFY(screen);
        QVERIFY(editAndSave(screen, NewPhoto));
        // Looks at the request as the bank received it: a single part, with the name and file name
        // checked literally because they are what the bank sees.
        const SandboxRequest upload = m_app->sandbox().last(uploadPath);
        QCOMPARE(upload.parts.size(), 1);
        QCOMPARE(upload.parts[0].name, QStringLiteral("image"));
        QCOMPARE(upload.parts[0].fileName, QStringLiteral("file.png"));
        const QByteArray stored = m_app->sandbox().bank().profiles().photos().value(maria);
        // The escape ends after 89 because P is not a hexadecimal digit. These four bytes open
        // every PNG file.
        QVERIFY(stored.startsWith("\x89PNG"));
        // The size is read back from the bytes the bank stored, not from the app's own copy: 640
        // by 480 was chosen and 300 by 300 has arrived.
        QCOMPARE(QImage::fromData(stored, "PNG").size(), QSize(300, 300));
        // The picture is the session's now, and the avatar shows it.
        const QImage kept = SessionCalls::shared()->session()->record()->profilePic;
        QCOMPARE(kept.size(), QSize(300, 300));
        QCOMPARE(screen->avatarImageView()->image(), kept);
        QCOMPARE(screen->avatarImageView()->borderWidth(), 2.0);
    }

    void thePictureDialogSpeaksPortuguese()
    {
        ProfileViewController *screen = openProfile(*m_app, maria, mariaPassword);
        QVERIFY(screen);
        QVERIFY(clickBarItem(screen, screen->editItem()));
        AlertView *sheet = photoSheet(screen);
        QVERIFY(sheet);
        QTest::mouseClick(sheet->buttonAtIndex(rollIndex(sheet)), Qt::LeftButton);
        ImagePickerController *picker = nullptr;
        // The picker is created only after the click has been handled, so it is looked for again
        // and again. The assignment inside the condition keeps the one that was found.
        QVERIFY(AppFixture::waitFor(
            [&] { return (picker = Window::keyWindow()->findChild<ImagePickerController *>()) != nullptr; }));
        QFileDialog *dialog = picker->fileDialog();
        QStringList buttons;
        // The texts are compared in the order in which the button box lists them, so a swapped
        // pair fails as well.
        for (const QAbstractButton *button : dialog->findChild<QDialogButtonBox *>()->buttons())
            buttons << button->text();
        QCOMPARE(buttons, QStringList({"Escolher", "Cancelar"}));
        // Qt's own tips of its tool buttons too.
        QCOMPARE(dialog->findChild<QToolButton *>(QStringLiteral("backButton"))->toolTip(), QStringLiteral("Voltar"));
        // These object names are the ones Qt gives the tool buttons of its own file dialog. A
        // dialog drawn by the platform would have no such children to find.
        QCOMPARE(dialog->findChild<QToolButton *>(QStringLiteral("newFolderButton"))->toolTip(),
                 QStringLiteral("Criar nova pasta"));
        QVERIFY(saveScreenshot(m_app->window(), QStringLiteral("profile-picture-dialog")));
        QTest::mouseClick(dialog->findChild<QDialogButtonBox *>()->button(QDialogButtonBox::Cancel), Qt::LeftButton);
        // Waits for the picker to go, so that the test does not end with a dialog still open.
        QVERIFY(AppFixture::waitFor([] { return !Window::keyWindow()->findChild<ImagePickerController *>(); }));
    }

    void afterAnUploadASaveWithoutChangeSendsNothing()
    {
        ProfileViewController *screen = openProfile(*m_app, maria, mariaPassword);
        QVERIFY(screen);
        // The photo goes up once. The second edit then has to see it as already saved and not as a
        // change still waiting.
        QVERIFY(editAndSave(screen, NewPhoto));
        QCOMPARE(requests("POST", uploadPath), 1);
        m_app->server().clearJournal();
        QVERIFY(editAndSave(screen, NoChange));
        // Stricter than counting PUTs and uploads: no request of any kind may follow.
        QVERIFY(m_app->server().journal().isEmpty());
    }

    void anUploadTellsTheRearScreen()
    {
        ProfileViewController *screen = openProfile(*m_app, maria, mariaPassword);
        QVERIFY(screen);
        auto *rear = new RecordingRear;
        // The rear screen is replaced once the profile is open, so both counts below belong to
        // saves made in this test.
        container(*m_app)->setRearViewController(rear);
        // A name alone must not announce a new picture. The same screen then saves a photo, and
        // the count goes from 0 to exactly 1.
        QVERIFY(editAndSave(screen, NewName));
        QCOMPARE(rear->updates, 0);
        QVERIFY(editAndSave(screen, NewPhoto));
        QCOMPARE(rear->updates, 1);
    }

    void theSecondNumberBecomesTheMainOne()
    {
        ProfileViewController *screen = openProfile(*m_app, joao, joaoPassword);
        QVERIFY(screen);
        // Holds on to the session's customer from before the save, so the checks below also prove
        // that this same object is updated and not replaced by another.
        const std::shared_ptr<CustomerWrapper> customer = SessionCalls::shared()->session()->customer();
        QVERIFY(editAndSave(screen, SecondNumber));
        // The two contacts change places: the old second number becomes both the main number and
        // the first contact, and the old first one moves to second place instead of being lost.
        QCOMPARE(customer->msisdn, QStringLiteral("+258213456789"));
        QCOMPARE(customer->firstContact, QStringLiteral("+258213456789"));
        QCOMPARE(customer->secondContact, QStringLiteral("+258823456789"));
        QCOMPARE(screen->firstPhoneLabel()->text(), QStringLiteral("+258213456789"));
        // The bank keeps the same order: the next visit's first line is the main number.
        const QJsonObject record = m_app->sandbox().bank().customer(joao)->record.value("customer").toObject();
        QCOMPARE(record.value("firstContact").toString(), QStringLiteral("+258213456789"));
        QCOMPARE(record.value("secondContact").toString(), QStringLiteral("+258823456789"));
        m_app->server().clearJournal();
        // The chosen number is the first contact by now, so a further save finds nothing to send.
        // A choice still held against the old order would give a request here.
        QVERIFY(editAndSave(screen, NoChange));
        QVERIFY(m_app->server().journal().isEmpty());
    }

    void aRefusedSaveShowsTheSavedName()
    {
        ProfileViewController *screen = openProfile(*m_app, joao, joaoPassword);
        QVERIFY(screen);
        const SandboxFault refused = refusal("Nome recusado.");
        m_app->server().setFault("PUT", profilePath, refused);
        // Both changes are made, but only the PUT is refused. As it goes first, its refusal has to
        // stop the upload too, which the count of 0 below confirms.
        QVERIFY(editAndSave(screen, NewName | NewPhoto));
        QVERIFY(!screen->isEditing());
        // The typed name has to give way to the saved one in both labels as well as in the
        // session, since the bank kept the old one.
        QCOMPARE(screen->shortNameLabel()->text(), QStringLiteral("João"));
        QCOMPARE(screen->topViewShortNameLabel()->text(), QStringLiteral("João"));
        QCOMPARE(SessionCalls::shared()->session()->customer()->alias, QStringLiteral("João"));
        QCOMPARE(requests("POST", uploadPath), 0);
        AlertView *alert = waitForAlert();
        QVERIFY(alert);
        QVERIFY2(alertTexts(alert).contains(QStringLiteral("Nome recusado.")), qPrintable(alertTexts(alert).join('|')));
    }

    // The bank names a refused field by its name in the request; the customer reads the screen's label for it.
    // Its own refusal of a pasted character, and that of a bank taking fewer characters than the field.
    void aRefusalNamesTheFieldAsTheScreenDoes_data()
    {
        QTest::addColumn<QString>("pasted");
        QTest::addColumn<QByteArray>("bankWords");
        QTest::addColumn<QString>("told");
        // The 50 letters fit the field, which takes up to 70, but not the 40 of this bank. The
        // text so passes the screen, and the refusal comes from the bank, whose word "name" has to
        // be told as «Nome curto».
        QTest::newRow("longer than a bank that takes 40")
            << QString(50, u'a') << QByteArray("O campo name não pode passar de 40 caracteres.")
            << QStringLiteral("O campo «Nome curto» não pode passar de 40 caracteres.");
    }
    void aRefusalNamesTheFieldAsTheScreenDoes()
    {
        QFETCH(QString, pasted);
        QFETCH(QByteArray, bankWords);
        QFETCH(QString, told);
        ProfileViewController *screen = openProfile(*m_app, joao, joaoPassword);
        QVERIFY(screen);
        // A row without words from the bank sets no fault, and its save reaches the sandbox as
        // usual.
        if (!bankWords.isEmpty())
            m_app->server().setFault("PUT", profilePath, refusal(bankWords));
        QVERIFY(clickBarItem(screen, screen->editItem()));
        QTest::mouseClick(screen->shortNameTextField(), Qt::LeftButton);
        screen->shortNameTextField()->selectAll();
        QGuiApplication::clipboard()->setText(pasted);
        QTest::keyClick(screen->shortNameTextField(), Qt::Key_V, Qt::ControlModifier);
        // Makes sure that the field took the whole paste. Had it cut the text, the alert below
        // would be about another name than the one in the row.
        QCOMPARE(screen->shortNameTextField()->text(), pasted);
        QVERIFY(clickBarItem(screen, screen->saveItem()) && waitForNoLoader());
        AlertView *alert = waitForAlert();
        QVERIFY(alert);
        QVERIFY2(alertTexts(alert).contains(told), qPrintable(alertTexts(alert).join('|')));
        QVERIFY(saveScreenshot(m_app->window(), QStringLiteral("profile-name-refused-length")));
    }

    // A character the bank does not take is refused as it is pasted: the field keeps the name it had.
    void aCharacterTheBankRefusesIsNotTaken()
    {
        ProfileViewController *screen = openProfile(*m_app, joao, joaoPassword);
        QVERIFY(screen);
        QVERIFY(clickBarItem(screen, screen->editItem()));
        QTest::mouseClick(screen->shortNameTextField(), Qt::LeftButton);
        const QString before = screen->shortNameTextField()->text();
        screen->shortNameTextField()->selectAll();
        // The character between the letters is a zero-width space, which cannot be seen on screen.
        // The escape takes exactly four digits, so the "ca" after it stays text.
        QGuiApplication::clipboard()->setText(QStringLiteral("Jo\u200Bca"));
        QTest::keyClick(screen->shortNameTextField(), Qt::Key_V, Qt::ControlModifier);
        // The paste is refused as a whole: the field does not end up with "Joca", the same text
        // without the character, and the selected old name is not lost either.
        QCOMPARE(screen->shortNameTextField()->text(), before);
    }

    // A family emoji holds joiners, which the bank refuses in a name: the short name refuses it as it comes, typed
    // or pasted, says so under it in its words, the rows below moving down, and the bank gets the name without it;
    // the words go with the field once saved.
    void theShortNameSaysWhatItRefuses_data() { RefusalCheck::typedAndPasted(); }
    void theShortNameSaysWhatItRefuses()
    {
        // The column is filled by the shared data function, which gives this test its typed and
        // pasted rows.
        QFETCH(bool, pasted);
        ProfileViewController *screen = openProfile(*m_app, joao, joaoPassword);
        QVERIFY(screen);
        QVERIFY(clickBarItem(screen, screen->editItem()));
        NVTextField *field = screen->shortNameTextField();
        QTest::mouseClick(field, Qt::LeftButton);
        field->selectAll();
        QTest::keyClicks(field, QStringLiteral("Joca"));
        // The emoji is entered behind an accepted "Joca", so the refusal has to leave the text
        // before it as it was.
        KeyboardDriver::enter(field, RefusalCheck::family(), pasted);
        QCOMPARE(field->text(), QStringLiteral("Joca"));
        QCOMPARE(RefusalCheck::saidBy(field, QStringLiteral("Nome curto")), QString());
        QVERIFY(saveScreenshot(m_app->window(), QStringLiteral("profile-name-refused-character")));

        m_app->server().clearJournal();
        QVERIFY(clickBarItem(screen, screen->saveItem()) && waitForNoLoader());
        QVERIFY(alerts().isEmpty());
        QCOMPARE(m_app->sandbox().last(profilePath).json.value("name").toString(), QStringLiteral("Joca"));
        // After the save the field is no longer in use, and a message left under it would still
        // take up room in the view.
        QVERIFY(!RefusalCheck::shows(field, QStringLiteral("Nome curto")));
    }

    // The bank takes a short name of 70 characters, an emoji counting as one: a paste stops there, and is saved.
    void aNameOfEmojiStopsAtTheBanksRoom()
    {
        ProfileViewController *screen = openProfile(*m_app, joao, joaoPassword);
        QVERIFY(screen);
        QVERIFY(clickBarItem(screen, screen->editItem()));
        QTest::mouseClick(screen->shortNameTextField(), Qt::LeftButton);
        screen->shortNameTextField()->selectAll();
        // Each of these emoji takes two UTF-16 units, so the 70 that fit make a QString of length
        // 140. A limit that counted units would stop after 35. Here the paste is cut at the limit,
        // unlike one with a refused character, which is dropped whole.
        QGuiApplication::clipboard()->setText(QStringLiteral("😀").repeated(71));
        QTest::keyClick(screen->shortNameTextField(), Qt::Key_V, Qt::ControlModifier);
        QCOMPARE(screen->shortNameTextField()->text(), QStringLiteral("😀").repeated(70));
        m_app->server().clearJournal();
        QVERIFY(clickBarItem(screen, screen->saveItem()) && waitForNoLoader());
        QVERIFY(alerts().isEmpty());
        QCOMPARE(m_app->sandbox().last(profilePath).json.value("name").toString(), QStringLiteral("😀").repeated(70));
        QCOMPARE(screen->shortNameLabel()->text(), QStringLiteral("😀").repeated(70));
    }

    // The bank silent on a save until it cuts the connection, having saved it or not: the app asks the bank what it
    // holds (an edit that changes nothing, the profile's only read) and shows that, told in the answer's words.
    // When that question is lost too, nothing is shown as the profile: the form keeps what was typed, and the
    // customer reads that nobody could confirm it, with "Tentar novamente" for the check.
    void anUnansweredSaveShowsWhatTheBankHolds_data()
    {
        QTest::addColumn<int>("work");
        QTest::addColumn<bool>("checkLostToo");
        QTest::addColumn<QString>("holds");
        QTest::addColumn<QString>("told");
        // The rows pair what the bank did with whether the check is lost as well. The last column
        // holds the key of a text, which the test looks up. It depends only on what the bank did,
        // so losing the check may delay the answer but not change it.
        QTest::newRow("the bank saved it, its reply lost")
            << int(SilentBank::Acts) << false << QStringLiteral("Maria Drop") << "Outcome.Profile.Done.Msg";
        QTest::newRow("the bank did not save it, its reply lost")
            << int(SilentBank::DoesNotAct) << false << QStringLiteral("Maria") << "Outcome.Profile.NotDone.Msg";
        QTest::newRow("the bank saved it, the check lost too")
            << int(SilentBank::Acts) << true << QStringLiteral("Maria Drop") << "Outcome.Profile.Done.Msg";
        QTest::newRow("the bank did not save it, the check lost too")
            << int(SilentBank::DoesNotAct) << true << QStringLiteral("Maria") << "Outcome.Profile.NotDone.Msg";
    }
    void anUnansweredSaveShowsWhatTheBankHolds()
    {
        QFETCH(int, work);
        QFETCH(bool, checkLostToo);
        QFETCH(QString, holds);
        QFETCH(QString, told);
        ProfileViewController *screen = openProfile(*m_app, maria, mariaPassword);
        QVERIFY(screen);
        m_app->server().clearJournal();
        // Set up before the edit, so that it catches the save itself. With FirstCallOnly the save
        // goes unanswered and the check after it gets through; with EveryCall both are lost until
        // answerAgain is called.
        SilentBank silent(*m_app, "PUT", profilePath, SilentBank::Work(work),
                          checkLostToo ? SilentBank::EveryCall : SilentBank::FirstCallOnly);
        QVERIFY(clickBarItem(screen, screen->editItem()));
        screen->shortNameTextField()->selectAll();
        QTest::keyClicks(screen->shortNameTextField(), "Maria Drop");
        QVERIFY(clickBarItem(screen, screen->saveItem()));
        const QString checkAgain = NVLocalized("RETRY_BUTTON");
        if (checkLostToo) {
            QCOMPARE(LoginDriver::toldAlerts(),
                     (QStringList{NVLocalized("ERROR"), NVLocalized("Outcome.Profile.Unconfirmed.Msg")}));
            QVERIFY(AppFixture::waitForRequestsDone());
            // Two so far: the save and the check that followed it. Neither was answered, so the
            // session still has the old name while the form keeps the typed one.
            QCOMPARE(requests("PUT", profilePath), 2);
            QVERIFY(screen->isEditing());
            QCOMPARE(screen->shortNameTextField()->text(), QStringLiteral("Maria Drop"));
            QCOMPARE(SessionCalls::shared()->session()->customer()->alias, QStringLiteral("Maria"));
            QVERIFY(saveScreenshot(m_app->window(), QStringLiteral("profile-save-unconfirmed")));
            AlertView *alert = LoginDriver::alerts().constLast();
            QCOMPARE(alert->buttonAtIndex(1)->text().toLower(), checkAgain.toLower());
            // The bank has to answer again before the button is pressed, or this check would be
            // lost like the one before.
            silent.answerAgain();
            QTest::mouseClick(alert->buttonAtIndex(1), Qt::LeftButton);
        }
        QVERIFY(AppFixture::waitFor([&told] { return LoginDriver::toldAlerts().contains(NVLocalized(told)); }));
        QVERIFY(AppFixture::waitForRequestsDone());
        // The question is an edit that changes nothing.
        QCOMPARE(requests("PUT", profilePath), checkLostToo ? 3 : 2);
        // The last PUT has an empty body, so it was a check. The typed name is not sent a second
        // time, whatever the bank did with the first.
        QVERIFY(m_app->sandbox().last(profilePath).json.isEmpty());
        // The outcome must not pile up on the earlier alert: a single one is left, also when the
        // customer has come by way of the retry button.
        QCOMPARE(LoginDriver::alerts().size(), 1);
        QVERIFY(!screen->isEditing());
        QVERIFY(screen->saveItem()->isEnabled());
        // Both labels and the session follow the bank and not the form: "Maria Drop" where the
        // save was carried out, "Maria" where it was not.
        QCOMPARE(screen->shortNameLabel()->text(), holds);
        QCOMPARE(screen->topViewShortNameLabel()->text(), holds);
        QCOMPARE(SessionCalls::shared()->session()->customer()->alias, holds);
        QVERIFY(saveScreenshot(m_app->window(),
                               QStringLiteral("profile-save-resolved-%1%2")
                                   .arg(work == SilentBank::Acts ? "done" : "not-done")
                                   .arg(checkLostToo ? "-after-check" : "")));
        // The alert is still open at this point, so it is closed before the screen is used again.
        LoginDriver::dismissAlerts();
        // The customer may save again once the bank has said.
        QVERIFY(editAndSave(screen, NewName, QStringLiteral("Mia")));
        QVERIFY(AppFixture::waitForRequestsDone());
        QCOMPARE(m_app->sandbox().last(profilePath).json.value(u"name").toString(), QStringLiteral("Mia"));
        QCOMPARE(screen->topViewShortNameLabel()->text(), QStringLiteral("Mia"));
    }

    // The save's answer and the question after it both lost, the customer closes the alert: the ✓ works again and
    // saves what the form holds, whatever the bank had made of the first save.
    void aSaveNobodyCouldConfirmIsSavedAgainWithTheTick_data()
    {
        // The test expects the same result in both rows. They differ only in whether the bank
        // already holds the name when it is sent again.
        QTest::addColumn<int>("work");
        QTest::newRow("the bank saved it") << int(SilentBank::Acts);
        QTest::newRow("the bank did not save it") << int(SilentBank::DoesNotAct);
    }
    void aSaveNobodyCouldConfirmIsSavedAgainWithTheTick()
    {
        QFETCH(int, work);
        ProfileViewController *screen = openProfile(*m_app, maria, mariaPassword);
        QVERIFY(screen);
        m_app->server().clearJournal();
        SilentBank silent(*m_app, "PUT", profilePath, SilentBank::Work(work), SilentBank::EveryCall);
        QVERIFY(clickBarItem(screen, screen->editItem()));
        screen->shortNameTextField()->selectAll();
        QTest::keyClicks(screen->shortNameTextField(), "Maria Drop");
        QVERIFY(clickBarItem(screen, screen->saveItem()));
        QCOMPARE(LoginDriver::toldAlerts(),
                 (QStringList{NVLocalized("ERROR"), NVLocalized("Outcome.Profile.Unconfirmed.Msg")}));
        // Button 0 closes the alert without another check; button 1 would start one. The screen
        // then has to be in edit mode with its save button working, as the form is still waiting
        // to be saved.
        LoginDriver::alerts().constFirst()->dismissWithClickedButtonIndex(0, false);
        QVERIFY(AppFixture::waitForRequestsDone());
        QVERIFY(screen->isEditing());
        QVERIFY(screen->saveItem()->isEnabled());

        // From here on the bank answers again, so the next save can finish.
        silent.answerAgain();
        QVERIFY(clickBarItem(screen, screen->saveItem()) && waitForNoLoader());
        QVERIFY(AppFixture::waitUntilQuiet());
        // The first save, the lost check and the save made with the tick. The last one carries the
        // name and is not an empty check, since the session still has "Maria" and the form
        // therefore still differs from it.
        QCOMPARE(requests("PUT", profilePath), 3);
        QCOMPARE(m_app->sandbox().last(profilePath).json.value(u"name").toString(), QStringLiteral("Maria Drop"));
        QVERIFY(LoginDriver::alerts().isEmpty());
        QVERIFY(!screen->isEditing());
        QCOMPARE(screen->topViewShortNameLabel()->text(), QStringLiteral("Maria Drop"));
    }

    void aRefusedUploadStaysInEditModeAndIsSentAgain()
    {
        ProfileViewController *screen = openProfile(*m_app, maria, mariaPassword);
        QVERIFY(screen);
        const SandboxFault refused = refusal("Fotografia recusada.");
        m_app->server().setFault("POST", uploadPath, refused);
        QVERIFY(editAndSave(screen, NewPhoto));
        QVERIFY(screen->isEditing());
        // The form keeps the prepared picture of 300 by 300 while the session has none: a picture
        // becomes the session's only once the bank has taken it.
        QCOMPARE(screen->avatarImageView()->image().size(), QSize(300, 300));
        QVERIFY(SessionCalls::shared()->session()->record()->profilePic.isNull());
        AlertView *alert = waitForAlert();
        QVERIFY(alert);
        QTest::mouseClick(alert->buttonAtIndex(0), Qt::LeftButton);

        // Lifting the fault lets the second upload through, and the cleared journal leaves just
        // that one to count.
        m_app->server().clearFaults();
        m_app->server().clearJournal();
        // No picture is chosen this time. The one upload counted below has to be the picture that
        // the form kept.
        QVERIFY(clickBarItem(screen, screen->saveItem()));
        QVERIFY(waitForNoLoader());
        QCOMPARE(requests("POST", uploadPath), 1);
        QVERIFY(!screen->isEditing());
    }

    void aReplyAfterTheSessionEndedChangesNothing()
    {
        ProfileViewController *screen = openProfile(*m_app, joao, joaoPassword);
        QVERIFY(screen);
        const std::shared_ptr<CustomerWrapper> customer = SessionCalls::shared()->session()->customer();
        SandboxFault held;
        // Holding the reply back for 300 ms leaves time to end the session while the save is still
        // under way.
        held.delayMs = 300;
        m_app->server().setFault("PUT", profilePath, held);
        QVERIFY(clickBarItem(screen, screen->editItem()));
        screen->shortNameTextField()->selectAll();
        QTest::keyClicks(screen->shortNameTextField(), "Joca");
        QVERIFY(clickBarItem(screen, screen->saveItem()));
        // The request has to reach the bank before the session ends. Otherwise there might be no
        // reply at all, and the test would not cover a late one.
        QVERIFY(AppFixture::waitFor([&] { return requests("PUT", profilePath) == 1; }));
        NVSessionManager::sharedManager()->endSession();
        QVERIFY(AppFixture::waitForRequestsDone());
        // The pointer taken at the start keeps the customer readable after the session has gone. A
        // late reply that was still applied would show here as "Joca".
        QCOMPARE(customer->alias, QStringLiteral("João"));
        QCOMPARE(screen->topViewShortNameLabel()->text(), QStringLiteral("João"));
    }

    void thePictureIsWrittenOnlyForTheRememberedCustomer_data()
    {
        QTest::addColumn<bool>("remembered");
        QTest::addColumn<bool>("withPin");
        QTest::newRow("remembered") << true << false;
        QTest::newRow("not remembered") << false << false;
        QTest::newRow("session opened with the PIN") << true << true;
    }
    void thePictureIsWrittenOnlyForTheRememberedCustomer()
    {
        QFETCH(bool, remembered);
        QFETCH(bool, withPin);
        // A file left by an earlier row would make the checks below pass or fail for the wrong
        // reason.
        TokenManager::deleteUserPhoto();
        ProfileViewController *screen = nullptr;
        if (withPin) {
            QVERIFY(logIn(*m_app, maria, mariaPassword, true));
            // Logs out and takes down the screen in front, so that the next session is opened with
            // the PIN and not with the password.
            NVSessionManager::sharedManager()->logoutUser();
            m_app->window()->rootViewController()->dismissViewController(false);
            QVERIFY(AppFixture::waitFor([&] { return pinScreen(*m_app) != nullptr; }));
            tapKeys(pinScreen(*m_app)->keyPad(), mariaPin);
            QVERIFY(AppFixture::waitFor([&] { return container(*m_app) != nullptr; }));
            QVERIFY(waitForNoLoader());
            // What the logins wrote is gone: only the change made in this session counts.
            QVERIFY(AppFixture::waitForRequestsDone());
            // The order matters: a reply may still start a write, so the requests finish first,
            // then the pool's work, and only then is the file deleted. Deleted earlier, it could
            // be written again.
            QThreadPool::globalInstance()->waitForDone();
            TokenManager::deleteUserPhoto();
            screen = showProfile(*m_app);
        } else {
            screen = openProfile(*m_app, maria, mariaPassword, remembered);
        }
        QVERIFY(screen);
        QVERIFY(editAndSave(screen, NewPhoto));
        // The file is written in the background.
        QCOMPARE(AppFixture::waitFor([] { return QFile::exists(TokenManager::userPhotoPath()); }, 2000), remembered);
        QTest::mouseClick(screen->logoutButton(), Qt::LeftButton);
        QVERIFY(AppFixture::waitFor([&] { return !container(*m_app); }));
        // Logging out must neither remove the remembered customer's picture, which the PIN screen
        // is there to show, nor write one for anybody else.
        QCOMPARE(QFile::exists(TokenManager::userPhotoPath()), remembered);
        if (withPin)
            QVERIFY(saveScreenshot(m_app->window(), QStringLiteral("pin-screen-new-photo")));
    }

    void forgettingTheDeviceRemovesOnlyTheCustomersValues()
    {
        ProfileViewController *screen = openProfile(*m_app, maria, mariaPassword, true);
        QVERIFY(screen);
        // Copied now, because the token is erased on this side and is needed afterwards to look
        // the device up at the bank.
        const QString token = TokenManager::token();
        QVERIFY(!token.isEmpty());
        QVERIFY(m_app->sandbox().bank().devices().contains(SandboxSecret::tokenKey(token)));
        QVERIFY(editAndSave(screen, NewPhoto));
        QVERIFY(AppFixture::waitFor([] { return QFile::exists(TokenManager::userPhotoPath()); }));
        // Noted before the device is forgotten and compared at the end, as this value has to
        // survive.
        const QString vendor = TokenManager::vendorIdentifier();
        {
            QSettings settings;
            // The first two values belong to the customer and have to go. The other two say how
            // the bank is reached, and they must still be there afterwards with the same contents.
            settings.setValue(TokenManager::nonceKey, 42);
            settings.setValue(TokenManager::imageOrientationKey, 3);
            settings.setValue("serviceEndpoint", "https://bank.example");
            settings.setValue("pinnedCertificates", QStringList{"/etc/bank-ca.pem"});
        }
        QVERIFY(screen->forgetDeviceButton()->isVisible());

        QTest::mouseClick(screen->forgetDeviceButton(), Qt::LeftButton);
        AlertView *question = waitForAlert();
        QVERIFY(question);
        // Button 1 is the one that confirms. Forgetting starts only after the question is
        // answered, not with the first click.
        QTest::mouseClick(question->buttonAtIndex(1), Qt::LeftButton);
        // The control hides itself once there is no remembered customer left, which makes it the
        // sign that forgetting has finished.
        QVERIFY(AppFixture::waitFor([&] { return !screen->forgetDeviceButton()->isVisible(); }));
        QVERIFY(waitForNoLoader());

        // Both sides have to forget: the bank no longer lists the device under its token, and the
        // token, the name and the picture are gone from this one.
        QVERIFY(!m_app->sandbox().bank().devices().contains(SandboxSecret::tokenKey(token)));
        QVERIFY(TokenManager::token().isEmpty());
        QVERIFY(TokenManager::getName().isEmpty());
        QVERIFY(!QFile::exists(TokenManager::userPhotoPath()));
        QSettings settings;
        QVERIFY(!settings.contains(TokenManager::nonceKey));
        QVERIFY(!settings.contains(TokenManager::imageOrientationKey));
        QCOMPARE(settings.value("serviceEndpoint").toString(), QStringLiteral("https://bank.example"));
        QCOMPARE(settings.value("pinnedCertificates").toStringList(), QStringList{"/etc/bank-ca.pem"});
        QCOMPARE(TokenManager::vendorIdentifier(), vendor);
    }

    void theForgetControlShowsOnlyForTheRememberedCustomer()
    {
        ProfileViewController *screen = openProfile(*m_app, maria, mariaPassword, false);
        QVERIFY(screen);
        // There is nothing to forget after a login that was not remembered, while logging out has
        // to stay possible in any case.
        QVERIFY(!screen->forgetDeviceButton()->isVisible());
        QVERIFY(screen->logoutButton()->isVisible());
    }

    void theHeaderIsBlurredOnAPoolThread()
    {
        ProfileViewController *screen = openProfile(*m_app, maria, mariaPassword);
        QVERIFY(screen);
        QVERIFY(screen->headerView()->shownImage().isNull());
        // Written on the pool's thread and read on the test's, so it has to be atomic.
        std::atomic<QThread *> worker = nullptr;
        // Notes the thread and then does the real work, so the picture can still be compared with
        // the true result at the end. It has to be in place before the save, which is what starts
        // the blur.
        screen->headerView()->setFilter([&worker](const QImage &picture) {
            worker = QThread::currentThread();
            return ProfileHeaderView::headerImage(picture);
        });
        QVERIFY(editAndSave(screen, NewPhoto));
        QVERIFY(AppFixture::waitFor([&] { return !screen->headerView()->shownImage().isNull(); }));
        QThread *thread = worker;
        QVERIFY(thread);
        QVERIFY(thread != QCoreApplication::instance()->thread());
        // This is the name Qt gives the threads of a QThreadPool. It rules out a thread started
        // specially for the blur.
        QCOMPARE(thread->objectName(), QStringLiteral("Thread (pooled)"));
        const QImage kept = SessionCalls::shared()->session()->record()->profilePic;
        QCOMPARE(screen->headerView()->shownImage(), ProfileHeaderView::headerImage(kept));
    }

    void theHeaderIsTheBlurredPictureDarkened()
    {
        // Full scale is 255, and 0.2 of it is 51, so 200, 150 and 100 become 149, 99 and 49. The
        // pixel is taken at the centre, away from the edges.
        const QImage picture = photo(QSize(40, 40), QColor(200, 150, 100));
        const QImage header = ProfileHeaderView::headerImage(picture);
        QCOMPARE(header.size(), picture.size());
        // A plain colour stays plain under the blur; the brightness takes 0.2 of full scale off each channel.
        QCOMPARE(QColor(header.pixel(20, 20)), QColor(149, 99, 49));
    }

    void aBlurThatEndsAfterANewerPictureChangesNothing()
    {
        ProfileHeaderView header;
        std::atomic<bool> release = false;
        // The red picture's blur is held back until the blue one shows.
        header.setFilter([&release](const QImage &picture) {
            // Only the red picture waits here, asking every 5 ms whether it may go on; the blue
            // one passes straight through. The two have to run side by side, so the pool needs at
            // least two threads.
            while (picture.pixelColor(0, 0) == Qt::red && !release)
                QThread::msleep(5);
            return picture;
        });
        header.setPicture(photo(QSize(10, 10), Qt::red));
        header.setPicture(photo(QSize(10, 10), Qt::blue));
        // Blue has to be on show before red is let go. This fixes the order the test is about: the
        // older picture finishes last.
        QVERIFY(AppFixture::waitFor([&] { return header.shownImage().pixelColor(0, 0) == Qt::blue; }));
        // Has to come before waitForDone, which would otherwise wait without end for the red
        // picture's loop.
        release = true;
        QThreadPool::globalInstance()->waitForDone();
        // The red one's result is queued by now: it is handled here, and leaves the blue one.
        QCoreApplication::processEvents();
        QCOMPARE(header.shownImage().pixelColor(0, 0), QColor(Qt::blue));
    }

    void aSaveAfterARefusedUploadSendsTheChosenNumber()
    {
        // The second number becomes the main one, the upload is refused, and Save is pressed again.
        ProfileViewController *screen = openProfile(*m_app, joao, joaoPassword);
        QVERIFY(screen);
        const SandboxFault refused = refusal("Fotografia recusada.");
        m_app->server().setFault("POST", uploadPath, refused);
        // The PUT with the new number is accepted and only the upload after it is refused, so the
        // save is half done and the screen stays in edit mode.
        QVERIFY(editAndSave(screen, SecondNumber | NewPhoto));
        QVERIFY(screen->isEditing());
        AlertView *alert = waitForAlert();
        QVERIFY(alert);
        QTest::mouseClick(alert->buttonAtIndex(0), Qt::LeftButton);

        m_app->server().clearFaults();
        QVERIFY(clickBarItem(screen, screen->saveItem()));
        QVERIFY(waitForNoLoader());
        QVERIFY(!screen->isEditing());
        // Counted over both saves. The number went through the first time and must not be sent
        // again, while the photo needed two attempts.
        QCOMPARE(requests("PUT", profilePath), 1);
        QCOMPARE(requests("POST", uploadPath), 2);
        const QJsonObject record = m_app->sandbox().bank().customer(joao)->record.value("customer").toObject();
        // The second save must not turn the numbers round again: the bank, the session and the
        // label all still have the chosen one in first place.
        QCOMPARE(record.value("firstContact").toString(), QStringLiteral("+258213456789"));
        QCOMPARE(SessionCalls::shared()->session()->customer()->msisdn, QStringLiteral("+258213456789"));
        QCOMPARE(screen->firstPhoneLabel()->text(), QStringLiteral("+258213456789"));
    }

    void logoutReturnsToTheLoginScreen()
    {
        ProfileViewController *screen = openProfile(*m_app, maria, mariaPassword);
        QVERIFY(screen);
        QTest::mouseClick(screen->logoutButton(), Qt::LeftButton);
        // Two things have to happen: the login screen is there and the container with the profile
        // is gone. Either one alone could be true halfway through.
        QVERIFY(AppFixture::waitFor([&] { return loginScreen(*m_app) && !container(*m_app); }));
        QVERIFY(!SessionCalls::shared()->session());
        // The session is already cleared on this side while the request may still be on its way,
        // so the request is waited for and not merely counted.
        QVERIFY(AppFixture::waitFor([&] { return requests("DELETE", QStringLiteral("authentication")) == 1; }));
    }
};

NORVIK_TEST_MAIN(TestProfileViewController)
} // namespace TestProfileViewControllerScope
#include "TestProfileViewController.moc"
