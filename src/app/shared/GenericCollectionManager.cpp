/*
 * Turns a typed detail line into a filled list cell. The line type selects a reuse identifier, the
 * list hands out a cell for it, and configureCell then goes by the class of that cell to decide
 * which fields of the line to write. The identifier choice, the registration and the casts in
 * configureCell therefore have to change together. The currency and the debit flag are the
 * manager's only state. They are read while an amount is written, so a later change shows only
 * once the cell is filled again.
 */
#include "app/shared/GenericCollectionManager.h"

#include "client/models/accounts/GenericDetailLineWrapper.h"
#include "platform/Decimal.h"
#include "platform/lists/CollectionView.h"
#include "platform/views/AttributedLabel.h"
#include "ui/cells/GenericDateCell.h"
#include "ui/cells/GenericHeaderCell.h"
#include "ui/cells/GenericNumberCell.h"
#include "ui/cells/GenericTabSelectorCell.h"
#include "ui/cells/GenericValueCell.h"
#include "ui/format/AttributedStringNorvik.h"
#include "ui/format/MissingValue.h"

#include <QLabel>

namespace {

// The numbers are matched directly against lineType, so they must not be reordered.
// GenericDetailViewController::currency() tests for Amount with a literal 2.
enum LineType : quint64 {
    Text = 0,
    Description = 1,
    Amount = 2,
    Currency = 3,
    Date = 4,
    Rate = 5,
    Count = 6,
    ReferenceCurrency = 7,
    Phone = 8,
    OtherCurrency = 9,
    Header = 10,
};

// The size is applied in pixels, not points, so it does not follow the screen's resolution. The
// font is copied, changed and set again because a widget hands out its font read-only.
void setPointSize(QWidget *label, int size)
{
    QFont font = label->font();
    font.setPixelSize(size);
    label->setFont(font);
}

// The value that a value line shows for its type.
QString valueText(const GenericDetailLineWrapper &line)
{
    // The three currency types share one field. Text, Description and unknown types such as 11
    // fall through to lineValue.
    switch (line.lineType) {
    case Currency:
    case ReferenceCurrency:
    case OtherCurrency:
        return line.lineCurrency;
    case Phone:
        return line.linePhone;
    default:
        return line.lineValue;
    }
}

} // namespace

// A new cell class needs its identifier registered here before cellIdentifierForLine may return
// it.
void GenericCollectionManager::registerCellsOnCollectionView(CollectionView *collectionView)
{
    collectionView->registerCell<GenericNumberCell>(QString::fromLatin1(GenericNumberCell::identifier));
    collectionView->registerCell<GenericValueCell>(QString::fromLatin1(GenericValueCell::identifier));
    collectionView->registerCell<GenericDateCell>(QString::fromLatin1(GenericDateCell::identifier));
    collectionView->registerCell<GenericHeaderCell>(QString::fromLatin1(GenericHeaderCell::identifier));
    collectionView->registerCell<GenericTabSelectorCell>(QString::fromLatin1(GenericTabSelectorCell::identifier));
}

CollectionViewCell *GenericCollectionManager::cellForTabSelectorOnCollection(CollectionView *collectionView)
{
    // The strip is the first row of the first section, so its path is fixed. The cell comes back
    // without its tabs set up; the caller does that.
    return collectionView->dequeueReusableCell(QString::fromLatin1(GenericTabSelectorCell::identifier),
                                               IndexPath{0, 0});
}

CollectionViewCell *GenericCollectionManager::cellForIndexPath(const IndexPath &indexPath,
                                                               CollectionView *collectionView,
                                                               const GenericDetailLineWrapper &line) const
{
    CollectionViewCell *cell = collectionView->dequeueReusableCell(cellIdentifierForLine(line), indexPath);
    configureCell(cell, line);
    return cell;
}

QString GenericCollectionManager::cellIdentifierForLine(const GenericDetailLineWrapper &line)
{
    // For example, type 5 (Rate) gets a number cell, while 8 (Phone) and an unknown 12 both get a
    // value cell.
    switch (line.lineType) {
    case Amount:
    case Rate:
    case Count:
        return QString::fromLatin1(GenericNumberCell::identifier);
    case Date:
        return QString::fromLatin1(GenericDateCell::identifier);
    case Header:
        return QString::fromLatin1(GenericHeaderCell::identifier);
    default:
        return QString::fromLatin1(GenericValueCell::identifier);
    }
}

// A cell of none of these four classes, or a null one, fails each cast and is left as it is.
void GenericCollectionManager::configureCell(CollectionViewCell *cell, const GenericDetailLineWrapper &line) const
{
    const int size = fontPointSizeForLine(line);
    // A header takes its caption from lineHeader instead of lineLabel and keeps its own font; the
    // size computed above is not applied.
    if (auto *header = qobject_cast<GenericHeaderCell *>(cell)) {
        header->lineLabel()->setText(line.lineHeader);
        header->lineValue()->setText(MissingValue::orDash(line.lineValue));
    } else if (auto *value = qobject_cast<GenericValueCell *>(cell)) {
        value->lineLabel()->setText(line.lineLabel);
        value->lineValue()->setText(MissingValue::orDash(valueText(line)));
        setPointSize(value->lineValue(), size);
    } else if (auto *date = qobject_cast<GenericDateCell *>(cell)) {
        date->lineLabel()->setText(line.lineLabel);
        date->setDate(line.lineDate);
        setPointSize(date->lineDate(), size);
    } else if (auto *number = qobject_cast<GenericNumberCell *>(cell)) {
        number->lineLabel()->setText(line.lineLabel);
        const Decimal decimal = Decimal::exactFromString(line.lineDecimal);
        // With debits on, 250.5 and -250.5 both come out as -250.5, since abs() runs before the
        // minus; with debits off the sign stays. NaN goes to the formatter unchanged. A count
        // ignores the decimal and shows the text of lineNumber.
        if (line.lineType == Amount)
            number->setAttribNumber(AttributedStringNorvik::formatValueString(
                m_amountsAreDebits && !decimal.isNaN() ? -decimal.abs() : decimal, m_currency));
        else if (line.lineType == Rate)
            number->setNumber(decimal.isNaN() ? QStringLiteral("-") : decimal.toString());
        else
            number->setNumber(MissingValue::orDash(line.lineNumber));
        setPointSize(number->lineNumber(), size);
    }
}

int GenericCollectionManager::heightForCellForLine(const GenericDetailLineWrapper &line)
{
    return line.lineType == Header ? headerRowHeight : lineRowHeight;
}

int GenericCollectionManager::fontPointSizeForLine(const GenericDetailLineWrapper &line)
{
    // This is the display type, not the line type: an amount (line type 2) with display type 0
    // still gets 16.
    return line.lineDisplayType == 2 ? 22 : 16;
}
