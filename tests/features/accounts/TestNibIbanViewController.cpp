/*
 * Drives the screen that shows an account's NIB and IBAN on a card and sends them to recipients by
 * e-mail or SMS, using simulated clicks and keys, with a sandbox server answering. A test opens
 * the screen through the menu, adds recipients in the cells of the drop-down lists, fires the
 * send, then checks both what the widgets show and what the server's journal recorded. The free
 * functions hold no state; the app fixture, and through it the server's faults and journal, is
 * what they share. Order matters: a replaced reply is installed before the request it is meant
 * for, and the journal is cleared just before the action whose requests are counted.
 */
#include "app/base/NVEmptyView.h"
#include "app/login/InsertPinViewController.h"
#include "app/session/NVSessionManager.h"
#include "client/models/accounts/BankAccountWrapper.h"
#include "client/session/Session.h"
#include "client/session/SessionCalls.h"
#include "features/accounts/cells/NVNibIbanCell.h"
#include "features/accounts/screens/NibIbanViewController.h"
#include "platform/NVLocalized.h"
#include "platform/lists/CollectionView.h"
#include "platform/lists/TableView.h"
#include "platform/lists/TableViewCell.h"
#include "platform/views/AlertView.h"
#include "platform/views/PageControl.h"
#include "platform/views/View.h"
#include "platform/views/Window.h"
#include "sandbox/SandboxResponse.h"
#include "sandbox/SandboxServer.h"
#include "support/AccountsDriver.h"
#include "support/AppFixture.h"
#include "support/AppTestCase.h"
#include "support/DemoCustomers.h"
#include "support/HomeDriver.h"
#include "support/LeafScreenDriver.h"
#include "support/LoginDriver.h"
#include "support/MenuDriver.h"
#include "support/Screenshots.h"
#include "support/TestRegistry.h"
#include "ui/controls/AddContactMailBtn.h"
#include "ui/controls/AddContactMailCell.h"
#include "ui/controls/NVTextField.h"
#include "ui/controls/ZELUIButton.h"
#include "ui/style/BrandPalette.h"

#include <QAction>
#include <QApplication>
#include <QJsonArray>
#include <QJsonObject>
#include <QLabel>
#include <QScrollArea>
#include <QTest>

namespace TestNibIbanViewControllerScope {

using namespace DemoCustomers;

using namespace LoginDriver;

// Menu keys from the outer entry to the leaf. The second one is also the key of the screen's
// title, which the first test compares.
const QStringList nibLeaf{QStringLiteral("MENU_ACCOUNTS"), QStringLiteral("MENU_ACCOUNTS_NIB")};

// The account list the stand-in answers from now on.
void serveAccounts(AppFixture &app, const QJsonArray &accounts)
{
    // An empty array still makes a successful reply, so the screen must treat it differently from
    // the error built in failAccounts.
    const SandboxResponse reply = SandboxResponse::envelope(QStringLiteral("ok"), QString(),
                                                            QJsonObject{{QStringLiteral("bankAccountView"), accounts}});
    // Despite its name, setFault is used here to install a good reply: it replaces what the route
    // answers, whatever the status. clearFaults brings the usual answer back.
    app.server().setFault("GET", QStringLiteral("accounts"),
                          {.status = reply.status, .contentType = reply.contentType, .body = reply.body});
}

// Makes the account list fail with a 500. The message matters as much as the status:
// aFailedListOffersRetry expects this same text in the empty view's label.
void failAccounts(AppFixture &app)
{
    const SandboxResponse reply =
        SandboxResponse::failure(500, QStringLiteral("internal_error"), QStringLiteral("Serviço indisponível"));
    app.server().setFault("GET", QStringLiteral("accounts"),
                          {.status = reply.status, .contentType = reply.contentType, .body = reply.body});
}

// Gives null when the first cell is missing or of another class. rows() dereferences its argument
// at once, so pass the result on only where the account list is known to hold an account.
NVNibIbanCell *card(NibIbanViewController *screen)
{
    return qobject_cast<NVNibIbanCell *>(screen->collectionView()->cellForItemAtIndexPath(IndexPath(0, 0)));
}

// Caption and value of each row of the card.
QList<QStringList> rows(NVNibIbanCell *card)
{
    // Row order is part of the result: description with account number, NIB, IBAN, SWIFT. A row
    // without a value still yields a pair with an empty second string, so index 3 is the SWIFT row
    // whether or not the account has one.
    QList<QStringList> shown;
    for (int i = 0; i < NVNibIbanCell::rows; ++i) {
        TableViewCell *row = card->tableView()->cellForRowAtIndexPath(IndexPath(0, i));
        shown << QStringList{row->textLabel()->text(), row->detailTextLabel()->text()};
    }
    return shown;
}

// Types each entry into row 0, the input row, and commits it with Return; added entries appear in
// the rows below. With an empty list it merely opens the drop-down, which relayout() relies on. A
// refused entry is not reported here: the text stays in the field and an alert comes up, for the
// caller to wait for.
void addEntries(AddContactMailBtn *button, const QStringList &entries)
{
    // The button toggles its list, so a click while the table exists would close it and leave no
    // cell to type into.
    if (!button->tableView())
        QTest::mouseClick(button, Qt::LeftButton);
    for (const QString &entry : entries) {
        // Looked up again for each entry, so the loop does not depend on the input cell outliving
        // an add.
        auto *input = qobject_cast<AddContactMailCell *>(button->tableView()->cellForRowAtIndexPath(IndexPath(0, 0)));
        QTest::keyClicks(input->textField(), entry);
        QTest::keyClick(input->textField(), Qt::Key_Return);
    }
}

// Puts 0 to count - 1 into the pattern: "84123456%1" with 6 gives 841234560 to 841234565. A count
// above 10 would add a digit and make the phone numbers ten digits long. A count of 0 gives an
// empty list.
QStringList numbered(const QString &pattern, int count)
{
    QStringList list;
    for (int i = 0; i < count; ++i)
        list << pattern.arg(i);
    return list;
}

// The send-info requests the stand-in received: "channel field".
QStringList sends(AppFixture &app)
{
    // Keeps the journal's order, so comparing the list also checks the sequence of requests. The
    // end of the path decides which field is read, for example "accounts/A1001/sendinfo/sms
    // 841234567". Clear the journal before the send, or earlier sends are listed too.
    QStringList sent;
    for (const SandboxRequest &request : app.server().journal()) {
        if (request.path.contains(QStringLiteral("/sendinfo/")))
            sent << request.path + u' '
                    + request.field(request.path.endsWith(u"email") ? QStringLiteral("email")
                                                                    : QStringLiteral("phoneNumber"));
    }
    return sent;
}

// The NIB/IBAN screen from the side menu: the default account's card, the two drop-downs and the send.
class TestNibIbanViewController : public AppTestCase
{
    Q_OBJECT

    NibIbanViewController *open(const QString &user = maria, const QString &password = mariaPassword)
    {
        // Some tests log in beforehand to change replies or the access group, then call this with
        // the same customer, so it is used both with and without a running session.
        return LeafScreenDriver::openLeaf<NibIbanViewController>(*m_app, user, password, nibLeaf);
    }

private Q_SLOTS:
    void mariasDefaultAccountOnOneCard()
    {
        NibIbanViewController *screen = open();
        QVERIFY(screen);
        QCOMPARE(screen->title(), NVLocalized("MENU_ACCOUNTS_NIB"));
        QCOMPARE(screen->accounts().size(), 1);
        QCOMPARE(screen->collectionView()->numberOfItemsInSection(0), 1);
        // With a single account the page control still counts one page but stays hidden.
        QVERIFY(!screen->pageControl()->isVisible());
        QCOMPARE(screen->pageControl()->numberOfPages(), 1);
        NVNibIbanCell *shown = card(screen);
        QVERIFY(shown);
        QCOMPARE(shown->size(), QSize(screen->width() - 20, 300));
        // The expected IBAN is "MZ59" followed by the 21 digits of the NIB in the row above, so
        // change the two together if the demo account changes.
        QCOMPARE(rows(shown),
                 (QList<QStringList>{{"Conta à Ordem", "00012345678901"},
                                     {NVLocalized("NIB"), "000800001234567890122"},
                                     {NVLocalized("IBAN"), "MZ59000800001234567890122"},
                                     {NVLocalized("SWIFT"), "NRVKMZMA"}}));
        QVERIFY(screen->addContactMailBtn()->isVisible());
        QVERIFY(screen->addSMSBtn()->isVisible());
        QCOMPARE(screen->addContactMailBtn()->text(), NVLocalized("SEND_BY_EMAIL"));
        QCOMPARE(screen->addSMSBtn()->text(), NVLocalized("SEND_BY_SMS"));
        // No recipient has been added or typed yet, and that alone keeps the send disabled.
        QVERIFY(!screen->sendItem()->isEnabled());
        // The rounded corners show what lies beneath, never black, also after a re-layout.
        const auto cornersShowTheBackground = [&] {
            // Grabs the window rather than the card, since the pixels outside the rounding belong
            // to whatever lies under it.
            const QImage window = m_app->window()->grab().toImage();
            const QPoint topLeft = shown->mapTo(m_app->window(), QPoint(1, 1));
            // Both points lie one pixel in from the edges: at height 300 the last row is 299, so
            // this one is 298. Black has a gray value of 0 and the check wants more than 128.
            const QPoint bottomLeft = shown->mapTo(m_app->window(), QPoint(1, shown->height() - 2));
            return qGray(window.pixel(topLeft)) > 128 && qGray(window.pixel(bottomLeft)) > 128;
        };
        QVERIFY(cornersShowTheBackground());
        // Shrinks the card by 10 and grows it back, so the corners are laid out twice and the
        // second check runs at the size first tested.
        shown->resize(shown->width(), shown->height() - 10);
        shown->resize(shown->width(), shown->height() + 10);
        QVERIFY(cornersShowTheBackground());
        QVERIFY(saveScreenshot(m_app->window(), QStringLiteral("nib-iban-card")));
    }

    void joaosCardHasNoSwift()
    {
        NibIbanViewController *screen = open(joao, joaoPassword);
        QVERIFY(screen);
        // The indexes used below need the card to exist with all its rows; this customer's account
        // list is expected to fill it.
        const QList<QStringList> shown = rows(card(screen));
        QCOMPARE(shown[0], (QStringList{"Conta Corrente Tecnomar", "00045678901234"}));
        // A missing SWIFT shows as an empty value, unlike a missing number, NIB or IBAN, which
        // show "-" in fixtureLists.
        QCOMPARE(shown[3], (QStringList{NVLocalized("SWIFT"), QString()}));
    }

    void fixtureLists_data()
    {
        QTest::addColumn<QJsonArray>("accounts");
        QTest::addColumn<QList<QStringList>>("shown");
        // Starts from a complete record and lets the argument override it, since insert replaces
        // the value of an existing key: account({{"iban", ""}}) changes the IBAN and leaves the
        // rest. It can't take a key away, hence the remove() for the row without a NIB.
        const auto account = [](const QJsonObject &extra) {
            QJsonObject record{{"id", "A1001"}, {"accountNumber", "0001"}, {"description", "Conta"},
                               {"nib", "0008"}, {"iban", "MZ59"},          {"default", true}};
            for (auto it = extra.begin(); it != extra.end(); ++it)
                record.insert(it.key(), it.value());
            return record;
        };
        // The key is absent here, while the IBAN and number rows carry an empty string. Both forms
        // must end up as "-".
        QJsonObject noNib = account({});
        noNib.remove(QStringLiteral("nib"));
        QTest::newRow("no NIB") << QJsonArray{noNib}
                                << QList<QStringList>{{"Conta", "0001"},
                                                      {NVLocalized("NIB"), "-"},
                                                      {NVLocalized("IBAN"), "MZ59"},
                                                      {NVLocalized("SWIFT"), ""}};
        QTest::newRow("empty IBAN") << QJsonArray{account({{"iban", ""}})}
                                    << QList<QStringList>{{"Conta", "0001"},
                                                          {NVLocalized("NIB"), "0008"},
                                                          {NVLocalized("IBAN"), "-"},
                                                          {NVLocalized("SWIFT"), ""}};
        QTest::newRow("no number") << QJsonArray{account({{"accountNumber", ""}})}
                                   << QList<QStringList>{{"Conta", "-"},
                                                         {NVLocalized("NIB"), "0008"},
                                                         {NVLocalized("IBAN"), "MZ59"},
                                                         {NVLocalized("SWIFT"), ""}};
        // The empty expectation is also a switch: fixtureLists() takes it as the sign to check the
        // empty view instead of a card.
        QTest::newRow("no account: no card") << QJsonArray{} << QList<QStringList>{};
    }

    void fixtureLists()
    {
        QFETCH(QJsonArray, accounts);
        QFETCH(QList<QStringList>, shown);
        // Logs in before the list is replaced, so whatever the login loads gets the usual reply
        // and the screen's own load gets the one under test.
        QVERIFY(MenuDriver::logInWithMenu(*m_app, maria, mariaPassword));
        serveAccounts(*m_app, accounts);
        NibIbanViewController *screen = open();
        QVERIFY(screen);
        // Returns early, because without a card there is nothing for rows() to read.
        if (shown.isEmpty()) {
            QVERIFY(screen->accounts().isEmpty());
            QCOMPARE(screen->collectionView()->numberOfItemsInSection(0), 0);
            QVERIFY(screen->emptyView()->isVisible());
            // An empty list is a successful answer, so no retry is offered; the button shows up
            // after a failed load, as in aFailedListOffersRetry.
            QVERIFY(!screen->emptyView()->emptyButton()->isVisible());
            QVERIFY(!screen->addContactMailBtn()->isVisible());
            QVERIFY(!screen->addSMSBtn()->isVisible());
            return;
        }
        QVERIFY(!screen->emptyView()->isVisible());
        QCOMPARE(rows(card(screen)), shown);
    }

    void aFailedListOffersRetry()
    {
        QVERIFY(MenuDriver::logInWithMenu(*m_app, maria, mariaPassword));
        failAccounts(*m_app);
        NibIbanViewController *screen = open();
        QVERIFY(screen);
        NVEmptyView *empty = screen->emptyView();
        QVERIFY(empty->isVisible());
        // The label carries the server's own message, the one set in failAccounts, and the detail
        // line stays empty.
        QCOMPARE(empty->emptyLabel()->text(), QStringLiteral("Serviço indisponível"));
        QVERIFY(empty->emptyDetailLabel()->text().isEmpty());
        QVERIFY(empty->emptyButton()->isVisible());
        QCOMPARE(empty->emptyButton()->text(), NVLocalized("RETRY_BUTTON"));
        QVERIFY(!screen->addContactMailBtn()->isVisible());
        QVERIFY(!screen->addSMSBtn()->isVisible());
        QVERIFY(!screen->sendItem()->isEnabled());
        QVERIFY(saveScreenshot(m_app->window(), QStringLiteral("nib-iban-failed")));

        // Must come before the click: with the fault still in place the retry would fail again and
        // the wait below would run out.
        m_app->server().clearFaults();
        QTest::mouseClick(empty->emptyButton(), Qt::LeftButton);
        // Waits for the accounts and for the loader to go, as having one does not prove the other.
        QVERIFY(AppFixture::waitFor([&] { return !screen->accounts().isEmpty() && !hasLoader(); }));
        QVERIFY(!empty->isVisible());
        QVERIFY(card(screen));
        QVERIFY(screen->addContactMailBtn()->isVisible());
    }

    // Each row gives the number of entries per list and whether the list is left open. The closed
    // rows with 6 entries show that closing a long list gives its space back.
    void relayout_data()
    {
        QTest::addColumn<int>("mails");
        QTest::addColumn<bool>("mailOpen");
        QTest::addColumn<int>("phones");
        QTest::addColumn<bool>("smsOpen");

        QTest::newRow("e-mail list open and empty") << 0 << true << 0 << false;
        QTest::newRow("e-mail list closed") << 0 << false << 0 << false;
        QTest::newRow("both lists long") << 6 << true << 6 << true;
        QTest::newRow("both closed after long lists") << 6 << false << 6 << false;
        QTest::newRow("the SMS list alone and long") << 0 << false << 6 << true;
    }

    void relayout()
    {
        QFETCH(int, mails);
        QFETCH(bool, mailOpen);
        QFETCH(int, phones);
        QFETCH(bool, smsOpen);
        NibIbanViewController *screen = open();
        QVERIFY(screen);
        AddContactMailBtn *mail = screen->addContactMailBtn();
        AddContactMailBtn *sms = screen->addSMSBtn();
        // Opens both lists even when there is nothing to add, so each button starts from the open
        // state and one more click below closes it.
        addEntries(mail, numbered(QStringLiteral("cliente%1@exemplo.mz"), mails));
        addEntries(sms, numbered(QStringLiteral("84123456%1"), phones));
        if (!mailOpen)
            QTest::mouseClick(mail, Qt::LeftButton);
        if (!smsOpen)
            QTest::mouseClick(sms, Qt::LeftButton);
        QCOMPARE(bool(mail->tableView()), mailOpen);
        QCOMPARE(bool(sms->tableView()), smsOpen);
        // Holds in both states: the tag finds the very table the button owns, or nothing on either
        // side when the list is closed.
        QCOMPARE(View::viewWithTag(screen, NibIbanViewController::mailTableTag), mail->tableView());

        // One row more than the entries, for the input row. A closed list takes no space, and the
        // buttons are then 20 apart.
        const int mailList = mailOpen ? (mails + 1) * AddContactMailBtn::rowHeight : 0;
        QCOMPARE(sms->y() - (mail->y() + mail->height()), mailList + 20);
        // Fixes the distance as a number: one input row plus 20 must be 90, which holds only with
        // a row height of 70. With 6 entries the distance is then 7 * 70 + 20 = 510.
        if (mailOpen && mails == 0)
            QCOMPARE(sms->y() - (mail->y() + mail->height()), 90);

        // The content is as tall as what it holds, at least the view; every control lies inside it and takes taps.
        QWidget *content = screen->scrollView()->widget();
        // QRect::bottom() is the last row inside the rectangle, so 1 is added to match y + height
        // in the other branch.
        const int lowest = smsOpen ? sms->tableView()->geometry().bottom() + 1 : sms->y() + sms->height();
        // 20 are kept free under the lowest control. When everything is short, the viewport's
        // height wins and the content fills the view.
        QCOMPARE(content->height(), qMax(lowest + 20, screen->scrollView()->viewport()->height()));
        QList<QWidget *> controls{mail, sms};
        if (mailOpen)
            controls.append(mail->tableView());
        if (smsOpen)
            controls.append(sms->tableView());
        for (QWidget *control : controls) {
            QVERIFY(content->rect().contains(control->geometry()));
            // Scrolls with no margin before the centre is tested against the viewport; a control
            // low in a long content would otherwise be out of view.
            screen->scrollView()->ensureWidgetVisible(control, 0, 0);
            const QPoint middle = control->geometry().center();
            QWidget *hit = content->childAt(middle);
            // childAt returns the deepest child, which for a list may be a cell or something
            // within it, so a descendant counts as a hit. Another control lying on top would fail
            // here.
            QVERIFY(hit == control || control->isAncestorOf(hit));
            // The content is a child of the viewport, so mapToParent gives viewport coordinates
            // with the scroll offset included.
            QVERIFY(screen->scrollView()->viewport()->rect().contains(content->mapToParent(middle)));
        }
        if (smsOpen && phones > 0)
            QCOMPARE(sms->tableView()->y(), sms->y() + sms->height() + AddContactMailBtn::listGap);
    }

    void openListsScreenshot()
    {
        NibIbanViewController *screen = open();
        QVERIFY(screen);
        addEntries(screen->addContactMailBtn(), {"ana@exemplo.mz", "rui@exemplo.mz"});
        addEntries(screen->addSMSBtn(), {"841234567"});
        QVERIFY(saveScreenshot(m_app->window(), QStringLiteral("nib-iban-lists-open")));
        // Row 0 is the input row, so row 1 is the first added entry.
        auto *entry = qobject_cast<AddContactMailCell *>(
            screen->addContactMailBtn()->tableView()->cellForRowAtIndexPath(IndexPath(0, 1)));
        entry->openRow(false);
        QVERIFY(saveScreenshot(m_app->window(), QStringLiteral("nib-iban-row-slid-open")));
    }

    void send_data()
    {
        QTest::addColumn<QStringList>("mails");
        QTest::addColumn<QStringList>("phones");
        QTest::addColumn<bool>("smsFails");
        QTest::addColumn<QStringList>("sent");
        QTest::addColumn<QString>("alert");

        // The trailing space matches the separator in sends(), so appending the recipient gives a
        // complete expected line.
        const QString email = QStringLiteral("accounts/A1001/sendinfo/email ");
        const QString sms = QStringLiteral("accounts/A1001/sendinfo/sms ");
        // E-mails go out before the SMS. The phone is typed with spaces and sent without them,
        // keeping the plus sign: "+258 84 123 4567" becomes "+258841234567".
        QTest::newRow("two e-mails and one phone")
            << QStringList{"ana@exemplo.mz", "rui@exemplo.mz"} << QStringList{"+258 84 123 4567"} << false
            << QStringList{email + "ana@exemplo.mz", email + "rui@exemplo.mz", sms + "+258841234567"}
            << NVLocalized("NIB_SEND_DONE");
        // The addresses differ only in case and count as one when sending, with the first spelling
        // used. Both stay in the list: send() expects as many entries as were typed, here 2,
        // against one request.
        QTest::newRow("a duplicate") << QStringList{"ana@exemplo.mz", "ANA@exemplo.mz"} << QStringList{} << false
                                     << QStringList{email + "ana@exemplo.mz"} << NVLocalized("NIB_SEND_DONE");
        // Every SMS is answered with 400, so 841234567 fails as the second request and 821234567
        // is never tried. The e-mail before it has already gone out, and the alert names the
        // failing recipient ahead of the server's message.
        QTest::newRow("the second failing: the third not sent")
            << QStringList{"ana@exemplo.mz"} << QStringList{"841234567", "821234567"} << true
            << QStringList{email + "ana@exemplo.mz", sms + "841234567"} << QStringLiteral("841234567: Número inválido");
    }

    void send()
    {
        QFETCH(QStringList, mails);
        QFETCH(QStringList, phones);
        QFETCH(bool, smsFails);
        QFETCH(QStringList, sent);
        QFETCH(QString, alert);
        NibIbanViewController *screen = open();
        QVERIFY(screen);
        if (smsFails) {
            const SandboxResponse reply =
                SandboxResponse::failure(400, QStringLiteral("invalid_request"), QStringLiteral("Número inválido"));
            // The route is given as a template and so applies to A1001 as well. The e-mail route
            // is left alone, which lets the first request succeed.
            m_app->server().setFault("POST", QStringLiteral("accounts/{accountId}/sendinfo/sms"),
                                     {.status = reply.status, .contentType = reply.contentType, .body = reply.body});
        }
        addEntries(screen->addContactMailBtn(), mails);
        // Without phones the SMS list stays closed, so the send is also tried with one list that
        // was never opened.
        if (!phones.isEmpty())
            addEntries(screen->addSMSBtn(), phones);
        // Needed before trigger(), which does nothing on a disabled action; the wait for the alert
        // would then time out without a hint of the cause.
        QVERIFY(screen->sendItem()->isEnabled());
        m_app->server().clearJournal();

        screen->sendItem()->trigger();
        AlertView *shown = waitForAlert();
        QVERIFY(shown);
        QVERIFY(AppFixture::waitFor([] { return !hasLoader(); }));
        QVERIFY(alertTexts(shown).contains(alert));
        QCOMPARE(sends(*m_app), sent);
        // Success and failure alike leave the action usable, since the recipients are kept.
        QVERIFY(screen->sendItem()->isEnabled());
        // The entries stay.
        QCOMPARE(screen->addContactMailBtn()->tableData().size(), mails.size());
        // The screenshot has a fixed name, so just one data row takes it; the others would write
        // over it.
        if (QTest::currentDataTag() == QByteArray("two e-mails and one phone"))
            QVERIFY(saveScreenshot(m_app->window(), QStringLiteral("nib-iban-send-done")));
    }

    // A recipient that is not one is refused as it is added, with the text left to be mended.
    void anInvalidRecipientIsRefusedWhenAdded_data()
    {
        // The message repeats the typed text and differs by kind, so the rows also show that each
        // button checks by its own rule.
        QTest::addColumn<bool>("phone");
        QTest::addColumn<QString>("typed");
        QTest::addColumn<QString>("message");
        QTest::newRow("e-mail") << false << QStringLiteral("ana.exemplo")
                                << QStringLiteral("Verifique o endereço de e-mail: ana.exemplo");
        QTest::newRow("phone") << true << QStringLiteral("12") << QStringLiteral("Verifique o número de telemóvel: 12");
    }
    void anInvalidRecipientIsRefusedWhenAdded()
    {
        QFETCH(bool, phone);
        QFETCH(QString, typed);
        QFETCH(QString, message);
        NibIbanViewController *screen = open();
        QVERIFY(screen);
        AddContactMailBtn *button = phone ? screen->addSMSBtn() : screen->addContactMailBtn();
        addEntries(button, {typed});
        AlertView *shown = waitForAlert();
        QVERIFY(shown);
        // On failure this prints the texts that were shown, joined with a bar.
        QVERIFY2(alertTexts(shown).contains(message), qPrintable(alertTexts(shown).join(u'|')));
        QVERIFY(
            saveScreenshot(m_app->window(), QStringLiteral("nib-iban-add-invalid-%1").arg(phone ? "phone" : "mail")));
        QVERIFY(button->tableData().isEmpty());
        auto *input = qobject_cast<AddContactMailCell *>(button->tableView()->cellForRowAtIndexPath(IndexPath(0, 0)));
        QCOMPARE(input->textField()->text(), typed);
        // The refused text is still in the field and the send is off. A text not yet tried with
        // Return does turn it on, even "12", as aTypedTextThatIsNoRecipientStopsTheSend shows.
        QVERIFY(!screen->sendItem()->isEnabled());
    }

    // A recipient typed and not yet added with Return is enough for Enviar, which adds it and sends to it.
    void aTypedRecipientCanBeSentAtOnce_data()
    {
        QTest::addColumn<bool>("phone");
        QTest::addColumn<QString>("typed");
        QTest::addColumn<QString>("sent");
        QTest::newRow("phone") << true << QStringLiteral("84 123 4567")
                               << QStringLiteral("accounts/A1001/sendinfo/sms 841234567");
        QTest::newRow("e-mail") << false << QStringLiteral("ana@exemplo.mz")
                                << QStringLiteral("accounts/A1001/sendinfo/email ana@exemplo.mz");
    }
    void aTypedRecipientCanBeSentAtOnce()
    {
        QFETCH(bool, phone);
        QFETCH(QString, typed);
        QFETCH(QString, sent);
        NibIbanViewController *screen = open();
        QVERIFY(screen);
        AddContactMailBtn *button = phone ? screen->addSMSBtn() : screen->addContactMailBtn();
        QTest::mouseClick(button, Qt::LeftButton);
        auto *input = qobject_cast<AddContactMailCell *>(button->tableView()->cellForRowAtIndexPath(IndexPath(0, 0)));
        QTest::mouseClick(input->textField(), Qt::LeftButton);
        // Opening the list and focusing the field is not enough; the first check is made before
        // typing, the second after.
        QVERIFY(!screen->sendItem()->isEnabled());
        QTest::keyClicks(input->textField(), typed);
        QVERIFY(screen->sendItem()->isEnabled());
        // The field still has the focus, so nothing has been committed by leaving it and the send
        // really starts from uncommitted text.
        QVERIFY(input->textField()->hasFocus());
        if (phone)
            QVERIFY(saveScreenshot(m_app->window(), QStringLiteral("nib-iban-typed-number")));
        m_app->server().clearJournal();

        // Clicks the item in the bar instead of calling trigger(), so any effect of a real click
        // on the field being edited is part of the test.
        QVERIFY(AccountsDriver::clickBarItem(screen, screen->sendItem()));
        AlertView *shown = waitForAlert();
        QVERIFY(shown);
        QVERIFY(AppFixture::waitFor([] { return !hasLoader(); }));
        QVERIFY(alertTexts(shown).contains(NVLocalized("NIB_SEND_DONE")));
        // One request exactly: adding the typed text and then sending must not send it twice. For
        // the phone row, "84 123 4567" arrives as 841234567.
        QCOMPARE(sends(*m_app), QStringList{sent});
        // The recipient has moved from the field to the list, as if Return had been pressed first.
        QCOMPARE(button->tableData().size(), 1);
        QCOMPARE(input->textField()->text(), QString());
    }

    // Enviar with a typed text that is no recipient says so and sends nothing, not even the recipients added.
    void aTypedTextThatIsNoRecipientStopsTheSend()
    {
        NibIbanViewController *screen = open();
        QVERIFY(screen);
        // A good e-mail is added first because e-mails go out before SMS: a check made only when
        // the phone's turn came would already have sent it.
        addEntries(screen->addContactMailBtn(), {"ana@exemplo.mz"});
        QTest::mouseClick(screen->addSMSBtn(), Qt::LeftButton);
        auto *input = qobject_cast<AddContactMailCell *>(
            screen->addSMSBtn()->tableView()->cellForRowAtIndexPath(IndexPath(0, 0)));
        QTest::mouseClick(input->textField(), Qt::LeftButton);
        QTest::keyClicks(input->textField(), QStringLiteral("12"));
        QVERIFY(screen->sendItem()->isEnabled());
        m_app->server().clearJournal();

        QVERIFY(AccountsDriver::clickBarItem(screen, screen->sendItem()));
        AlertView *shown = waitForAlert();
        QVERIFY(shown);
        QVERIFY(alertTexts(shown).contains(QStringLiteral("Verifique o número de telemóvel: 12")));
        // An empty journal shows that the typed text is checked before the first request.
        QCOMPARE(sends(*m_app), QStringList());
        QCOMPARE(input->textField()->text(), QStringLiteral("12"));
    }

    // In a session opened with the PIN, the keys typed after the alert go back to its field: the PIN screen beneath
    // the app takes none of them, so no PIN is tried.
    void keysAfterTheAlertGoBackToItsField()
    {
        // Logs in so that a PIN is in place, then ends the session and restarts, which brings the
        // app up at the PIN screen.
        QVERIFY(logIn(*m_app, maria, mariaPassword, true));
        NVSessionManager::sharedManager()->endSession();
        m_app->restart();
        QVERIFY(pinScreen(*m_app));
        tapKeys(pinScreen(*m_app)->keyPad(), mariaPin);
        // A session can exist before its menu is filled, and open() goes through the menu, so both
        // are waited for.
        QVERIFY(AppFixture::waitFor([] {
            return SessionCalls::shared()->session() && !SessionCalls::shared()->session()->menu().items().isEmpty();
        }));
        // Focus and keys follow the active window, so the app's window is made active before any
        // field is clicked.
        QApplication::setActiveWindow(m_app->window());
        NibIbanViewController *screen = open();
        QVERIFY(screen);
        QTest::mouseClick(screen->addSMSBtn(), Qt::LeftButton);
        auto *input = qobject_cast<AddContactMailCell *>(
            screen->addSMSBtn()->tableView()->cellForRowAtIndexPath(IndexPath(0, 0)));
        QTest::mouseClick(input->textField(), Qt::LeftButton);
        // Lets the requests from opening the screen finish, so that none of them lands in the
        // journal after it is cleared.
        QVERIFY(AppFixture::waitUntilQuiet());
        m_app->server().clearJournal();

        // pressKeys names no target widget, unlike QTest::keyClicks, so the test also shows where
        // the keys end up. The "\r" is the Return that tries to add "12".
        pressKeys(QStringLiteral("12\r"));
        AlertView *shown = waitForAlert();
        QVERIFY(shown);
        QVERIFY(alertTexts(shown).contains(QStringLiteral("Verifique o número de telemóvel: 12")));
        // This Return closes the alert; the wait then makes sure it is gone before the focus is
        // checked.
        pressKeys(QStringLiteral("\r"));
        QVERIFY(AppFixture::waitFor([] { return alerts().isEmpty(); }));
        QCOMPARE(QApplication::focusWidget(), input->textField());
        // Two Backspaces take away the refused "12", which stayed in the field; without them the
        // text would become 12841234567.
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_Backspace);
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_Backspace);
        pressKeys(QStringLiteral("841234567"));
        QCOMPARE(input->textField()->text(), QStringLiteral("841234567"));
        pressKeys(QStringLiteral("\r"));
        QVERIFY(AppFixture::waitUntilQuiet());
        // The PIN that opened the session was entered before the journal was cleared. Had the
        // later digits reached the PIN screen, a login request could show up here.
        QCOMPARE(m_app->requestsTo(QStringLiteral("authentication/rememberMeLogin")), 0);
        QVERIFY(alerts().isEmpty());
        QCOMPARE(screen->addSMSBtn()->tableData().size(), 1);
        QVERIFY(NVSessionManager::sharedManager()->isSessionRunning());
    }

    void noEntriesNoSend()
    {
        NibIbanViewController *screen = open();
        QVERIFY(screen);
        QVERIFY(!screen->sendItem()->isEnabled());
        addEntries(screen->addContactMailBtn(), {"ana@exemplo.mz"});
        QVERIFY(screen->sendItem()->isEnabled());
        // The added entry is in row 1, below the input row. It has to be slid open before its
        // clear button is clicked.
        auto *entry = qobject_cast<AddContactMailCell *>(
            screen->addContactMailBtn()->tableView()->cellForRowAtIndexPath(IndexPath(0, 1)));
        entry->openRow(false);
        QTest::mouseClick(entry->clearBtn(), Qt::LeftButton);
        QVERIFY(screen->addContactMailBtn()->tableData().isEmpty());
        // Removing the last recipient turns the send off again, so its state follows the list and
        // not merely the fact that something was once added.
        QVERIFY(!screen->sendItem()->isEnabled());
    }

    void afterAGroupSwitchTheGroupsOwnAccount()
    {
        // The group has to change before the screen is opened, so the login is done here and not
        // left to open().
        QVERIFY(MenuDriver::logInWithMenu(*m_app, joao, joaoPassword));
        QVERIFY(MenuDriver::openMenu(*m_app));
        QVERIFY(LeafScreenDriver::switchAccessGroup(*m_app, 1));
        // Passes the customer already logged in, since the defaults of open() belong to another
        // one.
        NibIbanViewController *screen = open(joao, joaoPassword);
        QVERIFY(screen);
        QCOMPARE(screen->accounts().size(), 1);
        // The id and the card's first row both have to be the group's own; the same customer has a
        // different account in joaosCardHasNoSwift.
        QCOMPARE(screen->accounts().first()->accountId, QStringLiteral("A2101"));
        QCOMPARE(rows(card(screen))[0], (QStringList{"Conta Corrente Pescas", "00078901234567"}));
    }
};

// The class has Q_OBJECT inside a .cpp, so its generated .moc must be included after the class
// definition, as done below, or the meta-object code would be missing at link time.
NORVIK_TEST_MAIN(TestNibIbanViewController)
} // namespace TestNibIbanViewControllerScope
#include "TestNibIbanViewController.moc"
