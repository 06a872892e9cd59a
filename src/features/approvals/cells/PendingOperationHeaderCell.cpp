/*
 * Draws a group's header from three separate inputs: the group, the lock and the open state.
 * setWrapper has setup copy the texts, mark colour and tick out of the group, setLockedData hides
 * the tick and lays the row out again, and setOpen redraws the arrow. The copy does not follow the
 * group: after a change to it setup must run again, or setStateColor for the mark alone. Children
 * are placed by hand in layoutViews, which depends on the cell's size and the lock.
 */
#include "features/approvals/cells/PendingOperationHeaderCell.h"

#include "client/models/operations/PendingOperationGroupWrapper.h"
#include "platform/views/ImageNamed.h"
#include "platform/views/View.h"
#include "ui/extensions/ImageFilters.h"
#include "ui/format/CurrencyFormat.h"
#include "ui/style/BrandPalette.h"

#include <QLabel>
#include <QTransform>

namespace {

constexpr int stateSide = 16;
constexpr int pendingOperationHeaderCellIconSide = 24;

} // namespace

PendingOperationHeaderCell::PendingOperationHeaderCell(QWidget *parent)
    : CollectionViewCell(QString(), parent),
      m_labelTitle(View::plainLabel(contentView(), 16, BrandPalette::brandGreen())),
      m_labelSourceAccount(View::plainLabel(contentView(), 14, BrandPalette::stepperGrey())),
      m_viewState(new QWidget(contentView())),
      m_imageViewSelectionState(new QLabel(contentView())),
      m_imageViewDisclosure(new QLabel(contentView())),
      m_hairline(new QWidget(contentView()))
{
    setBackgroundColor(Qt::white);
    QFont bold = m_labelTitle->font();
    bold.setBold(true);
    m_labelTitle->setFont(bold);
    for (QLabel *icon : {m_imageViewSelectionState, m_imageViewDisclosure})
        icon->setAlignment(Qt::AlignCenter);
    View::setBackgroundColor(m_hairline, QColor(0, 0, 0, 13));
    // Called for the picture: the flag is false already, but the arrow has no pixmap until now.
    setOpen(false);
}

void PendingOperationHeaderCell::setWrapper(const std::shared_ptr<PendingOperationGroupWrapper> &wrapper)
{
    m_wrapper = wrapper;
    setup();
}

void PendingOperationHeaderCell::setup()
{
    const auto group = m_wrapper.lock();
    m_labelTitle->setText(group ? group->sourceAccountDescription : QString());
    m_labelSourceAccount->setText(group ? CurrencyFormat::formatAsAccountNumber(group->sourceAccountNumber)
                                        : QString());
    setStateColor(group ? group->colorForAccountState() : QColor(Qt::transparent));
    m_selectionStateImage = group ? group->iconForSelectionState() : QString();
    m_imageViewSelectionState->setPixmap(QPixmap::fromImage(imageNamed(m_selectionStateImage)));
    // The same condition as in setLockedData, so the tick ends up right whichever of the group and
    // the lock is set last.
    m_imageViewSelectionState->setHidden(m_lockedData || !group);
}

void PendingOperationHeaderCell::setLockedData(bool locked)
{
    m_lockedData = locked;
    m_imageViewSelectionState->setHidden(locked || m_wrapper.expired());
    // The texts grow or shrink with the lock, so hiding the tick alone is not enough.
    layoutViews();
}

void PendingOperationHeaderCell::setOpen(bool open)
{
    m_open = open;
    // Starts from the plain downward image each time, so repeated calls do not add up their turns.
    const QImage arrow = ImageFilters::imageWithColorFilter(imageNamed(QStringLiteral("icon-arrow-down")),
                                                            BrandPalette::brandGreen(), ImageFilters::NormalBlendMode);
    m_imageViewDisclosure->setPixmap(QPixmap::fromImage(open ? arrow.transformed(QTransform().rotate(180)) : arrow));
}

void PendingOperationHeaderCell::setStateColor(const QColor &color)
{
    // HexArgb keeps the alpha: without it the transparent colour of a header with no group would
    // come out as opaque black. A radius of half the side, 8 of 16, makes the square a circle.
    m_viewState->setStyleSheet(
        QStringLiteral("background: %1; border-radius: %2px;").arg(color.name(QColor::HexArgb)).arg(stateSide / 2));
}

void PendingOperationHeaderCell::resizeEvent(QResizeEvent *event)
{
    CollectionViewCell::resizeEvent(event);
    layoutViews();
}

void PendingOperationHeaderCell::layoutViews()
{
    const int w = width();
    const int h = height();
    m_viewState->setGeometry(16, (h - stateSide) / 2, stateSide, stateSide);
    const int textLeft = 16 + stateSide + 12;
    // Without the selection tick (locked) the texts take its room.
    const int icons =
        m_lockedData ? pendingOperationHeaderCellIconSide + 16 : 2 * pendingOperationHeaderCellIconSide + 32;
    // At width 360 the texts start at 44 and get 360 - 44 - 80 = 236, or 276 while locked. qMax
    // keeps the width from going negative in a very narrow cell.
    const int textWidth = qMax(0, w - textLeft - icons);
    // At the height of 88 the title spans 20 to 44 and the account number 46 to 66.
    m_labelTitle->setGeometry(textLeft, h / 2 - 24, textWidth, 24);
    m_labelSourceAccount->setGeometry(textLeft, h / 2 + 2, textWidth, 20);
    // The tick spans w - 72 to w - 48 and the arrow w - 36 to w - 12, so unlocked texts, ending at
    // w - 80, stop 8 short of the tick.
    m_imageViewSelectionState->setGeometry(w - 2 * pendingOperationHeaderCellIconSide - 24,
                                           (h - pendingOperationHeaderCellIconSide) / 2,
                                           pendingOperationHeaderCellIconSide, pendingOperationHeaderCellIconSide);
    m_imageViewDisclosure->setGeometry(w - pendingOperationHeaderCellIconSide - 12,
                                       (h - pendingOperationHeaderCellIconSide) / 2, pendingOperationHeaderCellIconSide,
                                       pendingOperationHeaderCellIconSide);
    m_hairline->setGeometry(0, h - 1, w, 1);
}
