/*
 * Turns the data source's answers into a row of flat buttons with a sliding bar, and taps on those
 * buttons into delegate calls. reloadData builds the buttons and the bar, then hands over to
 * selectTabAtIndex, which moves the bar, scrolls and restyles. A tap enters through pressedTab,
 * which records the tab and goes on through pressedTabAtIndex to the same selectTabAtIndex. Each
 * button's tag holds its index, and an event filter on the buttons turns drags into scrolling.
 */
#include "ui/controls/ZELTabSelector.h"

#include "platform/NVLocalized.h"
#include "platform/views/View.h"
#include "platform/views/ViewAnimation.h"
#include "platform/views/ViewLayer.h"
#include "ui/controls/ZELTabSelectorDataSource.h"
#include "ui/controls/ZELTabSelectorDelegate.h"

#include <QApplication>
#include <QMouseEvent>
#include <QPropertyAnimation>
#include <QPushButton>
#include <QScrollBar>
#include <QWheelEvent>

namespace {

// A title too wide for its tab ends in "…"; the whole title stays the tab's accessible name.
void showTitle(QAbstractButton *tab, const QFont &font, const QColor &color)
{
    // Needs the tab's width and accessible name set beforehand. The title is cut from that name,
    // not from the text shown, so going from bold back to plain can bring back letters.
    tab->setFont(font);
    QPalette palette = tab->palette();
    palette.setColor(QPalette::ButtonText, color);
    tab->setPalette(palette);
    const QString title = QFontMetrics(font).elidedText(tab->accessibleName(), Qt::ElideRight, tab->width() - 8);
    tab->setText(View::buttonTitle(title));
}

// The data source's answer to an optional look, else the default.
template <class T>
T answerOr(ZELTabSelectorDataSource *source,
           std::optional<T> (ZELTabSelectorDataSource::*operation)(const ZELTabSelector *),
           const ZELTabSelector *selector, const T &fallback)
{
    return source ? (source->*operation)(selector).value_or(fallback) : fallback;
}

// The size is used as whole pixels, at least 1 because Qt rejects a pixel size of 0 or less: 15
// gives 15, 0.3 gives 1.
QFont systemFont(double pointSize, bool bold)
{
    QFont font;
    font.setPixelSize(qMax(1, qRound(pointSize)));
    font.setBold(bold);
    return font;
}

} // namespace

ZELTabSelector::ZELTabSelector(QWidget *parent) : QScrollArea(parent)
{
    setFrameShape(QFrame::NoFrame);
    setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    // Clear until the data source gives a background: the viewport would paint the window colour.
    viewport()->setAutoFillBackground(false);
    setWidget(new QWidget);
    widget()->setAutoFillBackground(false);
    // The tabs take the keyboard, not the strip.
    setFocusPolicy(Qt::NoFocus);
}

qint64 ZELTabSelector::numberOfTabs() const
{
    return m_dataSource ? m_dataSource->numberOfTabsInTabSelector(this) : 0;
}

QColor ZELTabSelector::tabSelectorBackgroundColor() const
{
    return answerOr(m_dataSource, &ZELTabSelectorDataSource::backgroundColorForTabSelector, this,
                    QColor(Qt::transparent));
}

QColor ZELTabSelector::tabColor() const
{
    return answerOr(m_dataSource, &ZELTabSelectorDataSource::colorForSliderInTabSelector, this, QColor(Qt::black));
}

QColor ZELTabSelector::titleColor() const
{
    return answerOr(m_dataSource, &ZELTabSelectorDataSource::colorForTabsInTabSelector, this, QColor(Qt::black));
}

QColor ZELTabSelector::selectedTabTitleColor() const
{
    return answerOr(m_dataSource, &ZELTabSelectorDataSource::colorForSelectedTabSelector, this, titleColor());
}

double ZELTabSelector::fontPointSize() const
{
    return answerOr(m_dataSource, &ZELTabSelectorDataSource::fontPointSizeForTabSelector, this, defaultFontPointSize);
}

QFont ZELTabSelector::tabFont() const
{
    return answerOr(m_dataSource, &ZELTabSelectorDataSource::fontForTabsInTabSelector, this,
                    systemFont(fontPointSize(), false));
}

QFont ZELTabSelector::selectedTabFont() const
{
    return answerOr(m_dataSource, &ZELTabSelectorDataSource::fontForSelectedTabInTabSelector, this,
                    systemFont(fontPointSize(), true));
}

double ZELTabSelector::bottomBarSize() const
{
    return answerOr(m_dataSource, &ZELTabSelectorDataSource::sizeForBottomBarInTabSelector, this, defaultBottomBarSize);
}

// A strip 300 wide with 3 tabs gives 300 / 3 + 1 = 101; a source asking for 120 gets 120. The
// early return keeps the division from meeting a count of 0.
double ZELTabSelector::btnWidth() const
{
    const qint64 count = numberOfTabs();
    if (count <= 0)
        return 0;
    const double share = double(width()) / double(count) + 1;
    return qMax(share, answerOr(m_dataSource, &ZELTabSelectorDataSource::widthForTabsInTabSelector, this, 0.0));
}

bool ZELTabSelector::isTabScrollable() const
{
    return m_delegate ? m_delegate->shouldScrolltabSelector(this).value_or(false) : false;
}

QString ZELTabSelector::titleAtIndex(qint64 index) const
{
    if (!m_dataSource)
        return {};
    const QString title = m_dataSource->titleForTabAtIndex(this, index);
    return m_showsTitlesAsGiven ? title : NVLocalized(title);
}

QSize ZELTabSelector::contentSize() const
{
    return contentView()->size();
}

int ZELTabSelector::contentOffset() const
{
    return horizontalScrollBar()->value();
}

void ZELTabSelector::reloadData()
{
    // A tab the keyboard is on comes back with the focus once the tabs are made again; the strip holds it meanwhile.
    QWidget *focus = QApplication::focusWidget();
    const qint64 focusedTab = focus && contentView()->isAncestorOf(focus) ? View::tag(focus) : -1;
    if (focusedTab >= 0)
        setFocus(Qt::OtherFocusReason);
    cleanView();
    const qint64 count = numberOfTabs();
    if (count <= 0) {
        if (m_bottomLayer)
            m_bottomLayer->removeFromSuperlayer();
        m_bottomLayer = nullptr;
        return;
    }
    View::setBackgroundColor(this, tabSelectorBackgroundColor());
    // Kept for the event filter and the wheel, so a changed answer counts from the next reload.
    m_scrollEnabled = isTabScrollable();

    const double tabWidth = btnWidth();
    const int height = this->height();
    const QFont font = tabFont();
    const QColor color = titleColor();
    for (qint64 i = 0; i < count; ++i) {
        auto *tab = new QPushButton(contentView());
        tab->setFlat(true);
        // Tab reaches it; a click leaves the focus where it was.
        tab->setFocusPolicy(Qt::TabFocus);
        // Both edges are rounded from the exact width, so neighbours meet without gaps or overlap:
        // 3 tabs in a width of 100 are 34.33 wide, with edges at 0, 34, 69 and 103.
        const int left = qRound(i * tabWidth);
        tab->setGeometry(left, 0, qRound((i + 1) * tabWidth) - left, height);
        View::setTag(tab, int(i));
        tab->setAccessibleName(titleAtIndex(i));
        showTitle(tab, font, color);
        tab->installEventFilter(this);
        connect(tab, &QPushButton::clicked, this, [this, tab] { pressedTab(tab); });
        tab->show();
        if (i == focusedTab)
            tab->setFocus(Qt::OtherFocusReason);
    }
    // The content's width sets how far the strip scrolls: 3 tabs of 120 in a strip 300 wide make
    // 360, a range of 0 to 60. Without scrolling the range is 0.
    contentView()->resize(m_scrollEnabled ? QSize(qRound(tabWidth * count), height) : size());

    const double barSize = bottomBarSize();
    if (!m_bottomLayer) {
        m_bottomLayer = new ViewLayer;
        m_bottomLayer->setBackgroundColor(tabColor());
        m_bottomLayer->addTo(contentView());
    }
    m_bottomLayer->setFrame(QRectF(0, height - barSize, tabWidth, barSize));

    if (m_index < 0 || m_index >= count)
        m_index = 0;
    // Taken after setFrame, since selectTabAtIndex sets only x: a bar 2 high in a strip 40 high
    // has its centre at y 39.
    m_layerPos.setY(m_bottomLayer->position().y());
    selectTabAtIndex(m_index);
}

void ZELTabSelector::selectTabAtIndex(qint64 index)
{
    // Tabs are found by their index among the subviews: a negative one names none.
    if (index < 0)
        return;
    if (m_bottomLayer) {
        const double barWidth = m_bottomLayer->frame().width();
        m_layerPos.setX(index * barWidth + barWidth / 2);
        m_bottomLayer->animations().add(QStringLiteral("position"),
                                        ViewAnimation::property(m_bottomLayer, "position", m_layerPos, barMoveSeconds));
    }
    if (index >= numberOfTabs())
        return;
    scrollTabIntoView(index);
    if (!m_specialView)
        restyleTabs(index);
}

// Restyles by itself first, since selectTabAtIndex leaves the titles alone in a special view.
// m_index is not changed, so the next reload goes back to the recorded tab unless the owner sets
// that too.
void ZELTabSelector::pressedTabAtIndex(qint64 index)
{
    if (index < 0)
        return;
    restyleTabs(index);
    selectTabAtIndex(index);
    if (m_delegate)
        m_delegate->didSelectTabAtIndex(this, index);
}

// With tab 0 recorded, a tap on tab 2 sends didDeSelect 0, willSelect 2, then didSelect 2. The
// index is recorded before willSelect, so a delegate that reloads there gets the new tab selected,
// and whatever m_index holds after that call is what is pressed.
void ZELTabSelector::pressedTab(QAbstractButton *tab)
{
    if (m_delegate)
        m_delegate->didDeSelectTabAtIndex(this, m_index);
    m_index = View::tag(tab);
    if (m_delegate)
        m_delegate->willSelectTabAtIndex(this, m_index);
    pressedTabAtIndex(m_index);
}

bool ZELTabSelector::eventFilter(QObject *watched, QEvent *event)
{
    // The scroll area also filters its content widget to learn of resizes, so events that are not
    // a tab's must reach the base class.
    auto *tab = qobject_cast<QAbstractButton *>(watched);
    if (!tab || !m_scrollEnabled)
        return QScrollArea::eventFilter(watched, event);
    switch (event->type()) {
    case QEvent::FocusIn:
        ensureWidgetVisible(tab, 0, 0);
        break;
    case QEvent::MouseButtonPress:
        // Global coordinates, because the tab itself moves under the pointer while the strip
        // scrolls.
        m_dragStart = static_cast<QMouseEvent *>(event)->globalPosition().toPoint();
        m_dragStartOffset = contentOffset();
        m_dragging = false;
        break;
    case QEvent::MouseMove: {
        const int moved = static_cast<QMouseEvent *>(event)->globalPosition().toPoint().x() - m_dragStart.x();
        if (!m_dragging && qAbs(moved) < QApplication::startDragDistance())
            break;
        m_dragging = true;
        tab->setDown(false);
        // Counted from the offset at the press: starting at 40, a move of 30 to the left gives 70.
        // Swallowing the event keeps the button from going down again.
        horizontalScrollBar()->setValue(m_dragStartOffset - moved);
        return true;
    }
    case QEvent::MouseButtonRelease:
        if (m_dragging) {
            // The end of a drag is no tap.
            m_dragging = false;
            tab->setDown(false);
            return true;
        }
        break;
    default:
        break;
    }
    return QScrollArea::eventFilter(watched, event);
}

void ZELTabSelector::wheelEvent(QWheelEvent *event)
{
    if (!m_scrollEnabled) {
        event->ignore();
        return;
    }
    // A usual wheel notch of 120 becomes 30 pixels; a touchpad's pixel delta is used as it is.
    // Without a sideways part the vertical one moves the strip.
    const QPoint delta = event->pixelDelta().isNull() ? event->angleDelta() / 4 : event->pixelDelta();
    horizontalScrollBar()->setValue(contentOffset() - (delta.x() ? delta.x() : delta.y()));
    event->accept();
}

void ZELTabSelector::cleanView()
{
    // Later: the tab being tapped may be what reloads the strip.
    for (QWidget *view : View::subviews(contentView())) {
        // Taken out at once although deleted later, so that tabs() finds only the new buttons,
        // with tab i at position i.
        View::removeFromSuperview(view);
        view->deleteLater();
    }
}

void ZELTabSelector::restyleTabs(qint64 selected)
{
    const QFont plainFont = tabFont();
    const QFont boldFont = selectedTabFont();
    const QColor plainColor = titleColor();
    const QColor selectedColor = selectedTabTitleColor();
    for (QAbstractButton *tab : tabs()) {
        if (View::tag(tab) == selected)
            showTitle(tab, boldFont, selectedColor);
        else
            showTitle(tab, plainFont, plainColor);
    }
}

void ZELTabSelector::scrollTabIntoView(qint64 index)
{
    const QList<QAbstractButton *> all = tabs();
    // Checked against the buttons built, as the source's count may have changed since the last
    // reload.
    if (index >= all.size())
        return;
    const QRect frame = all[index]->geometry();
    const int visible = viewport()->width();
    int target = contentOffset();
    // QRect::right() is one short of the edge, hence the + 1. With 300 visible from offset 0, a
    // tab from 240 to 360 gives 60. The left edge is checked last, so a tab wider than the strip
    // shows its beginning.
    if (frame.right() + 1 > target + visible)
        target = frame.right() + 1 - visible;
    if (frame.left() < target)
        target = frame.left();
    target = qBound(0, target, horizontalScrollBar()->maximum());
    if (target != contentOffset())
        ViewAnimation::animate(horizontalScrollBar(), "value", target, barMoveSeconds);
}

QList<QAbstractButton *> ZELTabSelector::tabs() const
{
    QList<QAbstractButton *> result;
    for (QWidget *view : View::subviews(contentView())) {
        if (auto *tab = qobject_cast<QAbstractButton *>(view))
            result.append(tab);
    }
    return result;
}
