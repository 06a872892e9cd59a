#include "client/models/transfers/BeneficiaryWrapper.h"
#include "features/transfers/cells/BeneficiaryAvatar.h"
#include "features/transfers/screens/BeneficiaryDetailViewController.h"
#include "features/transfers/screens/BeneficiaryManagementViewController.h"
#include "platform/NVLocalized.h"
#include "platform/views/AlertView.h"
#include "platform/views/Window.h"
#include "sandbox/SandboxBank.h"
#include "sandbox/SandboxFault.h"
#include "sandbox/SandboxResponse.h"
#include "support/AppFixture.h"
#include "support/AppTestCase.h"
#include "support/BeneficiaryDriver.h"
#include "support/DemoCustomers.h"
#include "support/KeyboardDriver.h"
#include "support/LoginDriver.h"
#include "support/MenuDriver.h"
#include "support/MessagesDriver.h"
#include "support/ProfileDriver.h"
#include "support/RefusalCheck.h"
#include "support/RepeatDriver.h"
#include "support/Screenshots.h"
#include "support/TestRegistry.h"
#include "ui/controls/ZELUIButton.h"
#include "ui/format/DateNorvik.h"
#include "ui/views/RemoteImageView.h"

#include <QAbstractButton>
#include <QAction>
#include <QJsonArray>
#include <QJsonObject>
#include <QLineEdit>
#include <QPushButton>
#include <QTest>

namespace TestBeneficiaryDetailScope {

using namespace DemoCustomers;

using namespace BeneficiaryDriver;

// Whether the field's edge is drawn apart from its inside, as the kit's text fields' frame.
bool outlined(QLineEdit *field)
{
    // The field is painted into an image, and at half its height the leftmost pixel is compared
    // with one three units further in. Columns of the image count device pixels, so the distance
    // is scaled: at a ratio of 2 it is column 6. The ratio is cut to a whole number, so at 1.5 it
    // stays column 3. A field without a frame has the same colour at both places.
    const QImage image = field->grab().toImage();
    const int middle = image.height() / 2;
    return image.pixelColor(0, middle) != image.pixelColor(3 * int(image.devicePixelRatio()), middle);
}

const QString beneficiariesPath = QStringLiteral("transfers/beneficiaries");
const QString tecnomarPath = QStringLiteral("transfers/beneficiaries/B1002");

// Keeps the requests that could change the bank's beneficiaries: every method but GET, on the
// list's path or on a record's path below it, such as transfers/beneficiaries/B1001. Loads of the
// list are GETs and do not count, so a test can demand exactly one change however often the app
// reads the list. The count starts again at clearJournal.
QList<SandboxRequest> changes(AppFixture &app)
{
    QList<SandboxRequest> sent;
    for (const SandboxRequest &request : app.server().journal()) {
        if (request.method != "GET" && request.path.startsWith(beneficiariesPath))
            sent.append(request);
    }
    return sent;
}

// Answers the alert showing now with its only button; false when none came.
bool answerAlert(QStringList *texts = nullptr)
{
    AlertView *alert = LoginDriver::waitForAlert();
    if (!alert)
        return false;
    // The texts are copied before the click, because the alert may be gone after it.
    if (texts)
        *texts = LoginDriver::alertTexts(alert);
    QTest::mouseClick(alert->buttonAtIndex(0), Qt::LeftButton);
    // Waits for this very alert to leave; another one that follows does not hold it up. The
    // pointer is compared and not followed, so it does not matter whether the alert still exists
    // by then.
    return AppFixture::waitFor([alert] { return !LoginDriver::alerts().contains(alert); });
}

// The beneficiary detail opened from the list, against the stand-in bank: the three modes, validation, add, save
// and delete with their alerts, the failures, and one request per press.
class TestBeneficiaryDetail : public AppTestCase
{
    Q_OBJECT

    // The list on top of the front stack, else opened from the side menu.
    BeneficiaryManagementViewController *list()
    {
        // Reusing the list in front lets a test open a second detail after going back, without
        // opening the list from the start again.
        if (auto *shown = qobject_cast<BeneficiaryManagementViewController *>(MenuDriver::frontScreen(*m_app)))
            return shown;
        return openList(*m_app, maria, mariaPassword);
    }

    // Ana Cossa, in view mode.
    BeneficiaryDetailViewController *openAna()
    {
        BeneficiaryManagementViewController *screen = list();
        return screen ? tapRow(*m_app, screen, QStringLiteral("Ana Cossa")) : nullptr;
    }

    // Presses the list's add item and waits for the detail to come to the top. The result is null
    // when the list cannot be opened, the item cannot be pressed or the detail does not appear.
    BeneficiaryDetailViewController *openAdd()
    {
        BeneficiaryManagementViewController *screen = list();
        if (!screen || !ProfileDriver::clickBarItem(screen, screen->addItem()))
            return nullptr;
        return waitForTop<BeneficiaryDetailViewController>(*m_app);
    }

    // Accepts the null that openAna or tapRow may return, so that calls can be nested as
    // openEdit(openAna()). The screen changes its mode in place, which is why the same pointer
    // comes back.
    BeneficiaryDetailViewController *openEdit(BeneficiaryDetailViewController *detail)
    {
        if (!detail || !ProfileDriver::clickBarItem(detail, detail->editItem()))
            return nullptr;
        return detail;
    }

private Q_SLOTS:
    void viewAndAddModesFromTheList()
    {
        BeneficiaryDetailViewController *detail = openAna();
        QVERIFY(detail);
        QCOMPARE(detail->nameTextField()->text(), QStringLiteral("Ana Cossa"));
        // The account is shown in groups of four: its 21 digits make five full groups and a last
        // one of a single digit.
        QCOMPARE(detail->accountTextField()->text(), QStringLiteral("0003 0000 1234 5678 9011 8"));
        QCOMPARE(detail->phoneTextField()->text(), QStringLiteral("+258841234567"));
        // View mode shows the same fields as the other modes, but read-only and without a frame,
        // and the delete button stays hidden.
        QVERIFY(detail->nameTextField()->isReadOnly());
        QVERIFY(!outlined(detail->nameTextField()));
        QVERIFY(!detail->deleteBtn()->isVisible());
        QVERIFY(ProfileDriver::barButton(detail, detail->editItem()));
        // A picture address: the border. No camera: no request could save a picked picture.
        QVERIFY(detail->avatarImage()->hasBorder());
        // The picture arrives after the screen does, so the test waits until the image is no
        // longer null.
        QVERIFY(AppFixture::waitFor([detail] { return !detail->avatarImage()->imageView()->image().isNull(); }));
        // findChildren also returns hidden buttons, so the delete button must be the only one that
        // exists in the detail, not merely the only one showing.
        QCOMPARE(detail->findChildren<QAbstractButton *>(), QList<QAbstractButton *>{detail->deleteBtn()});
        QVERIFY(saveScreenshot(m_app->window(), QStringLiteral("beneficiary-view")));

        QVERIFY(openEdit(detail));
        QVERIFY(!detail->nameTextField()->isReadOnly());
        // Editing, the fields look like fields: outlined as the kit's text fields.
        for (QLineEdit *field :
             {detail->nameTextField(), detail->accountTextField(), detail->phoneTextField(), detail->emailTextField()})
            QVERIFY(outlined(field));
        QVERIFY(detail->deleteBtn()->isVisible());
        QVERIFY(saveScreenshot(m_app->window(), QStringLiteral("beneficiary-edit")));
        // Cancelling ends the edit on the same screen, and the fields are read-only again.
        QVERIFY(ProfileDriver::clickBarItem(detail, detail->cancelItem()));
        QVERIFY(detail->nameTextField()->isReadOnly());

        // Going back puts the list in front, where openAdd finds it and uses it as it stands.
        QVERIFY(MessagesDriver::goBack(*m_app));
        BeneficiaryDetailViewController *add = openAdd();
        QVERIFY(add);
        QVERIFY(add->isAddBene());
        for (QLineEdit *field :
             {add->nameTextField(), add->accountTextField(), add->phoneTextField(), add->emailTextField()})
            QVERIFY(field->text().isEmpty() && outlined(field));
        QVERIFY(!add->deleteBtn()->isVisible());
        QCOMPARE(add->addItem()->text(), QStringLiteral("Adicionar"));
        QVERIFY(ProfileDriver::barButton(add, add->addItem()));
        QVERIFY(!add->avatarImage()->hasBorder());
        QVERIFY(saveScreenshot(m_app->window(), QStringLiteral("beneficiary-add")));
    }

    void nameAndAccountAreRequired_data()
    {
        // The adding column chooses between the add form and Ana Cossa's edit form. Both must
        // refuse a name or an account that is empty or holds nothing but spaces.
        QTest::addColumn<bool>("adding");
        QTest::addColumn<QString>("name");
        QTest::addColumn<QString>("account");
        QTest::newRow("add, name only") << true << "Rui"
                                        << "";
        QTest::newRow("add, account only") << true << ""
                                           << "00012345678902";
        QTest::newRow("add, blanks") << true << "   "
                                     << "  ";
        QTest::newRow("save, name only") << false << "Ana"
                                         << "";
        QTest::newRow("save, blank account") << false << "Ana"
                                             << "   ";
    }
    void nameAndAccountAreRequired()
    {
        QFETCH(bool, adding);
        QFETCH(QString, name);
        QFETCH(QString, account);
        BeneficiaryDetailViewController *detail = adding ? openAdd() : openEdit(openAna());
        QVERIFY(detail);
        fill(detail->nameTextField(), name);
        fill(detail->accountTextField(), account);
        // The journal is emptied after the form has been opened and filled, so a change found
        // below can come only from the press that follows.
        m_app->server().clearJournal();
        QVERIFY(ProfileDriver::clickBarItem(detail, adding ? detail->addItem() : detail->saveItem()));
        QStringList texts;
        QVERIFY(answerAlert(&texts));
        QVERIFY(texts.contains(QStringLiteral("Preencha o nome e a conta, NIB ou IBAN do beneficiário.")));
        // The refusal is made before anything is sent: the bank gets no change at all.
        QVERIFY(changes(*m_app).isEmpty());
        // The mode and what was typed stay.
        QCOMPARE(detail->nameTextField()->text(), name);
        // isEditing is true in add mode as well as in edit mode, so this one check serves both
        // kinds of row.
        QVERIFY(detail->isEditing());
    }

    // The name as typed; the bank takes 70 characters, an emoji counting as one, and the field stops there.
    void addSendsTheFieldsAndShowsTheServersRecord_data()
    {
        QTest::addColumn<QString>("typed");
        QTest::addColumn<QString>("name");
        QTest::newRow("a name") << QStringLiteral("Rui Tembe") << QStringLiteral("Rui Tembe");
        // The tree takes two UTF-16 units in a QString, so 70 of them have a size() of 140. A
        // limit of 70 counted in those units would stop the field at 35 trees.
        QTest::newRow("71 emoji") << QStringLiteral("🌳").repeated(71) << QStringLiteral("🌳").repeated(70);
    }
    void addSendsTheFieldsAndShowsTheServersRecord()
    {
        QFETCH(QString, typed);
        QFETCH(QString, name);
        BeneficiaryDetailViewController *detail = openAdd();
        QVERIFY(detail);
        fill(detail->nameTextField(), typed);
        // The text is already cut in the field, before anything is sent, so the customer sees the
        // name that the bank will get.
        QCOMPARE(detail->nameTextField()->text(), name);
        fill(detail->accountTextField(), QStringLiteral("00012345678902"));
        m_app->server().clearJournal();
        QVERIFY(ProfileDriver::clickBarItem(detail, detail->addItem()));
        QStringList texts;
        QVERIFY(answerAlert(&texts));
        QVERIFY(texts.contains(QStringLiteral("Beneficiário adicionado com sucesso.")));
        const SandboxRequest sent = m_app->sandbox().last(beneficiariesPath);
        QCOMPARE(sent.method, QByteArray("POST"));
        QCOMPARE(sent.json.value("name").toString(), name);
        // Phone and e-mail were left blank and must be sent as empty strings, not left out.
        // toString() gives an empty string for a missing key too, so contains() is what tells the
        // two apart.
        QVERIFY(sent.json.contains("phoneNumber") && sent.json.value("phoneNumber").toString().isEmpty());
        QVERIFY(sent.json.contains("email") && sent.json.value("email").toString().isEmpty());
        // The bank's record turns the add form into the view of a saved beneficiary: neither
        // adding nor editing, with an identifier, and with the edit item in the bar.
        QVERIFY(!detail->isAddBene());
        QVERIFY(!detail->isEditing());
        QVERIFY(!detail->beneficiary()->identifier.isEmpty());
        QVERIFY(ProfileDriver::barButton(detail, detail->editItem()));

        QVERIFY(MessagesDriver::goBack(*m_app));
        auto *list = waitForTop<BeneficiaryManagementViewController>(*m_app);
        QVERIFY(list);
        QVERIFY(rowNames(list).contains(name));
    }

    // A family emoji holds joiners, which the bank refuses in a name: the field refuses it as it comes, typed or
    // pasted, says so next to it in the field's words, over nothing else, and the bank gets the name without it.
    void theNameRefusesWhatTheBankRefusesAndSaysSo_data() { RefusalCheck::typedAndPasted(); }
    void theNameRefusesWhatTheBankRefusesAndSaysSo()
    {
        // The row decides whether the emoji is pasted or typed; the outcome must be the same
        // either way.
        QFETCH(bool, pasted);
        BeneficiaryDetailViewController *detail = openAdd();
        QVERIFY(detail);
        fill(detail->nameTextField(), QStringLiteral("Rui Tembe"));
        KeyboardDriver::enter(detail->nameTextField(), RefusalCheck::family(), pasted);
        // The refused input leaves the name already in the field as it was.
        QCOMPARE(detail->nameTextField()->text(), QStringLiteral("Rui Tembe"));
        QCOMPARE(RefusalCheck::saidBy(detail->nameTextField(), QStringLiteral("Nome")), QString());
        QVERIFY(saveScreenshot(m_app->window(), QStringLiteral("beneficiary-add-name-refused")));

        // The next letter the field takes clears the words.
        QTest::keyClick(detail->nameTextField(), Qt::Key_S);
        QVERIFY(!RefusalCheck::shows(detail->nameTextField(), QStringLiteral("Nome")));
        fill(detail->accountTextField(), QStringLiteral("00012345678902"));
        m_app->server().clearJournal();
        QVERIFY(ProfileDriver::clickBarItem(detail, detail->addItem()));
        QVERIFY(answerAlert());
        // The refusal does not block the form: the add goes out once, with the name the field now
        // holds.
        QCOMPARE(changes(*m_app).size(), 1);
        // Key_S pressed without a modifier types a lower-case s, which joins the name left after
        // the refusal: "Rui Tembe" becomes "Rui Tembes".
        QCOMPARE(m_app->sandbox().last(beneficiariesPath).json.value("name").toString(), QStringLiteral("Rui Tembes"));
    }

    void anAddWithoutARecordGoesBackToTheReloadedList_data()
    {
        // Four replies that report success without a record the screen could go on with: the data
        // key is absent, null, a string in place of an object, or an object that has no
        // identifier.
        QTest::addColumn<QByteArray>("body");
        QTest::newRow("no data") << QByteArray(R"({"code":"ok","message":"","errorLevel":"INFO"})");
        QTest::newRow("null data") << QByteArray(R"({"code":"ok","message":"","errorLevel":"INFO","data":null})");
        QTest::newRow("data not an object")
            << QByteArray(R"({"code":"ok","message":"","errorLevel":"INFO","data":"B1009"})");
        QTest::newRow("a record without identifier")
            << QByteArray(R"({"code":"ok","message":"","errorLevel":"INFO","data":{"name":"Rui Tembe"}})");
    }
    void anAddWithoutARecordGoesBackToTheReloadedList()
    {
        QFETCH(QByteArray, body);
        BeneficiaryDetailViewController *detail = openAdd();
        QVERIFY(detail);
        fill(detail->nameTextField(), QStringLiteral("Rui Tembe"));
        fill(detail->accountTextField(), QStringLiteral("00012345678902"));
        m_app->server().setFault("POST", beneficiariesPath,
                                 {.contentType = QByteArray("application/json"), .body = body});
        m_app->server().clearJournal();
        QVERIFY(ProfileDriver::clickBarItem(detail, detail->addItem()));
        QStringList texts;
        QVERIFY(answerAlert(&texts));
        // A missing record does not turn the add into a failure: the reply's code says ok, so the
        // customer reads the usual success message.
        QVERIFY(texts.contains(QStringLiteral("Beneficiário adicionado com sucesso.")));
        // No record to edit or delete: back to the list, which loads again.
        auto *list = waitForTop<BeneficiaryManagementViewController>(*m_app);
        QVERIFY(list);
        // Two requests are expected on this path, the add itself and the list's new load.
        QVERIFY(AppFixture::waitFor([this] { return m_app->requestsTo(beneficiariesPath) >= 2; }));
        // A single change shows that the second request was the load and not the add sent again.
        QCOMPARE(changes(*m_app).size(), 1);
    }

    // Rui Tembe's add form filled in, the journal emptied.
    BeneficiaryDetailViewController *fillRui(const QString &account = QStringLiteral("00012345678902"))
    {
        BeneficiaryDetailViewController *detail = openAdd();
        if (!detail)
            return nullptr;
        fill(detail->nameTextField(), QStringLiteral("Rui Tembe"));
        fill(detail->accountTextField(), account);
        // The journal is emptied last, after the screens have loaded, so a caller counts from zero
        // when it presses add. A second call in the same test starts the count again.
        m_app->server().clearJournal();
        return detail;
    }

    // The bank's reply lost: the three forms of a change whose answer never came. The bank acted, or the request
    // never reached it, or it acted and the check of its list was lost too; "Tentar novamente" then asks again.
    static void addLostReplyRows()
    {
        // The first column says whether the bank received the change, the second whether the
        // look-up that follows is lost as well.
        QTest::addColumn<bool>("reached");
        QTest::addColumn<bool>("checkLostToo");
        QTest::newRow("the bank acted, its reply lost") << true << false;
        QTest::newRow("the request never reached the bank") << false << false;
        QTest::newRow("the bank acted, the check lost too") << true << true;
    }

    // Sends the change under the faults of the row; answers an unconfirmed check's alert with a check that gets
    // through, after looking at the screen meanwhile. The alert of the answer, or null.
    AlertView *loseTheReply(const QByteArray &method, const QString &path, const std::function<void()> &send,
                            const QString &unconfirmedKey, const std::function<void()> &whileUnconfirmed)
    {
        // QFETCH reads the data row of the test now running, so this helper works only for tests
        // whose data has both columns, as addLostReplyRows gives them.
        QFETCH(bool, reached);
        QFETCH(bool, checkLostToo);
        // Dropping the reply lets the bank act and loses its answer; dropping the connection keeps
        // the request from being carried out. The app gets no answer in either case and has to ask
        // the bank which of the two happened.
        m_app->server().setFault(method, path,
                                 reached ? SandboxFault{.dropReply = true} : SandboxFault{.dropConnection = true});
        if (checkLostToo)
            m_app->server().setFault("GET", beneficiariesPath, {.dropConnection = true});
        send();
        AlertView *alert = LoginDriver::waitForAlert();
        // When the look-up got through, the first alert already tells the outcome. The faults are
        // cleared here too, so that what the test sends next, such as the repeat of an add that
        // was not made, gets a normal answer.
        if (!alert || !checkLostToo) {
            m_app->server().clearFaults();
            return alert;
        }
        // The alert's title stands at index 0 and its message at 1. value() gives an empty string
        // for a missing index, so an alert with fewer texts fails the comparison instead of
        // reading past the list.
        if (LoginDriver::alertTexts(alert).value(1) != NVLocalized(unconfirmedKey))
            return nullptr;
        whileUnconfirmed();
        // A QVERIFY that fails in the callback returns from the callback alone, so the failure has
        // to be looked for here to end the helper as well.
        if (QTest::currentTestFailed())
            return nullptr;
        // The faults must go before the press on "Tentar novamente", or the new look-up would be
        // lost like the first.
        m_app->server().clearFaults();
        QTest::mouseClick(alert->buttonAtIndex(1), Qt::LeftButton);
        // The old alert can still be showing when the wait begins, so it goes on until the first
        // alert has another message. The variable follows whatever alert is first and is null
        // while there is none. The wait's own result is not used: callers compare the message, so
        // a wait that ran out fails there.
        AppFixture::waitFor([&alert, &unconfirmedKey] {
            alert = LoginDriver::alerts().value(0);
            return alert && LoginDriver::alertTexts(alert).value(1) != NVLocalized(unconfirmedKey);
        });
        return alert;
    }

    // An add whose reply is lost: the app looks the beneficiary up in the bank's list. There, the detail shows it as
    // the bank holds it; not there, the form is offered again as typed, and its add sends at once; while nobody
    // could say, the add asks before it sends.
    void anAddWhoseReplyIsLostShowsWhatTheBankHolds_data() { addLostReplyRows(); }
    void anAddWhoseReplyIsLostShowsWhatTheBankHolds()
    {
        QFETCH(bool, reached);
        BeneficiaryDetailViewController *detail = fillRui();
        QVERIFY(detail);
        AlertView *alert = loseTheReply(
            "POST", beneficiariesPath, [detail] { ProfileDriver::clickBarItem(detail, detail->addItem()); },
            QStringLiteral("Outcome.Beneficiary.Add.Unconfirmed.Msg"),
            [this, detail] {
                // The add may be pressed again, and is asked about before anything goes.
                QVERIFY(detail->isAddBene());
                QVERIFY(saveScreenshot(m_app->window(), QStringLiteral("beneficiary-add-unconfirmed")));
                QVERIFY(ProfileDriver::clickBarItem(detail, detail->addItem()));
                // The question is answered with no, so the press must end without a request.
                QVERIFY(RepeatDriver::answer(false).startsWith(QStringLiteral("Ainda não se sabe se o beneficiário")));
                // A request sent by mistake needs time to reach the journal; counting before the
                // app is quiet could miss it.
                QVERIFY(m_app->waitUntilQuiet());
                QCOMPARE(changes(*m_app).size(), 1);
            });
        QVERIFY(alert);
        // The detail must tell the two outcomes apart by what the bank's list holds, since it got
        // no answer to its add in either case.
        QCOMPARE(LoginDriver::alertTexts(alert).value(1),
                 NVLocalized(reached ? "Outcome.Beneficiary.Add.Done.Msg" : "Outcome.Beneficiary.Add.NotDone.Msg"));
        // The one change is the add itself. It is counted even when its connection was dropped, as
        // the row that never reached the bank expects 1 too, and look-ups are GETs.
        QCOMPARE(changes(*m_app).size(), 1);
        QVERIFY(
            saveScreenshot(m_app->window(), QStringLiteral("beneficiary-add-%1").arg(reached ? "done" : "not-done")));
        QTest::mouseClick(alert->buttonAtIndex(0), Qt::LeftButton);
        QVERIFY(AppFixture::waitFor([alert] { return !LoginDriver::alerts().contains(alert); }));
        if (reached) {
            QVERIFY(!detail->isAddBene());
            QVERIFY(!detail->isEditing());
            // The reply that held the new identifier was lost, so an identifier on the record
            // shows that it was taken from the bank's list.
            QVERIFY(detail->beneficiary()->identifier.startsWith(u'B'));
            QCOMPARE(detail->nameTextField()->text(), QStringLiteral("Rui Tembe"));
            QVERIFY(ProfileDriver::barButton(detail, detail->editItem()));
        } else {
            // Not made: the same add goes at once, with no warning.
            QVERIFY(detail->isAddBene());
            QCOMPARE(detail->accountTextField()->text(), QStringLiteral("00012345678902"));
            QVERIFY(ProfileDriver::clickBarItem(detail, detail->addItem()));
            QStringList texts;
            QVERIFY(answerAlert(&texts));
            QVERIFY(texts.contains(QStringLiteral("Beneficiário adicionado com sucesso.")));
            // The dropped add and its repeat make two.
            QCOMPARE(changes(*m_app).size(), 2);
        }
        QVERIFY(MessagesDriver::goBack(*m_app));
        auto *list = waitForTop<BeneficiaryManagementViewController>(*m_app);
        QVERIFY(list);
        QVERIFY(AppFixture::waitForRequestsDone());
        // One row in every case: an add that the bank made is not made twice, and one that was
        // lost takes effect only when repeated.
        QCOMPARE(rowNames(list).count(QStringLiteral("Rui Tembe")), 1);
    }

    // After an add whose answer nobody could confirm, another add of the same name and account asks the bank first,
    // then asks the customer with what it learned (here that the bank holds the first), saying when the first was
    // sent: "Cancelar" sends nothing, "Adicionar" sends it. Another account is not asked about.
    void aSecondAddOfTheSameNameAndAccountIsWarnedAbout_data()
    {
        QTest::addColumn<QString>("account");
        QTest::addColumn<bool>("warned");
        QTest::newRow("the same account") << QStringLiteral("00012345678902") << true;
        QTest::newRow("another account") << QStringLiteral("00045678901234") << false;
    }
    void aSecondAddOfTheSameNameAndAccountIsWarnedAbout()
    {
        QFETCH(QString, account);
        QFETCH(bool, warned);
        BeneficiaryDetailViewController *detail = fillRui();
        QVERIFY(detail);
        // The bank makes the first add, but neither its reply nor the look-up gets back, so the
        // app is left not knowing.
        m_app->server().setFault("POST", beneficiariesPath, {.dropReply = true});
        m_app->server().setFault("GET", beneficiariesPath, {.dropConnection = true});
        // The question says the send's time on the bank's clock, which the device reads to a Date's whole second.
        const QDateTime before = QDateTime::currentDateTime().addSecs(-OutcomeResolution::sendingMarginSeconds);
        QVERIFY(ProfileDriver::clickBarItem(detail, detail->addItem()));
        QStringList texts;
        QVERIFY(answerAlert(&texts));
        const QDateTime after = QDateTime::currentDateTime();
        QVERIFY(texts.contains(NVLocalized("Outcome.Beneficiary.Add.Unconfirmed.Msg")));
        // From here on the bank can be reached, so the list loads and the second add can ask about
        // the first.
        m_app->server().clearFaults();
        // The second add is made from a form opened anew, so the warning has to rest on something
        // kept beyond the first screen.
        QVERIFY(MessagesDriver::goBack(*m_app));
        QVERIFY(waitForTop<BeneficiaryManagementViewController>(*m_app));
        QVERIFY(AppFixture::waitForRequestsDone());

        // fillRui empties the journal again, so the counts below leave out the first add and cover
        // the second alone.
        detail = fillRui(account);
        QVERIFY(detail);
        // The phone number differs from the first add, which left it blank, and the warning must
        // still come: name and account decide.
        fill(detail->phoneTextField(), QStringLiteral("841234567"));
        QVERIFY(ProfileDriver::clickBarItem(detail, detail->addItem()));
        // Another account means another beneficiary: the add goes straight out and the first alert
        // is already its success.
        if (!warned) {
            QVERIFY(answerAlert(&texts));
            QVERIFY(texts.contains(QStringLiteral("Beneficiário adicionado com sucesso.")));
            QCOMPARE(changes(*m_app).size(), 1);
            return;
        }
        AlertView *warning = LoginDriver::waitForAlert();
        QVERIFY(warning);
        texts = LoginDriver::alertTexts(warning);
        // The first arg puts "das %1" into the message, which leaves a new place open for the
        // time; the comparison below fills it with each candidate.
        const QString said = NVLocalized("Change.Beneficiary.Done.Msg").arg(QStringLiteral("das %1"));
        QCOMPARE(texts.value(0), NVLocalized("RepeatWarning.Title"));
        // The send happened somewhere between the two readings. If the shown time changes in
        // between, the message may carry either of them, so both are accepted.
        QVERIFY2(texts.value(1) == said.arg(DateNorvik::toStringWithHourFormat(before))
                     || texts.value(1) == said.arg(DateNorvik::toStringWithHourFormat(after)),
                 qPrintable(texts.value(1)));
        QVERIFY(saveScreenshot(m_app->window(), QStringLiteral("beneficiary-add-repeat-warning")));
        QTest::mouseClick(warning->buttonAtIndex(0), Qt::LeftButton);
        QVERIFY(AppFixture::waitFor([warning] { return !LoginDriver::alerts().contains(warning); }));
        // Waiting until the app is quiet gives a request sent despite "Cancelar" the time to show
        // up in the journal.
        QVERIFY(m_app->waitUntilQuiet());
        QVERIFY(changes(*m_app).isEmpty());
        // Declining must leave the add item usable, since the customer may still decide to send.
        QVERIFY(detail->addItem()->isEnabled());

        // Declining settles nothing for later presses, so the same question comes again, and this
        // time it is answered with the second button.
        QVERIFY(ProfileDriver::clickBarItem(detail, detail->addItem()));
        warning = LoginDriver::waitForAlert();
        QVERIFY(warning);
        QTest::mouseClick(warning->buttonAtIndex(1), Qt::LeftButton);
        QVERIFY(answerAlert(&texts));
        QVERIFY(texts.contains(QStringLiteral("Beneficiário adicionado com sucesso.")));
        // Two presses and two questions lead to one change, the add that was agreed to.
        QCOMPARE(changes(*m_app).size(), 1);
    }

    void saveSendsOnlyAChange()
    {
        BeneficiaryDetailViewController *detail = openEdit(openAna());
        QVERIFY(detail);
        // The screen opens with the record's values, and nothing is typed before this first save.
        // It must end the edit at once, with no alert and no request.
        m_app->server().clearJournal();
        QVERIFY(ProfileDriver::clickBarItem(detail, detail->saveItem()));
        QVERIFY(!detail->isEditing());
        QVERIFY(LoginDriver::alerts().isEmpty());
        QVERIFY(changes(*m_app).isEmpty());

        QVERIFY(openEdit(detail));
        fill(detail->emailTextField(), QStringLiteral("ana@exemplo.co.mz"));
        QVERIFY(ProfileDriver::clickBarItem(detail, detail->saveItem()));
        QStringList texts;
        QVERIFY(answerAlert(&texts));
        QVERIFY(texts.contains(QStringLiteral("Os dados de Ana Cossa foram alterados com sucesso.")));
        QCOMPARE(changes(*m_app).size(), 1);
        // The request carries the typed e-mail, and once the save has been confirmed the field
        // shows it in view mode.
        QCOMPARE(changes(*m_app).first().json.value("email").toString(), QStringLiteral("ana@exemplo.co.mz"));
        QVERIFY(!detail->isEditing());
        QCOMPARE(detail->emailTextField()->text(), QStringLiteral("ana@exemplo.co.mz"));
    }

    void aStoredValueThatIsMissingCountsAsAChange()
    {
        // The server's record without e-mail, phone or picture.
        const QJsonObject tecnomar{{"id", "B1002"}, {"name", "Tecnomar Lda"}, {"genericDestination", "00045678901234"}};
        // The envelope gives the fault the form of an ordinary reply: its status, content type and
        // body are copied, so the app reads the list as if the bank had sent it.
        const SandboxResponse reply = SandboxResponse::envelope(QStringLiteral("ok"), QString(), QJsonArray{tecnomar});
        // Set before the list is opened, so that the first load already brings the record without
        // those values.
        m_app->server().setFault("GET", beneficiariesPath,
                                 {.status = reply.status, .contentType = reply.contentType, .body = reply.body});
        BeneficiaryManagementViewController *screen = list();
        QVERIFY(screen);
        BeneficiaryDetailViewController *detail = openEdit(tapRow(*m_app, screen, QStringLiteral("Tecnomar Lda")));
        QVERIFY(detail);
        QVERIFY(!detail->avatarImage()->hasBorder());
        m_app->server().clearJournal();
        // Nothing is typed, yet the save is sent, unlike the one for Ana Cossa: a value missing
        // from the stored record is not taken as equal to the empty field.
        QVERIFY(ProfileDriver::clickBarItem(detail, detail->saveItem()));
        QVERIFY(answerAlert());
        QCOMPARE(changes(*m_app).size(), 1);
        QCOMPARE(changes(*m_app).first().path, tecnomarPath);
        QCOMPARE(changes(*m_app).first().json.value("email").toString(), QString());
    }

    void failuresShowTheServersMessageAndKeepWhatWasTyped_data()
    {
        QTest::addColumn<QString>("action");
        QTest::addColumn<QByteArray>("method");
        QTest::addColumn<QString>("path");
        QTest::newRow("add") << "add" << QByteArray("POST") << beneficiariesPath;
        // B1001 is Ana Cossa, whom openAna opens, so the fault meets the request made from her
        // detail.
        QTest::newRow("save") << "save" << QByteArray("PUT") << QStringLiteral("transfers/beneficiaries/B1001");
        QTest::newRow("delete") << "delete" << QByteArray("DELETE") << QStringLiteral("transfers/beneficiaries/B1001");
    }
    void failuresShowTheServersMessageAndKeepWhatWasTyped()
    {
        QFETCH(QString, action);
        QFETCH(QByteArray, method);
        QFETCH(QString, path);
        const bool adding = action == QLatin1String("add");
        BeneficiaryDetailViewController *detail = adding ? openAdd() : openEdit(openAna());
        QVERIFY(detail);
        // The fields are changed for the delete as well, so that a refused deletion can also be
        // seen to keep them.
        fill(detail->nameTextField(), QStringLiteral("Rui Tembe"));
        fill(detail->accountTextField(), QStringLiteral("00012345678902"));
        m_app->server().setFault(method, path, MessagesDriver::serverError("Pedido recusado."));
        if (action == QLatin1String("delete"))
            QTest::mouseClick(detail->deleteBtn(), Qt::LeftButton);
        else
            QVERIFY(ProfileDriver::clickBarItem(detail, adding ? detail->addItem() : detail->saveItem()));
        QStringList texts;
        // The alert is waited for but not yet answered, so that it is in the picture; answerAlert
        // then finds the same one.
        AlertView *alert = LoginDriver::waitForAlert();
        QVERIFY(alert);
        if (action == QLatin1String("save"))
            QVERIFY(saveScreenshot(m_app->window(), QStringLiteral("beneficiary-error")));
        QVERIFY(answerAlert(&texts));
        QVERIFY(texts.contains(QStringLiteral("Erro")));
        QVERIFY(texts.contains(QStringLiteral("Pedido recusado.")));
        QVERIFY(detail->isEditing());
        // A refused add is still an add and a refused save still an edit, so the customer can
        // press again without typing anything anew.
        QCOMPARE(detail->isAddBene(), adding);
        QCOMPARE(detail->nameTextField()->text(), QStringLiteral("Rui Tembe"));
        QCOMPARE(detail->accountTextField()->text(), QStringLiteral("00012345678902"));
        // The detail stays in front even after a refused deletion.
        QCOMPARE(MenuDriver::frontScreen(*m_app), detail);
    }

    void deleteSendsAtOnceAndTheListNoLongerShowsIt()
    {
        BeneficiaryDetailViewController *detail = openEdit(openAna());
        QVERIFY(detail);
        m_app->server().clearJournal();
        // No question comes before the deletion: the first alert after the press is already the
        // one that reports success.
        QTest::mouseClick(detail->deleteBtn(), Qt::LeftButton);
        QStringList texts;
        QVERIFY(answerAlert(&texts));
        QVERIFY(texts.contains(QStringLiteral("Beneficiário eliminado com sucesso.")));
        QCOMPARE(changes(*m_app).size(), 1);
        auto *list = waitForTop<BeneficiaryManagementViewController>(*m_app);
        QVERIFY(list);
        // The list can reach the top with its old rows, so the test waits for the name to go.
        QVERIFY(AppFixture::waitFor([list] { return !rowNames(list).contains(QStringLiteral("Ana Cossa")); }));
        // The demo customer has six beneficiaries, so one deletion leaves five.
        QCOMPARE(rowNames(list).size(), 5);
    }

    // A save whose reply is lost: the app reads the bank's list, and the record shows what the bank holds, the new
    // e-mail when the bank saved it, the old one when the request never reached it; while nobody could say, the
    // form keeps what was typed and its save stays locked.
    void aSaveWhoseReplyIsLostShowsTheBanksRecord_data() { addLostReplyRows(); }
    void aSaveWhoseReplyIsLostShowsTheBanksRecord()
    {
        QFETCH(bool, reached);
        BeneficiaryDetailViewController *detail = openEdit(openAna());
        QVERIFY(detail);
        // The stored e-mail is noted before the edit, because it is what the screen must return to
        // when the save never reached the bank.
        const QString before = detail->emailTextField()->text();
        const QString typed = QStringLiteral("ana.nova@exemplo.co.mz");
        fill(detail->emailTextField(), typed);
        m_app->server().clearJournal();
        AlertView *alert = loseTheReply(
            "PUT", QStringLiteral("transfers/beneficiaries/B1001"),
            [detail] { ProfileDriver::clickBarItem(detail, detail->saveItem()); },
            QStringLiteral("Outcome.Beneficiary.Edit.Unconfirmed.Msg"),
            [this, detail, typed] {
                QVERIFY(detail->isEditing());
                QCOMPARE(detail->emailTextField()->text(), typed);
                // Save and delete are both locked while the outcome is unknown, so no second
                // change can be sent on top of the first.
                QVERIFY(!detail->saveItem()->isEnabled());
                QVERIFY(!detail->deleteBtn()->isEnabled());
                // Called directly, because a disabled item cannot be pressed: the method has to
                // hold back by itself too. The count stays at the one save already sent.
                detail->saveBeneficiary();
                QCOMPARE(changes(*m_app).size(), 1);
                QVERIFY(saveScreenshot(m_app->window(), QStringLiteral("beneficiary-save-unconfirmed")));
            });
        QVERIFY(alert);
        QCOMPARE(LoginDriver::alertTexts(alert).value(1),
                 NVLocalized(reached ? "Outcome.Beneficiary.Edit.Done.Msg" : "Outcome.Beneficiary.Edit.NotDone.Msg"));
        // The record is brought in line with the bank before the alert is answered: the edit has
        // already ended while the message still shows.
        QVERIFY(!detail->isEditing());
        QCOMPARE(detail->emailTextField()->text(), reached ? typed : before);
        // The field and the record behind it are compared separately, since one could be refreshed
        // without the other.
        QCOMPARE(detail->beneficiary()->email, reached ? typed : before);
        QVERIFY(
            saveScreenshot(m_app->window(), QStringLiteral("beneficiary-save-%1").arg(reached ? "done" : "not-done")));
        QTest::mouseClick(alert->buttonAtIndex(0), Qt::LeftButton);
        QVERIFY(AppFixture::waitFor([alert] { return !LoginDriver::alerts().contains(alert); }));
        QCOMPARE(changes(*m_app).size(), 1);
        // Once the bank has said, the record may be changed again.
        QVERIFY(openEdit(detail));
        fill(detail->emailTextField(), QStringLiteral("ana@exemplo.co.mz"));
        QVERIFY(ProfileDriver::clickBarItem(detail, detail->saveItem()));
        QVERIFY(answerAlert());
        // The save whose answer was lost and the new one make two: the lock is gone once the
        // outcome is known.
        QCOMPARE(changes(*m_app).size(), 2);
    }

    // The bank deletes the beneficiary and its reply is lost: the app asks the bank's beneficiaries, the record is
    // gone, so its screen goes, told as confirmed, and the list no longer shows it. When that question is lost too,
    // the customer reads that nobody could confirm it, nothing more is sent from the record, and "Tentar novamente"
    // asks again. A deletion that never reached the bank is told as not made, and the list still shows the record.
    void aDeletionWhoseReplyIsLostClosesTheDeletedRecord_data()
    {
        // The columns mean the same as in addLostReplyRows, but here the last row joins a request
        // that never arrived with a lost look-up.
        QTest::addColumn<bool>("reached");
        QTest::addColumn<bool>("checkLostToo");
        QTest::newRow("the reply lost") << true << false;
        QTest::newRow("the check lost too") << true << true;
        QTest::newRow("never reached, the check lost too") << false << true;
    }
    void aDeletionWhoseReplyIsLostClosesTheDeletedRecord()
    {
        QFETCH(bool, reached);
        QFETCH(bool, checkLostToo);
        BeneficiaryDetailViewController *detail = openEdit(openAna());
        QVERIFY(detail);
        m_app->server().setFault("DELETE", QStringLiteral("transfers/beneficiaries/B1001"),
                                 reached ? SandboxFault{.dropReply = true} : SandboxFault{.dropConnection = true});
        // This is set after the detail has been opened, since opening it needs the list to load.
        if (checkLostToo)
            m_app->server().setFault("GET", beneficiariesPath, {.dropConnection = true});
        m_app->server().clearJournal();
        QTest::mouseClick(detail->deleteBtn(), Qt::LeftButton);
        AlertView *alert = LoginDriver::waitForAlert();
        QVERIFY(alert);
        // The message that must come in the end, either at once or, when the look-up is lost too,
        // after asking again.
        const QString answer =
            NVLocalized(reached ? "Outcome.Beneficiary.Delete.Done.Msg" : "Outcome.Beneficiary.Delete.NotDone.Msg");
        if (checkLostToo) {
            QCOMPARE(LoginDriver::alertTexts(alert).value(1),
                     NVLocalized("Outcome.Beneficiary.Delete.Unconfirmed.Msg"));
            // As long as nobody knows whether the record exists, its screen stays, with delete and
            // save both locked.
            QCOMPARE(MenuDriver::frontScreen(*m_app), detail);
            QVERIFY(!detail->deleteBtn()->isEnabled());
            QVERIFY(!detail->saveItem()->isEnabled());
            if (reached)
                QVERIFY(saveScreenshot(m_app->window(), QStringLiteral("beneficiary-deletion-unconfirmed")));
            m_app->server().clearFaults();
            QTest::mouseClick(alert->buttonAtIndex(1), Qt::LeftButton);
            // The alert is captured by reference, so the wait moves it on to the one now showing,
            // which the checks and clicks below then use.
            QVERIFY(AppFixture::waitFor([&alert, &answer] {
                alert = LoginDriver::alerts().value(0);
                return alert && LoginDriver::alertTexts(alert).value(1) == answer;
            }));
        }
        QCOMPARE(LoginDriver::alertTexts(alert).value(1), answer);
        // Asking again is a look-up and not a second deletion, so the count stays at one.
        QCOMPARE(changes(*m_app).size(), 1);
        if (!reached) {
            // The record stays, and may be deleted again.
            QTest::mouseClick(alert->buttonAtIndex(0), Qt::LeftButton);
            QCOMPARE(MenuDriver::frontScreen(*m_app), detail);
            QVERIFY(detail->deleteBtn()->isEnabled());
            QVERIFY(MessagesDriver::goBack(*m_app));
        }
        // After a confirmed deletion the list comes to the top without a step back: the detail has
        // closed itself, while its alert still shows. A deletion that was not made leaves the
        // detail open, which is why the branch above goes back by itself.
        auto *list = waitForTop<BeneficiaryManagementViewController>(*m_app);
        QVERIFY(list);
        // The comparison covers both outcomes: a deletion that was made must leave no Ana Cossa in
        // the rows, and one that was not must still show her. The loader must be gone too, so that
        // rows are not judged while a load is running.
        QVERIFY(AppFixture::waitFor([list, reached] {
            return rowNames(list).contains(QStringLiteral("Ana Cossa")) != reached && !LoginDriver::hasLoader();
        }));
        if (!reached)
            return;
        QVERIFY(saveScreenshot(m_app->window(),
                               QStringLiteral("beneficiary-deletion-done%1").arg(checkLostToo ? "-after-check" : "")));
        QTest::mouseClick(alert->buttonAtIndex(0), Qt::LeftButton);
    }

    void eachActionSendsOncePerPress_data()
    {
        QTest::addColumn<QString>("action");
        QTest::newRow("add") << "add";
        QTest::newRow("save") << "save";
        QTest::newRow("delete") << "delete";
    }
    void eachActionSendsOncePerPress()
    {
        QFETCH(QString, action);
        const bool adding = action == QLatin1String("add");
        BeneficiaryDetailViewController *detail = adding ? openAdd() : openEdit(openAna());
        QVERIFY(detail);
        fill(detail->nameTextField(), QStringLiteral("Rui Tembe"));
        fill(detail->accountTextField(), QStringLiteral("00012345678902"));
        const QByteArray method = adding ? "POST" : action == QLatin1String("save") ? "PUT" : "DELETE";
        // The answer takes 300 ms, so the second press falls while the first request is still
        // open. With an immediate answer the first action could be over by then, and the second
        // press would test something else.
        m_app->server().setFault(method, adding ? beneficiariesPath : QStringLiteral("transfers/beneficiaries/B1001"),
                                 {.delayMs = 300});
        m_app->server().clearJournal();
        // The result of the bar item's press is not checked, because the second press may find the
        // item locked, which is a valid way to keep it from sending.
        for (int press = 0; press < 2; ++press) {
            if (action == QLatin1String("delete"))
                QTest::mouseClick(detail->deleteBtn(), Qt::LeftButton);
            else
                ProfileDriver::clickBarItem(detail, adding ? detail->addItem() : detail->saveItem());
        }
        QVERIFY(answerAlert());
        // Two presses, one change: the second must neither send at once nor be kept for later.
        QCOMPARE(changes(*m_app).size(), 1);
    }
};

NORVIK_TEST_MAIN(TestBeneficiaryDetail)
} // namespace TestBeneficiaryDetailScope
#include "TestBeneficiaryDetail.moc"
