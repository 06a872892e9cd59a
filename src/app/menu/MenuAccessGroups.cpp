/*
 * Names the session's access group in the menu header and drops a table of the groups from the
 * profile button. A press on a row goes through change() to the switch, whose signals lead back
 * here: failed hides the loader, unknown clears the name, held selects the new group. load() fills
 * m_groups from the session, and m_selected is one of its entries or null. The open table is kept
 * in no member but found by its tag, so clearing the tag is what makes it count as closed.
 */
#include "app/menu/MenuAccessGroups.h"

#include "app/base/GenericViewController.h"
#include "app/menu/AccessGroupCell.h"
#include "app/menu/AccessGroupSwitch.h"
#include "app/menu/MenuGroupArrow.h"
#include "app/menu/MenuHeaderView.h"
#include "client/models/session/AccountGroupWrapper.h"
#include "client/models/session/SessionWrapper.h"
#include "client/session/Session.h"
#include "platform/NVLocalized.h"
#include "platform/lists/TableView.h"
#include "platform/views/ImageNamed.h"
#include "platform/views/RevealViewController.h"
#include "platform/views/View.h"
#include "platform/views/ViewAnimation.h"
#include "ui/style/BrandPalette.h"

#include <QPointer>
#include <QPushButton>

namespace {

constexpr double arrowSeconds = 0.2;
constexpr double listSeconds = 0.2;

} // namespace

MenuAccessGroups::MenuAccessGroups(GenericViewController &menu, MenuHeaderView *header)
    : m_menu(menu),
      m_header(header),
      m_switch(new AccessGroupSwitch(menu))
{
    connect(m_header->profileBtn(), &QPushButton::clicked, this, &MenuAccessGroups::toggleList);
    connect(m_switch, &AccessGroupSwitch::failed, this, &MenuAccessGroups::changeEnded);
    connect(m_switch, &AccessGroupSwitch::unknown, this, &MenuAccessGroups::showUnknown);
    connect(m_switch, &AccessGroupSwitch::held, this, &MenuAccessGroups::changed);
}

MenuAccessGroups::~MenuAccessGroups()
{
    // The table is a child of the menu and may outlive this object, so it must stop calling it for
    // rows and presses.
    if (TableView *open = list()) {
        open->setDataSource(nullptr);
        open->setDelegate(nullptr);
    }
}

void MenuAccessGroups::load()
{
    const Session *session = m_menu.session();
    m_groups = session ? session->menu().accessGroups() : QList<std::shared_ptr<AccountGroupWrapper>>();
    // Without a session m_groups is empty and select() clears the name.
    select(session ? int(session->record()->selectedCompanyIndex) : 0);
    // A single group leaves nothing to choose: the arrow goes, and toggleList() ignores the press.
    m_header->topArrowImageView()->setArrowImage(m_groups.size() != 1 ? imageNamed(QStringLiteral("arrow_down"))
                                                                      : QImage());
}

TableView *MenuAccessGroups::list() const
{
    return qobject_cast<TableView *>(View::viewWithTag(&m_menu, listTag));
}

void MenuAccessGroups::select(int index)
{
    Session *session = m_menu.session();
    // With no session or an index outside the groups, the name and selection are cleared but the
    // session's record is left alone.
    if (!session || index < 0 || index >= m_groups.size()) {
        m_header->setAccountType(QString());
        m_selected.reset();
        return;
    }
    session->record()->selectedCompanyIndex = index;
    m_selected = m_groups.at(index);
    m_header->setAccountType(AccessGroupCell::titleOf(*m_selected));
}

void MenuAccessGroups::toggleList()
{
    if (m_groups.size() == 1)
        return;
    if (list()) {
        closeList();
        return;
    }
    pointArrow(true);
    setHeaderButtonsHidden(true);
    auto *open = new TableView(&m_menu);
    View::setTag(open, listTag);
    open->registerCell<AccessGroupCell>(AccessGroupCell::reuseIdentifier);
    open->setSeparatorColor(BrandPalette::lightGreen());
    open->setDataSource(this);
    open->setDelegate(this);
    const QRect button = m_header->profileBtn()->geometry();
    // QRect::bottom() is one less than the true edge, hence the 1; the 5 is the gap. A button at y
    // 10 and 30 high has bottom 39, so the list starts at 45.
    const int top = button.bottom() + 1 + 5;
    const int width = m_header->width();
    // The table starts with no height, and the animation grows it to one rowHeight for each group.
    open->setGeometry(0, top, width, 0);
    open->show();
    open->raise();
    ViewAnimation::animate(open, "geometry", QRect(0, top, width, AccessGroupCell::rowHeight * int(m_groups.size())),
                           listSeconds);
}

void MenuAccessGroups::closeList()
{
    TableView *open = list();
    if (!open)
        return;
    // Reopening while it closes makes a new list.
    View::setTag(open, 0);
    pointArrow(false);
    setHeaderButtonsHidden(false);
    QRect closed = open->geometry();
    closed.setHeight(0);
    // The table is deleted only once it has shrunk; the QPointer covers its going earlier, for
    // instance with the menu.
    ViewAnimation::animate(open, "geometry", closed, listSeconds, [open = QPointer<TableView>(open)](bool) {
        if (open)
            open->deleteLater();
    });
}

void MenuAccessGroups::setHeaderButtonsHidden(bool hidden)
{
    m_header->messagesBtn()->setHidden(hidden);
    m_header->alertsBtn()->setHidden(hidden);
}

void MenuAccessGroups::pointArrow(bool open)
{
    // changed() calls this whether or not the list was open, so an arrow already in place starts
    // no animation.
    if (open == m_isExpanded)
        return;
    m_isExpanded = open;
    ViewAnimation::animate(m_header->topArrowImageView(), "angle", open ? 180.0 : 0.0, arrowSeconds);
}

int MenuAccessGroups::numberOfRowsInSection(TableView *, int)
{
    return int(m_groups.size());
}

TableViewCell *MenuAccessGroups::cellForRowAtIndexPath(TableView *tableView, const IndexPath &indexPath)
{
    auto *cell =
        static_cast<AccessGroupCell *>(tableView->dequeueReusableCell(AccessGroupCell::reuseIdentifier, indexPath));
    const auto &group = m_groups.at(indexPath.row());
    cell->setIndexRow(indexPath.row());
    cell->setGroup(group);
    // Pointers are compared, which works because m_selected is taken from m_groups. While it is
    // null no row is marked.
    cell->setCellSelected(group == m_selected);
    cell->setSeparatorInset(0);
    return cell;
}

int MenuAccessGroups::heightForRowAtIndexPath(TableView *, const IndexPath &)
{
    return AccessGroupCell::rowHeight;
}

void MenuAccessGroups::didSelectRowAtIndexPath(TableView *tableView, const IndexPath &indexPath)
{
    tableView->deselectRowAtIndexPath(indexPath);
    change(indexPath.row());
}

void MenuAccessGroups::change(int index)
{
    const Session *session = m_menu.session();
    // One change at a time; the group already selected needs none, unless the bank may be on another.
    if (m_switch->isChanging() || !session
        || (index == session->record()->selectedCompanyIndex && !m_switch->isUnknown()) || index >= m_groups.size())
        return;
    m_menu.showLoader();
    if (RevealViewController *reveal = m_menu.revealViewController())
        reveal->toggle(true);
    // After a lost answer m_selected is null, which the switch takes as no group being named.
    m_switch->change(index, m_selected);
}

void MenuAccessGroups::changeEnded()
{
    m_menu.hideLoader();
}

void MenuAccessGroups::showUnknown()
{
    m_menu.hideLoader();
    // The record's selectedCompanyIndex is not touched here, which is why change() asks
    // isUnknown() before it refuses a press on that same row.
    m_selected.reset();
    m_header->setAccountType(NVLocalized("Outcome.AccessGroup.Unknown"));
    // The list stays open for another choice; reloading takes the mark off the group left.
    if (TableView *open = list())
        open->reloadData();
    // Nothing is sent from a screen of the group left, with its accounts, while the bank may act for the other.
    Q_EMIT groupLeft();
}

void MenuAccessGroups::changed(int index)
{
    if (TableView *open = list()) {
        // deleteLater() leaves the table alive until the event loop runs, so the tag is cleared
        // first or list() would still find it.
        View::setTag(open, 0);
        open->hide();
        open->deleteLater();
        setHeaderButtonsHidden(false);
    }
    pointArrow(false);
    // The record and the header change before groupLeft() goes out, so its receivers already find
    // the new group selected.
    select(index);
    Q_EMIT groupLeft();
}
