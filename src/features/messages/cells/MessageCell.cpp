#include "features/messages/cells/MessageCell.h"

#include "client/models/messages/ConversationTypeWrapper.h"
#include "client/models/messages/ConversationWrapper.h"
#include "features/messages/cells/ConversationRecipient.h"
#include "platform/NVLocalized.h"
#include "platform/views/ImageNamed.h"
#include "platform/views/View.h"
#include "ui/format/NVUtils.h"
#include "ui/style/BrandPalette.h"

#include <QLabel>
#include <QPixmap>

namespace {

constexpr int messageCellMargin = 10;
constexpr int messageCellIconSide = 20;
constexpr int textLeft = messageCellMargin + messageCellIconSide + 8;
constexpr int messageCellCaptionWidth = 60;
constexpr int timeWidth = 90;

} // namespace

MessageCell::MessageCell(QWidget *parent)
    : TableViewCell(identifier, parent),
      m_readImageView(new QLabel(contentView())),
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
    for (QLabel *label : {m_senderLabel, m_typeLabel, m_subjectLabel})
        label->setSizePolicy(QSizePolicy::Ignored, QSizePolicy::Preferred);
}

void MessageCell::setData(const std::shared_ptr<ConversationWrapper> &data, const QDateTime &now)
{
    m_data = data;
    m_senderLabel->setText(ConversationRecipient::nameOf(data.get()));
    m_subjectLabel->setText(data->subject);
    const unsigned type = data->conversationType ? data->conversationType->identifier.toUInt() : 0;
    m_typeLabel->setText(NVUtils::buildConversationTypeString(type));
    m_messageTimeLabel->setText(NVUtils::buildTodayYesterdayStringFromDate(data->lastChangeDate, now));

    // Shown whenever the reply gave a count, "0" included; the picture says whether any is unread.
    m_readImageView->setVisible(!data->customerUnreadMessages.isNull());
    m_readImageName = data->customerUnreadMessages.toLongLong() > 0 ? QStringLiteral("icon_msg_unread")
                                                                    : QStringLiteral("icon_msg_read");
    m_readImageView->setPixmap(QPixmap::fromImage(imageNamed(m_readImageName)));
    layoutRow();
}

void MessageCell::resizeEvent(QResizeEvent *event)
{
    TableViewCell::resizeEvent(event);
    layoutRow();
}

void MessageCell::layoutRow()
{
    const int width = contentView()->width();
    m_readImageView->setGeometry(messageCellMargin, 10, messageCellIconSide, messageCellIconSide);
    m_senderLabel->setGeometry(textLeft, 8, width - textLeft - timeWidth - messageCellMargin, 22);
    m_messageTimeLabel->setGeometry(width - messageCellMargin - timeWidth, 8, timeWidth, 22);
    m_typeInfoLabel->setGeometry(textLeft, 32, messageCellCaptionWidth, 18);
    m_typeLabel->setGeometry(textLeft + messageCellCaptionWidth, 32,
                             width - textLeft - messageCellCaptionWidth - messageCellMargin, 18);
    m_subjectInfoLabel->setGeometry(textLeft, 52, messageCellCaptionWidth, 18);
    m_subjectLabel->setGeometry(textLeft + messageCellCaptionWidth, 52,
                                width - textLeft - messageCellCaptionWidth - messageCellMargin, 18);
}
