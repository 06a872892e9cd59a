/*
 * Shows a flat list of messages as a table of grouped bubbles over an input bar. groupMessages
 * cuts the list behind messages() into sections, kept in m_conversation, from which the table's
 * sections, rows and cells are answered; flatIndex turns a table position back into a place in the
 * flat list for the row heights and for configureMessageCell. m_conversation is rebuilt only in
 * viewWillAppear and refreshMessages, so a change to the list has to be followed by one of them
 * before the table shows it. viewDidLoad has to run before either, as it makes the table and the
 * input bar.
 */
#include "features/messages/screens/TKMessagingViewController.h"

#include "features/messages/screens/TKMessage.h"
#include "platform/lists/MessageBubbleCell.h"
#include "platform/lists/TableView.h"
#include "platform/views/ImageNamed.h"
#include "platform/views/MessageInputView.h"
#include "platform/views/SystemColor.h"
#include "platform/views/TextMeasure.h"
#include "platform/views/View.h"
#include "ui/format/NVUtils.h"
#include "ui/style/BrandPalette.h"

#include <QLabel>
#include <QPainter>

TKMessagingViewController::TKMessagingViewController(SessionCalls &calls, QWidget *parent)
    : GenericViewController(calls, parent)
{
}

void TKMessagingViewController::viewDidLoad()
{
    GenericViewController::viewDidLoad();
    setup();
    // Asked once, so that a subclass's balloons apply.
    m_balloonSendImage = balloonImageForSending();
    m_balloonReceiveImage = balloonImageForReceiving();
}

void TKMessagingViewController::setup()
{
    View::setBackgroundColor(this, Qt::white);
    m_tableView = new TableView(this);
    m_tableView->setSeparatorStyle(TableView::SeparatorStyle::None);
    // A day's label scrolls away with its messages: held on top, it would be drawn over a long bubble.
    m_tableView->setHeadersStayOnTop(false);
    m_tableView->setAllowsSelection(false);
    // The maker asks for messageMaxWidth() when a cell is made, so a subclass's width applies. The
    // cast in cellForRowAtIndexPath relies on this identifier giving a MessageBubbleCell.
    m_tableView->registerCell(cellIdentifier,
                              [this] { return new MessageBubbleCell(cellIdentifier, messageMaxWidth()); });
    m_tableView->setDataSource(this);
    m_tableView->setDelegate(this);
    m_tableViewHeaderView = new QWidget(this);
    m_tableViewHeaderView->resize(width(), tableHeaderHeight);
    m_tableView->setTableHeaderView(m_tableViewHeaderView);
    m_tableView->setGeometry(rect());

    // Made after the table because Qt draws a later sibling on top, and because the bar is handed
    // the table before it is positioned.
    m_inputView = new MessageInputView(this);
    m_inputView->setDelegate(this);
    m_inputView->setTableView(m_tableView);
    m_inputView->adjustPosition();
}

void TKMessagingViewController::viewWillAppear(bool animated)
{
    GenericViewController::viewWillAppear(animated);
    // Regrouped at each appearance, which takes in messages added to the list while the screen was
    // hidden.
    m_conversation = grouppedMessages();
    m_tableView->reloadData();
}

void TKMessagingViewController::viewDidAppear(bool animated)
{
    GenericViewController::viewDidAppear(animated);
    // Only the first appearance jumps to the newest message; coming back to the screen does not
    // scroll again.
    if (!m_scrolledOnce) {
        m_scrolledOnce = true;
        scrollToNewest(false);
    }
}

// Each message is compared with the one just before it, not with the section's first, so a section
// can span more than the interval. With 86400, messages on Monday 10:00, Tuesday 09:00 and
// Wednesday 10:00 lie 82800 and 90000 seconds apart: the first two share a section and the third
// opens another.
TKMessagingViewController::Groups TKMessagingViewController::groupMessages(const Messages *messages, qint64 interval)
{
    if (!messages)
        return {};
    // An empty list gives one empty section here, while the loop below would give none; this is
    // why scrollToNewest tests the last section too.
    if (interval == 0)
        return {*messages};
    Groups groups;
    for (int index = 0; index < messages->size(); ++index) {
        const auto &message = messages->at(index);
        if (index > 0) {
            const QDateTime previous = messages->at(index - 1)->date();
            const QDateTime date = message->date();
            const bool opensGroup = previous.isValid() && date.isValid() && previous.secsTo(date) >= interval;
            if (!opensGroup) {
                // There is a last group here, as the first message skips the comparison and opens
                // one.
                groups.last().append(message);
                continue;
            }
        }
        groups.append({message});
    }
    return groups;
}

TKMessagingViewController::Groups TKMessagingViewController::grouppedMessages()
{
    return groupMessages(messages(), intervalForMessagesGrouping());
}

void TKMessagingViewController::sendMessage(const std::shared_ptr<TKMessage> &message)
{
    appendMessage(message, true);
}

void TKMessagingViewController::receiveMessage(const std::shared_ptr<TKMessage> &message)
{
    appendMessage(message, false);
}

void TKMessagingViewController::appendMessage(const std::shared_ptr<TKMessage> &message, bool fromMe)
{
    // The side is set before the table reloads, since the balloon and the text colour are chosen
    // from it. Without a list the message is not kept, but the refresh still runs.
    message->setFromMe(fromMe);
    if (Messages *list = messages())
        list->append(message);
    refreshMessages();
}

void TKMessagingViewController::refreshMessages()
{
    m_conversation = grouppedMessages();
    m_tableView->reloadData();
    scrollToNewest(true);
}

void TKMessagingViewController::scrollToNewest(bool animated)
{
    if (m_conversation.isEmpty() || m_conversation.last().isEmpty())
        return;
    // Sections and rows count from 0, so sections of 2 and 3 messages give section 1, row 2.
    const IndexPath last(int(m_conversation.size()) - 1, int(m_conversation.last().size()) - 1);
    m_tableView->scrollToRowAtIndexPath(last, TableView::ScrollPosition::Bottom, animated);
}

QImage TKMessagingViewController::tintImage(const QImage &image, const QColor &color)
{
    // SourceIn needs the alpha channel of this format: the fill is weighted by the picture's
    // alpha, so clear pixels stay clear and soft edges stay soft, while the picture's own colours
    // are lost.
    QImage tinted = image.convertToFormat(QImage::Format_ARGB32_Premultiplied);
    QPainter painter(&tinted);
    painter.setCompositionMode(QPainter::CompositionMode_SourceIn);
    painter.fillRect(tinted.rect(), color);
    return tinted;
}

TKBalloon TKMessagingViewController::balloonImageForSending()
{
    return {tintImage(imageNamed(QStringLiteral("bubble")), BrandPalette::brandGreen()), QMargins(21, 17, 27, 16)};
}

TKBalloon TKMessagingViewController::balloonImageForReceiving()
{
    return {tintImage(imageNamed(QStringLiteral("bubbleReceive")), SystemColor::lightGray()), QMargins(27, 17, 17, 21)};
}

QFont TKMessagingViewController::messageFont()
{
    // The same font serves the cell and heightForMessageForIndex; if the two differed, the row
    // height would no longer fit the drawn text.
    QFont font = this->font();
    font.setPixelSize(16);
    font.setWeight(QFont::Light);
    return font;
}

int TKMessagingViewController::flatIndex(const IndexPath &indexPath) const
{
    // The sizes of the earlier sections are added to the row: with sections of 2 and 3 messages,
    // section 1, row 1 gives 1 + 2 = 3.
    int index = indexPath.row();
    for (int section = 0; section < indexPath.section(); ++section)
        index += int(m_conversation.at(section).size());
    return index;
}

int TKMessagingViewController::heightForMessageForIndex(int index)
{
    const Messages *list = messages();
    if (!list || index < 0 || index >= list->size())
        return 0;
    const auto &message = list->at(index);
    const QSize user = userImageSize();
    // Media rows ignore the text: with the base's sizes the height is max(100, 0) + 20 = 120.
    if (message->type() != 0)
        return std::max(mediaThumbnailSize().height(), user.height()) + 20;
    const int horizontalMargins = MessageBubbleCell::textMarginLeft + MessageBubbleCell::textMarginRight;
    const int verticalMargins = MessageBubbleCell::textMarginTop + MessageBubbleCell::textMarginBottom;
    QSize size = TextMeasure::sizeForText(message->text(), messageFont(), messageMaxWidth());
    // A text narrower than the smallest balloon is measured again at that balloon's inner width;
    // the base's 0 switches this off.
    if (balloonMinWidth() != 0 && size.width() < balloonMinWidth() - horizontalMargins)
        size = TextMeasure::sizeForText(message->text(), messageFont(), balloonMinWidth() - horizontalMargins);
    int height = size.height();
    if (balloonMinHeight() != 0 && height < balloonMinHeight() - verticalMargins)
        height = balloonMinHeight() - verticalMargins;
    height += verticalMargins;
    // QSize(0, 0) counts as empty, so with the base's answer a row is the balloon's height plus
    // 20.
    if (user.isEmpty())
        return height + 20;
    return std::max(height, user.height()) + 20;
}

int TKMessagingViewController::numberOfSectionsInTableView(TableView *)
{
    return int(m_conversation.size());
}

int TKMessagingViewController::numberOfRowsInSection(TableView *, int section)
{
    return int(m_conversation.value(section).size());
}

TableViewCell *TKMessagingViewController::cellForRowAtIndexPath(TableView *tableView, const IndexPath &indexPath)
{
    auto *cell = static_cast<MessageBubbleCell *>(tableView->dequeueReusableCell(cellIdentifier, indexPath));
    const auto &message = m_conversation.at(indexPath.section()).at(indexPath.row());
    const TKBalloon &balloon = message->fromMe() ? m_balloonSendImage : m_balloonReceiveImage;
    cell->setMessageFont(messageFont());
    cell->setBalloonImage(balloon.image, balloon.capInsets);
    cell->setTextColor(message->fromMe() ? Qt::white : Qt::black);
    cell->setMessage(message->text(), message->fromMe());
    // The subclass comes after the standard look so that its changes stand, and before the layout
    // so that they are taken into account.
    configureMessageCell(cell, flatIndex(indexPath));
    cell->layoutSubviews();
    return cell;
}

int TKMessagingViewController::heightForRowAtIndexPath(TableView *, const IndexPath &indexPath)
{
    return heightForMessageForIndex(flatIndex(indexPath));
}

int TKMessagingViewController::heightForHeaderInSection(TableView *, int)
{
    // The 0 goes with the null view from viewForHeaderInSection: without grouping there is no day
    // label.
    return intervalForMessagesGrouping() != 0 ? sectionHeaderHeight : 0;
}

QWidget *TKMessagingViewController::viewForHeaderInSection(TableView *, int section)
{
    if (intervalForMessagesGrouping() == 0 || m_conversation.value(section).isEmpty())
        return nullptr;
    // The section's first message gives the date, so a section that runs past midnight keeps the
    // day it opened on.
    const QDateTime date = m_conversation.at(section).first()->date();
    const QDateTime now = m_referenceDate.isValid() ? m_referenceDate : QDateTime::currentDateTime();
    auto *label = View::plainLabel(nullptr, 12, Qt::gray);
    QFont font = label->font();
    font.setWeight(QFont::Light);
    label->setFont(font);
    label->setAlignment(Qt::AlignCenter);
    label->setText(date.isValid() ? NVUtils::buildDateStringForConversationFromDate(date, now) : QStringLiteral("-"));
    return label;
}
