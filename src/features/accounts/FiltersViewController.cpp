/*
 * Shows a form whose rows depend on m_type and turns the choices into the query map that a list
 * sends. The state lives in the members, not in the cells: setupState fills the defaults,
 * showActiveFilters lays the earlier filters over them, and the cells are drawn from the result.
 * Edits come back through the pickers' and fields' callbacks, which find their member by the
 * cell's tag and check the ranges again. APPLY builds the map with filters(), hands it to the
 * delegate and closes the form.
 */
#include "features/accounts/FiltersViewController.h"

#include "client/models/operations/OperationStatusWrapper.h"
#include "client/models/profile/ChannelWrapper.h"
#include "features/accounts/FiltersViewControllerDelegate.h"
#include "features/accounts/screens/SheetBar.h"
#include "platform/DateFormatter.h"
#include "platform/Decimal.h"
#include "platform/NVLocalized.h"
#include "platform/lists/TableView.h"
#include "platform/views/NavigationBar.h"
#include "platform/views/View.h"
#include "ui/cells/Cells.h"
#include "ui/cells/NVButtonCell.h"
#include "ui/cells/NVCurrencyTextFieldCell.h"
#include "ui/cells/NVPickerCell.h"
#include "ui/controls/AmountEntry.h"
#include "ui/controls/NVTextField.h"
#include "ui/controls/ZELUIButton.h"
#include "ui/format/DateFormatterNorvik.h"
#include "ui/format/DateNorvik.h"
#include "ui/format/DictionaryNorvik.h"
#include "ui/format/MoneyFormatter.h"
#include "ui/format/NumberFormatterNorvik.h"
#include "ui/style/BrandPalette.h"

#include <QMap>

#include <algorithm>

namespace {

// The amount as the list's query carries it, with two decimals; null for none.
QString amountField(const Decimal &value)
{
    if (value.isNaN())
        return QString();
    QString written = value.rounded(2, Decimal::Rounding::HalfUp).toString();
    const qsizetype point = written.indexOf(QLatin1Char('.'));
    // A whole number has no point to pad from: "12" becomes "12.00".
    if (point < 0)
        return written + QStringLiteral(".00");
    // Pads to two digits after the point: in "12.5" the point is at 2, so the width is 5 and the
    // result "12.50". Rounding has already cut longer fractions.
    return written.leftJustified(point + 3, QLatin1Char('0'));
}

QString dateTitle(const QDateTime &date)
{
    return date.isValid() ? DateNorvik::toStringWithAppFormat(date) : NVLocalized("SELECT_DATE");
}

void styleButton(ZELUIButton *button, const QColor &color)
{
    button->setNormalBackgroundColor(color);
    button->setNormalBorderColor(color);
    button->setHighlitedBackgroundColor(BrandPalette::lightGreen());
    button->setHighlitedBorderColor(BrandPalette::lightBackground());
}

} // namespace

FiltersViewController::FiltersViewController(SessionCalls &calls, QWidget *parent)
    : GenericViewController(calls, parent)
{
}

FiltersViewController::~FiltersViewController()
{
    // The table is a child widget, destroyed only by the base class after this object's own part
    // is gone. Detaching it keeps it from calling back into a form that no longer exists. There is
    // no table if the view never loaded.
    if (m_tableView) {
        m_tableView->setDataSource(nullptr);
        m_tableView->setDelegate(nullptr);
    }
}

void FiltersViewController::setDelegate(FiltersViewControllerDelegate *delegate)
{
    m_delegate = delegate;
    // The cast gives null for a delegate that is not a QObject, and didPressButtonOn reports only
    // when both pointers are set.
    m_delegateObject = dynamic_cast<QObject *>(delegate);
}

void FiltersViewController::viewDidLoad()
{
    GenericViewController::viewDidLoad();
    View::setBackgroundColor(this, BrandPalette::lightBackground());
    m_navBar = SheetBar::make(this, NVLocalized("FILTERS"));
    m_tableView = new TableView(this);
    View::setBackgroundColor(m_tableView, BrandPalette::lightBackground());
    // Below the last row, too: the operations and payments forms are shorter than the screen.
    View::setBackgroundColor(m_tableView->viewport(), BrandPalette::lightBackground());
    Cells::registerFormCells(m_tableView);
    m_tableView->setAllowsSelection(false);
    m_tableView->setSeparatorStyle(TableView::SeparatorStyle::None);
    m_tableView->setDataSource(this);
    m_tableView->setDelegate(this);
    // The order matters: setupState builds m_listTable and the defaults, and showActiveFilters
    // then looks up the earlier choice in that table. The other way round, the defaults would
    // overwrite the active filters.
    setupState();
    showActiveFilters();
    // Places the bar and the table now, without waiting for a real resize; the null event skips
    // the base class.
    resizeEvent(nullptr);
}

void FiltersViewController::resizeEvent(QResizeEvent *event)
{
    if (event)
        GenericViewController::resizeEvent(event);
    // A resize can arrive before viewDidLoad has made the views.
    if (!m_tableView)
        return;
    m_navBar->setGeometry(0, 0, width(), SheetBar::sheetBarHeight);
    m_tableView->setGeometry(0, SheetBar::sheetBarHeight, width(), qMax(0, height() - SheetBar::sheetBarHeight));
}

// Puts every choice back to "no restriction": an invalid date, a NaN amount, and the texts for
// both directions and for all entries. It also rebuilds the picker's list from m_dataList, where
// elements of another type than the form's are skipped.
void FiltersViewController::setupState()
{
    m_selectedDateFrom = QDateTime();
    m_selectedDateTo = QDateTime();
    m_minValue = Decimal::nan();
    m_maxValue = Decimal::nan();
    m_selectedDebitCredit = NVLocalized("BOTH_M");
    m_listSelected = NVLocalized("ALL_M");
    // A description that repeats replaces the earlier entry; the picker lists by identifier compared as text.
    QMap<QString, QString> identifiers{{NVLocalized("ALL_M"), QStringLiteral("0")}};
    for (const auto &element : m_dataList) {
        if (m_type == Operations) {
            if (const auto status = std::dynamic_pointer_cast<OperationStatusWrapper>(element))
                identifiers.insert(status->statusDescription, status->identifier);
        } else if (m_type == Payments) {
            if (const auto channel = std::dynamic_pointer_cast<ChannelWrapper>(element))
                identifiers.insert(channel->channelDescription, channel->identifier);
        }
    }
    m_listTable.clear();
    for (auto it = identifiers.cbegin(); it != identifiers.cend(); ++it)
        m_listTable.append({it.key(), it.value()});
    // As text, "10" sorts before "2", and the "0" of the entry for all comes before both. Equal
    // identifiers keep the map's order, which is by description.
    std::stable_sort(m_listTable.begin(), m_listTable.end(),
                     [](const auto &a, const auto &b) { return a.second < b.second; });
}

// A date, direction or list choice that the active filters lack keeps its default from setupState.
void FiltersViewController::showActiveFilters()
{
    const DateFormatter &serviceDates = DateFormatterNorvik::NVDateFormatterForCurrentThread();
    if (const QString begin = m_activeFilters.value(QStringLiteral("beginDate")).toString(); !begin.isEmpty())
        m_selectedDateFrom = serviceDates.dateFromString(begin).date().startOfDay();
    // The filter carries the end of the day, while the form holds a day's start as the picker
    // gives it; filters() adds the end again.
    if (const QString end = m_activeFilters.value(QStringLiteral("endDate")).toString(); !end.isEmpty())
        m_selectedDateTo = serviceDates.dateFromString(end).date().startOfDay();
    m_minValue = Decimal::strictFromString(m_activeFilters.value(QStringLiteral("minValue")).toString());
    m_maxValue = Decimal::strictFromString(m_activeFilters.value(QStringLiteral("maxValue")).toString());
    const QVariant direction = m_activeFilters.value(QStringLiteral("movementTransferType"));
    for (const auto &[text, code] : DictionaryNorvik::dictionaryForMovementTransferType()) {
        // A missing value converts to 0, which is the code for both directions, so validity is
        // tested before the codes are compared.
        if (direction.isValid() && code == direction.toInt())
            m_selectedDebitCredit = text;
    }
    const QVariant chosen =
        m_activeFilters.value(m_type == Operations ? QStringLiteral("status") : QStringLiteral("channelId"));
    for (const auto &[description, identifier] : m_listTable) {
        // An identifier that is no longer in the list leaves the entry for all selected.
        if (chosen.isValid() && identifier == chosen.toString())
            m_listSelected = description;
    }
}

// An open end makes any range valid, and equal bounds pass: 50 to 50 is valid, 50 to 20 is not.
bool FiltersViewController::isValueRangeValid() const
{
    return m_minValue.isNaN() || m_maxValue.isNaN() || m_minValue <= m_maxValue;
}

// Compares calendar days, so the same day at both ends is a valid range whatever the times.
bool FiltersViewController::isDateRangeValid() const
{
    return !m_selectedDateFrom.isValid() || !m_selectedDateTo.isValid()
        || m_selectedDateFrom.date() <= m_selectedDateTo.date();
}

// Each pair of bounds shows its message on its second row only, the maximum or the end date, even
// when the first was edited last.
QString FiltersViewController::errorTextFor(int tag) const
{
    if (tag == MaxValueTag && !isValueRangeValid())
        return NVLocalized("FILTERS_VALUE_RANGE");
    if (tag == ToTag && !isDateRangeValid())
        return NVLocalized("FILTERS_DATE_RANGE");
    return QString();
}

// Writes to the cells already in the table instead of reloading it, so the field being typed in is
// left alone. A row without a cell at this moment gets its text when its cell is drawn.
void FiltersViewController::showRangeChecks()
{
    for (const int tag : {MaxValueTag, ToTag}) {
        if (auto *cell = qobject_cast<FormCell *>(View::viewWithTag(m_tableView, tag)))
            cell->setErrorText(errorTextFor(tag));
    }
}

// Resets the form and leaves it open; the delegate hears nothing until APPLY. For operations and
// payments that then sends an empty map.
void FiltersViewController::cleanAll()
{
    m_activeFilters.clear();
    setupState();
    m_tableView->reloadData();
}

QStringList FiltersViewController::listChoices() const
{
    QStringList choices;
    for (const auto &[description, identifier] : m_listTable)
        choices.append(description);
    return choices;
}

// The one source of the rows' order: the count, the heights and the cells all read it, so they
// agree as long as m_type does not change without a reload. Operations and payments have five
// rows, movements seven.
QList<FiltersViewController::Row> FiltersViewController::rows() const
{
    QList<Row> rows{{FromTag, "FROM"}, {ToTag, "TO"}};
    if (m_type == Operations)
        rows.append({StatusTag, "OPERATION_STATUS"});
    else if (m_type == Payments)
        rows.append({ChannelTag, "FILTERS_CHANNEL"});
    else
        rows.append({{MinValueTag, "MIN_VALUE"}, {MaxValueTag, "MAX_VALUE"}, {DebitCreditTag, "FILTERS_DEBIT/CREDIT"}});
    rows.append({{ApplyTag, "APPLY"}, {CleanAllTag, "CLEAN_ALL"}});
    return rows;
}

// Null means no filter, and filters() then leaves the key out. The "0" that setupState gives the
// entry for all is therefore not sent for it.
QString FiltersViewController::chosenIdentifier() const
{
    if (m_listSelected == NVLocalized("ALL_M"))
        return QString();
    for (const auto &[description, identifier] : m_listTable) {
        if (description == m_listSelected)
            return identifier;
    }
    return QString();
}

// The keys are those that showActiveFilters reads, so a map made here can fill the form again.
// Choices that restrict nothing are left out, except the direction. A change to a key or a format
// has to be made in both methods.
QVariantMap FiltersViewController::filters() const
{
    QVariantMap result;
    // The picker gives the chosen day's start: the range runs from its first to its last millisecond.
    if (m_selectedDateFrom.isValid())
        result.insert(QStringLiteral("beginDate"),
                      DateNorvik::toStringWithServicesFormat(m_selectedDateFrom.date().startOfDay()));
    if (m_selectedDateTo.isValid())
        result.insert(QStringLiteral("endDate"),
                      DateNorvik::toStringWithServicesFormat(m_selectedDateTo.date().endOfDay()));
    if (m_type == Movements) {
        const QString minValue = amountField(m_minValue);
        if (!minValue.isNull())
            result.insert(QStringLiteral("minValue"), minValue);
        const QString maxValue = amountField(m_maxValue);
        if (!maxValue.isNull())
            result.insert(QStringLiteral("maxValue"), maxValue);
        // Stays 0, both directions, if the chosen text matches no entry.
        int direction = 0;
        for (const auto &[text, code] : DictionaryNorvik::dictionaryForMovementTransferType()) {
            if (text == m_selectedDebitCredit)
                direction = code;
        }
        result.insert(QStringLiteral("movementTransferType"), direction);
    } else if (const QString identifier = chosenIdentifier(); !identifier.isNull()) {
        result.insert(m_type == Operations ? QStringLiteral("status") : QStringLiteral("channelId"), identifier);
    }
    return result;
}

// Tells whether a map restricts the list at all: an empty map or a lone direction of 0 gives
// false, while a direction of another code or any other key gives true.
bool FiltersViewController::narrows(const QVariantMap &filters)
{
    // "movementTransferType" 0 is both directions: the form always sends it.
    for (auto it = filters.cbegin(); it != filters.cend(); ++it) {
        if (it.key() != u"movementTransferType" || it.value().toInt() != 0)
            return true;
    }
    return false;
}

int FiltersViewController::heightForRowAtIndexPath(TableView *, const IndexPath &indexPath)
{
    // value() gives a default Row for an index past the end, where at() would assert.
    const int tag = rows().value(indexPath.row()).tag;
    // The amounts and the end date keep room for the ranges' messages.
    const bool ranged = tag == MinValueTag || tag == MaxValueTag || tag == ToTag;
    return ranged ? rowHeight + FormCell::errorHeight : rowHeight;
}

int FiltersViewController::numberOfRowsInSection(TableView *, int)
{
    return int(rows().size());
}

TableViewCell *FiltersViewController::cellForRowAtIndexPath(TableView *, const IndexPath &indexPath)
{
    const Row row = rows().value(indexPath.row());
    switch (row.tag) {
    case FromTag:
        return dateCell(row, m_selectedDateFrom);
    case ToTag:
        return dateCell(row, m_selectedDateTo);
    case MinValueTag:
        return amountCell(row, m_minValue);
    case MaxValueTag:
        return amountCell(row, m_maxValue);
    case DebitCreditTag: {
        QStringList directions;
        for (const auto &[text, code] : DictionaryNorvik::dictionaryForMovementTransferType())
            directions.append(text);
        return listCell(row, m_selectedDebitCredit, directions);
    }
    case StatusTag:
    case ChannelTag:
        return listCell(row, m_listSelected, listChoices());
    // What remains is APPLY and CLEAN_ALL.
    default:
        return buttonCell(row);
    }
}

TableViewCell *FiltersViewController::dateCell(const Row &row, const QDateTime &date)
{
    NVPickerCell *cell = Cells::pickerCellWithTextLabel(m_tableView, QString::fromLatin1(row.key), true, this);
    // The tag ties the cell to its row: didSelectOption uses it to choose the member to write, and
    // showRangeChecks to find the cell.
    View::setTag(cell, row.tag);
    cell->setDate(date);
    cell->setBtnTitle(dateTitle(date));
    // Set at every draw, also when empty, so that a reused cell does not keep a message from
    // before.
    cell->setErrorText(errorTextFor(row.tag));
    return cell;
}

TableViewCell *FiltersViewController::amountCell(const Row &row, const Decimal &amount)
{
    NVCurrencyTextFieldCell *cell = Cells::currencyCellWithTextLabel(m_tableView, QString::fromLatin1(row.key), this);
    View::setTag(cell, row.tag);
    NVTextField *field = cell->textField();
    field->setText(amount.isNaN()
                       ? QString()
                       : NumberFormatterNorvik::NVUnsignedNumberFormatterForCurrentThread().stringFromNumber(amount));
    field->setPlaceholderText(NVLocalized("AMOUNT_EXAMPLE"));
    field->setInputMethodHints(Qt::ImhFormattedNumbersOnly);
    // The row's tag at the time of typing: the table hands the cell out again for the other amount row. Only the
    // customer's edits are kept: the text set above is the form's already, and drawing changes no state.
    if (!field->property("filtersConnected").toBool()) {
        // Marks the field as connected. Without the mark, each redraw of a reused cell would add
        // another connection and one edit would run the handler several times.
        field->setProperty("filtersConnected", true);
        connect(field, &QLineEdit::textEdited, this, [this, cell, field] {
            if (View::tag(cell) == MinValueTag)
                m_minValue = AmountEntry::amount(field);
            else if (View::tag(cell) == MaxValueTag)
                m_maxValue = AmountEntry::amount(field);
            // Said where it is typed, not after the bank found nothing.
            showRangeChecks();
        });
    }
    cell->setErrorText(errorTextFor(row.tag));
    if (!m_currency.isEmpty())
        Cells::addCurrencyString(m_currency, cell);
    return cell;
}

TableViewCell *FiltersViewController::listCell(const Row &row, const QString &choice, const QStringList &choices)
{
    NVPickerCell *cell = Cells::pickerCellWithTextLabel(m_tableView, QString::fromLatin1(row.key), false, this);
    View::setTag(cell, row.tag);
    cell->setPickerArray(choices);
    cell->setBtnTitle(choice);
    return cell;
}

TableViewCell *FiltersViewController::buttonCell(const Row &row)
{
    NVButtonCell *cell = Cells::buttonCellWithTitle(m_tableView, QString::fromLatin1(row.key), this);
    View::setTag(cell, row.tag);
    styleButton(cell->button(), row.tag == ApplyTag ? BrandPalette::brandGreen() : BrandPalette::secondaryGreen());
    return cell;
}

// Stores the choice under the row's member. For a status or channel this is the description;
// chosenIdentifier turns it into the identifier when the filters are built.
void FiltersViewController::didSelectOption(const QVariant &option, NVPickerCell *cell)
{
    switch (View::tag(cell)) {
    case FromTag:
        m_selectedDateFrom = option.toDateTime();
        break;
    case ToTag:
        m_selectedDateTo = option.toDateTime();
        break;
    case DebitCreditTag:
        m_selectedDebitCredit = option.toString();
        break;
    case StatusTag:
    case ChannelTag:
        m_listSelected = option.toString();
        break;
    default:
        break;
    }
    // Said where it is chosen, not after the bank found nothing.
    showRangeChecks();
}

void FiltersViewController::didPressButtonOn(NVButtonCell *cell)
{
    if (View::tag(cell) == CleanAllTag) {
        cleanAll();
        return;
    }
    // An invalid range keeps the form open, with its message already under the row at fault.
    if (View::tag(cell) != ApplyTag || m_applied || !isValueRangeValid() || !isDateRangeValid())
        return;
    // One result, however quickly APPLY is pressed again while the form leaves.
    m_applied = true;
    // The filters are handed over before the form is dismissed, while its state is certainly still
    // there.
    if (m_delegate && m_delegateObject)
        m_delegate->didChooseFilters(filters());
    dismissViewController(true);
}

// Lets AmountEntry make the edit in place of the field. The signal sent here runs the handler
// connected in amountCell, which reads the amount into its member and checks the range.
bool FiltersViewController::shouldChangeCharactersInRange(QLineEdit *textField, int start, int length,
                                                          const QString &replacement)
{
    // Made here, so reported by the field's textEdited as the customer's edit, as the field's own edit would be.
    if (AmountEntry::edit(textField, start, length, replacement))
        Q_EMIT textField->textEdited(textField->text());
    // The edit is already made or declined, so the field must not apply the replacement a second
    // time.
    return false;
}
