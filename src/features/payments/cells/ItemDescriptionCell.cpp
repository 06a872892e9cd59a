/*
 * Shows a payment item's description as one centred text above a thin bottom line, and offers
 * helpers for a layout in rows of a title and a value. The item comes from the shared form values
 * under the cell's key, and descriptionOf turns it into the text that is both shown and measured.
 * expectedHeightForItem measures with the side insets that layoutSubviews uses, so the two have to
 * change together.
 */
#include "features/payments/cells/ItemDescriptionCell.h"

#include "features/payments/cells/ParameterCellLook.h"
#include "platform/NVLocalized.h"
#include "platform/views/TextMeasure.h"
#include "platform/views/View.h"
#include "ui/style/BrandPalette.h"

#include <QLabel>

namespace {

constexpr int labelFontSize = 16;
constexpr int itemDescriptionCellSideInset = 16;
constexpr int itemDescriptionCellRowHeight = 24;
constexpr const char *titleKeys[] = {"Payments.Recharge.Package.Name", "Payments.Recharge.Package.Duration",
                                     "Payments.Recharge.Package.Amount"};

QFont fontOfSize(int pixelSize)
{
    QFont font;
    font.setPixelSize(pixelSize);
    return font;
}

} // namespace

ItemDescriptionCell::ItemDescriptionCell(QWidget *parent) : ItemDescriptionCell(QString::fromLatin1(identifier), parent)
{
}

ItemDescriptionCell::ItemDescriptionCell(const QString &reuseIdentifier, QWidget *parent)
    : PaymentParameterCell(reuseIdentifier, parent),
      m_label(View::plainLabel(contentView(), labelFontSize, BrandPalette::brandGreen())),
      m_viewSeparator(ParameterCellLook::separator(contentView()))
{
    m_label->setAlignment(Qt::AlignCenter);
    m_label->setWordWrap(true);
    View::setTag(m_label, labelTag);
    View::setTag(m_viewSeparator, separatorTag);
}

QVariant ItemDescriptionCell::item()
{
    // A bound cell reads the form's value afresh at each call and keeps it in m_item, which
    // answers alone when the cell is not bound.
    if (isBound())
        m_item = parameterValues()->value(key());
    return m_item;
}

void ItemDescriptionCell::setup()
{
    const QString description = descriptionOf(item());
    if (!description.isNull())
        m_label->setText(description);
}

QString ItemDescriptionCell::descriptionOf(const QVariant &item)
{
    // value() answers a null pointer for an item of another type (canView would refuse the type's own values).
    if (const auto recharge = item.value<std::shared_ptr<IBRechargeWrapper>>())
        return recharge->description();
    if (const auto package = item.value<std::shared_ptr<IBMChoicePackageWrapper>>())
        return package->description();
    if (item.typeId() == QMetaType::QString)
        return item.toString();
    return QString();
}

int ItemDescriptionCell::expectedHeightForItem(const QVariant &item, int width)
{
    // At a width of 320 the text wraps within 320 - 2 * 16 = 288; a short text still gets
    // minimumHeight.
    const int text = TextMeasure::sizeForText(descriptionOf(item), fontOfSize(labelFontSize),
                                              width - 2 * itemDescriptionCellSideInset)
                         .height();
    return qMax(minimumHeight, text);
}

void ItemDescriptionCell::resizeEvent(QResizeEvent *event)
{
    PaymentParameterCell::resizeEvent(event);
    layoutSubviews();
}

void ItemDescriptionCell::layoutSubviews()
{
    m_label->setGeometry(itemDescriptionCellSideInset, 0, width() - 2 * itemDescriptionCellSideInset, height());
    // The line takes the last pixel row: at a height of 50 it lies at y = 49.
    m_viewSeparator->setGeometry(0, height() - 1, width(), 1);
}

QLabel *ItemDescriptionCell::makeTitleLabel(const char *key)
{
    QLabel *title = View::plainLabel(contentView(), ParameterCellLook::titleFontSize, ParameterCellLook::titleGray());
    title->setText(NVLocalized(key));
    return title;
}

QLabel *ItemDescriptionCell::makeValueLabel()
{
    return View::plainLabel(contentView(), ParameterCellLook::valueFontSize, BrandPalette::brandGreen());
}

// One width serves all the titles, so that the values line up. The title with the most characters
// is measured, a tie going to the later key, and 8 pixels are added as a gap.
int ItemDescriptionCell::titleColumnWidth(const QSize &within)
{
    QString longest;
    for (const char *key : titleKeys) {
        const QString title = NVLocalized(key);
        if (title.size() >= longest.size())
            longest = title;
    }
    const QRect bounds(QPoint(0, 0), within);
    return QFontMetrics(fontOfSize(ParameterCellLook::titleFontSize)).boundingRect(bounds, 0, longest).width() + 8;
}

int ItemDescriptionCell::firstRowHeight(const QVariant &item, int width)
{
    const QString text = descriptionOf(item);
    const int measured = TextMeasure::sizeForText(text, fontOfSize(ParameterCellLook::valueFontSize), width).height();
    // An empty text counts as 0, so its row gets the plain 24 whatever measuring it would give.
    return qMax(itemDescriptionCellRowHeight, text.isEmpty() ? 0 : measured);
}

int ItemDescriptionCell::expectedRowsHeight(const QVariant &item, int width, int rowsBelow)
{
    // At a width of 320 this leaves 270, which the title and value share. A first row of 24 with
    // two rows below then gives 24 + 25 + 2 * 24 = 97.
    const int text = width - 2 * 25;
    return firstRowHeight(item, text - titleColumnWidth(QSize(text, 30))) + 25
        + itemDescriptionCellRowHeight * rowsBelow;
}

int ItemDescriptionCell::boundFirstRowHeight()
{
    if (!isBound())
        return itemDescriptionCellRowHeight;
    return firstRowHeight(parameterValues()->value(key()), width() - 32 - titleWidth());
}

void ItemDescriptionCell::placeRow(QLabel *title, QLabel *value, int y, int height)
{
    const int column = titleWidth();
    title->setGeometry(25, y, column, height);
    const int right = 25 + column;
    value->setGeometry(right, y, width() - 50 - right, height);
}

int ItemDescriptionCell::titleWidth()
{
    // 0 means not measured yet; the first width found is kept, even when the cell is resized
    // later.
    if (m_titleWidth == 0)
        m_titleWidth = titleColumnWidth(QSize(width(), 30));
    return m_titleWidth;
}

void ItemDescriptionCell::computeTitleWidth()
{
    // Measured in a fixed box and stored over any earlier width, so titleWidth() then answers
    // without using the cell's own width.
    m_titleWidth = titleColumnWidth(QSize(300, 30));
}
