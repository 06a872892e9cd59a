/*
 * Draws one list row from whichever model setMov() receives. The constructor builds a single fixed
 * set of labels and images, and setMov() picks a show method by the model's class. Each show
 * method calls setFonts() first, which also undoes what an earlier extract or payment row hid,
 * wrapped or re-margined, and then writes its texts, dates and icons. Icons go through setIcons(),
 * directly or by way of setCredit() and setDirection(). A tap on the right part travels back
 * through movementPressed() to the delegate with the stored model.
 */
#include "features/accounts/MovementCell.h"

#include "client/models/accounts/ExtractWrapper.h"
#include "client/models/accounts/MovementWrapper.h"
#include "client/models/cards/CardMovementWrapper.h"
#include "client/models/operations/OperationsWrapper.h"
#include "client/models/payments/PaymentHistoryItem.h"
#include "client/models/payments/PaymentOperatorWrapper.h"
#include "client/models/profile/ChannelWrapper.h"
#include "features/accounts/MovementCellDelegate.h"
#include "platform/Decimal.h"
#include "platform/views/AttributedLabel.h"
#include "platform/views/ElidingLabel.h"
#include "platform/views/ImageNamed.h"
#include "platform/views/View.h"
#include "ui/controls/MovControl.h"
#include "ui/format/AttributedStringNorvik.h"
#include "ui/format/CurrencyFormat.h"
#include "ui/format/DateNorvik.h"
#include "ui/format/MissingValue.h"
#include "ui/style/BrandPalette.h"
#include "ui/views/TintedImageView.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QVBoxLayout>

namespace {

constexpr int leftViewWidth = 64;
constexpr int middleImageSide = 24;
constexpr int rightViewWidth = 40;
constexpr int rightImageSide = 16;
constexpr int rowLeftMargin = 8;
// Where no right part is shown, the amount keeps this distance from the edge.
constexpr int rowRightMarginWithoutRightView = 12;
// An operator's name may take a second line; the row's height has room for it over the state.
constexpr int paymentNameLines = 2;
const QString placeholder = QStringLiteral("-");

void setPixelSize(QWidget *label, int size)
{
    QFont font = label->font();
    font.setPixelSize(size);
    label->setFont(font);
}

QString orPlaceholder(const QString &text)
{
    return text.isEmpty() ? placeholder : text;
}

} // namespace

// Members are initialised in the header's declaration order, not in the order written here.
// m_leftView must stay declared before the two date labels and m_rightView before
// m_rightImageView, because each is passed as their parent.
MovementCell::MovementCell(QWidget *parent)
    : TableViewCell(identifier, parent),
      m_leftView(new QWidget(contentView())),
      m_movDateLabel(View::plainLabel(m_leftView, 13, Qt::black)),
      m_movHoursLabel(View::plainLabel(m_leftView, 12, BrandPalette::captionGray())),
      m_middleImageView(new TintedImageView(contentView())),
      m_movNameLabel(View::plainLabel(contentView(), 16, Qt::black)),
      m_movCurrencyLabel(View::plainLabel(contentView(), 12, BrandPalette::captionGray())),
      m_movValueLabel(new AttributedLabel(contentView())),
      m_rightView(new MovControl(contentView())),
      m_rightImageView(new TintedImageView(m_rightView))
{
    setBackgroundColor(BrandPalette::lightBackground());
    View::setBackgroundColor(m_middleImageView, BrandPalette::lightBackground());
    m_leftView->setFixedWidth(leftViewWidth);
    m_middleImageView->setFixedSize(middleImageSide, middleImageSide);
    m_rightView->setFixedWidth(rightViewWidth);
    m_rightImageView->setFixedSize(rightImageSide, rightImageSide);
    // Long descriptions give way to the amount.
    m_movNameLabel->setSizePolicy(QSizePolicy::Ignored, QSizePolicy::Preferred);
    // Relies on plainLabel() returning an ElidingLabel. The limit is set once; showPayment() turns
    // wrapping on and setFonts() turns it off again.
    qobject_cast<ElidingLabel *>(m_movNameLabel)->setMaximumLineCount(paymentNameLines);
    m_movCurrencyLabel->setSizePolicy(QSizePolicy::Ignored, QSizePolicy::Preferred);
    m_movValueLabel->setAlignment(Qt::AlignRight | Qt::AlignVCenter);

    auto *dates = new QVBoxLayout(m_leftView);
    dates->setContentsMargins(0, 0, 0, 0);
    dates->setSpacing(2);
    dates->addStretch();
    dates->addWidget(m_movDateLabel, 0, Qt::AlignHCenter);
    dates->addWidget(m_movHoursLabel, 0, Qt::AlignHCenter);
    dates->addStretch();

    auto *arrow = new QHBoxLayout(m_rightView);
    arrow->setContentsMargins(0, 0, 0, 0);
    arrow->addWidget(m_rightImageView, 0, Qt::AlignCenter);

    auto *texts = new QVBoxLayout;
    texts->setSpacing(2);
    texts->addStretch();
    texts->addWidget(m_movNameLabel);
    texts->addWidget(m_movCurrencyLabel);
    texts->addStretch();

    auto *row = new QHBoxLayout(contentView());
    row->setContentsMargins(rowLeftMargin, 0, 0, 0);
    row->setSpacing(8);
    row->addWidget(m_leftView);
    row->addWidget(m_middleImageView, 0, Qt::AlignVCenter);
    // The text column is the only one with a stretch factor, so it takes the width left over by
    // the fixed columns and the amount.
    row->addLayout(texts, 1);
    row->addWidget(m_movValueLabel, 0, Qt::AlignVCenter);
    row->addWidget(m_rightView);

    connect(m_rightView, &MovControl::tapped, this, &MovementCell::movementPressed);
}

// Excludes the row's left margin: the column starts at 8 and ends at 72.
int MovementCell::viewConstant() const
{
    return leftViewWidth;
}

void MovementCell::setMov(const std::shared_ptr<BaseWrapper> &mov)
{
    // The first cast that succeeds wins, so a class deriving from another one listed here has to
    // be tested before it. A null pointer fails every cast and leaves the labels as they were.
    m_mov = mov;
    if (const auto card = std::dynamic_pointer_cast<CardMovementWrapper>(mov))
        showCardMovement(*card);
    else if (const auto movement = std::dynamic_pointer_cast<MovementWrapper>(mov))
        showAccountMovement(*movement);
    else if (const auto extract = std::dynamic_pointer_cast<ExtractWrapper>(mov))
        showExtract(*extract);
    else if (const auto operation = std::dynamic_pointer_cast<OperationsWrapper>(mov))
        showOperation(*operation);
    else if (const auto payment = std::dynamic_pointer_cast<PaymentHistoryItem>(mov))
        showPayment(*payment);
}

void MovementCell::prepareForReuse()
{
    TableViewCell::prepareForReuse();
    // Only the tap rectangle is cleared here; the model, delegate and texts stay until they are
    // set again.
    m_selectedRect = QRect();
}

void MovementCell::showCardMovement(const CardMovementWrapper &mov)
{
    setFonts(16, 12);
    m_movNameLabel->setText(mov.movementDescription);
    m_movCurrencyLabel->setText(mov.currency);
    const Decimal amount = Decimal::fromString(mov.amount);
    // The amount is written without a currency because the label under the name already carries
    // it.
    m_movValueLabel->setText(CurrencyFormat::money(amount));
    setDates(mov.requestDateTime, true);
    setDirection(amount);
}

void MovementCell::showAccountMovement(const MovementWrapper &mov)
{
    setFonts(16, 12);
    m_movNameLabel->setText(mov.movementDescription);
    m_movCurrencyLabel->setText(mov.balanceCurrency);
    const Decimal amount = Decimal::fromString(mov.amount);
    m_movValueLabel->setAttributedText(AttributedStringNorvik::formatValueString(amount, QString()));
    // Account movements show the day alone, so the hour label is emptied rather than left with a
    // reused row's text.
    setDates(mov.date, false);
    setDirection(amount);
}

// The zero test has to come first: zero is not negative, so the other branch would mark it as a
// credit. Otherwise 12.50 takes the credit icons and -12.50 the debit ones, and a NaN that reaches
// that branch counts as a debit.
void MovementCell::setDirection(const Decimal &amount)
{
    // Zero (a waived fee) moved nothing: it reads neither as money in nor as money out.
    if (CurrencyFormat::showsZero(amount))
        setIcons(QStringLiteral("icon_middle_zero"), QStringLiteral("icon_right_credit"),
                 BrandPalette::zeroMovementGray());
    else
        setCredit(!amount.isNaN() && !amount.isNegative());
}

void MovementCell::showExtract(const ExtractWrapper &extract)
{
    // Must precede the two hide() calls below, since setFonts() shows both labels again.
    setFonts(12, 12);
    m_movNameLabel->setText(extract.fileName);
    m_movCurrencyLabel->hide();
    m_movValueLabel->hide();
    setDates(extract.emissionDate, true);
    // Clears the images only; the right part itself stays visible and connected, so a tap on it is
    // still reported.
    setIcons(QString(), QString());
}

void MovementCell::showOperation(const OperationsWrapper &operation)
{
    setFonts(16, 12);
    m_movNameLabel->setText(operation.operationDescription);
    m_movCurrencyLabel->setText(operation.stateDescription);
    // The value label holds the channel's description here, not an amount, and is empty when the
    // operation has no channel.
    m_movValueLabel->setText(operation.channel ? operation.channel->channelDescription : QString());
    setDates(operation.startDate, true);
    const int state = operation.stateId.toInt();
    // States 1 and 3 take the credit icons and every other state the debit ones. A stateId that
    // does not convert to a number becomes 0 and so falls among the debits.
    setCredit(state == 1 || state == 3);
}

void MovementCell::showPayment(const PaymentHistoryItem &payment)
{
    setFonts(16, 12);
    // A payment row opens nothing, so it has no right part: its width goes to the operator's name, which may wrap.
    m_rightView->hide();
    // With the right part hidden the amount would touch the edge at the usual margin of 0;
    // setFonts() restores that margin for the next row.
    contentView()->layout()->setContentsMargins(rowLeftMargin, 0, rowRightMarginWithoutRightView, 0);
    m_movNameLabel->setWordWrap(true);
    m_movNameLabel->setText(orPlaceholder(payment.paymentOperator ? payment.paymentOperator->name : QString()));
    m_movCurrencyLabel->setText(payment.statusDescription);
    setDates(payment.creationDate, true);
    const Decimal amount = Decimal::fromString(payment.amount);
    // The state is in words; the amount and icons tell where the money went, as on a movement: a payment paid or
    // under way leaves the account, a failed one moved nothing. A payment row opens nothing, so no arrow
    // promises a detail.
    if (payment.status == QLatin1String("SUCCESS") || payment.status == QLatin1String("ACTIVE")) {
        // The sign is forced, so 25.00 and -25.00 both read as -25.00.
        m_movValueLabel->setAttributedText(
            AttributedStringNorvik::formatValueString(-amount.abs(), MissingValue::orDash(payment.currency)));
        setCredit(false, false);
    } else {
        // Any other status, an empty one included, lands here, and the amount keeps the sign it
        // came with.
        m_movValueLabel->setText(CurrencyFormat::money(amount, payment.currency));
        setIcons(QStringLiteral("icon_middle_zero"), QString());
    }
}

// Sizes are in pixels, and the value is drawn two larger than the detail: 16 and 12 give a value
// of 14. This is also the reset between kinds of row, so a show method must call it before hiding
// or re-margining anything. A new kind of row that changes another shared property needs it
// restored here.
void MovementCell::setFonts(int nameSize, int detailSize)
{
    setPixelSize(m_movNameLabel, nameSize);
    setPixelSize(m_movCurrencyLabel, detailSize);
    setPixelSize(m_movValueLabel, detailSize + 2);
    m_movCurrencyLabel->show();
    m_movValueLabel->show();
    m_rightView->show();
    contentView()->layout()->setContentsMargins(rowLeftMargin, 0, 0, 0);
    m_movNameLabel->setWordWrap(false);
}

void MovementCell::setDates(const QDateTime &date, bool withHour)
{
    // The formats write a date the server did not send as "-"; account movements leave the hour empty.
    m_movDateLabel->setText(DateNorvik::toStringWithAppFormat(date));
    m_movHoursLabel->setText(withHour ? DateNorvik::toStringWithHourFormat(date) : QString());
}

void MovementCell::setIcons(const QString &middle, const QString &right, const QColor &rightTint)
{
    m_middleImageName = middle;
    m_rightImageName = right;
    m_middleImageView->setImage(middle.isEmpty() ? QImage() : imageNamed(middle));
    m_rightImageView->setImage(right.isEmpty() ? QImage() : imageNamed(right));
    // Set on every call, even with the default invalid colour; otherwise the grey of a zero
    // movement would stay on a reused cell's arrow.
    m_rightImageView->setTintColor(rightTint);
}

void MovementCell::setCredit(bool credit, bool withArrow)
{
    const QString arrow = credit ? QStringLiteral("icon_right_credit") : QStringLiteral("icon_right_debit");
    setIcons(credit ? QStringLiteral("icon_middle_credit") : QStringLiteral("icon_middle_debit"),
             withArrow ? arrow : QString());
}

void MovementCell::movementPressed()
{
    if (!m_delegate)
        return;
    const QRect row = m_delegate->rectForSelf(this);
    // The row's corner plus the right part's offset inside the cell: a row at (0, 150) with the
    // part at (320, 0) gives (320, 150). It is stored before the delegate is called, so
    // selectedRect() is already current during that call.
    m_selectedRect = QRect(row.topLeft() + m_rightView->mapTo(this, QPoint(0, 0)), m_rightView->size());
    m_delegate->didPressMovement(m_mov, m_selectedRect);
}
