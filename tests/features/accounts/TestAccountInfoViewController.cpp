/*
 * Drives the account details screen from the side menu: the account shown, the picker, the contact
 * sheets and their links, the rename with its failures, the keyboard and a failed list. A test
 * opens the screen with openDetails, acts as a customer would, then compares the widgets with the
 * journal of requests the server kept. Replies are altered by faults set on the server before the
 * step that asks, and the journal is cleared just before the step whose requests are counted. The
 * link tests replace the desktop's URL handlers for as long as a helper object lives.
 */
#include "app/base/NVEmptyView.h"
#include "app/session/NVSessionManager.h"
#include "client/models/accounts/BankAccountWrapper.h"
#include "client/session/Session.h"
#include "client/session/SessionCalls.h"
#include "features/accounts/cells/AccInfoDetailCell.h"
#include "features/accounts/screens/AccountBand.h"
#include "features/accounts/screens/AccountInfoDetailViewController.h"
#include "features/accounts/screens/AccountInfoViewController.h"
#include "features/accounts/screens/AccountSelectorViewController.h"
#include "features/accounts/screens/ContactUrls.h"
#include "platform/NVLocalized.h"
#include "platform/lists/TableView.h"
#include "platform/lists/TableViewCell.h"
#include "platform/views/AlertView.h"
#include "platform/views/AttributedLabel.h"
#include "platform/views/ElidingLabel.h"
#include "platform/views/NavigationController.h"
#include "platform/views/PickerView.h"
#include "platform/views/Window.h"
#include "sandbox/SandboxFault.h"
#include "sandbox/SandboxResponse.h"
#include "support/AccountsDriver.h"
#include "support/AnimationStyle.h"
#include "support/AppFixture.h"
#include "support/AppTestCase.h"
#include "support/KeyboardDriver.h"
#include "support/LoginDriver.h"
#include "support/MenuDriver.h"
#include "support/MessagesDriver.h"
#include "support/RefusalCheck.h"
#include "support/Screenshots.h"
#include "support/TestRegistry.h"
#include "ui/controls/NVTextField.h"
#include "ui/controls/ZELUIButton.h"

#include <QAction>
#include <QClipboard>
#include <QDesktopServices>
#include <QGuiApplication>
#include <QJsonDocument>
#include <QPushButton>
#include <QRegularExpression>
#include <QScopeGuard>
#include <QTest>
#include <QToolButton>

namespace TestAccountInfoViewControllerScope {

using MessagesDriver::typeText;

// The list of accounts, asked for when the screen opens and again to find out what became of a
// rename without an answer.
const QString accountsPath = QStringLiteral("accounts");
// The rename goes to the account's own path; A1001 is the account the screen shows first.
const QString renamePath = QStringLiteral("accounts/A1001");
const QString failedList = QStringLiteral("Não foi possível obter as suas contas");

// An error reply in the bank's JSON form. The message is put between the quotes as it is, so a
// caller passes text without quotes or backslashes. The screen is expected to show that message
// word for word.
SandboxFault failure(int status, const QByteArray &message)
{
    return {.status = status,
            .contentType = "application/json",
            .body = "{\"code\":\"server_error\",\"errorLevel\":\"ERROR\",\"message\":\"" + message + "\"}"};
}

// Stands in for the desktop's handlers of the sheet's links: what would have been opened, in order.
class OpenedLinks : public QObject
{
    Q_OBJECT

public:
    // Each scheme is bound to the slot by its name, which Qt looks up when a link is opened:
    // renaming open() without this string would leave the links unopened.
    OpenedLinks()
    {
        for (const char *scheme : {"mailto", "tel", "https"})
            QDesktopServices::setUrlHandler(QLatin1String(scheme), this, "open");
    }
    // The handlers belong to the whole process, not to this object, so they are taken back for the
    // tests that run next.
    ~OpenedLinks() override
    {
        for (const char *scheme : {"mailto", "tel", "https"})
            QDesktopServices::unsetUrlHandler(QLatin1String(scheme));
    }
    // Grows with each link opened until a test clears it, so one comparison checks both the links
    // and their order.
    QStringList urls;

public Q_SLOTS:
    // The fully encoded form keeps a blank as %20 and a comma as %2C, so a comparison sees exactly
    // what the desktop would be handed.
    void open(const QUrl &url) { urls.append(url.toString(QUrl::FullyEncoded)); }
};

// Stands in for a desktop without the handlers of the sheet's links: the schemes go to a receiver that has no
// method to take them, so that nothing opens them, as where no mail, phone or browser handler is installed.
class NoLinkHandlers
{
public:
    // A plain QObject has no method called "none". Qt finds the handler registered, fails to call
    // it and prints a warning, which the test using this class has to expect.
    NoLinkHandlers()
    {
        for (const char *scheme : {"mailto", "tel", "https"})
            QDesktopServices::setUrlHandler(QLatin1String(scheme), &m_receiver, "none");
    }
    // Takes the schemes back from the receiver before it goes, so later tests meet the desktop's
    // own handling again.
    ~NoLinkHandlers()
    {
        for (const char *scheme : {"mailto", "tel", "https"})
            QDesktopServices::unsetUrlHandler(QLatin1String(scheme));
    }

private:
    // A member, so that it lives exactly as long as the handlers that point to it.
    QObject m_receiver;
};

// A rename the bank accepted, answered without the account's record.
const QByteArray renamedWithoutRecord[] = {R"({"code": "ok", "message": ""})",
                                           R"({"code": "ok", "message": "", "data": null})",
                                           R"({"code": "ok", "message": "", "data": "renamed"})"};

// The account details: the shown account, the contact sheets, the rename, the keyboard rule and the failed
// list, driven from the side menu against the stand-in bank.
class TestAccountInfoViewController : public AppTestCase
{
    Q_OBJECT

    AccountInfoViewController *openDetails()
    {
        // Null when the login or the way through the menu fails.
        auto *screen = AccountsDriver::openAsMaria<AccountInfoViewController>(
            *m_app, {QStringLiteral("MENU_ACCOUNTS"), QStringLiteral("MENU_ACCOUNTS_DETAILS")});
        // The screen is up before the accounts have arrived, and account() is null until then.
        // Waiting here lets the callers read account() at once; when it never comes they get null
        // instead of a half filled screen.
        return screen && AppFixture::waitFor([screen] { return screen->account() != nullptr; }) ? screen : nullptr;
    }

    // The details, with the bank renaming it but its reply lost (the connection cut after 0.3 s), and the accounts,
    // which tell what became of it, lost too when checkLost.
    AccountInfoViewController *openWithRenameUnanswered(bool checkLost)
    {
        // The requests made by opening the screen have to be finished first. Otherwise one still
        // on its way could meet the faults set next, or land in the journal after it was cleared.
        AccountInfoViewController *screen = openDetails();
        if (!screen || !AppFixture::waitForRequestsDone())
            return nullptr;
        // The two faults differ: dropReply lets the bank carry out the rename and loses only the
        // answer, while dropConnection below cuts the question about the accounts. That is why the
        // bank can later report the new name.
        m_app->server().setFault("PUT", renamePath, {.delayMs = 300, .dropReply = true});
        if (checkLost)
            m_app->server().setFault("GET", accountsPath, {.dropConnection = true});
        // From here on renames() sees only what the test itself causes.
        m_app->server().clearJournal();
        return screen;
    }

    // The pencil, the name typed over the shown one, the check mark.
    static bool typeNewName(AccountInfoViewController *screen, const QString &name)
    {
        // False when the pencil could not be pressed or did not start the editing, so nothing is
        // typed into a field that is not open.
        if (!AccountsDriver::clickBarItem(screen, screen->editItem()) || !screen->isEditing())
            return false;
        // With the old name selected, the first character typed replaces it; without this the new
        // name would be added to the old one.
        screen->accountName()->selectAll();
        typeText(screen->accountName(), name);
        // True says only that the check mark was pressed. Whether the bank took the name is for
        // the caller to wait for and check.
        return AccountsDriver::clickBarItem(screen, screen->saveItem());
    }

    // Takes the PUT requests below accounts/ for whatever account, not just A1001, so a rename
    // sent to the wrong account would be counted too. The requests come in the order of the
    // journal.
    QList<SandboxRequest> renames()
    {
        QList<SandboxRequest> sent;
        for (const SandboxRequest &request : m_app->server().journal()) {
            if (request.method == "PUT" && request.path.startsWith(QStringLiteral("accounts/")))
                sent.append(request);
        }
        return sent;
    }

    // The order here is the one the expected lists are written in. The name comes from the label
    // shown outside editing, not from the text field.
    static QStringList shownValues(AccountInfoViewController *screen)
    {
        return {screen->productName()->text(),      screen->constitutionDate()->text(),
                screen->accountNameLabel()->text(), screen->titularityName()->text(),
                screen->coinLabel()->text(),        screen->extractPeriodicityLabel()->text()};
    }

    // Clicks a contact button and answers the sheet it presented, or null.
    AccountInfoDetailViewController *openSheet(ZELUIButton *button)
    {
        QTest::mouseClick(button, Qt::LeftButton);
        AccountInfoDetailViewController *sheet = nullptr;
        // The sheet comes up some time after the click, so it is looked for again and again until
        // it is visible. The result of the wait is not needed, as the pointer tells the caller.
        // Where no sheet is expected, the wait runs to its limit before null comes back.
        AppFixture::waitFor(
            [&] {
                const auto sheets = m_app->window()->findChildren<AccountInfoDetailViewController *>();
                // The last one found is taken, and findChildren also returns a sheet that is
                // closing. The tests therefore wait for a closed sheet to be gone before they open
                // another.
                sheet = sheets.isEmpty() ? nullptr : sheets.constLast();
                return sheet && sheet->isVisible();
            },
            2000);
        return sheet;
    }

    // One text for each row, such as "Nome=Carla Mondlane". A row without a cell gives a null
    // string, so the rows after it keep their positions in the comparison.
    static QStringList sheetRows(AccountInfoDetailViewController *sheet)
    {
        QStringList rows;
        TableView *table = sheet->tableView();
        for (int row = 0; row < table->numberOfRowsInSection(0); ++row) {
            TableViewCell *cell = table->cellForRowAtIndexPath(IndexPath::forRow(row, 0));
            rows.append(cell ? cell->textLabel()->text() + u'=' + cell->detailTextLabel()->text() : QString());
        }
        return rows;
    }

    // Opens the list of account types, moves it to the row and confirms with the done button; the
    // row is counted from 0. False when the click did not bring up the type list.
    bool choosePickerType(AccountSelectorViewController *picker, int row)
    {
        QTest::mouseClick(picker->accTypeBtn(), Qt::LeftButton);
        if (!picker->typePicker())
            return false;
        picker->typePicker()->selectRow(row);
        QTest::mouseClick(picker->typePickerInput()->doneButton(), Qt::LeftButton);
        return true;
    }

private Q_SLOTS:
    // Goes through three accounts: A1001 shown at first, A1003 picked from the cards, and A1002,
    // which is reached through another account type and lacks most of the details. The screen must
    // follow each choice, with "-" for whatever the account does not have.
    void showsTheFirstAccountAndAnotherChosen()
    {
        AccountInfoViewController *screen = openDetails();
        QVERIFY(screen);
        QCOMPARE(screen->title(), QStringLiteral("Detalhes da conta"));
        QCOMPARE(screen->account()->accountId, QStringLiteral("A1001"));
        QCOMPARE(shownValues(screen),
                 (QStringList{"Conta à Ordem Particulares", "12-03-15", "Conta à Ordem", "Maria João Santos", "MZN",
                              "MENSAL"}));
        QCOMPARE(screen->findChild<AccountBand *>()->descriptionLabel()->text(), QStringLiteral("Conta à Ordem"));
        QCOMPARE(screen->findChild<AccountBand *>()->numberLabel()->text(), QStringLiteral("00012345678901"));
        QCOMPARE(screen->dependencyTitle()->text(), QStringLiteral("Balcão\nJulius Nyerere"));
        QCOMPARE(screen->managerTitle()->text(), QStringLiteral("Gestor de conta\nCarla Mondlane"));
        QCOMPARE(screen->productView()->height(), AccountInfoViewController::productHeight);
        QVERIFY(screen->editItem()->isEnabled());
        saveScreenshot(m_app->window(), QStringLiteral("account-details"));

        AccountSelectorViewController *picker = AccountsDriver::openPicker(*m_app, screen->accountNumberBtn());
        QVERIFY(picker);
        // A1002 is not among these cards: it is picked further down, once the type is changed.
        QCOMPARE(AccountsDriver::cardIds(picker), (QStringList{"A1001", "A1003", "A1005", "A1006"}));
        // Real delays, so that the chosen card shows before the picker leaves.
        AnimationStyle::setInstant(false);
        // Card 1 is the second one, A1003 in the list just compared.
        AccountsDriver::clickCard(picker, 1);
        saveScreenshot(m_app->window(), QStringLiteral("account-picker-chosen"));
        // With real delays the picker is still in front for a while, so the test waits until the
        // details screen is the front one again before reading it.
        QVERIFY(AppFixture::waitFor([&] { return MenuDriver::frontScreen(*m_app) == screen; }));
        // Back to instant animations, as the rest of the test expects no delays.
        AnimationStyle::setInstant(true);
        QCOMPARE(screen->account()->accountId, QStringLiteral("A1003"));
        QCOMPARE(screen->findChild<AccountBand *>()->numberLabel()->text(), QStringLiteral("00012345678903"));

        picker = AccountsDriver::openPicker(*m_app, screen->accountNumberBtn());
        QVERIFY(picker);
        QTest::mouseClick(picker->accTypeBtn(), Qt::LeftButton);
        saveScreenshot(m_app->window(), QStringLiteral("account-picker-types"));
        // The type list is cancelled once before a type is chosen, so the choice below also proves
        // that it can be opened again.
        QTest::mouseClick(picker->typePickerInput()->cancelButton(), Qt::LeftButton);
        QVERIFY(choosePickerType(picker, 1));
        QCOMPARE(picker->accTypeBtn()->text(), QStringLiteral("Depósito a prazo"));
        // This works only after the type was changed, since the first list of cards did not hold
        // A1002.
        QVERIFY(AccountsDriver::chooseAccount(*m_app, picker, QStringLiteral("A1002")));
        QCOMPARE(screen->account()->accountId, QStringLiteral("A1002"));
        // The order is that of shownValues: only the name and the currency are known for this
        // account.
        QCOMPARE(shownValues(screen), (QStringList{"-", "-", "Conta Poupança", "-", "MZN", "-"}));
        QCOMPARE(screen->dependencyTitle()->text(), QStringLiteral("Balcão\n-"));
        // Without a branch neither button opens a sheet.
        for (ZELUIButton *button : {screen->accountDependencyBtn(), screen->accountManagerBtn()}) {
            QTest::mouseClick(button, Qt::LeftButton);
            QVERIFY(m_app->window()->findChildren<AccountInfoDetailViewController *>().isEmpty());
        }
    }

    // Opens the manager's and the branch's sheet for the first account, then for A1003, whose
    // branch has no manager and no fax number. The rows are compared as the customer reads them,
    // with the blanks in the phone numbers kept.
    void contactSheets()
    {
        AccountInfoViewController *screen = openDetails();
        QVERIFY(screen);
        AccountInfoDetailViewController *sheet = openSheet(screen->accountManagerBtn());
        QVERIFY(sheet);
        QCOMPARE(sheet->title(), QStringLiteral("Gestor de conta"));
        QCOMPARE(sheetRows(sheet),
                 (QStringList{"Nome=Carla Mondlane", "E-mail=carla.mondlane@norvik.co.mz", "Telefone=+258841234567"}));
        QCOMPARE(sheet->tableView()->rectForRowAtIndexPath(IndexPath::forRow(0, 0)).height(), 100);
        QCOMPARE(sheet->tableView()->cellForRowAtIndexPath(IndexPath::forRow(0, 0))->detailTextLabel()->textFormat(),
                 Qt::PlainText);
        saveScreenshot(m_app->window(), QStringLiteral("account-details-manager-sheet"));
        // The close item is triggered directly. The wait that follows asks for the sheet to be
        // gone, not merely hidden, because openSheet would find a leftover one.
        sheet->closeItem()->trigger();
        QVERIFY(AppFixture::waitFor(
            [&] { return m_app->window()->findChildren<AccountInfoDetailViewController *>().isEmpty(); }));

        sheet = openSheet(screen->accountDependencyBtn());
        QVERIFY(sheet);
        QCOMPARE(sheet->title(), QStringLiteral("Balcão"));
        QCOMPARE(sheetRows(sheet),
                 (QStringList{"Nome=Agência Julius Nyerere", "Morada=Av. Julius Nyerere, 657", "Código postal=1100",
                              "Telefone=+258 21 300 310", "Fax=+258 21 300 319"}));
        sheet->closeItem()->trigger();
        QVERIFY(AppFixture::waitFor(
            [&] { return m_app->window()->findChildren<AccountInfoDetailViewController *>().isEmpty(); }));

        // A branch without a manager: the manager button does nothing, the branch sheet shows "-" where a
        // field is missing.
        AccountSelectorViewController *picker = AccountsDriver::openPicker(*m_app, screen->accountNumberBtn());
        QVERIFY(picker);
        QVERIFY(AccountsDriver::chooseAccount(*m_app, picker, QStringLiteral("A1003")));
        QCOMPARE(screen->managerTitle()->text(), QStringLiteral("Gestor de conta\n-"));
        // Here null is the result wanted, so openSheet waits its full time to make sure that no
        // sheet comes up late.
        QVERIFY(!openSheet(screen->accountManagerBtn()));
        sheet = openSheet(screen->accountDependencyBtn());
        QVERIFY(sheet);
        QCOMPARE(sheetRows(sheet),
                 (QStringList{"Nome=Agência Maputo Baixa", "Morada=Av. 25 de Setembro, 1230", "Código postal=1100",
                              "Telefone=+258 21 300000", "Fax=-"}));
        saveScreenshot(m_app->window(), QStringLiteral("account-details-branch-sheet"));
    }

    // The icons of the sheets act through the desktop's handlers; a row with nothing to open shows none.
    void contactSheetIconsOpenTheirLinks()
    {
        // Clicks the icons on both sheets and compares the links that reach the desktop. The rows
        // with an icon are those holding an e-mail, a phone number or a street address.
        AccountInfoViewController *screen = openDetails();
        QVERIFY(screen);
        // Made before any icon is clicked and kept to the end of the test, so no link goes out to
        // the machine's real handlers.
        OpenedLinks opened;
        // Null both for a row of another cell type and for a hidden icon, so one check covers
        // "nothing to press here".
        const auto iconOf = [](AccountInfoDetailViewController *sheet, int row) {
            auto *cell =
                qobject_cast<AccInfoDetailCell *>(sheet->tableView()->cellForRowAtIndexPath(IndexPath::forRow(row, 0)));
            return cell && cell->iconButton()->isVisible() ? cell->iconButton() : nullptr;
        };
        AccountInfoDetailViewController *sheet = openSheet(screen->accountManagerBtn());
        QVERIFY(sheet);
        // Row 0 is the name, which has nothing to open.
        QVERIFY(!iconOf(sheet, 0));
        for (int row : {1, 2}) {
            QVERIFY(iconOf(sheet, row));
            // The icon must be at least as wide as the cell's own tap size, so that a finger can
            // hit it.
            QVERIFY(iconOf(sheet, row)->width() >= AccInfoDetailCell::tapSide);
            QTest::mouseClick(iconOf(sheet, row), Qt::LeftButton);
        }
        QCOMPARE(opened.urls, (QStringList{"mailto:carla.mondlane@norvik.co.mz", "tel:+258841234567"}));
        sheet->closeItem()->trigger();
        QVERIFY(AppFixture::waitFor(
            [&] { return m_app->window()->findChildren<AccountInfoDetailViewController *>().isEmpty(); }));

        // Without this the manager's two links would still be in the list compared for the branch.
        opened.urls.clear();
        sheet = openSheet(screen->accountDependencyBtn());
        QVERIFY(sheet);
        QVERIFY(saveScreenshot(m_app->window(), QStringLiteral("account-details-branch-sheet-links")));
        // The name, the postal code and the fax number have no icon.
        for (int row : {0, 2, 4})
            QVERIFY2(!iconOf(sheet, row), qPrintable(QString::number(row)));
        // Row 1 is the street address and row 3 the phone number.
        for (int row : {1, 3})
            QTest::mouseClick(iconOf(sheet, row), Qt::LeftButton);
        // The address goes into the query with its blank and comma encoded, and "+258 21 300 310"
        // loses its blanks to become tel:+25821300310.
        QCOMPARE(opened.urls,
                 (QStringList{"https://www.openstreetmap.org/search?query=Av.%20Julius%20Nyerere%2C%20657",
                              "tel:+25821300310"}));
        // Opened: nothing to say.
        QVERIFY(LoginDriver::alerts().isEmpty());
    }

    // Where nothing can open a link, the icon says so and copies the number or address for the customer to use
    // elsewhere.
    void aLinkNothingOpensIsCopied_data()
    {
        // The sender picks the sheet and the row the line on it. The copied text is the one the
        // sheet shows, such as "+258 21 300 310" with its blanks, not the link made from it. The
        // last column holds the key of the message, looked up by the test.
        QTest::addColumn<QString>("sender");
        QTest::addColumn<int>("row");
        QTest::addColumn<QString>("copied");
        QTest::addColumn<QString>("said");
        QTest::newRow("manager's e-mail") << "manager" << 1 << "carla.mondlane@norvik.co.mz"
                                          << "ACCOUNT.CONTACT.UNOPENED.MAIL";
        QTest::newRow("manager's phone") << "manager" << 2 << "+258841234567"
                                         << "ACCOUNT.CONTACT.UNOPENED.PHONE";
        QTest::newRow("branch's address") << "dependency" << 1 << "Av. Julius Nyerere, 657"
                                          << "ACCOUNT.CONTACT.UNOPENED.DIRECTIONS";
        QTest::newRow("branch's phone") << "dependency" << 3 << "+258 21 300 310"
                                        << "ACCOUNT.CONTACT.UNOPENED.PHONE";
    }
    void aLinkNothingOpensIsCopied()
    {
        QFETCH(QString, sender);
        QFETCH(int, row);
        QFETCH(QString, copied);
        QFETCH(QString, said);
        AccountInfoViewController *screen = openDetails();
        QVERIFY(screen);
        // Lives to the end of the test, so the handlers are missing when the icon is clicked.
        const NoLinkHandlers none;
        // A known text goes in first: the clipboard outlives a data row, and what an earlier row
        // copied could otherwise pass for this one's copy.
        QGuiApplication::clipboard()->setText(QStringLiteral("antes"));
        AccountInfoDetailViewController *sheet =
            openSheet(sender == u"manager" ? screen->accountManagerBtn() : screen->accountDependencyBtn());
        QVERIFY(sheet);
        auto *cell =
            qobject_cast<AccInfoDetailCell *>(sheet->tableView()->cellForRowAtIndexPath(IndexPath::forRow(row, 0)));
        QVERIFY(cell && cell->iconButton()->isVisible());
        // Qt's own word that the receiver has no such method: the handler that is not there.
        QTest::ignoreMessage(QtWarningMsg, QRegularExpression(QStringLiteral("No such method")));
        QTest::mouseClick(cell->iconButton(), Qt::LeftButton);
        AlertView *alert = LoginDriver::waitForAlert();
        QVERIFY(alert);
        // Text 1 of the alert is its message. value() gives an empty string where there is none,
        // so a missing message fails the comparison instead of ending the run.
        QCOMPARE(LoginDriver::alertTexts(alert).value(1), NVLocalized(said));
        QCOMPARE(QGuiApplication::clipboard()->text(), copied);
        QVERIFY(
            saveScreenshot(m_app->window(), QStringLiteral("account-details-link-copied-%1-%2").arg(sender).arg(row)));
        // The alert closes alone; the sheet it lay over must still be open for the customer to go
        // on.
        QTest::mouseClick(alert->buttonAtIndex(0), Qt::LeftButton);
        QVERIFY(AppFixture::waitFor([] { return LoginDriver::alerts().isEmpty(); }));
        QVERIFY(sheet->isVisible());
    }

    // The links are made of the bank's text as data: what is no plain address or number opens nothing, and no
    // character of the text adds a recipient, a header or a query field.
    void contactLinksAreBuiltSafely_data()
    {
        // An empty url in a row means that no link may be made. The mail rows with a comma or a
        // question mark are refused whole instead of being cut down to their first address.
        QTest::addColumn<QString>("kind");
        QTest::addColumn<QString>("value");
        QTest::addColumn<QString>("url");
        // The blanks around the address go, while the dot and the plus sign in it stay.
        QTest::newRow("mail") << "mail"
                              << " ana.tembe+banco@norvik.co.mz "
                              << "mailto:ana.tembe+banco@norvik.co.mz";
        QTest::newRow("mail, a second recipient") << "mail"
                                                  << "a@norvik.co.mz,b@x.com"
                                                  << "";
        QTest::newRow("mail, a header") << "mail"
                                        << "a@norvik.co.mz?cc=b@x.com"
                                        << "";
        QTest::newRow("mail, a query in the name") << "mail"
                                                   << "a?body=x@norvik.co.mz"
                                                   << "";
        QTest::newRow("mail, none") << "mail"
                                    << "-"
                                    << "";
        QTest::newRow("phone with blanks") << "phone"
                                           << "+258 21 300 310"
                                           << "tel:+25821300310";
        QTest::newRow("phone with letters") << "phone"
                                            << "+258 21 300 310;ext=9"
                                            << "";
        QTest::newRow("phone too short") << "phone"
                                         << "1234"
                                         << "";
        // The characters that would split the query are encoded: & becomes %26, # becomes %23, ?
        // becomes %3F and = becomes %3D. The whole address stays the value of one field.
        QTest::newRow("address with delimiters")
            << "directions"
            << "Rua 1 & 2 #5, Maputo?x=1"
            << "https://www.openstreetmap.org/search?query=Rua%201%20%26%202%20%235%2C%20Maputo%3Fx%3D1";
        QTest::newRow("no address") << "directions"
                                    << "  "
                                    << "";
    }
    void contactLinksAreBuiltSafely()
    {
        QFETCH(QString, kind);
        QFETCH(QString, value);
        QFETCH(QString, url);
        // A kind that is neither "mail" nor "phone" is taken as directions, so a misspelt kind in
        // the table would test the wrong function.
        const QUrl link = kind == u"mail" ? ContactUrls::mail(value)
            : kind == u"phone"            ? ContactUrls::phone(value)
                                          : ContactUrls::directions(value);
        // An invalid link is turned into an empty string, which lets one comparison serve both the
        // links and the refusals.
        QCOMPARE(link.isValid() ? link.toString(QUrl::FullyEncoded) : QString(), url);
    }

    void rename_data()
    {
        // Each row says what is typed, how the bank replies, what it should have been sent, what
        // the screen shows in the end and what an alert says. A null string for the name sent
        // means no request at all, which is why those rows use QString() and not "".
        QTest::addColumn<QString>("typed"); // "<cancel>": Cancel after typing
        QTest::addColumn<SandboxFault>("fault");
        QTest::addColumn<QString>("sent"); // null: nothing sent
        QTest::addColumn<QString>("shown");
        QTest::addColumn<QString>("alert");

        QTest::newRow("unchanged") << "Conta à Ordem" << SandboxFault() << QString() << "Conta à Ordem"
                                   << "";
        // The blanks around the name are dropped before it is sent, and the name inside keeps its
        // own.
        QTest::newRow("new name") << "  Poupança casa " << SandboxFault() << "Poupança casa"
                                  << "Poupança casa"
                                  << "";
        // An emptied name is put back, saying why.
        QTest::newRow("emptied") << "" << SandboxFault() << QString() << "Conta à Ordem"
                                 << NVLocalized("ACCOUNT.NICKNAME.EMPTY");
        QTest::newRow("blank") << "   " << SandboxFault() << QString() << "Conta à Ordem"
                               << NVLocalized("ACCOUNT.NICKNAME.EMPTY");
        // The tags are part of the name: they are sent and shown as they were typed.
        QTest::newRow("markup") << "<b>Férias</b> & Cia" << SandboxFault() << "<b>Férias</b> & Cia"
                                << "<b>Férias</b> & Cia"
                                << "";
        // The bank is asked and says no, so the name sent and the name shown differ: the old one
        // comes back, together with the bank's reason.
        QTest::newRow("refused") << "Outra" << failure(400, "Nome inválido") << "Outra"
                                 << "Conta à Ordem"
                                 << "Nome inválido";
        QTest::newRow("cancel") << "<cancel>" << SandboxFault() << QString() << "Conta à Ordem"
                                << "";
        // The bank counts characters, not the two halves of an emoji: 140 of them fit.
        QTest::newRow("emoji, cut at the bank's limit")
            << QStringLiteral("👍").repeated(141) << SandboxFault() << QStringLiteral("👍").repeated(140)
            << QStringLiteral("👍").repeated(140) << "";
        // The bank accepted the name but sent no record back: the typed name stays.
        for (const QByteArray &body : renamedWithoutRecord) {
            // The body is part of the row's name, so a failure tells which of the replies it was.
            // Only the type and the body are set; the status stays the fault's default.
            QTest::addRow("accepted, reply %s", body.constData())
                << "Viagens" << SandboxFault{.contentType = "application/json", .body = body} << "Viagens"
                << "Viagens"
                << "";
        }
    }

    void rename()
    {
        // Runs one edit from the pencil to the check mark or Cancel. It then checks the request
        // and each place that holds the name: the field, the band, the screen's account, the
        // session's list and the picker.
        QFETCH(QString, typed);
        QFETCH(SandboxFault, fault);
        QFETCH(QString, sent);
        QFETCH(QString, shown);
        QFETCH(QString, alert);

        AccountInfoViewController *screen = openDetails();
        QVERIFY(screen);
        // Rows without a reply of their own carry a default fault, which is not set, so the server
        // answers the rename itself.
        if (fault.replacesReply())
            m_app->server().setFault("PUT", renamePath, fault);
        // Cleared once the screen is open, so the journal holds what the edit causes.
        m_app->server().clearJournal();

        QVERIFY(AccountsDriver::clickBarItem(screen, screen->editItem()));
        QVERIFY(screen->isEditing());
        QVERIFY(screen->accountName()->hasFocus());
        // The whole name is selected, so that the typing replaces it, or the Backspace below
        // removes it.
        screen->accountName()->selectAll();
        typeText(screen->accountName(), typed == u"<cancel>" ? QStringLiteral("Outro nome") : typed);
        // Typing an empty string presses no key, so the selected name would stay. Backspace is
        // what empties the field.
        if (typed.isEmpty())
            QTest::keyClick(screen->accountName(), Qt::Key_Backspace);
        // Another name has been typed by now, so Cancel has something to throw away.
        if (typed == u"<cancel>") {
            saveScreenshot(m_app->window(), QStringLiteral("account-details-editing"));
            QVERIFY(AccountsDriver::clickBarItem(screen, screen->cancelItem()));
        } else {
            QVERIFY(AccountsDriver::clickBarItem(screen, screen->saveItem()));
        }
        // An alert is waited for only where the row expects one; waiting in the other rows would
        // just cost time. It is left open while the requests and names are checked, then closed
        // below.
        AlertView *shownAlert = alert.isEmpty() ? nullptr : LoginDriver::waitForAlert();
        QVERIFY(LoginDriver::waitForNoLoader());

        const QList<SandboxRequest> requests = renames();
        // isNull() and not isEmpty(): null is the mark for "nothing sent", and then the journal
        // must hold no rename.
        QCOMPARE(requests.size(), sent.isNull() ? 0 : 1);
        if (!sent.isNull()) {
            QCOMPARE(requests.first().path, renamePath);
            QCOMPARE(requests.first().json.value(QStringLiteral("description")).toString(), sent);
        }
        QVERIFY(!screen->isEditing());
        // The name is held in several places, and one of them left with the old text would show
        // the customer two names for one account. That is why all of them are compared with the
        // same expected name, the session's list included.
        QCOMPARE(screen->accountName()->text(), shown);
        QCOMPARE(screen->findChild<AccountBand *>()->descriptionLabel()->text(), shown);
        QCOMPARE(screen->account()->accountDescription, shown);
        QCOMPARE(SessionCalls::shared()->session()->accounts().list().first()->accountDescription, shown);
        if (!alert.isEmpty()) {
            QVERIFY(shownAlert);
            QVERIFY(LoginDriver::alertTexts(shownAlert).contains(alert));
            // Closed without animation, as the picker is opened next.
            shownAlert->dismissWithClickedButtonIndex(0, false);
        }
        QVERIFY(screen->editItem()->isEnabled());

        // The picker is opened last: its list must carry the name too, not only the screen it is
        // opened from.
        AccountSelectorViewController *picker = AccountsDriver::openPicker(*m_app, screen->accountNumberBtn());
        QVERIFY(picker);
        QCOMPARE(picker->accounts().first()->accountDescription, shown);
    }

    // A family emoji holds joiners, which the bank refuses in an account's name: the field refuses it as it comes,
    // typed or pasted, says so under it in its words, the rows below moving down, and the bank gets the name
    // without it; the words go with the field once saved.
    void theNameRefusesWhatTheBankRefusesAndSaysSo_data() { RefusalCheck::typedAndPasted(); }
    void theNameRefusesWhatTheBankRefusesAndSaysSo()
    {
        // Runs once typed and once pasted, as a paste reaches the field by another way than keys
        // do.
        QFETCH(bool, pasted);
        AccountInfoViewController *screen = openDetails();
        QVERIFY(screen);
        m_app->server().clearJournal();
        QVERIFY(AccountsDriver::clickBarItem(screen, screen->editItem()));
        screen->accountName()->selectAll();
        typeText(screen->accountName(), QStringLiteral("Viagens"));
        // "Viagens" is in the field already, so the check below shows that the refused text leaves
        // the accepted one untouched.
        KeyboardDriver::enter(screen->accountName(), RefusalCheck::family(), pasted);
        QCOMPARE(screen->accountName()->text(), QStringLiteral("Viagens"));
        // An empty answer from the check is the good one here; otherwise the comparison prints
        // what came back.
        QCOMPARE(RefusalCheck::saidBy(screen->accountName(), QStringLiteral("Nome da conta")), QString());
        QVERIFY(saveScreenshot(m_app->window(), QStringLiteral("account-details-name-refused")));

        QVERIFY(AccountsDriver::clickBarItem(screen, screen->saveItem()));
        QVERIFY(LoginDriver::waitForNoLoader());
        // The pencil is enabled again only when the rename is over, so this waits for its end
        // before the requests are counted.
        QVERIFY(AppFixture::waitFor([screen] { return screen->editItem()->isEnabled(); }));
        const QList<SandboxRequest> requests = renames();
        QCOMPARE(requests.size(), 1);
        QCOMPARE(requests.first().json.value(QStringLiteral("description")).toString(), QStringLiteral("Viagens"));
        QVERIFY(!RefusalCheck::shows(screen->accountName(), QStringLiteral("Nome da conta")));
    }

    // Holds a rename open and tries to start a second one by the pencil and by the check mark. One
    // request must be all the bank ever gets, and the name typed first must be the one that stays.
    void editAndSaveDoNothingWhileARenameRuns()
    {
        AccountInfoViewController *screen = openDetails();
        QVERIFY(screen);
        // The delay keeps the first rename running while both items are tried below. The reply
        // itself is left as the server makes it.
        m_app->server().setFault("PUT", renamePath, {.delayMs = 1000});
        m_app->server().clearJournal();
        QVERIFY(AccountsDriver::clickBarItem(screen, screen->editItem()));
        screen->accountName()->selectAll();
        typeText(screen->accountName(), QStringLiteral("Nova"));
        QVERIFY(AccountsDriver::clickBarItem(screen, screen->saveItem()));
        // The request has to have reached the server before the items are tried, or the test would
        // not be trying them during a rename.
        QVERIFY(AppFixture::waitFor([this] { return renames().size() == 1; }));

        QVERIFY(!screen->editItem()->isEnabled());
        // The items are triggered directly and not clicked in the bar, so the test does not depend
        // on the bar letting a click through.
        screen->editItem()->trigger();
        QVERIFY(!screen->isEditing());
        screen->saveItem()->trigger();
        QVERIFY(LoginDriver::waitForNoLoader());
        QVERIFY(AppFixture::waitFor([screen] { return screen->editItem()->isEnabled(); }));
        // Counted only after the loader is gone and the pencil is back, so a second rename sent
        // late would be seen as well.
        QCOMPARE(renames().size(), 1);
        QCOMPARE(screen->accountName()->text(), QStringLiteral("Nova"));
    }

    // Outside editing the name is shown by a label that cuts it short, in place of the text field.
    // The full name has to be kept behind the cut text, and the label has to start where the other
    // values do.
    void aLongSavedNameEndsWithAnEllipsisInLineWithTheOtherValues()
    {
        AccountInfoViewController *screen = openDetails();
        QVERIFY(screen);
        const QString name = QStringLiteral("Conta principal da Maria com nome muito comprido");
        QVERIFY(AccountsDriver::clickBarItem(screen, screen->editItem()));
        QVERIFY(screen->accountName()->isVisible());
        screen->accountName()->selectAll();
        typeText(screen->accountName(), name);
        QVERIFY(AccountsDriver::clickBarItem(screen, screen->saveItem()));
        QVERIFY(LoginDriver::waitForNoLoader());
        QVERIFY(AppFixture::waitFor([screen] { return screen->editItem()->isEnabled(); }));

        auto *label = qobject_cast<ElidingLabel *>(screen->accountNameLabel());
        QVERIFY(label && label->isVisible());
        // The field and the label take turns: the field was visible while editing, and now only
        // the label may be.
        QVERIFY(!screen->accountName()->isVisible());
        QCOMPARE(label->text(), name);
        // text() still gives the whole name, while shownText() gives the part that fits, ending
        // with the ellipsis.
        const QString shown = label->shownText();
        QVERIFY2(shown.startsWith(QStringLiteral("Conta principal")) && shown.endsWith(u'…'), qPrintable(shown));
        QCOMPARE(label->x(), screen->titularityName()->x());
        QVERIFY(saveScreenshot(m_app->window(), QStringLiteral("account-details-long-name")));
    }

    // The bank renaming it, its reply lost once the app has waited: the old name is not put back as if the rename
    // had failed; the app asks the bank's accounts and shows the name they carry, told as confirmed. When that
    // question is lost too, the customer reads that nobody could confirm it, the screen shows the name the bank last
    // gave, and the check the customer asks for ("Tentar novamente") tells.
    void anUnansweredRenameShowsTheBanksName_data()
    {
        // In the first row only the answer to the rename is lost, in the second the accounts asked
        // for afterwards are lost as well.
        QTest::addColumn<bool>("checkLostToo");
        QTest::newRow("the reply lost") << false;
        QTest::newRow("the check lost too") << true;
    }
    void anUnansweredRenameShowsTheBanksName()
    {
        QFETCH(bool, checkLostToo);
        // The column is passed straight on: it decides whether the accounts request fails too.
        AccountInfoViewController *screen = openWithRenameUnanswered(checkLostToo);
        QVERIFY(screen);
        QVERIFY(typeNewName(screen, QStringLiteral("Nova")));
        AlertView *alert = LoginDriver::waitForAlert();
        QVERIFY(alert);
        if (checkLostToo) {
            QCOMPARE(LoginDriver::alertTexts(alert).value(1), NVLocalized("Outcome.Account.Rename.Unconfirmed.Msg"));
            // Nobody has confirmed the new name yet, so the field is back to the old one even
            // while the alert is open.
            QCOMPARE(screen->accountName()->text(), QStringLiteral("Conta à Ordem"));
            QVERIFY(screen->editItem()->isEnabled());
            QVERIFY(saveScreenshot(m_app->window(), QStringLiteral("account-rename-unconfirmed")));
            // The faults have to go before the button is pressed, or the new check would be lost
            // like the first.
            m_app->server().clearFaults();
            // Button 1 is the one that asks the bank again; button 0 just closes the alert.
            QTest::mouseClick(alert->buttonAtIndex(1), Qt::LeftButton);
            // The first alert gives way to another, so the list is read afresh at each try and the
            // pointer, captured by reference, ends on the new one. value(0) is null while no alert
            // is open, which the condition allows for.
            QVERIFY(AppFixture::waitFor([&alert] {
                alert = LoginDriver::alerts().value(0);
                return alert
                    && LoginDriver::alertTexts(alert).value(1) == NVLocalized("Outcome.Account.Rename.Done.Msg");
            }));
        }
        // Both rows meet here: with or without the extra check, the last word to the customer is
        // that the rename was done.
        QCOMPARE(LoginDriver::alertTexts(alert).value(1), NVLocalized("Outcome.Account.Rename.Done.Msg"));
        // The names are compared only once no request is running that could still change them.
        QVERIFY(AppFixture::waitForRequestsDone());
        QCOMPARE(screen->account()->accountDescription, QStringLiteral("Nova"));
        QCOMPARE(screen->accountName()->text(), QStringLiteral("Nova"));
        QVERIFY(screen->editItem()->isEnabled());
        QVERIFY(!screen->isEditing());
        // Finding out what happened must not send the rename again: one PUT, however often the
        // accounts are asked for.
        QCOMPARE(renames().size(), 1);
        QVERIFY(saveScreenshot(m_app->window(),
                               QStringLiteral("account-rename-done%1").arg(checkLostToo ? "-after-check" : "")));
        alert->dismissWithClickedButtonIndex(0, false);
    }

    // A rename nobody could confirm, its alert closed: the band and the name read the same, the name the bank last
    // gave, and the pencil is there for another try.
    void anUnconfirmedRenameShowsTheLastNameTheBankGave()
    {
        // Both the reply and the check are lost, and the customer closes the alert instead of
        // asking again.
        AccountInfoViewController *screen = openWithRenameUnanswered(true);
        QVERIFY(screen);
        QVERIFY(typeNewName(screen, QStringLiteral("Ordem Drop")));
        AlertView *alert = LoginDriver::waitForAlert();
        QVERIFY(alert);
        QCOMPARE(LoginDriver::alertTexts(alert).value(1), NVLocalized("Outcome.Account.Rename.Unconfirmed.Msg"));
        // Button 0 closes the alert without another check, so the screen has to get by with what
        // it knew before.
        QTest::mouseClick(alert->buttonAtIndex(0), Qt::LeftButton);
        QVERIFY(AppFixture::waitFor([] { return LoginDriver::alerts().isEmpty(); }));
        AccountBand *band = screen->findChild<AccountBand *>();
        QCOMPARE(band->descriptionLabel()->text(), QStringLiteral("Conta à Ordem"));
        QCOMPARE(screen->accountNameLabel()->text(), QStringLiteral("Conta à Ordem"));
        QVERIFY(screen->editItem()->isEnabled());
        QVERIFY(saveScreenshot(m_app->window(), QStringLiteral("account-rename-unconfirmed-closed")));

        // The bank answering again, another name goes as any rename.
        QVERIFY(AppFixture::waitForRequestsDone());
        // Read a second time once all requests are over: no late reply may have changed the band.
        QCOMPARE(band->descriptionLabel()->text(), QStringLiteral("Conta à Ordem"));
        // Removes both faults, the one on the rename and the one on the accounts, so the next
        // rename runs as usual.
        m_app->server().clearFaults();
        // The unconfirmed rename is in the journal as well; without this the count below would be
        // 2.
        m_app->server().clearJournal();
        QVERIFY(typeNewName(screen, QStringLiteral("Ordem Dois")));
        QVERIFY(LoginDriver::waitForNoLoader());
        QVERIFY(AppFixture::waitFor([screen] { return screen->editItem()->isEnabled(); }));
        QCOMPARE(renames().size(), 1);
        QCOMPARE(band->descriptionLabel()->text(), QStringLiteral("Ordem Dois"));
        QCOMPARE(screen->accountNameLabel()->text(), QStringLiteral("Ordem Dois"));
        QVERIFY(LoginDriver::alerts().isEmpty());
    }

    // Leaves a name half typed and presses the account button. The editing has to end without
    // saving, so that the text does not move over to the account chosen next.
    void theAccountButtonEndsEditingFirst()
    {
        AccountInfoViewController *screen = openDetails();
        QVERIFY(screen);
        m_app->server().clearJournal();
        QVERIFY(AccountsDriver::clickBarItem(screen, screen->editItem()));
        screen->accountName()->selectAll();
        typeText(screen->accountName(), QStringLiteral("Meio escrito"));
        AccountSelectorViewController *picker = AccountsDriver::openPicker(*m_app, screen->accountNumberBtn());
        QVERIFY(picker);
        QVERIFY(!screen->isEditing());
        // The old name is back already while the picker is open, before another account is chosen.
        QCOMPARE(screen->accountName()->text(), QStringLiteral("Conta à Ordem"));
        QVERIFY(AccountsDriver::chooseAccount(*m_app, picker, QStringLiteral("A1003")));
        QCOMPARE(screen->accountName()->text(), QStringLiteral("Conta em Dólares"));
        // Cancel must put back the name of the account now shown. A name remembered from the edit
        // on A1001 would appear here as "Conta à Ordem".
        QVERIFY(AccountsDriver::clickBarItem(screen, screen->editItem()));
        QVERIFY(AccountsDriver::clickBarItem(screen, screen->cancelItem()));
        QCOMPARE(screen->accountName()->text(), QStringLiteral("Conta em Dólares"));
        // Counted over the whole test: neither leaving by the button nor Cancel may send anything.
        QVERIFY(renames().isEmpty());
    }

    // The second column is the height the product area should have while the keyboard is up. In
    // the window 568 high it gives up all its room, in the one 667 high it keeps its full height.
    void keyboardRule_data()
    {
        QTest::addColumn<int>("windowHeight");
        QTest::addColumn<int>("whileShown");
        QTest::newRow("568 high") << 568 << 0;
        QTest::newRow("667 high") << 667 << AccountInfoViewController::productHeight;
    }

    void keyboardRule()
    {
        QFETCH(int, windowHeight);
        QFETCH(int, whileShown);
        AccountInfoViewController *screen = openDetails();
        QVERIFY(screen);
        // The height is fixed before the editing starts, so the keyboard meets a window that
        // already has its final size.
        m_app->window()->setFixedSize(m_app->window()->width(), windowHeight);
        QVERIFY(AccountsDriver::clickBarItem(screen, screen->editItem()));
        // The first condition has to hold while the keyboard is up and the second once it is
        // hidden. In both windows the area must end at its full height again.
        QVERIFY(AccountsDriver::showAndHideKeyboard(
            *m_app, [&] { return screen->productView()->height() == whileShown; },
            [&] { return screen->productView()->height() == AccountInfoViewController::productHeight; }));
    }

    void aFailedListSaysWhyAndRetries()
    {
        // Set before the login, so that no accounts fetched on the way can fill the screen.
        m_app->server().setFault("GET", accountsPath, failure(500, "Serviço indisponível"));
        AccountInfoViewController *screen = nullptr;
        // openDetails is of no use here: it waits for an account, which cannot come, and would
        // return null.
        QVERIFY(AccountsDriver::logInAsMaria(*m_app));
        screen = AccountsDriver::openScreen<AccountInfoViewController>(
            *m_app, {QStringLiteral("MENU_ACCOUNTS"), QStringLiteral("MENU_ACCOUNTS_DETAILS")});
        QVERIFY(screen);
        NVEmptyView *empty = screen->emptyView();
        QVERIFY(AppFixture::waitFor([empty] { return empty->isVisible(); }));
        // The reason, once: the screen base's empty state, no alert over it.
        QCOMPARE(empty->emptyLabel()->text(), QStringLiteral("Serviço indisponível"));
        QVERIFY(empty->emptyDetailLabel()->text().isEmpty());
        QVERIFY(empty->emptyButton()->isVisible());
        // Without an account there is nothing to rename, so the pencil is off and the name reads
        // "-" until the retry brings the list.
        QVERIFY(!screen->editItem()->isEnabled());
        QCOMPARE(screen->accountName()->text(), QStringLiteral("-"));
        saveScreenshot(m_app->window(), QStringLiteral("account-details-failed"));

        // An empty fault replaces the 500, so the retry below gets the demo accounts.
        m_app->server().setFault("GET", accountsPath, {});
        QTest::mouseClick(empty->emptyButton(), Qt::LeftButton);
        // The account's arrival marks the end of the retry. The loader is waited for too, before
        // the test checks that the empty view has gone and the pencil is back.
        QVERIFY(AppFixture::waitFor([screen] { return screen->account() != nullptr; }));
        QVERIFY(LoginDriver::waitForNoLoader());
        QVERIFY(!empty->isVisible());
        QCOMPARE(screen->account()->accountId, QStringLiteral("A1001"));
        QVERIFY(screen->editItem()->isEnabled());
    }
};

// Both Q_OBJECT classes of this file, the link receiver and the test, need the moc output included
// after them.
NORVIK_TEST_MAIN(TestAccountInfoViewController)
} // namespace TestAccountInfoViewControllerScope
#include "TestAccountInfoViewController.moc"
