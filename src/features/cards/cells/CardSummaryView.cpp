/*
 * Lays out and paints a full-width band that acts as one button. The band paints only its
 * gradient; the picture, texts and arrow are child widgets drawn over it. Those children ignore
 * the mouse, so the whole band answers a click. setCard() fills in the number and switches the
 * caption, whose text is set once in the constructor.
 */
#include "features/cards/cells/CardSummaryView.h"

#include "client/models/cards/CardWrapper.h"
#include "platform/NVLocalized.h"
#include "platform/views/ImageNamed.h"
#include "platform/views/View.h"
#include "ui/style/BrandPalette.h"
#include "ui/style/Gradient.h"
#include "ui/views/TintedImageView.h"

#include <QLabel>
#include <QPainter>

namespace {

// Compared exactly with the card's product; any other value hides the caption.
const QString debitProduct = QStringLiteral("CRT_DEBITO");
constexpr int cardSummaryViewArrowSide = 16;

} // namespace

CardSummaryView::CardSummaryView(QWidget *parent)
    : QAbstractButton(parent),
      m_iconUser(new TintedImageView(imageNamed(QStringLiteral("icon_debit_card_placeholder")), this)),
      m_cardNumberLabel(View::plainLabel(this, 18, Qt::white)),
      m_cardBalanceLabel(View::plainLabel(this, 14, BrandPalette::lightBackground())),
      m_arrowImageView(new TintedImageView(imageNamed(QStringLiteral("arrow_rigth")), this))
{
    setFixedHeight(height);
    setCursor(Qt::PointingHandCursor);
    m_arrowImageView->setTintColor(Qt::white);
    QFont bold = m_cardNumberLabel->font();
    bold.setBold(true);
    m_cardNumberLabel->setFont(bold);
    m_cardBalanceLabel->setText(NVLocalized("DEBIT_CARD"));
    // A button draws its children with the style sheet's text colour, not their palettes.
    m_cardNumberLabel->setStyleSheet(QStringLiteral("color: white; background: transparent;"));
    m_cardBalanceLabel->setStyleSheet(
        QStringLiteral("color: %1; background: transparent;").arg(BrandPalette::lightBackground().name()));
    // Without this a child could take the press and the button would miss the click. The casts
    // give the list a single element type.
    for (QWidget *part : {static_cast<QWidget *>(m_iconUser), static_cast<QWidget *>(m_cardNumberLabel),
                          static_cast<QWidget *>(m_cardBalanceLabel), static_cast<QWidget *>(m_arrowImageView)})
        part->setAttribute(Qt::WA_TransparentForMouseEvents);
}

void CardSummaryView::setCard(const CardWrapper &card)
{
    // The values are copied into the label, so a card that changes later must be passed again.
    m_cardNumberLabel->setText(card.cardNumber);
    m_cardBalanceLabel->setVisible(card.product == debitProduct);
}

void CardSummaryView::paintEvent(QPaintEvent *)
{
    // Replaces the button's painting entirely, so pressed and focused states look the same as the
    // resting one.
    QPainter painter(this);
    painter.fillRect(rect(),
                     Gradient::linearGradientWithFrame(rect(), Gradient::LeftToRight, BrandPalette::brandGreen(),
                                                       BrandPalette::lightGreen()));
}

void CardSummaryView::resizeEvent(QResizeEvent *event)
{
    QAbstractButton::resizeEvent(event);
    // The class's own height constant hides the inherited method, so the call names QWidget.
    const int h = QWidget::height();
    m_iconUser->setGeometry(16, (h - 40) / 2, 50, 40);
    const int textLeft = 80;
    // The 48 keeps the text clear of the arrow: at width 375 it ends at 327 and the arrow starts
    // at 335. In the 80 high band the number sits at 16 and the caption at 42.
    const int textWidth = width() - textLeft - 48;
    m_cardNumberLabel->setGeometry(textLeft, h / 2 - 24, textWidth, 24);
    m_cardBalanceLabel->setGeometry(textLeft, h / 2 + 2, textWidth, 20);
    m_arrowImageView->setGeometry(width() - 40, (h - cardSummaryViewArrowSide) / 2, cardSummaryViewArrowSide,
                                  cardSummaryViewArrowSide);
}
