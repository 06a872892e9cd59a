/*
 * Shows a deposit rate as a card: the duration on top, the minimum and maximum amounts with their
 * currencies in the middle, and the rate at the bottom. setRate turns the wrapper's strings into
 * display texts through the helpers below, which pass on text they cannot read as a number.
 * paintEvent draws the rounded background and resizeEvent sets the fixed rows.
 */
#include "features/accounts/cells/InterestRateCell.h"

#include "client/models/deposits/RateWrapper.h"
#include "client/models/deposits/TermsAssetWrapper.h"
#include "platform/Decimal.h"
#include "platform/NVLocalized.h"
#include "platform/NVLocalizedCount.h"
#include "platform/views/View.h"
#include "ui/format/CurrencyFormat.h"
#include "ui/style/BrandPalette.h"

#include <QLabel>
#include <QPainter>

namespace {

constexpr int interestRateCellMargin = 20;
constexpr int interestRateCellCornerRadius = 10;
constexpr int interestRateCellCurrencyWidth = 50;

QString amountText(const std::shared_ptr<TermsAssetWrapper> &asset)
{
    // A missing asset goes to the formatter as NaN and not as zero, so that a limit that is absent
    // is not taken for a limit of 0.
    return CurrencyFormat::money(asset ? Decimal::fromString(asset->value) : Decimal::nan());
}

// A whole number of days in words; anything else as the server writes it.
QString durationText(const QString &days)
{
    bool whole = false;
    // toLongLong accepts the text only if all of it is an integer: 90 is counted as days, while
    // 90-180 leaves whole false and is returned unchanged.
    const qint64 count = days.toLongLong(&whole);
    return whole ? NVLocalizedCount("INTEREST_RATE_DAYS", count) : days;
}

// A plain number as a percentage with its decimals as written and a decimal comma; anything else as written.
QString rateText(const QString &rate)
{
    if (Decimal::strictFromString(rate).isNaN())
        return rate;
    // The text itself is edited, not the parsed number, so 2.50 becomes 2,50 and keeps its last
    // zero. The replacement works on a copy, because replace changes the string in place.
    return NVLocalized("INTEREST_RATE_PERCENT").arg(QString(rate).replace(u'.', u','));
}

} // namespace

InterestRateCell::InterestRateCell(QWidget *parent)
    : CollectionViewCell(identifier, parent),
      m_durationLabel(View::plainLabel(contentView(), 18, BrandPalette::brandGreen())),
      m_minInfoLabel(View::plainLabel(contentView(), 13, BrandPalette::captionGray())),
      m_minValueLabel(View::plainLabel(contentView(), 17, BrandPalette::brandGreen())),
      m_minCurrencyLabel(View::plainLabel(contentView(), 13, BrandPalette::captionGray())),
      m_maxInfoLabel(View::plainLabel(contentView(), 13, BrandPalette::captionGray())),
      m_maxValueLabel(View::plainLabel(contentView(), 17, BrandPalette::brandGreen())),
      m_maxCurrencyLabel(View::plainLabel(contentView(), 13, BrandPalette::captionGray())),
      m_rateLabel(View::plainLabel(contentView(), 18, BrandPalette::brandGreen()))
{
    // The rounded card is drawn in paintEvent; a solid background would fill the corners around
    // it.
    setBackgroundColor(Qt::transparent);
    m_minInfoLabel->setText(NVLocalized("MINIMUM"));
    m_maxInfoLabel->setText(NVLocalized("MAXIMUM"));
    QFont bold = m_durationLabel->font();
    bold.setBold(true);
    m_durationLabel->setFont(bold);
    m_rateLabel->setFont(bold);
    for (QLabel *value : {m_minValueLabel, m_maxValueLabel})
        value->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
    m_rateLabel->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
}

void InterestRateCell::setRate(const std::shared_ptr<RateWrapper> &rate)
{
    m_rate = rate;
    // Null is stored, but the labels keep the texts they had.
    if (!rate)
        return;
    m_durationLabel->setText(NVLocalized("INTEREST_RATE_DURATION").arg(durationText(rate->durationInDays)));
    m_rateLabel->setText(NVLocalized("INTEREST_RATE_RATE").arg(rateText(rate->rate)));
    m_minValueLabel->setText(amountText(rate->minimum));
    m_maxValueLabel->setText(amountText(rate->maximum));
    // The two limits are checked separately, as either may be missing; its currency is then left
    // empty.
    m_minCurrencyLabel->setText(rate->minimum ? rate->minimum->currency : QString());
    m_maxCurrencyLabel->setText(rate->maximum ? rate->maximum->currency : QString());
}

void InterestRateCell::paintEvent(QPaintEvent *)
{
    QPainter painter(this);
    painter.setRenderHint(QPainter::Antialiasing);
    painter.setPen(Qt::NoPen);
    painter.setBrush(BrandPalette::lightGreen());
    // The labels are child widgets, so Qt paints them after this and they lie on top of the card.
    painter.drawRoundedRect(rect(), interestRateCellCornerRadius, interestRateCellCornerRadius);
}

void InterestRateCell::resizeEvent(QResizeEvent *event)
{
    CollectionViewCell::resizeEvent(event);
    const int width = contentView()->width();
    // The 8 is the gap between amount and currency. At a width of 320 the amount gets 222 and ends
    // at 242, and the currency takes 250 to 300.
    const int valueWidth = width - 2 * interestRateCellMargin - interestRateCellCurrencyWidth - 8;
    m_durationLabel->setGeometry(interestRateCellMargin, 14, width - 2 * interestRateCellMargin, 26);
    // The last number is the top of the row; the amount and its currency sit 16 below it, at 66
    // for the minimum and 108 for the maximum.
    const QList<std::tuple<QLabel *, QLabel *, QLabel *, int>> rows{
        {m_minInfoLabel, m_minValueLabel, m_minCurrencyLabel, 50},
        {m_maxInfoLabel, m_maxValueLabel, m_maxCurrencyLabel, 92},
    };
    for (const auto &[info, value, currency, top] : rows) {
        info->setGeometry(interestRateCellMargin, top, valueWidth, 18);
        value->setGeometry(interestRateCellMargin, top + 16, valueWidth, 24);
        currency->setGeometry(width - interestRateCellMargin - interestRateCellCurrencyWidth, top + 16,
                              interestRateCellCurrencyWidth, 24);
    }
    // The maximum's amount ends at 132, so the rate starts 8 below it and ends at 166. These
    // positions are fixed, so the card must be at least that high to show it whole.
    m_rateLabel->setGeometry(interestRateCellMargin, 140, width - 2 * interestRateCellMargin, 26);
}
