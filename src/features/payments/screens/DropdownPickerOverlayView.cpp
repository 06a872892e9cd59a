/*
 * Lets the user highlight one item of a list on a dark overlay and confirm it. dropdownWithItems
 * sizes a new overlay to its view and calls showInView, which lays out the list, starts the slide
 * in and lets the collection ask back for cells chosen by the type in each QVariant. Taps move
 * only m_selectedIndex; Done or Cancel sets m_closing, after which taps and further closes are
 * ignored, and slideOut ends by leaving the view, telling the delegate and deleting the overlay.
 * The latest slide is kept in m_animation so that closing or destruction can stop it.
 */
#include "features/payments/screens/DropdownPickerOverlayView.h"

#include "features/payments/PaymentParameterKey.h"
#include "features/payments/cells/DescriptionCellMaker.h"
#include "features/payments/cells/PackageDescriptionCell.h"
#include "features/payments/cells/RechargeDescriptionCell.h"
#include "features/payments/screens/DropdownPickerOverlayViewDelegate.h"
#include "platform/lists/CollectionView.h"
#include "platform/views/SystemText.h"
#include "platform/views/View.h"
#include "platform/views/ViewAnimation.h"
#include "platform/views/ViewEffect.h"
#include "ui/style/BrandPalette.h"

#include <QHBoxLayout>
#include <QKeyEvent>
#include <QParallelAnimationGroup>
#include <QPropertyAnimation>
#include <QPushButton>

namespace {

enum class RowKind { Text, Recharge, Package };

template <class T>
bool holds(const QVariant &item)
{
    // Compares the exact stored type. A canConvert test would also take a number for a text.
    return item.metaType() == QMetaType::fromType<T>();
}

RowKind kindOf(const QVariant &item)
{
    if (holds<std::shared_ptr<IBRechargeWrapper>>(item))
        return RowKind::Recharge;
    if (holds<QString>(item))
        return RowKind::Text;
    // Packages, and whatever else a screen hands over.
    return RowKind::Package;
}

// Measures by the kind the caller passes, not by the item's own. Both callers pass the first
// item's kind, so the total in setItems and the row sizes given to the collection follow the same
// rule.
int dropdownPickerOverlayViewRowHeight(RowKind kind, const QVariant &item, int width)
{
    switch (kind) {
    case RowKind::Text:
        return ItemDescriptionCell::expectedHeightForItem(item, width);
    case RowKind::Recharge:
        return RechargeDescriptionCell::expectedHeightForItem(item, width);
    default:
        return PackageDescriptionCell::expectedHeightForItem(item, width);
    }
}

QPushButton *toolBarButton(const QString &title, QWidget *parent)
{
    auto *button = new QPushButton(View::buttonTitle(title), parent);
    // Tab reaches it; a click leaves the focus where it was.
    button->setFocusPolicy(Qt::TabFocus);
    QFont font = button->font();
    font.setPixelSize(17);
    button->setFont(font);
    return button;
}

} // namespace

DropdownPickerOverlayView::DropdownPickerOverlayView(QWidget *parent)
    : QWidget(parent),
      m_collection(new CollectionView(this)),
      m_toolBar(new QWidget(this)),
      m_cancelButton(toolBarButton(SystemText::cancel(), m_toolBar)),
      m_doneButton(toolBarButton(SystemText::done(), m_toolBar))
{
    View::setBackgroundColor(this, QColor(0, 0, 0, 230));

    // Its colours come from the app's style sheet.
    m_toolBar->setObjectName(QStringLiteral("toolbar"));
    m_toolBar->setAttribute(Qt::WA_StyledBackground);
    auto *bar = new QHBoxLayout(m_toolBar);
    bar->setContentsMargins(0, 0, 0, 0);
    bar->addWidget(m_cancelButton);
    bar->addStretch();
    bar->addWidget(m_doneButton);
    connect(m_cancelButton, &QPushButton::clicked, this, [this] { cancelTouched(); });
    connect(m_doneButton, &QPushButton::clicked, this, [this] { doneTouched(); });

    m_collection->setFrameShape(QFrame::NoFrame);
    View::setBackgroundColor(m_collection->viewport(), BrandPalette::lightBackground());
    m_collection->registerCell<ItemDescriptionCell>(QString::fromLatin1(ItemDescriptionCell::identifier));
    const QString packageIdentifier = QString::fromLatin1(PackageDescriptionCell::itemIdentifier);
    // This cell is constructed with its identifier, so it is registered with a factory. The
    // identifier is captured by value because the factory is used after this constructor has
    // returned.
    m_collection->registerCell(packageIdentifier,
                               [packageIdentifier] { return new PackageDescriptionCell(packageIdentifier); });
    m_collection->registerCell(IBRechargeWrapper::detailCellIdentifier(),
                               DescriptionCellMaker::forClass(IBRechargeWrapper::detailCellClass()));
    m_collection->setDataSource(this);
    m_collection->setDelegate(this);
}

DropdownPickerOverlayView::~DropdownPickerOverlayView()
{
    // A slide under way completes into nothing: the overlay is going.
    if (m_animation) {
        // Disconnected before it is stopped, so that no signal sent by stop() reaches the
        // completion.
        m_animation->disconnect();
        m_animation->stop();
    }
    // The collection is a child widget and is destroyed after this class's own part, when its data
    // source and delegate calls would have nothing to land on.
    m_collection->setDataSource(nullptr);
    m_collection->setDelegate(nullptr);
}

DropdownPickerOverlayView *DropdownPickerOverlayView::dropdownWithItems(const QVariantList &items, int selectedItem,
                                                                        QWidget *superView,
                                                                        DropdownPickerOverlayViewDelegate *delegate)
{
    auto *overlay = new DropdownPickerOverlayView;
    // The size must be set before showInView, because setItems works out the list and bar from
    // width() and height().
    overlay->setGeometry(superView->rect());
    overlay->setDelegate(delegate);
    // Only a delegate that is itself a widget can have an edit to end; for another one this step
    // is skipped.
    if (auto *screen = qobject_cast<QWidget *>(overlay->m_delegate.data()))
        View::endEditing(screen);
    overlay->showInView(superView, items, selectedItem, true);
    return overlay;
}

DropdownPickerOverlayView *DropdownPickerOverlayView::dropdownWithItems(const QVariantList &items, QWidget *superView,
                                                                        DropdownPickerOverlayViewDelegate *delegate)
{
    return dropdownWithItems(items, 0, superView, delegate);
}

DropdownPickerOverlayViewDelegate *DropdownPickerOverlayView::delegate() const
{
    // Null once the delegate has been destroyed, as the QPointer clears itself, so each caller
    // tests the result.
    return dynamic_cast<DropdownPickerOverlayViewDelegate *>(m_delegate.data());
}

void DropdownPickerOverlayView::setDelegate(DropdownPickerOverlayViewDelegate *delegate)
{
    // Casts across from the interface to the QObject side of the same object, which QPointer needs
    // in order to watch it. A delegate that is no QObject is stored as null and hears nothing.
    m_delegate = dynamic_cast<QObject *>(delegate);
}

void DropdownPickerOverlayView::setItems(const QVariantList &items)
{
    m_items = items;
    // An empty list gives an invalid variant here, and so takes the layout of an unknown kind.
    const QVariant first = items.value(0);
    // Sized by the first item's kind; the list of an unknown kind keeps the whole room.
    if (holds<QString>(first) || holds<std::shared_ptr<IBRechargeWrapper>>(first)
        || holds<std::shared_ptr<IBMChoicePackageWrapper>>(first)) {
        const RowKind kind = kindOf(first);
        int total = 0;
        for (const QVariant &item : items)
            total += dropdownPickerOverlayViewRowHeight(kind, item, width());
        // In an overlay 800 high the list may take 800 - 150 = 650. Rows of 300 in total put the
        // list at 500 and the bar at 460; rows of 900 are cut to 650, with the list at 150, the
        // bar at 110 and the rest reached by scrolling.
        const int listHeight = qMin(total, height() - topMargin);
        m_collection->setGeometry(0, height() - listHeight, width(), listHeight);
        m_toolBar->setGeometry(0, height() - listHeight - toolBarHeight, width(), toolBarHeight);
    } else {
        m_toolBar->setGeometry(0, 0, width(), toolBarHeight);
        m_collection->setGeometry(0, toolBarHeight, width(), height() - toolBarHeight);
    }
    m_collection->reloadData();
}

void DropdownPickerOverlayView::setSelectedIndex(int index)
{
    m_selectedIndex = index;
    m_collection->reloadData();
}

void DropdownPickerOverlayView::showInView(QWidget *view, const QVariantList &items, int selected, bool animated)
{
    // Set before the items, so that the reload in setItems already draws the right highlight.
    setSelectedIndex(selected);
    setItems(items);
    // Made transparent before show(), so the overlay does not flash at full strength ahead of the
    // fade.
    ViewEffect::setAlpha(this, 0);
    setParent(view);
    show();
    raise();
    // setItems has just placed both parts in their final positions. Their sizes are kept as the
    // slide's target before both are moved below the bottom edge to start from.
    const QRect list = m_collection->geometry();
    const QRect bar = m_toolBar->geometry();
    m_collection->move(0, height());
    m_toolBar->move(0, height());
    // Without animation the same slide runs with no duration, so both cases end through one path.
    const double seconds = animated ? slideSeconds : 0;
    auto *slide = new QParallelAnimationGroup;
    slide->addAnimation(ViewAnimation::property(ViewEffect::of(this), "opacity", 1.0, seconds));
    // Rebuilds the final top from the height alone, which fits both layouts of setItems: 800 - 300
    // = 500 for a sized list, and toolBarHeight for one that fills the room, which puts the bar at
    // 0.
    const int listTop = height() - list.height();
    slide->addAnimation(
        ViewAnimation::property(m_collection, "geometry", QRect(QPoint(0, listTop), list.size()), seconds));
    slide->addAnimation(
        ViewAnimation::property(m_toolBar, "geometry", QRect(QPoint(0, listTop - toolBarHeight), bar.size()), seconds));
    m_animation = ViewAnimation::run(slide);
}

void DropdownPickerOverlayView::showInView(QWidget *view, const QVariantList &items)
{
    showInView(view, items, 0, true);
}

void DropdownPickerOverlayView::doneTouched()
{
    if (m_closing)
        return;
    // Set before the delegate is called, so a second click or Escape arriving while it handles the
    // item cannot report or close twice.
    m_closing = true;
    const QPointer<DropdownPickerOverlayView> self(this);
    // A highlight on no item (an empty list, a value the list lacks) has nothing to report.
    DropdownPickerOverlayViewDelegate *target = delegate();
    if (target && m_selectedIndex >= 0 && m_selectedIndex < m_items.size())
        target->dropdownPickerOverlayDidSelectItem(this, m_items.at(m_selectedIndex), m_selectedIndex);
    // The delegate may have destroyed the overlay while handling the item.
    if (self)
        slideOut();
}

void DropdownPickerOverlayView::cancelTouched()
{
    if (m_closing)
        return;
    m_closing = true;
    slideOut();
}

void DropdownPickerOverlayView::keyPressEvent(QKeyEvent *event)
{
    if (event->key() == Qt::Key_Escape && event->modifiers() == Qt::NoModifier)
        cancelTouched();
    else
        QWidget::keyPressEvent(event);
}

void DropdownPickerOverlayView::slideOut()
{
    // Closing during the slide in stops it where it stands, and the slide out starts from there;
    // two slides would otherwise pull at the same geometry.
    if (m_animation)
        m_animation->stop();
    auto *slide = new QParallelAnimationGroup;
    slide->addAnimation(ViewAnimation::property(ViewEffect::of(this), "opacity", 0.0, slideSeconds));
    // Moving down by its own height takes an open list just past the bottom: top 500 plus height
    // 300 gives 800. A list caught halfway ends lower still, also out of sight.
    slide->addAnimation(ViewAnimation::property(
        m_collection, "geometry", m_collection->geometry().translated(0, m_collection->height()), slideSeconds));
    QRect bar = m_toolBar->geometry();
    bar.moveTop(height());
    slide->addAnimation(ViewAnimation::property(m_toolBar, "geometry", bar, slideSeconds));
    const QPointer<DropdownPickerOverlayView> self(this);
    // The guard is captured because the completion may run after the overlay is gone. The delegate
    // is told after the removal and may delete the overlay itself, hence the second test;
    // deleteLater waits until the animation's call has returned.
    m_animation = ViewAnimation::run(slide, [self](bool) {
        if (!self)
            return;
        View::removeFromSuperview(self);
        if (DropdownPickerOverlayViewDelegate *target = self->delegate())
            target->dropdownPickerOverlayDidClose(self);
        if (self)
            self->deleteLater();
    });
}

int DropdownPickerOverlayView::numberOfSectionsInCollectionView(CollectionView *)
{
    return m_items.isEmpty() ? 0 : 1;
}

int DropdownPickerOverlayView::numberOfItemsInSection(CollectionView *, int)
{
    return int(m_items.size());
}

CollectionViewCell *DropdownPickerOverlayView::cellForItemAtIndexPath(CollectionView *collectionView,
                                                                      const IndexPath &indexPath)
{
    const QVariant item = m_items.value(indexPath.item());
    QString identifier;
    switch (kindOf(item)) {
    case RowKind::Text:
        identifier = QString::fromLatin1(ItemDescriptionCell::identifier);
        break;
    case RowKind::Recharge:
        identifier = IBRechargeWrapper::detailCellIdentifier();
        break;
    default:
        identifier = QString::fromLatin1(PackageDescriptionCell::itemIdentifier);
        break;
    }
    // The cast is unchecked: the cell class registered for each of the three kinds must derive
    // from ItemDescriptionCell.
    auto *cell = static_cast<ItemDescriptionCell *>(collectionView->dequeueReusableCell(identifier, indexPath));
    QColor highlight = BrandPalette::brandGreen();
    highlight.setAlphaF(0.1f);
    // The transparent case matters as much as the highlight, since a reused cell would otherwise
    // keep the tint of its former row.
    View::setBackgroundColor(cell->contentView(),
                             indexPath.item() == m_selectedIndex ? highlight : QColor(Qt::transparent));
    cell->setItem(item);
    cell->setup();
    return cell;
}

QSize DropdownPickerOverlayView::sizeForItemAtIndexPath(CollectionView *collectionView, const IndexPath &indexPath)
{
    const int width = collectionView->viewport()->width();
    return QSize(width,
                 dropdownPickerOverlayViewRowHeight(kindOf(m_items.value(0)), m_items.value(indexPath.item()), width));
}

void DropdownPickerOverlayView::didSelectItemAtIndexPath(CollectionView *, const IndexPath &indexPath)
{
    // Once closing, the highlight stays on the row that was reported.
    if (!m_closing)
        setSelectedIndex(indexPath.item());
}
