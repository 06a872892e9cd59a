/*
 * Lays out a coloured bar, two lines of text and an arrow once, then refills them for each
 * TransferWrapper it is given. setSchedulingInfo writes only the texts and activeCell only the
 * bar's colour, so a reused card needs both calls to match its new record.
 */
#include "features/transfers/cells/SchedulingCell.h"

#include "client/models/transfers/TransferWrapper.h"
#include "platform/Decimal.h"
#include "platform/views/ImageNamed.h"
#include "platform/views/View.h"
#include "ui/format/CurrencyFormat.h"
#include "ui/format/DateNorvik.h"
#include "ui/style/BrandPalette.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QPixmap>
#include <QVBoxLayout>

namespace {

constexpr int barWidth = 6;

} // namespace

SchedulingCell::SchedulingCell(QWidget *parent)
    : CollectionViewCell(identifier, parent),
      m_leftBarView(new QWidget(this)),
      m_nameLabel(View::plainLabel(this, 16, BrandPalette::captionGray())),
      m_amountLabel(View::plainLabel(this, 15, BrandPalette::captionGray())),
      m_dateLabel(View::plainLabel(this, 15, BrandPalette::captionGray()))
{
    setBackgroundColor(Qt::white);
    m_leftBarView->setFixedWidth(barWidth);
    // Ignored drops the text's width from the size hint, so a long name or amount cannot push the
    // card wider.
    m_nameLabel->setSizePolicy(QSizePolicy::Ignored, QSizePolicy::Preferred);
    m_amountLabel->setSizePolicy(QSizePolicy::Ignored, QSizePolicy::Preferred);
    auto *arrow = new QLabel(this);
    arrow->setPixmap(QPixmap::fromImage(imageNamed(QStringLiteral("arrow_rigth"))));
    auto *lines = new QVBoxLayout;
    lines->setSpacing(4);
    // This stretch and the equal one at the end keep the two text lines vertically centred.
    lines->addStretch(1);
    lines->addWidget(m_nameLabel);
    auto *amountAndDate = new QHBoxLayout;
    // The amount takes the spare width, which leaves the date at its own width on the right.
    amountAndDate->addWidget(m_amountLabel, 1);
    amountAndDate->addWidget(m_dateLabel);
    lines->addLayout(amountAndDate);
    lines->addStretch(1);
    auto *row = new QHBoxLayout(this);
    row->setContentsMargins(0, 0, 15, 0);
    row->setSpacing(15);
    row->addWidget(m_leftBarView);
    row->addLayout(lines, 1);
    row->addWidget(arrow);
    // A new card has a green bar until activeCell(false) is called.
    activeCell(true);
}

QString SchedulingCell::payeeOf(const TransferWrapper &transfer)
{
    return transfer.beneficiaryName.isEmpty() ? transfer.destinationAccount : transfer.beneficiaryName;
}

void SchedulingCell::setSchedulingInfo(const std::shared_ptr<TransferWrapper> &transfer)
{
    m_transfer = transfer;
    // The texts below need a record; with null, the labels keep what they last showed.
    if (!transfer)
        return;
    m_nameLabel->setText(payeeOf(*transfer));
    m_amountLabel->setText(CurrencyFormat::money(Decimal::fromString(transfer->amount), transfer->currency));
    m_dateLabel->setText(DateNorvik::toStringWithAppFormat(transfer->operationDate));
}

void SchedulingCell::activeCell(bool active)
{
    View::setBackgroundColor(m_leftBarView, active ? BrandPalette::brandGreen() : BrandPalette::destructiveRed());
}
