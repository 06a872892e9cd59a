/*
 * Puts a modal alert or a bottom sheet over a window and reports one answer. A static show
 * function constructs the view, whose constructor settles the titles, makes a button for each and
 * lays them out in cards; present() then gives it a parent, a size, the focus and a fade-in.
 * Clicks, Escape, Return and direct calls all end in dismissWithClickedButtonIndex(), which lets
 * only the first answer through. m_buttons is in answer order and m_shownOrder holds the same
 * buttons in screen order, so answers use the first and focus moves the second.
 */
#include "platform/views/AlertView.h"

#include "platform/views/View.h"
#include "platform/views/ViewAnimation.h"
#include "platform/views/ViewEffect.h"
#include "platform/views/Window.h"
#include "platform/views/WindowKeyboard.h"
#include "platform/views/WindowOverlays.h"

#include <QApplication>
#include <QBoxLayout>
#include <QFrame>
#include <QKeyEvent>
#include <QLabel>
#include <QPainter>
#include <QPointer>
#include <QPushButton>

#include <algorithm>

namespace {

// A change to alertWidth or halfRowMargin also shifts the title width at which two buttons stop
// sharing a row, see titlesFitHalfRows().
constexpr int alertWidth = 270;
constexpr int halfRowMargin = 8;
constexpr int sheetMargin = 8;
constexpr int alertButtonHeight = 44;
constexpr int sheetButtonHeight = 57;
constexpr double fadeSeconds = 0.2;
// Alpha 100 of 255 is about 39 percent black, so the window stays visible behind the cards.
const QColor dimColour(0, 0, 0, 100);

QFrame *line(Qt::Orientation orientation)
{
    auto *separator = new QFrame;
    separator->setStyleSheet(QStringLiteral("background: #d9d9d9; border: none;"));
    if (orientation == Qt::Horizontal)
        separator->setFixedHeight(1);
    else
        separator->setFixedWidth(1);
    return separator;
}

// The style is bound to the object name because a bare rule would pass down to the labels and
// separators inside and round those too.
QFrame *card()
{
    auto *frame = new QFrame;
    frame->setObjectName(QStringLiteral("card"));
    frame->setStyleSheet(QStringLiteral("#card { background: white; border-radius: 13px; }"));
    auto *layout = new QVBoxLayout(frame);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(0);
    return frame;
}

QLabel *label(const QString &text, int pixels, bool bold, const QColor &colour)
{
    auto *label = new QLabel(text);
    label->setTextFormat(Qt::PlainText);
    label->setWordWrap(true);
    label->setAlignment(Qt::AlignCenter);
    QFont font = label->font();
    font.setPixelSize(pixels);
    font.setBold(bold);
    label->setFont(font);
    label->setStyleSheet(QStringLiteral("color: %1; background: transparent;").arg(colour.name()));
    return label;
}

// Wrapped labels grow taller as the card gets narrower, so the plain size hint would be wrong for
// them; it serves only when no item's height depends on the width.
int heightFor(QWidget *widget, int width)
{
    QLayout *layout = widget->layout();
    return layout && layout->hasHeightForWidth() ? layout->totalHeightForWidth(width) : widget->sizeHint().height();
}

} // namespace

// The alert deletes itself after it is dismissed, so a caller that keeps the returned pointer
// needs a guard such as QPointer.
AlertView *AlertView::showAlert(const QString &title, const QString &message, const QString &cancelTitle,
                                const QStringList &otherTitles, Callback callback)
{
    auto *alert = new AlertView(Style::Alert, title, message, cancelTitle, otherTitles, std::move(callback));
    alert->present();
    return alert;
}

AlertView *AlertView::showActionSheet(const QString &title, const QString &cancelTitle, const QStringList &otherTitles,
                                      Callback callback)
{
    auto *sheet = new AlertView(Style::ActionSheet, title, QString(), cancelTitle, otherTitles, std::move(callback));
    sheet->present();
    return sheet;
}

AlertView::AlertView(Style style, const QString &title, const QString &message, const QString &cancelTitle,
                     const QStringList &otherTitles, Callback callback)
    : m_style(style),
      m_callback(std::move(callback))
{
    m_titles = otherTitles;
    // With cancel "No" and others "Yes" and "Later", an alert numbers them No 0, Yes 1, Later 2,
    // and a sheet Yes 0, Later 1, No 2. An empty cancel title adds no button and leaves
    // m_cancelIndex at -1.
    if (!cancelTitle.isEmpty()) {
        if (style == Style::Alert) {
            m_titles.prepend(cancelTitle);
            m_cancelIndex = 0;
        } else {
            m_titles.append(cancelTitle);
            m_cancelIndex = int(m_titles.size()) - 1;
        }
    }
    // Titles and cancel index must be final here: makeButton() reads both and ties each button to
    // its index for good. The buttons have no parent until build() puts them into a card.
    for (int i = 0; i < m_titles.size(); ++i)
        m_buttons.append(makeButton(i));
    build(title, message);
    // A click beside the buttons keeps the keyboard on the alert; Tab goes round the buttons alone.
    setFocusPolicy(Qt::ClickFocus);
    m_escapeIndex = m_cancelIndex;
    focusDefaultButton();
}

QPushButton *AlertView::makeButton(int index)
{
    auto *button = new QPushButton(View::buttonTitle(m_titles[index]));
    button->setFixedHeight(m_style == Style::Alert ? alertButtonHeight : sheetButtonHeight);
    QFont font = button->font();
    font.setPixelSize(m_style == Style::Alert ? 17 : 20);
    font.setBold(index == m_cancelIndex);
    button->setFont(font);
    button->setStyleSheet(QStringLiteral(
        "QPushButton { border: none; outline: none; background: transparent; color: palette(highlight); }"
        "QPushButton:pressed { background: #e6e6e6; }"
        "QPushButton:focus { border: 2px solid palette(highlight); border-radius: 8px; margin: 4px; }"));
    // The filter lets the alert see arrow keys before the button acts on them.
    button->installEventFilter(this);
    connect(button, &QPushButton::clicked, this, [this, index] { dismissWithClickedButtonIndex(index, true); });
    return button;
}

void AlertView::build(const QString &title, const QString &message)
{
    m_message = message;
    m_card = card();
    // In the alert from the start, so that the buttons' tab order is the alert's.
    m_card->setParent(this);
    auto *layout = static_cast<QVBoxLayout *>(m_card->layout());
    const bool alert = m_style == Style::Alert;
    if (!title.isEmpty() || !message.isEmpty()) {
        // The texts get a column of their own as the card's first item; setAccessoryView()
        // recognises them by that nested QVBoxLayout.
        auto *texts = new QVBoxLayout;
        texts->setContentsMargins(16, alert ? 20 : 14, 16, alert ? 20 : 14);
        texts->setSpacing(4);
        if (!title.isEmpty())
            texts->addWidget(alert ? label(title, 17, true, Qt::black) : label(title, 13, true, Qt::gray));
        if (!message.isEmpty())
            texts->addWidget(label(message, 14, false, Qt::black));
        layout->addLayout(texts);
    }

    // Stacked, the other buttons come first and cancel last; two buttons of an alert share one row.
    QList<QPushButton *> stacked;
    for (int i = 0; i < m_buttons.size(); ++i) {
        if (i != m_cancelIndex)
            stacked.append(m_buttons[i]);
    }
    QPushButton *cancel = m_cancelIndex >= 0 ? m_buttons[m_cancelIndex] : nullptr;
    if (alert && m_buttons.size() == 2 && titlesFitHalfRows()) {
        // A separator goes only between items, so a card without texts does not begin with a line.
        if (layout->count() > 0)
            layout->addWidget(line(Qt::Horizontal));
        auto *row = new QHBoxLayout;
        row->setSpacing(0);
        row->addWidget(m_buttons[0]);
        row->addWidget(line(Qt::Vertical));
        row->addWidget(m_buttons[1]);
        layout->addLayout(row);
        m_shownOrder = m_buttons;
    } else {
        // For an alert with Cancel 0, A 1 and B 2, the screen order becomes A, B, Cancel, while
        // the answers keep their indices.
        if (alert && cancel)
            stacked.append(cancel);
        for (QPushButton *button : std::as_const(stacked)) {
            if (layout->count() > 0)
                layout->addWidget(line(Qt::Horizontal));
            layout->addWidget(button);
        }
        // A sheet's cancel button stands in a card of its own. It joins the list only after the
        // loop above, which would otherwise have put it into the main card, and so still comes
        // last in the focus order.
        if (!alert && cancel) {
            m_cancelCard = card();
            m_cancelCard->layout()->addWidget(cancel);
            m_cancelCard->setParent(this);
            stacked.append(cancel);
        }
        m_shownOrder = stacked;
    }
    for (qsizetype i = 1; i < m_shownOrder.size(); ++i)
        setTabOrder(m_shownOrder[i - 1], m_shownOrder[i]);
}

bool AlertView::titlesFitHalfRows() const
{
    // Half the card, less the separator and a margin each side.
    const int room = (alertWidth - 1) / 2 - 2 * halfRowMargin;
    // The room is (270 - 1) / 2 = 134, less 16, so 118 pixels: one title of 119 is enough to stack
    // both buttons. Each button is measured in its own font, as a bold cancel title is wider.
    return std::all_of(m_buttons.cbegin(), m_buttons.cend(), [room](const QPushButton *button) {
        return button->fontMetrics().horizontalAdvance(button->text()) <= room;
    });
}

void AlertView::present()
{
    QWidget *window = Window::keyWindow();
    if (!window)
        window = QApplication::activeWindow();
    // The size must be set before placeCards(), which works from width() and height(). Setting a
    // parent also hides a widget, so show() has to follow.
    if (window) {
        setParent(window);
        setGeometry(window->rect());
    } else {
        resize(Window::phoneWidth, Window::phoneHeight);
    }
    View::endEditing(window ? window : this);
    placeCards();
    show();
    WindowOverlays::add(this);
    // The focus goes on to the default button through the focus proxy. Without one the alert
    // itself takes it, and keyPressEvent() still gets Escape.
    setFocus();
    WindowKeyboard::hold(this);
    ViewEffect::setAlpha(this, 0.0);
    ViewAnimation::animate(ViewEffect::of(this), "opacity", 1.0, fadeSeconds);
}

void AlertView::placeCards()
{
    if (!m_card)
        return;
    // An alert is centred at its fixed width: in a window 390 wide its card starts at x = 60.
    if (m_style == Style::Alert) {
        const int height = heightFor(m_card, alertWidth);
        m_card->setGeometry((width() - alertWidth) / 2, (this->height() - height) / 2, alertWidth, height);
        return;
    }
    const int cardWidth = width() - 2 * sheetMargin;
    // A sheet is stacked from the bottom up. At height 640 with a cancel card of 57, bottom starts
    // at 632, the cancel card at 575, and bottom moves to 567, which leaves a gap of 8 under the
    // main card.
    int bottom = height() - sheetMargin;
    if (m_cancelCard) {
        const int cancelHeight = heightFor(m_cancelCard, cardWidth);
        m_cancelCard->setGeometry(sheetMargin, bottom - cancelHeight, cardWidth, cancelHeight);
        bottom -= cancelHeight + sheetMargin;
    }
    const int height = heightFor(m_card, cardWidth);
    m_card->setGeometry(sheetMargin, bottom - height, cardWidth, height);
    // A sheet with only a cancel button has nothing in its main card, which is hidden until an
    // accessory view fills it.
    m_card->setVisible(m_card->layout()->count() > 0);
}

void AlertView::dismissWithClickedButtonIndex(int index, bool animated)
{
    // A second click or key during the fade-out, or a call from within the callback, ends here, so
    // the callback runs once.
    if (m_dismissing)
        return;
    m_dismissing = true;
    setAttribute(Qt::WA_TransparentForMouseEvents);
    WindowKeyboard::release(this);
    // The alert may be destroyed along with its window before the fade ends; the guarded pointer
    // is then null and the lambda does nothing.
    QPointer<AlertView> self(this);
    auto gone = [self](bool finished) {
        if (finished && self) {
            self->hide();
            self->deleteLater();
        }
    };
    // Without animation the alert is hidden at once, but deleteLater() waits for the event loop,
    // so the members read below still exist.
    if (animated)
        ViewAnimation::animate(ViewEffect::of(this), "opacity", 0.0, fadeSeconds, gone);
    else
        gone(true);
    // The callback runs from a copy because it may destroy the alert, and the stored function with
    // it. Nothing may touch a member after the call.
    const Callback callback = m_callback;
    if (callback)
        callback(index);
}

void AlertView::setAccessoryView(QWidget *view)
{
    auto *layout = static_cast<QVBoxLayout *>(m_card->layout());
    if (m_accessoryView) {
        // The old view leaves the layout now, as its deletion comes later and it would still count
        // as an item below.
        layout->removeWidget(m_accessoryView);
        m_accessoryView->deleteLater();
    }
    m_accessoryView = view;
    if (view) {
        // Under the texts (the card's one column of labels, when there are texts), over the buttons.
        QLayoutItem *first = layout->count() > 0 ? layout->itemAt(0) : nullptr;
        // The row of two buttons is a layout as well, but a QHBoxLayout, so the cast fails for it
        // and the view goes in at 0, above the buttons.
        const bool texts = first && qobject_cast<QVBoxLayout *>(first->layout());
        layout->insertWidget(texts ? 1 : 0, view);
        view->show();
    }
    // The card's height has changed, so its position must be worked out again.
    placeCards();
}

int AlertView::defaultButtonIndex() const
{
    if (m_style != Style::Alert)
        return -1;
    // The escape button wins even over a lone button. An alert with two buttons and neither cancel
    // nor escape gives -1, so no answer is preselected.
    if (m_escapeIndex >= 0)
        return m_escapeIndex;
    return m_titles.size() == 1 ? 0 : -1;
}

void AlertView::setEscapeButtonIndex(int index)
{
    m_escapeIndex = index;
    focusDefaultButton();
}

void AlertView::focusDefaultButton()
{
    // The focus moves along only while it is where it started, not from a button the customer went to.
    const bool started = hasFocus();
    // hasFocus() follows the proxy, so it had to be read before this call. An index of -1 yields a
    // null button, which clears the proxy.
    setFocusProxy(m_buttons.value(defaultButtonIndex()));
    if (started)
        setFocus(Qt::OtherFocusReason);
}

bool AlertView::eventFilter(QObject *watched, QEvent *event)
{
    // Anything that is not a push button casts to null, which is not in the list, and gets -1.
    const qsizetype at = m_shownOrder.indexOf(qobject_cast<QPushButton *>(watched));
    if (at < 0 || event->type() != QEvent::KeyPress)
        return QWidget::eventFilter(watched, event);
    // A button's own arrow keys would send the focus out of the alert.
    int step = 0;
    switch (static_cast<QKeyEvent *>(event)->key()) {
    case Qt::Key_Left:
    case Qt::Key_Up:
        step = -1;
        break;
    case Qt::Key_Right:
    case Qt::Key_Down:
        step = 1;
        break;
    default:
        return QWidget::eventFilter(watched, event);
    }
    const qsizetype count = m_shownOrder.size();
    // Adding count keeps the left side of % from going negative: with three buttons, up from 0
    // gives (0 - 1 + 3) % 3 = 2, and down from 2 gives 6 % 3 = 0.
    m_shownOrder[(at + step + count) % count]->setFocus(step > 0 ? Qt::TabFocusReason : Qt::BacktabFocusReason);
    return true;
}

// Keys come here when the focused child has left them unhandled and they pass up to its parents.
void AlertView::keyPressEvent(QKeyEvent *event)
{
    if (event->key() == Qt::Key_Escape && m_escapeIndex >= 0) {
        dismissWithClickedButtonIndex(m_escapeIndex, true);
        return;
    }
    // Return answers as the button the focus is on, which takes Space itself; an accessory's keys stay its own.
    const int focused = int(m_buttons.indexOf(qobject_cast<QPushButton *>(focusWidget())));
    if ((event->key() == Qt::Key_Return || event->key() == Qt::Key_Enter) && focused >= 0) {
        dismissWithClickedButtonIndex(focused, true);
        return;
    }
    QWidget::keyPressEvent(event);
}

void AlertView::paintEvent(QPaintEvent *)
{
    QPainter painter(this);
    painter.fillRect(rect(), dimColour);
}

void AlertView::resizeEvent(QResizeEvent *)
{
    placeCards();
}
