/*
 * Shows one instalment in three zones: number, date and situation at the left, four amount lines
 * in the middle, and direction icons between and after them. The constructor makes the labels,
 * setPlan fills them and picks the icons from the sign of the net instalment, and resizeEvent
 * places everything by hand. Captions, values and currencies are matched by line index, so their
 * orders have to agree.
 */
#include "features/accounts/cells/FinancialPlanCell.h"

#include "client/models/dashboard/FinancialPlanWrapper.h"
#include "platform/Decimal.h"
#include "platform/NVLocalized.h"
#include "platform/views/AttributedLabel.h"
#include "platform/views/AttributedString.h"
#include "platform/views/ImageNamed.h"
#include "platform/views/View.h"
#include "ui/format/AttributedStringNorvik.h"
#include "ui/format/CurrencyFormat.h"
#include "ui/format/DateNorvik.h"
#include "ui/format/MissingValue.h"
#include "ui/style/BrandPalette.h"
#include "ui/views/TintedImageView.h"

#include <QLabel>
#include <QPixmap>

namespace {

constexpr int financialPlanCellMargin = 12;
constexpr int financialPlanCellIconSide = 24;
constexpr int rightIconWidth = 16;
// The left column (number, date, situation) ends here; the amounts start after the middle icon.
constexpr int leftColumnWidth = 84;
constexpr int lineHeight = 28;
constexpr int financialPlanCellCurrencyWidth = 36;
constexpr int financialPlanCellCaptionWidth = 64;

// One key for each amount line, from top to bottom. The order must match the values list in
// resizeEvent, net instalment, capital, interest, capital owed, or a caption would stand beside
// the wrong amount.
const char *const captionKeys[] = {"PLAN_TOTAL_VALUE", "PLAN_CAPITAL_VALUE", "PLAN_INTEREST_VALUE",
                                   "PLAN_CAPITAL_DEBT"};

AttributedString signedAmount(const QString &text)
{
    return AttributedStringNorvik::formatValueString(Decimal::fromString(text));
}

} // namespace

FinancialPlanCell::FinancialPlanCell(QWidget *parent)
    : TableViewCell(identifier, parent),
      m_numbAmortizationLbl(View::plainLabel(contentView(), 16, BrandPalette::brandGreen())),
      m_expirationInterestLbl(View::plainLabel(contentView(), 13, BrandPalette::captionGray())),
      m_situationLbl(View::plainLabel(contentView(), 12, BrandPalette::captionGray())),
      m_liquidRentLabel(new AttributedLabel(contentView())),
      m_capitalValueLbl(new AttributedLabel(contentView())),
      m_interestValueLbl(new AttributedLabel(contentView())),
      m_capitalDebtLbl(new AttributedLabel(contentView())),
      m_middleImgView(new QLabel(contentView())),
      m_rightImgView(new TintedImageView(contentView()))
{
    setBackgroundColor(Qt::white);
    setSeparatorInset(0);
    QFont bold = m_numbAmortizationLbl->font();
    bold.setBold(true);
    m_numbAmortizationLbl->setFont(bold);
    m_situationLbl->setWordWrap(true);
    // Each key yields a caption and a currency label, so both lists end up as long as captionKeys
    // and can be indexed by the same line number.
    for (const char *key : captionKeys) {
        QLabel *caption = View::plainLabel(contentView(), 12, BrandPalette::captionGray());
        caption->setText(NVLocalized(key));
        m_captions.append(caption);
        m_currencyLbls.append(View::plainLabel(contentView(), 12, BrandPalette::captionGray()));
    }
    for (AttributedLabel *value : {m_liquidRentLabel, m_capitalValueLbl, m_interestValueLbl, m_capitalDebtLbl}) {
        // Each amount has a single line of fixed height, so it must not wrap; right alignment puts
        // the ends of the four amounts under each other.
        value->setWordWrap(false);
        value->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
    }
    m_middleImgView->setAlignment(Qt::AlignCenter);
}

void FinancialPlanCell::setPlan(const std::shared_ptr<FinancialPlanWrapper> &plan, const QString &currency)
{
    m_plan = plan;
    // With a null plan the method stops here: plan() returns null and the labels and icons are not
    // touched.
    if (!plan)
        return;
    m_numbAmortizationLbl->setText(plan->numbAmortization);
    m_expirationInterestLbl->setText(DateNorvik::toStringWithAppFormat(plan->expirationInterest));
    m_situationLbl->setText(QStringLiteral("Situação: %1").arg(plan->situation));
    m_liquidRentLabel->setAttributedText(signedAmount(plan->liquidRent));
    m_capitalValueLbl->setAttributedText(signedAmount(plan->capitalValue));
    m_interestValueLbl->setAttributedText(signedAmount(plan->interestValue));
    m_capitalDebtLbl->setAttributedText(signedAmount(plan->capitalDebt));
    // All four amounts are in the account's currency, so one text serves every line.
    for (QLabel *label : std::as_const(m_currencyLbls))
        label->setText(MissingValue::orDash(currency));

    // A net instalment that is not a number reads as zero, as a plain number reading would; a zero one moves
    // nothing: grey icons, as a zero movement has.
    const Decimal rent = Decimal::fromString(plan->liquidRent);
    const bool zero = rent.isNaN() || CurrencyFormat::showsZero(rent);
    // Zero is ruled out first, so the sign counts only for an amount that moves something. A net
    // instalment of 12.50 is a credit and takes the credit pair; -12.50 is neither zero nor credit
    // and takes the debit pair.
    const bool credit = !zero && !rent.isNegative();
    m_middleImageName = zero ? QStringLiteral("icon_middle_zero")
        : credit             ? QStringLiteral("icon_middle_credit")
                             : QStringLiteral("icon_middle_debit");
    // Zero has a middle picture of its own but borrows the credit picture at the right, which the
    // tint below turns grey.
    m_rightImageName = credit || zero ? QStringLiteral("icon_right_credit") : QStringLiteral("icon_right_debit");
    m_middleImgView->setPixmap(QPixmap::fromImage(imageNamed(m_middleImageName)));
    m_rightImgView->setImage(imageNamed(m_rightImageName));
    // The tint is set in both cases, so the grey of a zero instalment does not stay when the cell
    // is given another plan.
    m_rightImgView->setTintColor(zero ? BrandPalette::zeroMovementGray() : QColor());
}

void FinancialPlanCell::resizeEvent(QResizeEvent *event)
{
    TableViewCell::resizeEvent(event);
    const int width = contentView()->width();
    m_numbAmortizationLbl->setGeometry(financialPlanCellMargin, 12, leftColumnWidth - financialPlanCellMargin, 24);
    m_expirationInterestLbl->setGeometry(financialPlanCellMargin, 40, leftColumnWidth - financialPlanCellMargin, 20);
    m_situationLbl->setGeometry(financialPlanCellMargin, 64, leftColumnWidth - financialPlanCellMargin, 60);
    // Here height is the class constant of 150, not the widget's height, so the icon's top is (150
    // - 24) / 2 = 63.
    m_middleImgView->setGeometry(leftColumnWidth, (height - financialPlanCellIconSide) / 2, financialPlanCellIconSide,
                                 financialPlanCellIconSide);
    const int amountsLeft = leftColumnWidth + financialPlanCellIconSide + 8;
    const int amountsRight = width - financialPlanCellMargin - rightIconWidth - 6;
    const int valueLeft = amountsLeft + financialPlanCellCaptionWidth;
    // At a width of 360 the amounts zone runs from 116 to 326. The caption takes 116 to 180, the
    // value is 110 wide and ends at 290, and the currency starts at 294, after a gap of 4.
    const int valueWidth = amountsRight - financialPlanCellCurrencyWidth - valueLeft;
    const QList<AttributedLabel *> values{m_liquidRentLabel, m_capitalValueLbl, m_interestValueLbl, m_capitalDebtLbl};
    for (int line = 0; line < values.size(); ++line) {
        // The lines start at 14, 46, 78 and 110, and the last ends at 138, within the row's height
        // of 150. A fifth line would not fit.
        const int top = 14 + line * (lineHeight + 4);
        m_captions.at(line)->setGeometry(amountsLeft, top, financialPlanCellCaptionWidth, lineHeight);
        values.at(line)->setGeometry(valueLeft, top, valueWidth, lineHeight);
        m_currencyLbls.at(line)->setGeometry(amountsRight - financialPlanCellCurrencyWidth + 4, top,
                                             financialPlanCellCurrencyWidth - 4, lineHeight);
    }
    m_rightImgView->setGeometry(width - financialPlanCellMargin - rightIconWidth, (height - rightIconWidth) / 2,
                                rightIconWidth, rightIconWidth);
}
