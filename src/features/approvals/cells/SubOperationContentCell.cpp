/*
 * Draws one pending operation as a card: an amount band on top, then type, origin, destination and
 * motive, and a bottom strip with the date, two icons and the detail button. setWrapper copies the
 * operation into the labels and keeps a weak pointer, which later calls lock again before use.
 * paintCard derives the colours from the lock state, the accent colour and the operation, so the
 * setters that change one of these call it. Setters that alter the layout also run resizeEvent
 * with a null event.
 */
#include "features/approvals/cells/SubOperationContentCell.h"

#include "client/models/operations/BatchOperationFileWrapper.h"
#include "client/models/operations/OperationSigningMemberWrapper.h"
#include "client/models/operations/PendingOperationWrapper.h"
#include "features/approvals/cells/OperationContentCellDelegate.h"
#include "platform/NVLocalized.h"
#include "platform/views/ImageNamed.h"
#include "platform/views/View.h"
#include "ui/extensions/ImageFilters.h"
#include "ui/format/CurrencyFormat.h"
#include "ui/format/DateNorvik.h"
#include "ui/format/MissingValue.h"
#include "ui/style/BrandPalette.h"

#include <QGraphicsDropShadowEffect>
#include <QLabel>
#include <QPushButton>

namespace {

constexpr int subOperationContentCellIconSide = 24;
// Space kept left of the card for the selection mark while the card is not locked.
constexpr int tickColumn = 44;
constexpr int subOperationContentCellMargin = 16;
constexpr int subOperationContentCellBandHeight = 44;
constexpr int subOperationContentCellRowHeight = 36;
constexpr int badgeHeight = 18;

// An empty name gives a null pixmap without an image lookup, and setting that on a label clears
// it.
QPixmap pixmapNamed(const QString &name)
{
    return name.isEmpty() ? QPixmap() : QPixmap::fromImage(imageNamed(name));
}

// The view takes ownership of the effect, so nothing has to delete it here.
void castShadow(QWidget *view)
{
    auto *shadow = new QGraphicsDropShadowEffect(view);
    shadow->setOffset(2, 2);
    shadow->setBlurRadius(2);
    shadow->setColor(QColor(0, 0, 0, 128));
    view->setGraphicsEffect(shadow);
}

} // namespace

// The card's widgets are parented to one another, so m_viewData must exist before m_viewAmount and
// m_viewBulk, and these before their labels. C++ initialises members in the order the class
// declares them, not the order written here, so the declarations must keep that order too.
SubOperationContentCell::SubOperationContentCell(Look look, QWidget *parent)
    : CollectionViewCell(QString(), parent),
      m_look(look),
      m_viewData(new QWidget(contentView())),
      m_viewAmount(new QWidget(m_viewData)),
      m_viewBulk(new QWidget(m_viewData)),
      m_labelBulk(View::plainLabel(m_viewBulk, 11, BrandPalette::stepperSlate())),
      m_labelTypeValue(View::plainLabel(m_viewData, 16, BrandPalette::stepperSlate())),
      m_labelAmountValue(View::plainLabel(m_viewAmount, 16, BrandPalette::brandGreen())),
      m_labelOriginValue(View::plainLabel(m_viewData, 16, BrandPalette::stepperSlate())),
      m_labelDestinationValue(View::plainLabel(m_viewData, 16, BrandPalette::stepperSlate())),
      m_labelMotiveValue(View::plainLabel(
          m_viewData, 14, look == Look::Failed ? BrandPalette::failedRed() : BrandPalette::stepperSlate())),
      m_labelDate(View::plainLabel(m_viewData, 13, BrandPalette::stepperGrey())),
      m_labelSignatureCount(View::plainLabel(m_viewAmount, 14, BrandPalette::brandGreen())),
      m_imageViewScheduling(new QLabel(m_viewData)),
      m_imageViewPending(new QLabel(m_viewData)),
      m_imageViewCheck(new QLabel(m_viewAmount)),
      m_imageViewSelected(new QLabel(contentView())),
      m_buttonDetail(new QPushButton(m_viewData))
{
    // The object names let the style sheets in paintCard address just these two widgets by
    // selector, so that the border and background do not spread to the labels inside them.
    m_viewData->setObjectName(QStringLiteral("viewData"));
    m_viewData->setAttribute(Qt::WA_StyledBackground);
    m_viewAmount->setObjectName(QStringLiteral("viewAmount"));
    m_viewAmount->setAttribute(Qt::WA_StyledBackground);
    View::setBackgroundColor(m_viewBulk, BrandPalette::batchBadge());
    castShadow(m_viewData);
    // The order fixes the indexes that paintCard and resizeEvent use: 0 type, 1 amount, 2 origin,
    // 3 destination, 4 motive. A new key in the middle would shift them.
    for (const char *key : {"Aprovals.Sub.Type", "Aprovals.Sub.Amount", "Aprovals.Sub.Origin",
                            "Aprovals.Sub.Destination", "Aprovals.Sub.Motive"}) {
        // QByteArrayView compares the characters; comparing the two char pointers directly would
        // compare addresses. The amount's caption goes into the band, the others onto the card.
        QLabel *caption = View::plainLabel(key == QByteArrayView("Aprovals.Sub.Amount") ? m_viewAmount : m_viewData, 12,
                                           BrandPalette::stepperGrey());
        caption->setText(NVLocalized(key));
        m_captions.append(caption);
    }
    QFont bold = m_labelAmountValue->font();
    bold.setBold(true);
    m_labelAmountValue->setFont(bold);
    m_labelSignatureCount->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
    // Every card shows the motive; the failed card, taller, on as many lines as it needs.
    m_labelMotiveValue->setWordWrap(look == Look::Failed);
    m_labelMotiveValue->setAlignment(Qt::AlignLeft | Qt::AlignTop);
    m_labelBulk->setAlignment(Qt::AlignCenter);
    m_imageViewCheck->setPixmap(QPixmap::fromImage(ImageFilters::imageWithColorFilter(
        imageNamed(QStringLiteral("icon_check")), Qt::white, ImageFilters::NormalBlendMode)));
    for (QLabel *icon : {m_imageViewScheduling, m_imageViewPending, m_imageViewCheck, m_imageViewSelected})
        icon->setAlignment(Qt::AlignCenter);
    m_buttonDetail->setFlat(true);
    m_buttonDetail->setIcon(QIcon(pixmapNamed(QStringLiteral("arrow_rigth"))));
    m_buttonDetail->setCursor(Qt::PointingHandCursor);
    connect(m_buttonDetail, &QPushButton::clicked, this, &SubOperationContentCell::buttonPressDetail);
    setTicked(false);
    // Needs m_captions to be filled, since it recolours the amount's caption at index 1.
    paintCard();
}

// For type 0 the icon depends on whether the operation is a bulk one. A type outside 0 to 2 gives
// an empty name and so no icon.
QString SubOperationContentCell::schedulingImageFor(const PendingOperationWrapper &operation)
{
    switch (operation.schedulingType) {
    case 0:
        return operation.bulkOperation ? QStringLiteral("icon-scheduling-file") : QStringLiteral("icon-scheduling-now");
    case 1:
        return QStringLiteral("icon-scheduling-once");
    case 2:
        return QStringLiteral("icon-scheduling-repeat");
    default:
        return QString();
    }
}

QString SubOperationContentCell::requirementImageFor(const PendingOperationWrapper &operation)
{
    // The order matters: when both flags are set, the icon for several signatures wins. With
    // neither set, the icon is the same one that marks a ticked card.
    if (operation.needsOtherSignatures)
        return QStringLiteral("icon-sign-requirement-multiple");
    if (operation.needsOwnSignature)
        return QStringLiteral("icon-sign-requirement-single");
    return QStringLiteral("icon-sign-selection-full");
}

void SubOperationContentCell::setWrapper(const std::shared_ptr<PendingOperationWrapper> &wrapper)
{
    m_wrapper = wrapper;
    // With a null wrapper the fields come from a default-constructed operation, which spares most
    // lines a check. The amount, the motive, the icons and the count test the wrapper as well,
    // because they could otherwise show something for no operation.
    const PendingOperationWrapper empty;
    const PendingOperationWrapper &operation = wrapper ? *wrapper : empty;
    m_viewData->setVisible(bool(wrapper));
    // setLockedData applies the same rule, so the wrapper and the lock can be set in either order.
    m_imageViewSelected->setVisible(wrapper && !m_lockedData);
    m_viewBulk->setVisible(operation.bulkOperation);
    m_labelBulk->setText(operation.batchOperation ? operation.batchOperation->originalFileName : QString());
    m_labelDestinationValue->setText(operation.destinationTypeDescription);
    m_labelOriginValue->setText(CurrencyFormat::formatAsAccountNumber(operation.sourceAccountNumber));
    m_labelAmountValue->setText(
        wrapper ? CurrencyFormat::formatAsCurrencyWithCurrency(operation.amount, operation.currency) : QString());
    m_labelTypeValue->setText(operation.operationTypeDescription);
    m_labelDate->setText(DateNorvik::toStringWithFormat(operation.creationDate, QStringLiteral("dd-MM-yyyy")));
    m_labelMotiveValue->setText(wrapper ? MissingValue::orDash(operation.motive) : QString());
    m_schedulingImage = wrapper ? schedulingImageFor(operation) : QString();
    m_requirementImage = wrapper ? requirementImageFor(operation) : QString();
    m_imageViewScheduling->setPixmap(pixmapNamed(m_schedulingImage));
    m_imageViewPending->setPixmap(pixmapNamed(m_requirementImage));
    setTicked(operation.selected);
    int required = 0;
    int signedCount = 0;
    for (const auto &member : operation.signatureList) {
        // Members without weight count on neither side: with weights 50 (signed), 50 (unsigned)
        // and 0 (signed) the label reads (1/2).
        if (member->weight <= 0)
            continue;
        ++required;
        if (member->date.isValid())
            ++signedCount;
    }
    m_labelSignatureCount->setText(wrapper ? QStringLiteral("(%1/%2)").arg(signedCount).arg(required) : QString());
    paintCard();
    // The batch badge's width depends on the file name just set, so the layout is redone even
    // though the cell's size is unchanged.
    resizeEvent(nullptr);
}

// Locking hides the selection mark and moves the card's left edge from 44 to 16, hence both a
// repaint and a new layout.
void SubOperationContentCell::setLockedData(bool locked)
{
    m_lockedData = locked;
    m_imageViewSelected->setVisible(!locked && !m_wrapper.expired());
    paintCard();
    resizeEvent(nullptr);
}

// No new layout is needed, as no geometry depends on the colour or the border flag.
void SubOperationContentCell::setAccentColor(const QColor &color, bool bordered)
{
    m_accentColor = color;
    m_bordered = bordered;
    paintCard();
}

// Changes the mark and the cell's own flag, not the operation; the next setWrapper sets both again
// from the operation's selected field.
void SubOperationContentCell::setTicked(bool ticked)
{
    m_ticked = ticked;
    m_imageViewSelected->setPixmap(
        pixmapNamed(ticked ? QStringLiteral("icon-sign-selection-full") : QStringLiteral("icon-sign-selection-none")));
}

void SubOperationContentCell::paintCard()
{
    const auto operation = m_wrapper.lock();
    // The customer's own signature shows only where the card can still be chosen.
    const bool ownLook = operation && operation->isSignedByCustomer() && !m_lockedData;
    m_imageViewCheck->setVisible(ownLook);
    const QColor background = m_lockedData ? BrandPalette::groupedBackground() : QColor(Qt::white);
    m_viewData->setStyleSheet(QStringLiteral("#viewData { background: %1; border: %2px solid %3; border-radius: 4px; }")
                                  .arg(background.name(), m_bordered ? QStringLiteral("1") : QStringLiteral("0"),
                                       m_accentColor.name(QColor::HexArgb)));
    // HexArgb keeps the alpha channel. The plain name() would drop it and paint a transparent
    // accent as a solid colour.
    m_viewAmount->setStyleSheet(
        QStringLiteral("#viewAmount { background: %1; }").arg(m_accentColor.name(QColor::HexArgb)));
    // On a strong band (the failed red) the green and grey texts would not read.
    const bool strong = m_accentColor.alpha() > 0 && m_accentColor.lightnessF() < 0.7;
    // A pure red has a lightness of 0.5 and turns these texts white, while a fully transparent
    // accent keeps the normal colours. Each pass sets one or the other, so a card that changes
    // from a strong to a light accent gets its green and grey back.
    for (QLabel *label : {m_captions[1], m_labelAmountValue, m_labelSignatureCount}) {
        QPalette palette = label->palette();
        palette.setColor(QPalette::WindowText,
                         strong                       ? QColor(Qt::white)
                             : label == m_captions[1] ? BrandPalette::stepperGrey()
                                                      : BrandPalette::brandGreen());
        label->setPalette(palette);
    }
}

void SubOperationContentCell::buttonPressDetail()
{
    // A tap does nothing when the operation is already gone or no delegate is set.
    if (const auto operation = m_wrapper.lock(); operation && m_delegate)
        m_delegate->requestDetailForOperation(operation);
}

void SubOperationContentCell::resizeEvent(QResizeEvent *event)
{
    // The setters pass null to ask for a layout alone, and the base class must not receive that.
    if (event)
        CollectionViewCell::resizeEvent(event);
    const int left = m_lockedData ? subOperationContentCellMargin : tickColumn;
    // Centres the mark in its column and shifts it 2 towards the card: (44 - 24) / 2 + 2 = 12.
    m_imageViewSelected->setGeometry((tickColumn - subOperationContentCellIconSide) / 2 + 2,
                                     (height() - subOperationContentCellIconSide) / 2, subOperationContentCellIconSide,
                                     subOperationContentCellIconSide);
    // At a cell width of 360 an unlocked card is 360 - 44 - 16 = 300 wide; qMax keeps a very small
    // cell from giving a negative size.
    m_viewData->setGeometry(left, 8, qMax(0, width() - left - subOperationContentCellMargin), qMax(0, height() - 16));
    const int w = m_viewData->width();
    const int h = m_viewData->height();
    m_viewAmount->setGeometry(0, 0, w, subOperationContentCellBandHeight);
    m_captions[1]->setGeometry(8, 4, w - 16, 14);
    m_labelAmountValue->setGeometry(8, 18, w - 130, 22);
    m_labelSignatureCount->setGeometry(w - 120, 12, 80, 20);
    m_imageViewCheck->setGeometry(w - 34, 10, subOperationContentCellIconSide, subOperationContentCellIconSide);
    const QList<QLabel *> values{m_labelTypeValue, m_labelOriginValue, m_labelDestinationValue};
    // Skips index 1, the amount, which sits in the band. Both lists must keep the same order, as
    // they are paired by row.
    const QList<QLabel *> captions{m_captions[0], m_captions[2], m_captions[3]};
    for (int row = 0; row < values.size(); ++row) {
        // The rows start at 52, 88 and 124.
        const int top = subOperationContentCellBandHeight + 8 + row * subOperationContentCellRowHeight;
        captions[row]->setGeometry(8, top, w - 16, 14);
        values[row]->setGeometry(8, top + 15, w - 16, 22);
    }
    // The batch badge sits on the type's caption line, so that it covers no value.
    const int captionWidth = m_captions[0]->fontMetrics().horizontalAdvance(m_captions[0]->text());
    // The badge takes its text's width plus 12, but no more than the caption leaves free: on a
    // card of 300 with a caption of 40 the limit is 300 - 32 - 40 = 228.
    const int badgeWidth =
        qMin(m_labelBulk->fontMetrics().horizontalAdvance(m_labelBulk->text()) + 12, qMax(0, w - 32 - captionWidth));
    m_viewBulk->setGeometry(w - 8 - badgeWidth, subOperationContentCellBandHeight + 4, badgeWidth, badgeHeight);
    m_labelBulk->setGeometry(m_viewBulk->rect());
    // Comes to 160, right after the three rows. The motive's text starts at 175 and ends at 197,
    // or at 227 on a failed card.
    const int motiveTop = subOperationContentCellBandHeight + 8 + 3 * subOperationContentCellRowHeight;
    m_captions[4]->setGeometry(8, motiveTop, w - 16, 14);
    m_labelMotiveValue->setGeometry(8, motiveTop + 15, w - 16, m_look == Look::Failed ? 52 : 22);
    // The strip is placed from the card's lower edge and not from the motive, so the cell's height
    // must leave room for both. On a failed card that takes a card height of at least 227 + 34 =
    // 261.
    const int bottom = h - 34;
    m_labelDate->setGeometry(8, bottom + 4, 120, 22);
    m_imageViewScheduling->setGeometry(w - 104, bottom + 3, subOperationContentCellIconSide,
                                       subOperationContentCellIconSide);
    m_imageViewPending->setGeometry(w - 74, bottom + 3, subOperationContentCellIconSide,
                                    subOperationContentCellIconSide);
    m_buttonDetail->setGeometry(w - 42, bottom, 34, 30);
}
