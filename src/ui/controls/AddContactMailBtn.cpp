/*
 * A press toggles a list that hangs under the button as its sibling, with the button as data
 * source and delegate. m_tableView marks the open state: openList() sets it, and closeList()
 * clears it before the list has finished shrinking. Row 0 is the input row and row n shows entry n
 * - 1 of m_tableData, so a change to the data must be matched by the same row change in an open
 * list. The owner is told the full height when the list opens or its rows change, and 0 once it
 * has closed.
 */
#include "ui/controls/AddContactMailBtn.h"

#include "platform/NVLocalized.h"
#include "platform/lists/TableView.h"
#include "platform/views/ImageNamed.h"
#include "platform/views/View.h"
#include "platform/views/ViewAnimation.h"
#include "ui/controls/AddContactMailBtnDelegate.h"
#include "ui/controls/AddContactMailCell.h"
#include "ui/controls/ContactMailObj.h"
#include "ui/controls/NVTextField.h"
#include "ui/extensions/AlertAdditions.h"
#include "ui/views/TintedImageView.h"

#include <QEvent>
#include <QPainterPath>
#include <QPropertyAnimation>

namespace {

constexpr int arrowSide = 30;
constexpr int arrowFromRight = 40;
constexpr qreal listCornerRadius = 5;

} // namespace

AddContactMailBtn::AddContactMailBtn(QWidget *parent) : ZELUIButton(parent)
{
    m_arrow = new TintedImageView(imageNamed(QStringLiteral("arrow_down")), this);
    // Without this the arrow would take the clicks that land on it, and the button would not open.
    m_arrow->setAttribute(Qt::WA_TransparentForMouseEvents);
    connect(this, &QPushButton::clicked, this, &AddContactMailBtn::pressedButton);
}

AddContactMailBtn::~AddContactMailBtn()
{
    // The lists (the open one and any closing) live in the parent and ask this button for their rows: they go
    // with the button.
    if (QWidget *host = parentWidget()) {
        // findChildren() returns a list of its own, so deleting a table does not disturb the loop.
        // The data source tells this button's lists from other tables in the same parent.
        for (TableView *list : host->findChildren<TableView *>(Qt::FindDirectChildrenOnly)) {
            if (list->dataSource() == this)
                delete list;
        }
    }
}

void AddContactMailBtn::setArrowTag(int tag)
{
    // Zero is stored but not applied, so a tag given earlier stays on the arrow.
    m_arrowTag = tag;
    if (tag != 0)
        View::setTag(m_arrow, tag);
}

void AddContactMailBtn::setTableTag(int tag)
{
    // A tag set while the list is closed is applied by openList().
    m_tableTag = tag;
    if (tag != 0 && m_tableView)
        View::setTag(m_tableView, tag);
}

void AddContactMailBtn::setDelegate(AddContactMailBtnDelegate *delegate)
{
    // Kept by its QObject side and cast back at each use. A delegate that is not a QObject becomes
    // null here and hears nothing.
    m_delegate = dynamic_cast<QObject *>(delegate);
}

int AddContactMailBtn::tableHeight() const
{
    // The extra row is the input row: three entries make four rows. This has to agree with
    // numberOfRowsInSection().
    return m_tableView ? (m_tableData.size() + 1) * rowHeight : 0;
}

void AddContactMailBtn::pressedButton()
{
    if (m_tableView)
        closeList();
    else
        openList();
}

void AddContactMailBtn::openList()
{
    QWidget *host = parentWidget();
    if (!host)
        return;
    m_arrow->setImage(imageNamed(QStringLiteral("arrow_up")));
    auto *list = new TableView(host);
    // Starts with no height, so that updateTableViewSize() can grow it to its full size.
    list->setGeometry(listFrame(0));
    list->setRowHeight(rowHeight);
    list->setSeparatorStyle(TableView::SeparatorStyle::None);
    list->setAllowsSelection(false);
    // The list is as high as its rows: it never scrolls, and no scroll bar takes width from them.
    list->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    list->registerCell<AddContactMailCell>(QString::fromLatin1(AddContactMailCell::identifier));
    list->setDataSource(this);
    list->setDelegate(this);
    list->installEventFilter(this);
    if (m_tableTag != 0)
        View::setTag(list, m_tableTag);
    // Must be set before updateTableViewSize(), which does nothing without an open list.
    m_tableView = list;
    list->show();
    list->raise();
    updateTableViewSize();
}

void AddContactMailBtn::closeList()
{
    // The close acts on its own list: a list opened while this one shrinks is left alone.
    TableView *closing = m_tableView;
    // Cleared before the animation, so a press while the list shrinks opens a new one instead of
    // closing this one twice.
    m_tableView = nullptr;
    m_arrow->setImage(imageNamed(QStringLiteral("arrow_down")));
    closing->setEnabled(false);
    // Either object may be gone when the animation ends, hence the weak pointers. If a new list
    // has been opened meanwhile, the 0 is withheld, because the owner already has the new list's
    // height.
    ViewAnimation::run(ViewAnimation::property(closing, "geometry", listFrame(0), resizeSeconds),
                       [list = QPointer<TableView>(closing), button = QPointer<AddContactMailBtn>(this)](bool) {
                           delete list.data();
                           if (button && !button->m_tableView)
                               button->tellHeight(0);
                       });
}

void AddContactMailBtn::updateTableViewSize()
{
    if (!m_tableView)
        return;
    ViewAnimation::animate(m_tableView, "geometry", listFrame(tableHeight()), resizeSeconds);
    // The owner gets the final height at once, not step by step with the animation.
    tellHeight(tableHeight());
}

QRect AddContactMailBtn::listFrame(int height) const
{
    // In the parent's coordinates, as the list is a sibling: a button at y 100 with height 40 puts
    // the list's top at 140 plus listGap.
    return QRect(x(), y() + this->height() + listGap, width(), height);
}

void AddContactMailBtn::tellHeight(int height)
{
    if (auto *owner = dynamic_cast<AddContactMailBtnDelegate *>(m_delegate.data()))
        owner->didUpdateTableWithHeight(this, height);
}

int AddContactMailBtn::numberOfRowsInSection(TableView *, int)
{
    return m_tableData.size() + 1;
}

TableViewCell *AddContactMailBtn::cellForRowAtIndexPath(TableView *tableView, const IndexPath &indexPath)
{
    // The cast relies on openList() having registered this cell class under the same identifier.
    auto *cell = static_cast<AddContactMailCell *>(
        tableView->dequeueReusableCell(QString::fromLatin1(AddContactMailCell::identifier), indexPath));
    cell->setDelegate(this);
    cell->setInputType(m_type);
    const int row = indexPath.row();
    // Null data marks the input row; didChangeText() and didClearView() tell the rows apart by it.
    cell->setData(row == 0 ? nullptr : m_tableData.value(row - 1));
    return cell;
}

AddContactMailCell *AddContactMailBtn::inputCell() const
{
    // The list never scrolls: its input row always shows.
    return m_tableView ? qobject_cast<AddContactMailCell *>(m_tableView->cellForRowAtIndexPath(IndexPath(0, 0)))
                       : nullptr;
}

QString AddContactMailBtn::typedText() const
{
    const AddContactMailCell *input = inputCell();
    return input ? input->textField()->text() : QString();
}

// False only when the typed text is refused. A closed list or a blank field gives true, as nothing
// is left to add.
bool AddContactMailBtn::addTypedText()
{
    AddContactMailCell *input = inputCell();
    return !input || addEntry(input->textField()->text(), input);
}

void AddContactMailBtn::didTryToValidadeText(const QString &text, AddContactMailCell *cell)
{
    addEntry(text, cell);
}

void AddContactMailBtn::didChangeText(AddContactMailCell *cell)
{
    // Only typing in the input row is passed on; a row that shows an entry is ignored.
    if (cell->data())
        return;
    if (auto *owner = dynamic_cast<AddContactMailBtnDelegate *>(m_delegate.data()))
        owner->didChangeTypedText(this);
}

bool AddContactMailBtn::addEntry(const QString &text, AddContactMailCell *cell)
{
    const QString entry = text.trimmed();
    if (entry.isEmpty())
        return true;
    // Checked where it is typed, not only when the list is sent: the text stays to be mended.
    if (ContactMailObj::sendable(m_type, entry).isNull()) {
        AlertAdditions::showFailure(
            NVLocalized(m_type == 0 ? "CONTACT_MAIL_INVALID" : "CONTACT_PHONE_INVALID").arg(entry));
        return false;
    }
    m_tableData.prepend(std::make_shared<ContactMailObj>(ContactMailObj{m_type, entry}));
    // Editing that ends because the list closes keeps the entry for the next opening and leaves the going list
    // alone.
    const IndexPath path = m_tableView ? m_tableView->indexPathForCell(cell) : IndexPath();
    if (!path.isValid()) {
        cell->textField()->clear();
        return true;
    }
    // The new entry went to the front of the data, so its row is 1, right below the input row:
    // with A and B listed, adding C shows C, A, B.
    m_tableView->insertRowsAtIndexPaths({IndexPath(path.section(), 1)});
    updateTableViewSize();
    cell->textField()->clear();
    return true;
}

void AddContactMailBtn::didClearView(AddContactMailCell *cell)
{
    if (!m_tableView)
        return;
    const IndexPath path = m_tableView->indexPathForCell(cell);
    // The data shrinks before the row is deleted, so that the row count already agrees. Entries
    // are compared by pointer, so of two with the same text only this row's own is removed.
    if (!path.isValid() || !cell->data() || !m_tableData.removeOne(cell->data()))
        return;
    m_tableView->deleteRowsAtIndexPaths({path});
    updateTableViewSize();
}

void AddContactMailBtn::resizeEvent(QResizeEvent *event)
{
    ZELUIButton::resizeEvent(event);
    // The arrow's centre lies 40 from the right edge: a button 300 wide puts its left side at 300
    // - 40 - 15 = 245.
    m_arrow->setGeometry(width() - arrowFromRight - arrowSide / 2, (height() - arrowSide) / 2, arrowSide, arrowSide);
}

void AddContactMailBtn::moveEvent(QMoveEvent *event)
{
    ZELUIButton::moveEvent(event);
    // The open list hangs under the button wherever the owner moves it.
    if (m_tableView)
        m_tableView->move(listFrame(0).topLeft());
}

bool AddContactMailBtn::eventFilter(QObject *watched, QEvent *event)
{
    // The list's rounded corners follow its size.
    if (event->type() == QEvent::Resize && qobject_cast<TableView *>(watched)) {
        auto *list = static_cast<QWidget *>(watched);
        QPainterPath corners;
        corners.addRoundedRect(QRectF(list->rect()), listCornerRadius, listCornerRadius);
        // An empty region would lift the mask rather than hide the list, so a list without height
        // gets a mask of one pixel.
        list->setMask(list->rect().isEmpty() ? QRegion(0, 0, 1, 1) : QRegion(corners.toFillPolygon().toPolygon()));
    }
    return ZELUIButton::eventFilter(watched, event);
}
