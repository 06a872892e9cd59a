/*
 * Walks a test through the messages screens: from the side menu to the list, from a row to its
 * thread, and back. Screens are found by casting whatever MenuDriver reports on top of the front
 * stack, so a lookup gives null while another screen is there. Steps that change screen wait for
 * the new one and for the loader to go before they return, and the reading helpers expect a screen
 * obtained that way. The typing helpers do not wait for what the text sets off.
 */
#include "support/MessagesDriver.h"

#include "app/base/NVEmptyView.h"
#include "client/models/messages/ConversationWrapper.h"
#include "features/messages/screens/AlertsViewController.h"
#include "features/messages/screens/MessagesListViewController.h"
#include "features/messages/screens/MessagesViewController.h"
#include "platform/lists/MessageBubbleCell.h"
#include "platform/lists/SwipeActionsView.h"
#include "platform/lists/TableView.h"
#include "platform/views/MessageInputView.h"
#include "platform/views/NavigationBar.h"
#include "platform/views/NavigationController.h"
#include "platform/views/SearchBar.h"
#include "platform/views/SegmentedControl.h"
#include "support/AppFixture.h"
#include "support/LoginDriver.h"
#include "support/MenuDriver.h"

#include <QAbstractButton>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QTest>

#include <algorithm>

namespace {

template <class Screen>
Screen *top(AppFixture &app)
{
    return qobject_cast<Screen *>(MenuDriver::frontScreen(app));
}

// Orders widgets by their y within their parent, as findChildren() and section order need not
// match what is seen from top to bottom. Item is a pointer type, and the list is sorted as a copy.
template <class Item>
QList<Item> byTop(QList<Item> items)
{
    std::sort(items.begin(), items.end(), [](const auto *a, const auto *b) { return a->y() < b->y(); });
    return items;
}

} // namespace

MessagesListViewController *MessagesDriver::listScreen(AppFixture &app)
{
    return top<MessagesListViewController>(app);
}

MessagesViewController *MessagesDriver::threadScreen(AppFixture &app)
{
    return top<MessagesViewController>(app);
}

AlertsViewController *MessagesDriver::alertsScreen(AppFixture &app)
{
    return top<AlertsViewController>(app);
}

MessagesListViewController *MessagesDriver::openFromMenu(AppFixture &app)
{
    if (!MenuDriver::openMenu(app))
        return nullptr;
    MenuViewController *menu = MenuDriver::menu(app);
    // The messages row is polled for after the click on its parent row, since it need not be in
    // the menu at once; rowOf() gives -1 until then.
    if (!MenuDriver::tapRow(menu, QStringLiteral("MENU_OTHERS"))
        || !AppFixture::waitFor([menu] { return MenuDriver::rowOf(menu, QStringLiteral("MENU_OTHERS_MESSAGES")) >= 0; })
        || !MenuDriver::tapRow(menu, QStringLiteral("MENU_OTHERS_MESSAGES")))
        return nullptr;
    // A finished load has given the empty state its title, whatever the outcome.
    const bool loaded = AppFixture::waitFor([&app] {
        // Looked up anew at each poll because the front screen changes while the menu closes. The
        // null test comes first and guards the reads after it.
        MessagesListViewController *list = listScreen(app);
        return list && !MenuDriver::isMenuOpen(app) && !list->emptyView()->emptyLabel()->text().isEmpty()
            && !LoginDriver::hasLoader();
    });
    return loaded ? listScreen(app) : nullptr;
}

MessagesListViewController *MessagesDriver::logInAndOpen(AppFixture &app, const QString &user, const QString &password)
{
    return MenuDriver::logInWithMenu(app, user, password) ? openFromMenu(app) : nullptr;
}

QStringList MessagesDriver::subjects(MessagesListViewController *list)
{
    QStringList subjects;
    for (const auto &conversation : list->rows())
        subjects.append(conversation->subject);
    return subjects;
}

void MessagesDriver::chooseSegment(MessagesListViewController *list, int segment)
{
    const QList<QAbstractButton *> buttons = list->segmentedControl()->findChildren<QAbstractButton *>();
    for (QAbstractButton *button : buttons) {
        // Buttons are matched by their text, so the segments' titles must differ, or more than one
        // would be clicked. An index out of range gives an empty title, which matches no button
        // that has text.
        if (button->text() == list->segmentedControl()->titles().value(segment))
            QTest::mouseClick(button, Qt::LeftButton);
    }
}

MessagesViewController *MessagesDriver::openRow(AppFixture &app, MessagesListViewController *list, int row)
{
    TableView *table = list->tableView();
    // The row is scrolled into view before its rectangle is turned into a viewport point, since
    // the click has to land on visible ground.
    table->scrollToRowAtIndexPath(IndexPath(0, row), TableView::ScrollPosition::None);
    const QRect rect = table->rectForRowAtIndexPath(IndexPath(0, row));
    QTest::mouseClick(table->viewport(), Qt::LeftButton, {}, rect.center() - table->contentOffset());
    // Both waits must succeed: the thread on top, then no loader over it. The screen is then
    // looked up again for the caller.
    if (!AppFixture::waitFor([&app] { return threadScreen(app) != nullptr; }) || !LoginDriver::waitForNoLoader())
        return nullptr;
    return threadScreen(app);
}

bool MessagesDriver::tapSwipeButton(MessagesListViewController *list, int row, const QString &title)
{
    TableView *table = list->tableView();
    // Reveals the buttons by a call instead of a drag. They are drawn in one view, so the click is
    // aimed at a rectangle inside it.
    table->showSwipeActionsForRowAtIndexPath(IndexPath(0, row));
    SwipeActionsView *buttons = table->swipeActionsView();
    if (!buttons || !buttons->isVisible())
        return false;
    // An action and its rectangle share an index. The first action with the title is clicked, and
    // the result is false when none has it.
    for (int index = 0; index < buttons->actions().size(); ++index) {
        if (buttons->actions().at(index).title == title) {
            QTest::mouseClick(buttons, Qt::LeftButton, {}, buttons->actionRects().at(index).center());
            return true;
        }
    }
    return false;
}

void MessagesDriver::typeText(QWidget *widget, const QString &text)
{
    // A key gives a whole character, both halves of an emoji at once.
    for (const char32_t character : text.toUcs4()) {
        // A newline goes as the Return key; other characters travel as the event's text under an
        // unknown key. "Hi" and one emoji outside the basic plane are four UTF-16 units in the
        // string but three key events.
        if (character == U'\n')
            QTest::keyClick(widget, Qt::Key_Return);
        else
            QTest::sendKeyEvent(QTest::Click, widget, Qt::Key_unknown, QString::fromUcs4(&character, 1),
                                Qt::NoModifier);
    }
}

void MessagesDriver::search(MessagesListViewController *list, const QString &text)
{
    QLineEdit *field = list->searchBar()->textField();
    QTest::mouseClick(field, Qt::LeftButton);
    typeText(field, text);
}

void MessagesDriver::send(MessagesViewController *thread, const QString &text)
{
    MessageInputView *bar = thread->messageInputView();
    // Focus is set directly, before typing, so that the text view takes the keys as the focused
    // field.
    bar->textView()->setFocus();
    typeText(bar->textView(), text);
    QTest::mouseClick(bar->sendButton(), Qt::LeftButton);
}

QList<MessageBubbleCell *> MessagesDriver::bubbles(MessagesViewController *thread)
{
    QList<MessageBubbleCell *> shown;
    for (MessageBubbleCell *cell : thread->tableView()->viewport()->findChildren<MessageBubbleCell *>()) {
        // Hidden cells are still children of the viewport and are left out.
        if (cell->isVisible())
            shown.append(cell);
    }
    return byTop(shown);
}

QStringList MessagesDriver::dayHeaders(MessagesViewController *thread)
{
    TableView *table = thread->tableView();
    QList<QLabel *> headers;
    for (int section = 0; section < table->numberOfSections(); ++section) {
        // Sections whose header is absent or is not a label are skipped, so the result can be
        // shorter than the number of sections.
        if (auto *label = qobject_cast<QLabel *>(table->headerViewForSection(section)))
            headers.append(label);
    }
    QStringList texts;
    for (QLabel *label : byTop(headers))
        texts.append(label->text());
    return texts;
}

SandboxFault MessagesDriver::serverError(const QByteArray &message)
{
    // The message is put into the JSON as it stands, so it must already be escaped: a bare quote
    // in it would end the string early.
    return {.status = 500,
            .contentType = QByteArray("application/json"),
            .body = R"({"code":"service_error","message":")" + message + R"("})"};
}

bool MessagesDriver::goBack(AppFixture &app)
{
    NavigationController *stack = MenuDriver::frontStack(app);
    if (!stack)
        return false;
    // Taken before the back signal, which changes the stack. With three screens the index is 3 - 2
    // = 1, the one under the top; with one screen it is -1 and value() gives null.
    ViewController *below = stack->viewControllers().value(stack->viewControllers().size() - 2);
    Q_EMIT stack->navigationBar()->backButtonClicked();
    // Compares with the very screen that was below, so landing on a different one does not count
    // as going back.
    return AppFixture::waitFor([&app, below] { return MenuDriver::frontScreen(app) == below; })
        && LoginDriver::waitForNoLoader();
}
