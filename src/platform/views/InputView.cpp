/*
 * Slides a content view with a toolbar up over the bottom of a window and back down, driven by the
 * application's focus changes. Focus reaching the responder leads to present(); focus leaving both
 * the responder and this view leads to dismiss(), which emits nothing. The toolbar buttons and
 * Escape go through finish(), which dismisses, emits one signal and then moves the focus.
 * m_presented is the state they share, and it changes when a slide starts, not when it ends.
 */
#include "platform/views/InputView.h"

#include "platform/views/FocusRing.h"
#include "platform/views/SystemText.h"
#include "platform/views/ViewAnimation.h"
#include "platform/views/Window.h"
#include "platform/views/WindowKeyboard.h"

#include <QApplication>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QPushButton>
#include <QVBoxLayout>

namespace {

constexpr int toolbarHeight = 44;
constexpr double inputViewSlideSeconds = 0.25;

QPushButton *toolbarButton(const QString &title, bool bold)
{
    auto *button = new QPushButton(title);
    // Tab reaches it; a click leaves the focus on the field being edited.
    button->setFocusPolicy(Qt::TabFocus);
    button->setFixedHeight(toolbarHeight);
    QFont font = button->font();
    font.setPixelSize(17);
    font.setBold(bold);
    button->setFont(font);
    // The keyboard's ring shows where Tab is, in place of the style's focus frame.
    button->setStyleSheet(
        QStringLiteral("QPushButton { border: none; outline: none; background: transparent; padding: 0px 12px; }"));
    return button;
}

} // namespace

InputView::InputView(QWidget *content, QWidget *parent)
    : QWidget(parent),
      m_content(content),
      m_toolbar(new QWidget(this)),
      m_cancel(toolbarButton(SystemText::cancel(), false)),
      m_done(toolbarButton(SystemText::done(), true))
{
    // Its colours and those of its buttons come from the app's style sheet.
    m_toolbar->setObjectName(QStringLiteral("toolbar"));
    m_toolbar->setFixedHeight(toolbarHeight);
    auto *bar = new QHBoxLayout(m_toolbar);
    bar->setContentsMargins(0, 0, 0, 0);
    bar->addWidget(m_cancel);
    bar->addStretch();
    bar->addWidget(m_done);

    auto *layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(0);
    layout->addWidget(m_toolbar);
    layout->addWidget(content);
    hide();

    connect(m_cancel, &QPushButton::clicked, this, [this] { finish(false); });
    connect(m_done, &QPushButton::clicked, this, [this] { finish(true); });
    // Listens to the whole application, since the focus may go to a widget this view knows nothing
    // of.
    connect(qApp, &QApplication::focusChanged, this, &InputView::focusChanged);
}

InputView::~InputView()
{
    // Destroying its children moves the focus: the slot must not hear of it once this is no longer an InputView.
    disconnect(qApp, &QApplication::focusChanged, this, &InputView::focusChanged);
}

QSize InputView::sizeHint() const
{
    return QSize(Window::phoneWidth, toolbarHeight + m_content->sizeHint().height());
}

void InputView::attachTo(QWidget *responder)
{
    m_responder = responder;
    // A responder that already has the focus sends no further focus change, so the view comes up
    // here.
    if (responder && responder->hasFocus())
        present();
}

void InputView::focusChanged(QWidget *old, QWidget *now)
{
    if (!m_responder)
        return;
    // The window losing its activation (to a list popping up from the content, such as the date picker's months,
    // or to another application) takes the focus only for a while.
    if (!now && QApplication::activeWindow() != window())
        return;
    // Focus on the toolbar or in the content still counts as editing; otherwise using the picker
    // would take it down.
    const bool inside = now && (now == this || isAncestorOf(now));
    // Recorded only while the view is down, so moving from the content back to the responder does
    // not overwrite the place to return to.
    if (now == m_responder && !m_presented) {
        m_focusBefore = old;
        present();
    } else if (m_presented && now != m_responder && !inside)
        dismiss();
}

void InputView::present()
{
    if (m_presented)
        return;
    QWidget *window = m_responder ? m_responder->window() : Window::keyWindow();
    if (!window)
        return;
    m_presented = true;
    // Changing the parent hides a widget, so show() has to come after this.
    setParent(window);
    const int height = sizeHint().height();
    const QRect shown(0, window->height() - height, window->width(), height);
    // Starts one full height below its place: in a window 600 high with a hint of 260, it slides
    // from y 600 to y 340.
    setGeometry(shown.translated(0, height));
    show();
    raise();
    ViewAnimation::animate(this, "pos", shown.topLeft(), inputViewSlideSeconds);
}

void InputView::dismiss()
{
    if (!m_presented)
        return;
    // Cleared before the slide, so a present() during it takes effect, and the completion below
    // then leaves the view showing.
    m_presented = false;
    const QPoint hidden(x(), parentWidget() ? parentWidget()->height() : y() + height());
    ViewAnimation::animate(this, "pos", hidden, inputViewSlideSeconds, [this](bool finished) {
        if (finished && !m_presented)
            hide();
    });
}

void InputView::finish(bool isDone)
{
    // Read before dismiss() and the signals, since either may move the focus.
    const QWidget *focus = QApplication::focusWidget();
    const bool keyboardInside = focus && isAncestorOf(focus);
    dismiss();
    if (isDone)
        Q_EMIT done();
    else
        Q_EMIT cancelled();
    // The view already counts as down here, so the focus change this causes does not dismiss it a
    // second time.
    if (keyboardInside)
        WindowKeyboard::focusBack(window(), m_focusBefore, Qt::OtherFocusReason);
    else if (m_responder)
        m_responder->clearFocus();
}

void InputView::takeKeyboard()
{
    if (!m_presented || !FocusRing::isKeyboardInUse())
        return;
    if (QWidget *first = WindowKeyboard::nextWithin(m_content, m_content, true))
        first->setFocus(Qt::TabFocusReason);
}

bool InputView::focusNextPrevChild(bool next)
{
    QWidget *focus = QApplication::focusWidget();
    if (!focus || !isAncestorOf(focus))
        return QWidget::focusNextPrevChild(next);
    if (QWidget *control = WindowKeyboard::nextWithin(this, focus, next))
        control->setFocus(next ? Qt::TabFocusReason : Qt::BacktabFocusReason);
    // True even when no other control was found, so Tab does not leave for the rest of the window.
    return true;
}

void InputView::keyPressEvent(QKeyEvent *event)
{
    // Also gets the keys that the focused control inside left unhandled, so Escape works from the
    // content too.
    if (event->key() == Qt::Key_Escape && event->modifiers() == Qt::NoModifier)
        finish(false);
    else
        QWidget::keyPressEvent(event);
}
