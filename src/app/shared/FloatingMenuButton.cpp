/*
 * A round button that opens a column of labelled items over a dark backdrop and closes it again.
 * Presses on the button, the backdrop and the rows meet in buttonPressOpen, which drops them until
 * opened() or closed() allows them again. Opening builds both views in the host, fades them in,
 * then loads the rows and slides them into place; closing slides the rows back, fades both views
 * out and deletes them. The button is the column's data source and delegate, and passes the stages
 * on to its FloatingMenuDelegate.
 */
#include "app/shared/FloatingMenuButton.h"

#include "app/shared/FloatingMenuDelegate.h"
#include "app/shared/FloatingMenuFlowLayout.h"
#include "platform/lists/CollectionView.h"
#include "platform/lists/CollectionViewCell.h"
#include "platform/views/ImageNamed.h"
#include "platform/views/NavigationController.h"
#include "platform/views/View.h"
#include "platform/views/ViewAnimation.h"
#include "platform/views/ViewEffect.h"
#include "ui/style/BrandPalette.h"

#include <QFontMetrics>
#include <QLabel>
#include <QPainterPath>
#include <QParallelAnimationGroup>
#include <QPropertyAnimation>

namespace {

constexpr int labelHeight = 20;
constexpr int labelPadding = 16;
constexpr int labelGap = 8;

// A mask rather than an effect: the column fades with an effect, and effects do not nest.
void clipToShape(QWidget *view, double radius)
{
    // The mask is cut from the view's present size and does not follow it, so this has to run
    // again after each change of geometry.
    QPainterPath shape;
    shape.addRoundedRect(QRectF(view->rect()), radius, radius);
    view->setMask(QRegion(shape.toFillPolygon().toPolygon()));
}

// An item's image inside its circle, with a margin.
QPixmap itemImage(const QString &name, int side)
{
    const QImage image = imageNamed(name);
    // Whole-number arithmetic: a side of 50 gives 50 * 11 / 20 = 27. An unknown image gives an
    // empty pixmap, which also clears what a reused circle showed before.
    const int inner = side * 11 / 20;
    return image.isNull()
        ? QPixmap()
        : QPixmap::fromImage(image.scaled(inner, inner, Qt::KeepAspectRatio, Qt::SmoothTransformation));
}

QAbstractAnimation *fadeTo(QWidget *view, qreal alpha, double seconds)
{
    return ViewAnimation::property(ViewEffect::of(view), "opacity", alpha, seconds);
}

} // namespace

FloatingMenuButton::FloatingMenuButton(QWidget *parent) : QPushButton(parent)
{
    setFlat(true);
    connect(this, &QPushButton::clicked, this, &FloatingMenuButton::buttonPressOpen);
}

FloatingMenuButton::~FloatingMenuButton()
{
    // The column and the backdrop live in the host's view and would ask a button that has gone.
    delete m_collection;
    delete m_buttonBg;
}

void FloatingMenuButton::setButtonSize(double size)
{
    m_buttonSize = size;
    reloadColumn();
}

void FloatingMenuButton::setButtonBgColor(const QColor &color)
{
    m_buttonBgColor = color;
    reloadColumn();
}

void FloatingMenuButton::setLabelBgColor(const QColor &color)
{
    m_labelBgColor = color;
    reloadColumn();
}

void FloatingMenuButton::setLabelTextColor(const QColor &color)
{
    m_labelTextColor = color;
    reloadColumn();
}

void FloatingMenuButton::setLabelFontSize(double size)
{
    m_labelFontSize = size;
    reloadColumn();
}

// The setters store their value first and then come here, as the cells read the values when they
// are built. While the menu is closed there is no column, and the next opening picks the values
// up.
void FloatingMenuButton::reloadColumn()
{
    if (m_collection)
        m_collection->reloadData();
}

// Null when no delegate is set or when it does not implement the interface, so callers test the
// result.
FloatingMenuDelegate *FloatingMenuButton::menuDelegate() const
{
    return dynamic_cast<FloatingMenuDelegate *>(m_delegate.data());
}

void FloatingMenuButton::resizeEvent(QResizeEvent *event)
{
    QPushButton::resizeEvent(event);
    // Half the width as radius makes a square button a circle.
    clipToShape(this, width() / 2.0);
}

// The backdrop's existence is the sign of an open menu and decides between closing and opening. A
// press during a fade is dropped, not kept for later; without that, a second press could start
// closing views that are still fading in.
void FloatingMenuButton::buttonPressOpen()
{
    if (!m_userInteraction)
        return;
    m_animatingDisplay = true;
    m_userInteraction = false;
    if (m_buttonBg)
        close();
    else
        open();
}

void FloatingMenuButton::open()
{
    if (FloatingMenuDelegate *delegate = menuDelegate())
        delegate->floatingMenuWillOpen(this);
    m_selected = true;
    // The backdrop should cover the whole screen, so the delegate's navigation controller is
    // preferred, then the delegate itself, then the button's parent. The host must be an ancestor
    // of the button, as mapTo() below requires.
    QWidget *host = parentWidget();
    if (m_delegate)
        host = m_delegate->navigationController() ? m_delegate->navigationController() : m_delegate.data();

    m_buttonBg = new QPushButton(host);
    m_buttonBg->setStyleSheet(QStringLiteral("border: none; background: rgba(0, 0, 0, 204);"));
    m_buttonBg->setGeometry(host->rect());
    // A tap beside the rows takes the same path as the button, and so obeys the same lock.
    connect(m_buttonBg, &QPushButton::clicked, this, &FloatingMenuButton::buttonPressOpen);

    // The column ends at the button's bottom and right edges.
    const QRect button(mapTo(host, QPoint(0, 0)), size());
    // One row with its spacing per item, plus the button's own height for the closing row. With 3
    // items, a size of 50, a spacing of 10 and a button 56 high this is 3 * 60 + 56 = 236; a
    // button ending at row 599 puts the column's top at 600 - 236 = 364.
    const int height = int(m_items.size() * (m_buttonSize + itemSpacing) + this->height());
    m_collection = new CollectionView(host);
    m_collection->setGeometry(itemSpacing, button.bottom() + 1 - height, button.right() + 1 - itemSpacing, height);
    View::setBackgroundColor(m_collection->viewport(), Qt::transparent);
    m_collection->registerCell(QString::fromLatin1(itemIdentifier), [] {
        auto *cell = new CollectionViewCell(QString::fromLatin1(itemIdentifier));
        cell->setSelectedBackgroundColor(Qt::transparent);
        return cell;
    });
    m_collection->setDataSource(this);
    m_collection->setDelegate(this);
    // Rows cannot be chosen until opened() enables the column.
    m_collection->setEnabled(false);

    ViewEffect::setAlpha(m_buttonBg, 0.0);
    ViewEffect::setAlpha(m_collection, 0.0);
    m_buttonBg->show();
    m_collection->show();
    // The order matters: the column is raised last, so it lies above the backdrop and gets the
    // taps on its rows.
    m_buttonBg->raise();
    m_collection->raise();
    auto *fade = new QParallelAnimationGroup;
    fade->addAnimation(fadeTo(m_buttonBg, 1.0, fadeSeconds));
    fade->addAnimation(fadeTo(m_collection, 1.0, fadeSeconds));
    // The button may be destroyed during the fade, so the callback holds it weakly.
    QPointer<FloatingMenuButton> self(this);
    ViewAnimation::run(fade, [self](bool) {
        if (self)
            self->opened();
    });
}

void FloatingMenuButton::opened()
{
    m_userInteraction = true;
    if (m_collection)
        m_collection->setEnabled(true);
    // Cleared before the reload, as numberOfSectionsInCollectionView would otherwise still report
    // no sections. The reload in turn comes before the slide, which moves the cells it finds
    // visible.
    m_animatingDisplay = false;
    // Without items there is nothing to slide, and floatingMenuDidOpen is not sent.
    if (m_items.isEmpty() || !m_collection)
        return;
    m_collection->reloadData();
    QPointer<FloatingMenuButton> self(this);
    slideItems(true, [self] {
        if (self && self->menuDelegate())
            self->menuDelegate()->floatingMenuDidOpen(self);
    });
}

void FloatingMenuButton::close()
{
    m_selected = false;
    if (FloatingMenuDelegate *delegate = menuDelegate())
        delegate->floatingMenuWillClose(this);
    QPointer<FloatingMenuButton> self(this);
    // Read once, so that the choice to slide and the length of the fade agree even if the items
    // change in between.
    const bool hadItems = !m_items.isEmpty();
    auto fadeOut = [self, hadItems] {
        if (!self)
            return;
        auto *fade = new QParallelAnimationGroup;
        const double seconds = hadItems ? fadeSeconds : emptyFadeSeconds;
        if (self->m_buttonBg)
            fade->addAnimation(fadeTo(self->m_buttonBg, 0.0, seconds));
        if (self->m_collection)
            fade->addAnimation(fadeTo(self->m_collection, 0.0, seconds));
        ViewAnimation::run(fade, [self](bool) {
            if (self)
                self->closed();
        });
    };
    // The fade waits for the slide to end; an empty menu skips the slide and fades at once, over
    // emptyFadeSeconds.
    if (hadItems)
        slideItems(false, fadeOut);
    else
        fadeOut();
}

void FloatingMenuButton::closed()
{
    delete m_buttonBg;
    delete m_collection;
    // Presses count again before the delegate hears of the close.
    m_userInteraction = true;
    if (FloatingMenuDelegate *delegate = menuDelegate())
        delegate->floatingMenuDidClose(this);
}

// Moves the visible cells between their places in the layout and the bottom row's frame, then runs
// completion. Both ends are worked out from the layout rather than from where a cell is now, so
// closing during the slide in still ends at the right place.
void FloatingMenuButton::slideItems(bool in, std::function<void()> completion)
{
    auto *slide = new QParallelAnimationGroup;
    const int columnHeight = m_collection ? m_collection->viewport()->height() : 0;
    const QList<CollectionViewCell *> cells =
        m_collection ? m_collection->visibleCells() : QList<CollectionViewCell *>();
    for (CollectionViewCell *cell : cells) {
        const QRect frame = m_collection->rectForItemAtIndexPath(m_collection->indexPathForCell(cell));
        const QRect bottom = FloatingMenuFlowLayout::bottomRowFrame(frame, columnHeight);
        // Sliding in, the cells first jump to the bottom; sliding out, they leave from where they
        // stand.
        if (in)
            cell->move(bottom.topLeft());
        slide->addAnimation(ViewAnimation::property(cell, "pos", (in ? frame : bottom).topLeft(), slideSeconds));
    }
    ViewAnimation::run(slide, [completion = std::move(completion)](bool) { completion(); });
}

int FloatingMenuButton::numberOfSectionsInCollectionView(CollectionView *)
{
    // No section during the fade in keeps rows from showing before they slide. The flag is set for
    // closing too, but close() does not reload, so the rows on screen remain to be slid out.
    return m_animatingDisplay || m_items.isEmpty() ? 0 : 1;
}

int FloatingMenuButton::numberOfItemsInSection(CollectionView *, int)
{
    // The last row closes the menu.
    return int(m_items.size()) + 1;
}

QSize FloatingMenuButton::sizeForItemAtIndexPath(CollectionView *collectionView, const IndexPath &)
{
    return QSize(collectionView->viewport()->width(), int(m_buttonSize));
}

CollectionViewCell *FloatingMenuButton::cellForItemAtIndexPath(CollectionView *collectionView,
                                                               const IndexPath &indexPath)
{
    CollectionViewCell *cell = collectionView->dequeueReusableCell(QString::fromLatin1(itemIdentifier), indexPath);
    auto *circle = qobject_cast<QLabel *>(View::viewWithTag(cell->contentView(), circleTag));
    auto *label = qobject_cast<QLabel *>(View::viewWithTag(cell->contentView(), labelTag));
    // A new cell lacks the tagged views and gets them here once; a reused cell brings them along,
    // so what differs between rows is set again below.
    if (!circle) {
        circle = new QLabel(cell->contentView());
        View::setTag(circle, circleTag);
        circle->setAlignment(Qt::AlignCenter);
        label = View::plainLabel(cell->contentView(), int(m_labelFontSize), m_labelTextColor);
        View::setTag(label, labelTag);
        label->setAlignment(Qt::AlignCenter);
        label->resize(40, labelHeight);
    }
    const int side = int(m_buttonSize);
    const int width = collectionView->viewport()->width();
    // Flush with the row's right edge, which is the button's right edge, so the circles stand in
    // line above the button.
    circle->setGeometry(width - side, 0, side, side);
    clipToShape(circle, side / 2.0);

    // With 3 items, rows 0 to 2 show them and row 3 closes the menu. It has no label, so a reused
    // cell's label must be hidden.
    const bool closeRow = indexPath.item() >= m_items.size();
    label->setVisible(!closeRow);
    if (closeRow) {
        View::setBackgroundColor(circle, BrandPalette::brandGreen());
        circle->setPixmap(itemImage(QStringLiteral("icon-float-close"), side));
        return cell;
    }
    const QVariantMap &item = m_items.at(indexPath.item());
    View::setBackgroundColor(circle, m_buttonBgColor);
    circle->setPixmap(itemImage(item.value(QStringLiteral("icon")).toString(), side));

    // Applied at every use, not just at creation, so that a reload shows changed label settings on
    // reused cells.
    QFont font = label->font();
    font.setPixelSize(int(m_labelFontSize));
    label->setFont(font);
    View::setBackgroundColor(label, m_labelBgColor);
    QPalette palette = label->palette();
    palette.setColor(QPalette::WindowText, m_labelTextColor);
    label->setPalette(palette);
    const QString name = item.value(QStringLiteral("name")).toString();
    label->setText(name);
    const QRect box(0, 0, width - side - labelPadding, labelHeight);
    const int labelWidth = QFontMetrics(font).boundingRect(box, Qt::AlignLeft, name).width() + labelPadding;
    // The label is centred on the circle's height and sits to its left. In a row 300 wide with a
    // side of 50, the circle starts at 250; a text 70 wide makes the label 70 + 16 = 86 wide, so
    // it starts at 250 - 8 - 86 = 156, with its top at 25 - 10 = 15.
    label->setGeometry(circle->x() - labelGap - labelWidth, side / 2 - labelHeight / 2, labelWidth, labelHeight);
    clipToShape(label, 5);
    return cell;
}

void FloatingMenuButton::didSelectItemAtIndexPath(CollectionView *, const IndexPath &indexPath)
{
    if (indexPath.item() < m_items.size()) {
        if (FloatingMenuDelegate *delegate = menuDelegate())
            delegate->floatingMenuDidSelectItemAtIndex(this, indexPath.item());
    }
    // The menu is open here, so this closes it, for an item as for the closing row; the delegate
    // has heard of the choice before floatingMenuWillClose.
    buttonPressOpen();
}
