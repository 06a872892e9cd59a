/*
 * Draws a navigation bar for a top item and the item behind it, with buttons made from the items'
 * actions. A change of item, action, tint or title colour ends in rebuild(), which replaces the
 * buttons, sets the title or title view and calls layoutItems(). Clicks go the other way: a button
 * triggers its action, and the back button emits backButtonClicked. Since a click can itself cause
 * a rebuild, old buttons are hidden at once but deleted later.
 */
#include "platform/views/NavigationBar.h"

#include "platform/views/ElidingLabel.h"
#include "platform/views/IconNamed.h"
#include "platform/views/NavigationItem.h"
#include "platform/views/SystemText.h"
#include "platform/views/View.h"
#include "platform/views/WindowKeyboard.h"

#include <QAction>
#include <QLabel>
#include <QPainter>
#include <QPainterPath>
#include <QStyle>
#include <QToolButton>

namespace {

constexpr int navigationBarSideMargin = 8;
// The item a button stands for: its action, or the bar for back.
constexpr char itemProperty[] = "navigationBarItem";
constexpr int itemSpacing = 6;
constexpr int iconSide = 24;
constexpr int fontPixels = 17;

QPixmap tinted(const QIcon &icon, const QColor &color)
{
    QPixmap pixmap = icon.pixmap(QSize(iconSide, iconSide), 2.0);
    QPainter painter(&pixmap);
    // SourceIn keeps the icon's transparency and replaces its colours, so only the shape survives.
    painter.setCompositionMode(QPainter::CompositionMode_SourceIn);
    // The size counts device pixels, up to 48 a side for an icon of 24, so the fill more than
    // covers the painter's area.
    painter.fillRect(QRect(QPoint(0, 0), pixmap.size()), color);
    painter.end();
    return pixmap;
}

QColor faded(QColor color, qreal alpha)
{
    color.setAlphaF(alpha);
    return color;
}

// Bar images draw as templates: their shape in the tint colour, faded while disabled.
QIcon barIcon(const QIcon &icon, const QColor &tint)
{
    QIcon result(tinted(icon, tint));
    // Given explicitly, so the style does not make a disabled look of its own.
    result.addPixmap(tinted(icon, faded(tint, disabledOpacity)), QIcon::Disabled);
    return result;
}

QIcon backArrow(const QColor &color)
{
    // Holds 26 by 44 pixels; with the ratio of 2 set below, the path is drawn in 13 by 22
    // coordinates.
    QPixmap pixmap(QSize(13, 22) * 2);
    pixmap.setDevicePixelRatio(2.0);
    pixmap.fill(Qt::transparent);
    QPainter painter(&pixmap);
    painter.setRenderHint(QPainter::Antialiasing);
    QPainterPath arrow;
    arrow.moveTo(11, 1.5);
    arrow.lineTo(2, 11);
    arrow.lineTo(11, 20.5);
    painter.strokePath(arrow, QPen(color, 3, Qt::SolidLine, Qt::RoundCap, Qt::RoundJoin));
    painter.end();
    return QIcon(pixmap);
}

} // namespace

// One set of defaults, made at the first call and returned by reference so callers can change it.
// The constructor starts a bar's style from it.
NavigationBar::Appearance &NavigationBar::appearance()
{
    static Appearance defaults;
    return defaults;
}

NavigationBar::NavigationBar(QWidget *parent) : QWidget(parent), m_style(appearance()), m_title(new ElidingLabel(this))
{
    m_title->setAlignment(Qt::AlignCenter);
    QFont font = m_title->font();
    font.setPixelSize(fontPixels);
    font.setBold(true);
    m_title->setFont(font);
    // An opaque widget must paint its every pixel, which paintEvent() does not do while the bar is
    // transparent.
    setAttribute(Qt::WA_OpaquePaintEvent, false);
    rebuild();
}

QSize NavigationBar::sizeHint() const
{
    return QSize(320, barHeight);
}

void NavigationBar::setItems(NavigationItem *topItem, NavigationItem *backItem)
{
    // The old items are let go first: one that stays on, say moving from top to back, would
    // otherwise be connected twice and rebuild the bar twice for each change.
    for (NavigationItem *item : {m_topItem.data(), m_backItem.data()}) {
        if (item)
            disconnect(item, nullptr, this, nullptr);
    }
    m_topItem = topItem;
    m_backItem = backItem;
    for (NavigationItem *item : {topItem, backItem}) {
        if (item)
            connect(item, &NavigationItem::changed, this, &NavigationBar::rebuild);
    }
    rebuild();
}

NavigationItem *NavigationBar::topItem() const
{
    return m_topItem;
}

QColor NavigationBar::barTintColor() const
{
    // An invalid colour means none was set, so the palette decides; setting an invalid one returns
    // to the palette.
    return m_style.barTintColor.isValid() ? m_style.barTintColor : palette().color(QPalette::Highlight);
}

QColor NavigationBar::tintColor() const
{
    return m_style.tintColor.isValid() ? m_style.tintColor : palette().color(QPalette::HighlightedText);
}

QColor NavigationBar::titleColor() const
{
    return m_style.titleColor.isValid() ? m_style.titleColor : palette().color(QPalette::HighlightedText);
}

void NavigationBar::setBarTintColor(const QColor &color)
{
    m_style.barTintColor = color;
    // This colour is used only in painting, so a repaint is enough. The tint and title colours are
    // worked into icons and style sheets and need a rebuild.
    update();
}

void NavigationBar::setTintColor(const QColor &color)
{
    m_style.tintColor = color;
    rebuild();
}

void NavigationBar::setTitleColor(const QColor &color)
{
    m_style.titleColor = color;
    rebuild();
}

void NavigationBar::setTransparent(bool transparent)
{
    if (transparent == m_transparent)
        return;
    m_transparent = transparent;
    update();
    Q_EMIT transparentChanged(transparent);
}

QString NavigationBar::buttonStyle() const
{
    const QColor tint = tintColor();
    const QColor pressed = faded(tint, 0.5);
    const QColor disabled = faded(tint, disabledOpacity);
    // The colours are written with their alpha, so the faded ones keep it: white at half strength
    // becomes "#80ffffff".
    return QStringLiteral("QToolButton { color: %1; border: none; background: transparent; padding: 0px 2px; }"
                          "QToolButton:pressed { color: %2; }"
                          "QToolButton:disabled { color: %3; }")
        .arg(tint.name(QColor::HexArgb), pressed.name(QColor::HexArgb), disabled.name(QColor::HexArgb));
}

QToolButton *NavigationBar::newBarButton()
{
    auto *button = new QToolButton(this);
    button->setFocusPolicy(Qt::TabFocus);
    button->setAutoRaise(true);
    button->setStyleSheet(buttonStyle());
    QFont font = button->font();
    font.setPixelSize(fontPixels);
    button->setFont(font);
    return button;
}

QToolButton *NavigationBar::makeButton(QAction *action)
{
    QToolButton *button = newBarButton();
    if (!action->icon().isNull()) {
        button->setIcon(barIcon(action->icon(), tintColor()));
        button->setIconSize(QSize(iconSide, iconSide));
    }
    button->setText(View::buttonTitle(action->text()));
    button->setToolButtonStyle(action->icon().isNull()        ? Qt::ToolButtonTextOnly
                                   : action->text().isEmpty() ? Qt::ToolButtonIconOnly
                                                              : Qt::ToolButtonTextBesideIcon);
    button->setEnabled(action->isEnabled());
    button->setToolTip(action->toolTip());
    // Lets rebuild() tell which new button stands for the same action as an old one.
    button->setProperty(itemProperty, QVariant::fromValue<QObject *>(action));
    connect(button, &QToolButton::clicked, action, &QAction::trigger);
    // An action used for two buttons is still connected once, so a change to it rebuilds the bar
    // once.
    connect(action, &QAction::changed, this, &NavigationBar::rebuild, Qt::UniqueConnection);
    // Later, not inside the action's destruction: when a whole stack is torn down, the bar may be going too.
    connect(action, &QObject::destroyed, this, &NavigationBar::rebuild,
            Qt::ConnectionType(Qt::QueuedConnection | Qt::UniqueConnection));
    // Remembered so that the next rebuild() can undo these connections, even if the item no longer
    // lists the action.
    m_watchedActions.append(action);
    button->show();
    return button;
}

QToolButton *NavigationBar::makeBackButton(const QString &title)
{
    QToolButton *button = newBarButton();
    button->setIcon(backArrow(tintColor()));
    button->setIconSize(QSize(13, 22));
    button->setText(View::buttonTitle(title));
    button->setToolButtonStyle(title.isEmpty() ? Qt::ToolButtonIconOnly : Qt::ToolButtonTextBesideIcon);
    button->setProperty(itemProperty, QVariant::fromValue<QObject *>(this));
    connect(button, &QToolButton::clicked, this, &NavigationBar::backButtonClicked);
    button->show();
    return button;
}

// Makes the bar's contents anew from the current items instead of patching them. The order
// matters: old buttons and action connections go first, since makeButton() connects again; then
// the title and buttons are made and placed; the keyboard focus moves last, when the new buttons
// exist and the old ones are not yet deleted.
void NavigationBar::rebuild()
{
    // Later, since the change may come from a click on one of them.
    const QList<QToolButton *> old = m_leftButtons + m_rightButtons;
    for (QToolButton *button : old) {
        // Deletion waits for the event loop, and until then the old button would show beside its
        // replacement.
        button->hide();
        button->deleteLater();
    }
    m_leftButtons.clear();
    m_rightButtons.clear();
    for (const QPointer<QAction> &action : std::as_const(m_watchedActions)) {
        if (action)
            disconnect(action, nullptr, this, nullptr);
    }
    m_watchedActions.clear();
    // Hides the former title view only if it is still this bar's child: one given another parent
    // meanwhile is no longer this bar's to hide.
    if (m_titleView && m_titleView->parentWidget() == this && (!m_topItem || m_topItem->titleView() != m_titleView))
        m_titleView->hide();
    m_titleView = nullptr;

    // Set again unchanged, a sheet would style the title again.
    if (const QString sheet = QStringLiteral("color: %1;").arg(titleColor().name(QColor::HexArgb));
        m_title->styleSheet() != sheet)
        m_title->setStyleSheet(sheet);
    m_title->setText(m_topItem ? m_topItem->title() : QString());
    if (m_topItem && m_topItem->titleView()) {
        m_titleView = m_topItem->titleView();
        m_titleView->setParent(this);
        m_titleView->show();
    }

    if (m_topItem) {
        const QList<QAction *> left = m_topItem->leftBarButtonItems();
        for (QAction *action : left)
            m_leftButtons.append(makeButton(action));
        // The item's own left buttons take the place of the back button, which also needs an item
        // to go back to.
        if (left.isEmpty() && m_backItem && !m_topItem->hidesBackButton()) {
            // A back title that was set wins, even an empty one, which leaves just the arrow.
            // Otherwise the previous item's title is used, or the system's word for back if that
            // is empty.
            const QString title = m_backItem->backTitle().value_or(m_backItem->title().isEmpty() ? SystemText::back()
                                                                                                 : m_backItem->title());
            m_leftButtons.append(makeBackButton(title));
        }
        for (QAction *action : m_topItem->rightBarButtonItems())
            m_rightButtons.append(makeButton(action));
    }
    layoutItems();
    // Shown once placed: shown unplaced, a label is first sized to its text, which loads its font even for none.
    m_title->setVisible(!m_titleView);
    // The keyboard stays on the item it was on (one disabled while its press runs makes the bar again).
    for (QToolButton *button : old) {
        for (QToolButton *made : m_leftButtons + m_rightButtons) {
            if (made->property(itemProperty) == button->property(itemProperty))
                WindowKeyboard::replace(button, made);
        }
    }
}

void NavigationBar::layoutItems()
{
    const int h = height();
    int leftEdge = navigationBarSideMargin;
    for (QToolButton *button : std::as_const(m_leftButtons)) {
        const QSize hint = button->sizeHint();
        button->setGeometry(leftEdge, 0, hint.width(), h);
        leftEdge += hint.width() + itemSpacing;
    }
    int rightEdge = width() - navigationBarSideMargin;
    // Placed from the edge inwards, so the first action is the rightmost. In a bar 320 wide,
    // buttons 40 and 30 wide start at 272 and 236, leaving rightEdge at 230.
    for (QToolButton *button : std::as_const(m_rightButtons)) {
        const QSize hint = button->sizeHint();
        rightEdge -= hint.width();
        button->setGeometry(rightEdge, 0, hint.width(), h);
        rightEdge -= itemSpacing;
    }
    // The title keeps to the middle of the bar, as wide as the wider side leaves it.
    const int side = qMax(leftEdge, width() - rightEdge) + itemSpacing;
    // With rightEdge at 230 and nothing on the left, side is 90 + 6 = 96 and the title gets 320 -
    // 192 = 128. Where the buttons leave no room the width is zero, not negative.
    const QRect titleRect(side, 0, qMax(0, width() - 2 * side), h);
    if (m_titleView) {
        // A title view keeps its preferred size, cut down to the title's room and centred there,
        // while the label fills that room.
        const QSize hint = m_titleView->sizeHint().boundedTo(titleRect.size());
        m_titleView->setGeometry(QStyle::alignedRect(Qt::LeftToRight, Qt::AlignCenter, hint, titleRect));
    }
    m_title->setGeometry(titleRect);
}

void NavigationBar::resizeEvent(QResizeEvent *)
{
    // A new size only moves what is there; the buttons are not made again.
    layoutItems();
}

void NavigationBar::paintEvent(QPaintEvent *)
{
    // Painting nothing lets what lies behind the bar show through, while the buttons and title,
    // being child widgets, still draw.
    if (m_transparent)
        return;
    QPainter painter(this);
    painter.fillRect(rect(), barTintColor());
    // A faint dark line along the bottom row, drawn over the bar colour.
    painter.fillRect(QRect(0, height() - 1, width(), 1), QColor(0, 0, 0, 40));
}
