/*
 * Lays out an alert row as a fixed-size mark beside a wrapping text, and switches both between the
 * read and the unread look.
 */
#include "features/messages/cells/AlertsCell.h"

#include "platform/views/ImageNamed.h"
#include "platform/views/View.h"
#include "ui/style/BrandPalette.h"

#include <QHBoxLayout>
#include <QLabel>

namespace {

constexpr int alertsCellIconSide = 20;

} // namespace

AlertsCell::AlertsCell(QWidget *parent)
    : TableViewCell(identifier, parent),
      m_unreadImageView(new QLabel(contentView())),
      m_descriptionLabel(View::plainLabel(contentView(), 15, BrandPalette::brandGreen()))
{
    setBackgroundColor(BrandPalette::lightBackground());
    setSeparatorInset(0);
    m_unreadImageView->setPixmap(QPixmap::fromImage(imageNamed(QStringLiteral("icon_msg_unread"))));
    m_unreadImageView->setFixedSize(alertsCellIconSide, alertsCellIconSide);
    m_unreadImageView->setAlignment(Qt::AlignCenter);
    // Read rows keep the mark's place, so every text starts at one line.
    QSizePolicy keepPlace = m_unreadImageView->sizePolicy();
    keepPlace.setRetainSizeWhenHidden(true);
    m_unreadImageView->setSizePolicy(keepPlace);
    m_descriptionLabel->setWordWrap(true);
    auto *layout = new QHBoxLayout(contentView());
    layout->setContentsMargins(10, 12, 15, 12);
    layout->setSpacing(8);
    // Aligned to the top, the mark stays level with the start of a text that wraps over several
    // lines.
    layout->addWidget(m_unreadImageView, 0, Qt::AlignTop);
    layout->addWidget(m_descriptionLabel, 1);
    // Brings the flag, the mark and the font weight into agreement before the first row is filled.
    setUnread(false);
}

// A reused cell keeps its last look, so the data source has to call this for every row it fills,
// read ones included.
void AlertsCell::setUnread(bool unread)
{
    m_unread = unread;
    m_unreadImageView->setVisible(unread);
    QFont font = m_descriptionLabel->font();
    font.setBold(unread);
    m_descriptionLabel->setFont(font);
}

void AlertsCell::setDescription(const QString &text)
{
    m_descriptionLabel->setText(text);
}
