/*
 * Lays out a movement as an arrow, a column with date and description, and an amount at the right.
 * The constructor fixes the layout once; setMov then fills the parts from a movement and may be
 * called again, as rows are reused. fittingHeight asks that same layout for its height, so it
 * answers for the movement set last.
 */
#include "app/home/HomeLastMovsCell.h"

#include "client/models/accounts/MovementWrapper.h"
#include "platform/Decimal.h"
#include "platform/views/ImageNamed.h"
#include "platform/views/View.h"
#include "ui/format/CurrencyFormat.h"
#include "ui/format/DateNorvik.h"
#include "ui/style/BrandPalette.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QVBoxLayout>

namespace {

constexpr int homeLastMovsCellArrowSide = 16;

void setTextColor(QLabel *label, const QColor &color)
{
    // The palette is copied, changed and set back, because a widget hands out its own palette
    // read-only.
    QPalette palette = label->palette();
    palette.setColor(QPalette::WindowText, color);
    label->setPalette(palette);
}

} // namespace

HomeLastMovsCell::HomeLastMovsCell(QWidget *parent)
    : TableViewCell(identifier, parent),
      m_arrowImageView(new QLabel(contentView())),
      m_dateLabel(View::plainLabel(contentView(), 13, BrandPalette::captionGray())),
      m_movDescriptionLabel(View::plainLabel(contentView(), 15, Qt::black)),
      m_amountLabel(View::plainLabel(contentView(), 16, BrandPalette::brandGreen()))
{
    setBackgroundColor(Qt::white);
    m_arrowImageView->setFixedSize(homeLastMovsCellArrowSide, homeLastMovsCellArrowSide);
    m_movDescriptionLabel->setAlignment(Qt::AlignLeft | Qt::AlignTop);
    m_movDescriptionLabel->setWordWrap(true);
    // The amount keeps its width; a long description wraps and gives way.
    m_movDescriptionLabel->setSizePolicy(QSizePolicy::Ignored, QSizePolicy::Preferred);
    m_amountLabel->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
    QFont bold = m_amountLabel->font();
    bold.setBold(true);
    m_amountLabel->setFont(bold);

    auto *texts = new QVBoxLayout;
    texts->setSpacing(2);
    // With the stretch after the description, this keeps the two texts centred in a row taller
    // than they are.
    texts->addStretch();
    texts->addWidget(m_dateLabel);
    texts->addWidget(m_movDescriptionLabel);
    texts->addStretch();
    auto *row = new QHBoxLayout(contentView());
    row->setContentsMargins(20, 6, 20, 6);
    row->setSpacing(12);
    row->addWidget(m_arrowImageView, 0, Qt::AlignVCenter);
    // The stretch factor of 1 gives the texts the width that the arrow and the amount leave over.
    row->addLayout(texts, 1);
    row->addWidget(m_amountLabel, 0, Qt::AlignVCenter);
}

int HomeLastMovsCell::fittingHeight(int width) const
{
    // And the table's separator line under the content.
    return contentView()->layout()->totalHeightForWidth(width) + 1;
}

// Sets each part on every call, blank ones included, or a reused row would keep the arrow or text
// of its former movement. A null movement leaves the date and description blank.
void HomeLastMovsCell::setMov(const std::shared_ptr<MovementWrapper> &mov)
{
    m_mov = mov;
    const Decimal amount = Decimal::fromString(mov ? mov->amount : QString());
    // Zero (a waived fee) moved nothing: no arrow, no colour.
    const bool moved = !amount.isNaN() && !CurrencyFormat::showsZero(amount);
    // So "12.50" is a credit, with the up arrow and green, and "-12.50" a debit, with the down
    // arrow and red. When moved is false, credit is false too, which is why the choices below test
    // moved first.
    const bool credit = moved && !amount.isNegative();
    m_arrowImageName = !moved ? QString()
        : credit              ? QStringLiteral("arrow_balance_up_small")
                              : QStringLiteral("arrow_balance_down_small");
    m_arrowImageView->setPixmap(m_arrowImageName.isEmpty() ? QPixmap()
                                                           : QPixmap::fromImage(imageNamed(m_arrowImageName)));
    m_dateLabel->setText(mov ? DateNorvik::toStringWithAppFormat(mov->date) : QString());
    m_movDescriptionLabel->setText(mov ? mov->movementDescription : QString());
    const QString currency = mov && !mov->balanceCurrency.isEmpty() ? mov->balanceCurrency : QString();
    m_amountLabel->setText(CurrencyFormat::money(amount, currency));
    setTextColor(m_amountLabel,
                 !moved       ? BrandPalette::captionGray()
                     : credit ? BrandPalette::brandGreen()
                              : QColor(Qt::red));
}
