/*
 * Lays a line edit and a flat button side by side and turns their signals and focus events into
 * calls on one delegate; without a delegate nothing is reported. The bar keeps no search state of
 * its own: text, editing and the button's visibility are read back from the two children.
 * setShowsCancelButton and resizeEvent both end in layoutField, which places them.
 */
#include "platform/views/SearchBar.h"

#include "platform/views/SearchBarDelegate.h"
#include "platform/views/SystemText.h"
#include "platform/views/View.h"

#include <QEvent>
#include <QFocusEvent>
#include <QLineEdit>
#include <QPushButton>

namespace {

constexpr int searchBarMargin = 8;
constexpr int cancelWidth = 80;

} // namespace

SearchBar::SearchBar(QWidget *parent)
    : QWidget(parent),
      m_field(new QLineEdit(this)),
      m_cancel(new QPushButton(View::buttonTitle(SystemText::cancel()), this))
{
    setFixedHeight(height);
    m_field->setClearButtonEnabled(true);
    m_field->setPlaceholderText(SystemText::search());
    // Editing starts with a tap, never because the screen came up.
    m_field->setFocusPolicy(Qt::ClickFocus);
    m_field->setStyleSheet(QStringLiteral("QLineEdit { background: white; border: none; border-radius: 6px; "
                                          "padding: 0 6px; }"));
    m_field->installEventFilter(this);
    m_cancel->setFlat(true);
    // Tab reaches it; a click leaves the focus where it was.
    m_cancel->setFocusPolicy(Qt::TabFocus);
    m_cancel->hide();
    // textEdited comes from the user's edits and not from QLineEdit::setText, so a text set by
    // code is reported once, by setText below.
    connect(m_field, &QLineEdit::textEdited, this, [this](const QString &text) {
        if (m_delegate)
            m_delegate->textDidChange(this, text);
    });
    connect(m_field, &QLineEdit::returnPressed, this, [this] {
        if (m_delegate)
            m_delegate->searchBarSearchButtonClicked(this);
    });
    connect(m_cancel, &QPushButton::clicked, this, [this] {
        if (m_delegate)
            m_delegate->searchBarCancelButtonClicked(this);
    });
}

QString SearchBar::text() const
{
    return m_field->text();
}

void SearchBar::setText(const QString &text)
{
    // An unchanged text is not reported, which also stops the recursion when a delegate sets the
    // same text again from textDidChange.
    if (m_field->text() == text)
        return;
    m_field->setText(text);
    if (m_delegate)
        m_delegate->textDidChange(this, text);
}

void SearchBar::setPlaceholder(const QString &placeholder)
{
    m_field->setPlaceholderText(placeholder);
}

void SearchBar::setBarTintColor(const QColor &color)
{
    View::setBackgroundColor(this, color);
}

bool SearchBar::showsCancelButton() const
{
    // isHidden tells what was asked of the button, so the answer holds even before the bar is on
    // screen, when isVisible would still be false.
    return !m_cancel->isHidden();
}

void SearchBar::setShowsCancelButton(bool shows)
{
    m_cancel->setVisible(shows);
    layoutField();
}

bool SearchBar::isEditing() const
{
    return m_field->hasFocus();
}

void SearchBar::resignFirstResponder()
{
    m_field->clearFocus();
}

void SearchBar::endEditing()
{
    setShowsCancelButton(false);
    resignFirstResponder();
}

void SearchBar::endSearch()
{
    // Emptied before the focus goes, so that a delegate told of the end of editing already reads
    // an empty text.
    setText(QString());
    endEditing();
}

bool SearchBar::eventFilter(QObject *watched, QEvent *event)
{
    if (watched == m_field && m_delegate) {
        if (event->type() == QEvent::FocusIn) {
            if (!m_delegate->searchBarShouldBeginEditing(this)) {
                // Refused: the focus goes back without an edit.
                QMetaObject::invokeMethod(
                    m_field, [field = m_field] { field->clearFocus(); }, Qt::QueuedConnection);
                return true;
            }
            m_delegate->searchBarTextDidBeginEditing(this);
        } else if (event->type() == QEvent::FocusOut) {
            m_delegate->searchBarTextDidEndEditing(this);
        }
    }
    return QWidget::eventFilter(watched, event);
}

void SearchBar::resizeEvent(QResizeEvent *event)
{
    QWidget::resizeEvent(event);
    layoutField();
}

void SearchBar::layoutField()
{
    // In a bar 320 wide with the button shown, the field takes 320 - 16 - 80 = 224 from x = 8, and
    // the button starts where it ends, at 232; without the button the field is 304 wide.
    const int cancel = showsCancelButton() ? cancelWidth : 0;
    m_field->setGeometry(searchBarMargin, searchBarMargin, width() - 2 * searchBarMargin - cancel,
                         height - 2 * searchBarMargin);
    m_cancel->setGeometry(width() - searchBarMargin - cancelWidth, searchBarMargin, cancelWidth,
                          height - 2 * searchBarMargin);
}
