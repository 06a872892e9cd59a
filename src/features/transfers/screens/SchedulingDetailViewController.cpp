/*
 * Shows one scheduled transfer as a scrolling column of captioned values, with nothing to edit.
 * viewDidLoad builds the empty labels in setupInfoView and then fills them from the members, so
 * that method has to run first and the members must be set before the view loads. The height of
 * the description block is worked out from the text and the screen's width, and resizeEvent
 * repeats that step alone.
 */
#include "features/transfers/screens/SchedulingDetailViewController.h"

#include "client/models/accounts/BankAccountWrapper.h"
#include "client/models/transfers/BeneficiaryWrapper.h"
#include "features/transfers/cells/BeneficiaryAvatar.h"
#include "platform/NVLocalized.h"
#include "platform/views/NavigationItem.h"
#include "platform/views/View.h"
#include "ui/format/CurrencyFormat.h"
#include "ui/format/DateNorvik.h"
#include "ui/format/MissingValue.h"
#include "ui/format/NVUtils.h"
#include "ui/style/BrandPalette.h"

#include <QFontMetricsF>
#include <QHBoxLayout>
#include <QLabel>
#include <QScrollArea>
#include <QVBoxLayout>

#include <cmath>

namespace {

constexpr int schedulingDetailMargin = 20;
constexpr int schedulingDetailAvatarSide = 40;
// Used both for the description label and for measuring its text; if the two differed, the block's
// height would not fit the text.
constexpr int descriptionPixelSize = 15;

QLabel *valueLabel(QWidget *parent, const QColor &color = Qt::black)
{
    QLabel *label = View::plainLabel(parent, 16, color);
    // With the width ignored, a long name or number does not widen the column. That matters
    // because the horizontal scroll bar is off and an overflow could not be reached.
    label->setSizePolicy(QSizePolicy::Ignored, QSizePolicy::Preferred);
    return label;
}

// A block of the detail: a column with the screen's margins.
QVBoxLayout *block(QWidget *content)
{
    auto *column = new QVBoxLayout;
    column->setContentsMargins(schedulingDetailMargin, 8, schedulingDetailMargin, 8);
    column->setSpacing(4);
    // The cast is unchecked: content must already have a QVBoxLayout. The new column is nested in
    // it, so the blocks appear in the order of the calls.
    static_cast<QVBoxLayout *>(content->layout())->addLayout(column);
    return column;
}

} // namespace

SchedulingDetailViewController::SchedulingDetailViewController(SessionCalls &calls, QWidget *parent)
    : GenericViewController(calls, parent)
{
}

int SchedulingDetailViewController::descriptionLines(const QString &text, int screenWidth)
{
    // Measures the text as one long line and divides it by the usable width, rounding up. On a
    // screen 370 wide a text of 700 pixels gives 700 / 320 = 2.19, so 3 lines; an empty text gives
    // 0. The screen must be wider than 50, so that the divisor is positive.
    QFont font;
    font.setPixelSize(descriptionPixelSize);
    const float textWidth = float(QFontMetricsF(font).horizontalAdvance(text));
    return int(std::ceil(textWidth / float(screenWidth - 50)));
}

void SchedulingDetailViewController::viewDidLoad()
{
    GenericViewController::viewDidLoad();
    View::setBackgroundColor(this, BrandPalette::lightBackground());
    // The order matters: this creates the labels and containers that the next two calls write to
    // without a null check.
    setupInfoView();
    setupView();
    setupPeriodicityView();
}

QLabel *SchedulingDetailViewController::addCaption(QWidget *parent, const QString &key)
{
    // The caption gets its parent here but no place in a layout; the caller adds it to its own
    // column.
    QLabel *caption = View::plainLabel(parent, 13, BrandPalette::captionGray());
    caption->setText(NVLocalized(key));
    return caption;
}

void SchedulingDetailViewController::setupInfoView()
{
    navigationItem()->setTitle(NVLocalized("SCHEDULE_DETAIL"));
    auto *scroll = new QScrollArea(this);
    scroll->setFrameShape(QFrame::NoFrame);
    scroll->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    // Lets the content follow the width of the scroll area while its minimum height is kept, so a
    // long description makes the screen scroll.
    scroll->setWidgetResizable(true);
    // Created without a parent, because setWidget below hands it to the scroll area, which then
    // owns it.
    m_contentView = new QWidget;
    View::setBackgroundColor(m_contentView, BrandPalette::lightBackground());
    // Has to exist before the first block() call, which adds its columns to this layout.
    auto *column = new QVBoxLayout(m_contentView);
    column->setContentsMargins(0, 10, 0, 0);
    column->setSpacing(0);
    scroll->setWidget(m_contentView);
    auto *layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->addWidget(scroll);

    QVBoxLayout *source = block(m_contentView);
    source->addWidget(addCaption(m_contentView, QStringLiteral("SOURCE_ACCOUNT")));
    m_accNameLabel = valueLabel(m_contentView);
    m_accNumberLabel = valueLabel(m_contentView, BrandPalette::brandGreen());
    source->addWidget(m_accNameLabel);
    source->addWidget(m_accNumberLabel);

    QVBoxLayout *type = block(m_contentView);
    type->addWidget(addCaption(m_contentView, QStringLiteral("TRANSFER_TYPE")));
    m_transferTypeLabel = valueLabel(m_contentView);
    type->addWidget(m_transferTypeLabel);

    QVBoxLayout *payee = block(m_contentView);
    payee->addWidget(addCaption(m_contentView, QStringLiteral("DESTINY_ACC_BENE")));
    auto *payeeRow = new QHBoxLayout;
    payeeRow->setSpacing(10);
    m_beneImageView = new BeneficiaryAvatar(schedulingDetailAvatarSide, m_contentView);
    m_beneLabel = valueLabel(m_contentView);
    payeeRow->addWidget(m_beneImageView);
    // The stretch gives the name all the width that the picture leaves.
    payeeRow->addWidget(m_beneLabel, 1);
    payee->addLayout(payeeRow);

    QVBoxLayout *amount = block(m_contentView);
    amount->addWidget(addCaption(m_contentView, QStringLiteral("AMOUNT")));
    auto *amountRow = new QHBoxLayout;
    amountRow->setSpacing(6);
    // Amount and currency use plain labels that keep their natural width, so the currency stands
    // right beside the amount; the stretch at the end takes the rest of the row.
    m_amountLabel = View::plainLabel(m_contentView, 16, Qt::black);
    m_currencyLabel = View::plainLabel(m_contentView, 16, BrandPalette::captionGray());
    amountRow->addWidget(m_amountLabel);
    amountRow->addWidget(m_currencyLabel);
    amountRow->addStretch(1);
    amount->addLayout(amountRow);

    // A widget of its own and not a block(), because setupDescViewForLabel fixes its height and a
    // bare layout has none to fix. The margins repeat those of block() to keep the captions in
    // line.
    m_descriptionView = new QWidget(m_contentView);
    auto *description = new QVBoxLayout(m_descriptionView);
    description->setContentsMargins(schedulingDetailMargin, 8, schedulingDetailMargin, 8);
    description->setSpacing(4);
    description->addWidget(addCaption(m_descriptionView, QStringLiteral("DESCRIPTION")));
    m_descriptionLabel = View::plainLabel(m_descriptionView, descriptionPixelSize, Qt::black);
    m_descriptionLabel->setWordWrap(true);
    m_descriptionLabel->setAlignment(Qt::AlignLeft | Qt::AlignTop);
    description->addWidget(m_descriptionLabel, 1);
    column->addWidget(m_descriptionView);

    // Again a widget and not a block(), since setupPeriodicityView gives it a fixed height.
    m_periodicityView = new QWidget(m_contentView);
    auto *periodicity = new QVBoxLayout(m_periodicityView);
    periodicity->setContentsMargins(schedulingDetailMargin, 8, schedulingDetailMargin, 8);
    periodicity->setSpacing(4);
    periodicity->addWidget(addCaption(m_periodicityView, QStringLiteral("TRANSFER_PERIODICITY")));
    m_transferPeriodLabel = valueLabel(m_periodicityView);
    periodicity->addWidget(m_transferPeriodLabel);
    periodicity->addSpacing(10);
    periodicity->addWidget(addCaption(m_periodicityView, QStringLiteral("OPERATION_DATE")));
    m_opDateLabel = valueLabel(m_periodicityView);
    periodicity->addWidget(m_opDateLabel);
    // Takes up what the fixed height leaves over, so the labels stay together at the top instead
    // of spreading apart.
    periodicity->addStretch(1);
    column->addWidget(m_periodicityView);
    // Keeps the blocks at the top when the screen is taller than the content.
    column->addStretch(1);
}

void SchedulingDetailViewController::setupView()
{
    // May be null when no source account was set; each use below tests it, and name and number
    // then go to MissingValue as empty strings.
    const BankAccountWrapper *account = m_sourceAccount.get();
    m_accNameLabel->setText(MissingValue::orDash(account ? account->name : QString()));
    m_accNumberLabel->setText(MissingValue::orDash(account ? account->accountNumber : QString()));
    m_transferTypeLabel->setText(MissingValue::orDash(NVUtils::buildTransferTypeString(m_transferType)));
    m_beneImageView->setBeneficiary(m_beneficiary, sessionPictures());
    m_beneLabel->setText(MissingValue::orDash(m_beneficiary ? m_beneficiary->name : QString()));
    m_amountLabel->setText(CurrencyFormat::money(m_amount));
    // The schedule's own currency wins. With an empty one the account's is used, and with no
    // account either the text stays empty and goes through MissingValue.
    const QString currency = m_currency.isEmpty() && account ? account->currency : m_currency;
    m_currencyLabel->setText(MissingValue::orDash(currency));
    m_descriptionLabel->setText(MissingValue::orDash(m_transferDescription));
    // Passes the text the label really shows, after MissingValue, so a missing description is
    // measured by what stands in its place.
    setupDescViewForLabel(m_descriptionLabel->text());
}

void SchedulingDetailViewController::setupDescViewForLabel(const QString &text)
{
    const int lines = descriptionLines(text, width());
    // Three lines give a block of 3 * lineHeight + descBlockPadding; the padding covers what is in
    // the block besides the text.
    m_descriptionView->setFixedHeight(lines * lineHeight + descBlockPadding);
    // The content grows by the same lines as the block. Without it the fixed blocks would have to
    // share a height that was meant for no description at all.
    m_contentView->setMinimumHeight(baseContentHeight + lines * lineHeight);
}

void SchedulingDetailViewController::setupPeriodicityView()
{
    // The transfer request carries one date, so every schedule runs once.
    m_transferPeriodLabel->setText(NVLocalized("PERIODICITY_UNIQUE"));
    m_opDateLabel->setText(DateNorvik::toStringWithAppFormat(m_operationDate));
    // The two captions and values here are single lines, so this height does not depend on the
    // text or the width.
    m_periodicityView->setFixedHeight(periodicityHeight);
}

void SchedulingDetailViewController::resizeEvent(QResizeEvent *event)
{
    // A resize before the labels exist changes no height; viewDidLoad then works with the width of
    // that moment, and later resizes correct it.
    GenericViewController::resizeEvent(event);
    // The lines depend on the screen's width.
    if (m_descriptionLabel)
        setupDescViewForLabel(m_descriptionLabel->text());
}
