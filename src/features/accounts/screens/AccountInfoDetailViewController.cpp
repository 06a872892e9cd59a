/*
 * Lists the contact details of an account's manager or of its branch, under a navigation bar of
 * its own. isManager() decides the title and the set of rows, which rowsOf builds from the branch
 * record. Each cell is filled from one such row and gets an icon only if the row has a valid link.
 * A tap on the icon goes to openOrCopy, which opens the link or copies the value instead.
 */
#include "features/accounts/screens/AccountInfoDetailViewController.h"

#include "client/models/accounts/BankAccountWrapper.h"
#include "client/models/accounts/BankBranchWrapper.h"
#include "features/accounts/cells/AccInfoDetailCell.h"
#include "features/accounts/screens/ContactUrls.h"
#include "platform/NVLocalized.h"
#include "platform/lists/TableView.h"
#include "platform/views/IconNamed.h"
#include "platform/views/ImageNamed.h"
#include "platform/views/NavigationBar.h"
#include "platform/views/NavigationItem.h"
#include "platform/views/View.h"
#include "ui/extensions/AlertAdditions.h"
#include "ui/format/MissingValue.h"
#include "ui/style/BrandPalette.h"

#include <QAction>
#include <QClipboard>
#include <QDesktopServices>
#include <QGuiApplication>
#include <QLabel>

namespace {

// One line of the list. The tap handler keeps a copy of it, which is sound for the char pointers
// too, as they point to string literals.
struct Row
{
    const char *captionKey;
    QString value;
    const char *icon; // null: none
    bool boxed;
    QUrl link;               // what the icon opens; a row whose value is no address or number shows no icon
    const char *unopenedKey; // what the customer reads where nothing opens the link
};

// Only a row that acts shows an icon: the postal code and the fax are plain values.
QList<Row> rowsOf(const BankBranchWrapper &branch, bool manager)
{
    // Three rows for the manager and five for the branch. numberOfRowsInSection states the same
    // counts separately, so a row added here must be counted there.
    if (manager)
        return {{"ACCOUNT.NAME", branch.managerName, nullptr, false, {}, nullptr},
                {"ACCOUNT.MANAGER.EMAIL", branch.managerEmail, "icon_mail", true,
                 ContactUrls::mail(branch.managerEmail), "ACCOUNT.CONTACT.UNOPENED.MAIL"},
                {"ACCOUNT.TELEPHONE", branch.managerMobilePhoneNumber, "icon_phone", false,
                 ContactUrls::phone(branch.managerMobilePhoneNumber), "ACCOUNT.CONTACT.UNOPENED.PHONE"}};
    return {{"ACCOUNT.NAME", branch.name, nullptr, false, {}, nullptr},
            {"ACCOUNT.DEPENDENCY.ADDRESS", branch.address, "icon_directions", true,
             ContactUrls::directions(branch.address), "ACCOUNT.CONTACT.UNOPENED.DIRECTIONS"},
            {"ACCOUNT.DEPENDENCY.POSTAL_CODE", branch.postalCode, nullptr, false, {}, nullptr},
            {"ACCOUNT.TELEPHONE", branch.primaryPhoneNumber, "icon_phone", true,
             ContactUrls::phone(branch.primaryPhoneNumber), "ACCOUNT.CONTACT.UNOPENED.PHONE"},
            {"ACCOUNT.DEPENDENCY.FAX", branch.faxNumber, nullptr, false, {}, nullptr}};
}

// Where nothing opens the link (no mail, phone or browser handler), the number or address is copied for the
// customer to use elsewhere, and they are told.
void openOrCopy(const Row &row)
{
    // True means the link was handed to the system, and then neither the clipboard nor the notice
    // is used.
    if (QDesktopServices::openUrl(row.link))
        return;
    // Spaces around the value are left out of the copy, so it can be pasted straight into a number
    // or address field.
    QGuiApplication::clipboard()->setText(row.value.trimmed());
    AlertAdditions::showNotice(NVLocalized(row.unopenedKey));
}

} // namespace

AccountInfoDetailViewController::AccountInfoDetailViewController(SessionCalls &calls, QWidget *parent)
    : GenericViewController(calls, parent)
{
}

AccountInfoDetailViewController::~AccountInfoDetailViewController()
{
    // Null if viewDidLoad never ran. Otherwise the table is deleted by the QWidget base after this
    // class's part is gone, and until then it must not call back into it.
    if (m_tableView) {
        m_tableView->setDataSource(nullptr);
        m_tableView->setDelegate(nullptr);
    }
}

void AccountInfoDetailViewController::viewDidLoad()
{
    GenericViewController::viewDidLoad();
    View::setBackgroundColor(this, Qt::white);
    m_ownBar = new NavigationBar(this);
    m_ownBar->setBarTintColor(BrandPalette::brandGreen());
    m_ownBar->setTitleColor(Qt::white);
    m_ownBar->setTintColor(Qt::white);
    setTitle(NVLocalized(isManager() ? "ACCOUNT.MANAGER.PLACEHOLDER.TITLE" : "ACCOUNT.DEPENDENCY.PLACEHOLDER.TITLE"));
    m_closeItem = new QAction(iconNamed(QStringLiteral("icon_clear")), QString(), this);
    connect(m_closeItem, &QAction::triggered, this, [this] { dismissViewController(true); });
    navigationItem()->setLeftBarButtonItem(m_closeItem);
    m_ownBar->setItems(navigationItem(), nullptr);

    m_tableView = new TableView(this);
    m_tableView->registerCell<AccInfoDetailCell>(QString::fromLatin1(AccInfoDetailCell::identifier));
    m_tableView->setSeparatorColor(BrandPalette::lightBackground());
    m_tableView->setAllowsSelection(false);
    m_tableView->setDataSource(this);
    m_tableView->setDelegate(this);
    // Places the bar and the table at once, without waiting for a resize; the null event marks
    // this call.
    resizeEvent(nullptr);
}

void AccountInfoDetailViewController::resizeEvent(QResizeEvent *event)
{
    // The base handler is only given a real event, not the null one from viewDidLoad.
    if (event)
        GenericViewController::resizeEvent(event);
    // A resize can come before viewDidLoad. The bar is made before the table there, so a table
    // that exists means the bar does too.
    if (!m_tableView)
        return;
    m_ownBar->setGeometry(0, 0, width(), ownBarHeight);
    // Below the bar the table takes the remaining height, or 0 when the screen is lower than the
    // bar.
    m_tableView->setGeometry(0, ownBarHeight, width(), qMax(0, height() - ownBarHeight));
}

int AccountInfoDetailViewController::numberOfRowsInSection(TableView *, int)
{
    return isManager() ? 3 : 5;
}

TableViewCell *AccountInfoDetailViewController::cellForRowAtIndexPath(TableView *tableView, const IndexPath &indexPath)
{
    auto *cell = static_cast<AccInfoDetailCell *>(
        tableView->dequeueReusableCell(QString::fromLatin1(AccInfoDetailCell::identifier), indexPath));
    // Without an account or a branch the rows read a default record, so the captions stay and the
    // values show as dashes.
    const BankBranchWrapper branch = m_account && m_account->branch ? *m_account->branch : BankBranchWrapper();
    const Row row = rowsOf(branch, isManager()).value(indexPath.row());
    cell->textLabel()->setText(NVLocalized(row.captionKey));
    cell->detailTextLabel()->setText(MissingValue::orDash(row.value));
    // Both are needed: the fax row names no icon, and a phone row whose link is not valid keeps
    // its text but shows no icon and does not react.
    const bool acts = row.icon && row.link.isValid();
    // The empty image clears an icon left from the cell's earlier row.
    cell->setIcon(acts ? imageNamed(QString::fromLatin1(row.icon)) : QImage(), row.boxed);
    // A reused cell drops the link of the row it showed before.
    cell->disconnect(this);
    // The handler captures the row by value, because the local one is gone by the time of a tap.
    // Connected without the disconnect above, a reused cell would run the old handler as well as
    // the new one.
    if (acts)
        connect(cell, &AccInfoDetailCell::iconTapped, this, [row] { openOrCopy(row); });
    return cell;
}
