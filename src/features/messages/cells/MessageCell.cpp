/*
 * Shows one conversation as a list row of three text lines with an icon on the left and the time
 * on the right. The constructor fixes everything that is the same for every row: fonts, captions,
 * widths and the grid. setData then fills in the rest, and it sets each varying label and icon on
 * every call, so a reused cell carries nothing over from its previous conversation.
 */
#include "features/messages/cells/MessageCell.h"

#include "client/models/messages/ConversationTypeWrapper.h"
#include "client/models/messages/ConversationWrapper.h"
#include "features/messages/cells/ConversationRecipient.h"
#include "platform/NVLocalized.h"
#include "platform/views/ImageNamed.h"
#include "platform/views/View.h"
#include "ui/format/NVUtils.h"
#include "ui/style/BrandPalette.h"

#include <QGridLayout>
#include <QLabel>
#include <QPixmap>

namespace {

constexpr int messageCellMargin = 10;
constexpr int messageCellIconSide = 20;
constexpr int messageCellCaptionWidth = 60;
constexpr int timeWidth = 90;
constexpr int attachmentWidth = 14;

// The grid's rows and columns.
enum MessageCellRow { senderRow, typeRow, subjectRow };
// The sender spans the caption and value columns, as it has no caption; the type and subject
// values span from the value column to the time column, as only the first row has a clip and a
// time.
enum MessageCellColumn { iconColumn, captionColumn, valueColumn, attachmentColumn, timeColumn };

} // namespace

MessageCell::MessageCell(QWidget *parent)
    : TableViewCell(identifier, parent),
      m_readImageView(new QLabel(contentView())),
      m_attachmentImageView(new QLabel(contentView())),
      m_senderLabel(View::plainLabel(contentView(), 15, BrandPalette::brandGreen())),
      m_messageTimeLabel(View::plainLabel(contentView(), 12, BrandPalette::captionGray())),
      m_typeInfoLabel(View::plainLabel(contentView(), 13, BrandPalette::captionGray())),
      m_typeLabel(View::plainLabel(contentView(), 13, Qt::black)),
      m_subjectInfoLabel(View::plainLabel(contentView(), 13, BrandPalette::captionGray())),
      m_subjectLabel(View::plainLabel(contentView(), 13, Qt::black))
{
    setBackgroundColor(Qt::white);
    setSeparatorInset(0);
    QFont bold = m_senderLabel->font();
    bold.setBold(true);
    m_senderLabel->setFont(bold);
    m_messageTimeLabel->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
    m_typeInfoLabel->setText(NVLocalized("MESSAGE_TYPE"));
    m_subjectInfoLabel->setText(NVLocalized("CONVERSATION_SUBJECT"));
    m_readImageView->setAlignment(Qt::AlignCenter);
    m_readImageView->setFixedSize(messageCellIconSide, messageCellIconSide);
    m_attachmentImageView->setAlignment(Qt::AlignCenter);
    m_attachmentImageView->setFixedWidth(attachmentWidth);
    m_attachmentImageView->setPixmap(QPixmap::fromImage(imageNamed(QStringLiteral("icon_attachment"))));
    m_attachmentImageView->hide();
    m_messageTimeLabel->setFixedWidth(timeWidth);
    m_typeInfoLabel->setFixedWidth(messageCellCaptionWidth);
    // With the Ignored policy a long text does not ask for its full width, so it cannot widen the
    // grid and push the clip and the time out of the row.
    for (QLabel *label : {m_senderLabel, m_typeLabel, m_subjectLabel})
        label->setSizePolicy(QSizePolicy::Ignored, QSizePolicy::Preferred);

    auto *grid = new QGridLayout(contentView());
    grid->setContentsMargins(messageCellMargin, 8, messageCellMargin, 8);
    grid->setHorizontalSpacing(0);
    grid->setVerticalSpacing(2);
    // 20 for the icon plus 8 of gap makes 28. The minimum holds even while the icon is hidden, so
    // the texts of all rows start at the same place.
    grid->setColumnMinimumWidth(iconColumn, messageCellIconSide + 8);
    grid->setColumnStretch(valueColumn, 1);
    grid->setRowMinimumHeight(senderRow, 22);
    grid->addWidget(m_readImageView, senderRow, iconColumn, Qt::AlignLeft | Qt::AlignTop);
    grid->addWidget(m_senderLabel, senderRow, captionColumn, 1, 2);
    grid->addWidget(m_attachmentImageView, senderRow, attachmentColumn);
    grid->addWidget(m_messageTimeLabel, senderRow, timeColumn);
    grid->addWidget(m_typeInfoLabel, typeRow, captionColumn);
    grid->addWidget(m_typeLabel, typeRow, valueColumn, 1, 3);
    grid->addWidget(m_subjectInfoLabel, subjectRow, captionColumn);
    grid->addWidget(m_subjectLabel, subjectRow, valueColumn, 1, 3);
    // The empty row below the subject takes up spare height, which keeps the three text rows
    // together at the top.
    grid->setRowStretch(subjectRow + 1, 1);
}

// data must not be null: the recipient's name could cope with that, but the lines after it read
// the conversation directly.
void MessageCell::setData(const std::shared_ptr<ConversationWrapper> &data, const QDateTime &now)
{
    m_data = data;
    m_senderLabel->setText(ConversationRecipient::nameOf(data.get()));
    m_subjectLabel->setText(data->subject);
    // A conversation without a type, or with an identifier that is not a number, is treated as
    // type 0.
    const unsigned type = data->conversationType ? data->conversationType->identifier.toUInt() : 0;
    m_typeLabel->setText(NVUtils::buildConversationTypeString(type));
    m_messageTimeLabel->setText(NVUtils::buildTodayYesterdayStringFromDate(data->lastChangeDate, now));

    // Shown whenever the reply gave a count, "0" included; the picture says whether any is unread.
    m_readImageView->setVisible(!data->customerUnreadMessages.isNull());
    // A count of 3 gives the unread picture and 0 the read one. A missing count converts to 0 as
    // well, so readImageName then names the read picture although the icon is hidden.
    m_readImageName = data->customerUnreadMessages.toLongLong() > 0 ? QStringLiteral("icon_msg_unread")
                                                                    : QStringLiteral("icon_msg_read");
    m_readImageView->setPixmap(QPixmap::fromImage(imageNamed(m_readImageName)));
    // Only a mark: no request fetches a file, so the thread opens none.
    m_attachmentImageView->setVisible(data->hasAttachments);
}
