/*
 * Runs the form that prices a purchase of foreign banknotes and then requests it. The form's state
 * lives in members, not in the cells: the table callbacks write currency, amount and branch into
 * them, and a reload draws the cells from them again. Calculation comes first: validateValue()
 * fetches the figures, any new currency or amount clears them through resetSimulation(), and
 * confirmation is refused while figuresShown() is false. requestCoin() then sends the request, and
 * its call's status decides whether the confirm button can be pressed.
 */
#include "features/accounts/screens/ForeignCoinRequestViewController.h"

#include "client/core/ResultModels.h"
#include "client/models/accounts/BankBranchWrapper.h"
#include "client/models/exchange/ForexResponseWrapper.h"
#include "client/models/exchange/ForexViewWrapper.h"
#include "client/models/exchange/ForexWrapper.h"
#include "client/requests/exchange/ForexRequestService.h"
#include "client/requests/exchange/ForexValidateService.h"
#include "client/session/Call.h"
#include "features/accounts/cells/ForeignCoinRequestCell.h"
#include "features/accounts/screens/BranchesViewController.h"
#include "features/accounts/screens/RequestResult.h"
#include "features/accounts/screens/SessionBranches.h"
#include "platform/Error.h"
#include "platform/NVLocalized.h"
#include "platform/lists/TableView.h"
#include "platform/views/View.h"
#include "ui/cells/Cells.h"
#include "ui/cells/NVButtonCell.h"
#include "ui/cells/NVButtonPickerStyleCell.h"
#include "ui/cells/NVCurrencyTextFieldCell.h"
#include "ui/cells/NVLabelCell.h"
#include "ui/cells/NVPickerCell.h"
#include "ui/controls/AmountEntry.h"
#include "ui/controls/NVTextField.h"
#include "ui/controls/ZELUIButton.h"
#include "ui/extensions/AlertAdditions.h"
#include "ui/extensions/TextFieldDelegate.h"
#include "ui/format/MoneyFormatter.h"
#include "ui/format/NumberFormatterNorvik.h"
#include "ui/style/BrandPalette.h"

namespace {

// The local side of the exchange, sent with both the simulation and the request and shown beside
// the simulated figures.
const QString foreignCoinRequestLocalCurrency = QStringLiteral("MZN");

Decimal decimalOf(const QString &text)
{
    return Decimal::fromString(text);
}

} // namespace

ForeignCoinRequestViewController::ForeignCoinRequestViewController(SessionCalls &calls, QWidget *parent)
    : GenericViewController(calls, parent)
{
}

void ForeignCoinRequestViewController::viewDidLoad()
{
    GenericViewController::viewDidLoad();
    setTitle(NVLocalized("REQUESITION_COIN"));
    View::setBackgroundColor(this, BrandPalette::lightBackground());
    m_tableView = new TableView(this);
    View::setBackgroundColor(m_tableView, BrandPalette::lightBackground());
    View::setBackgroundColor(m_tableView->viewport(), BrandPalette::lightBackground());
    m_tableView->setAllowsSelection(false);
    m_tableView->setRowHeight(TableView::automaticDimension);
    m_tableView->setSeparatorStyle(TableView::SeparatorStyle::None);
    Cells::registerFormCells(m_tableView);
    m_tableView->registerCell<ForeignCoinRequestCell>(ForeignCoinRequestCell::identifier);
    m_tableView->setDataSource(this);
    m_tableView->setDelegate(this);
    m_tableView->setGeometry(rect());
    // Asked for ahead of time without opening the picker, so that the form can start with a branch
    // filled in.
    loadBranches(false);
    m_tableView->reloadData();
}

void ForeignCoinRequestViewController::resizeEvent(QResizeEvent *event)
{
    GenericViewController::resizeEvent(event);
    // The base class may be resized before viewDidLoad() has made the table.
    if (m_tableView)
        m_tableView->setGeometry(rect());
}

void ForeignCoinRequestViewController::loadBranches(bool openPicker)
{
    // openPicker is true only when the customer pressed the branch row with no branches at hand;
    // the picker then opens from the callback, once there is a list to show.
    const bool loading = SessionBranches::load(
        this, openPicker,
        [this, openPicker](const QList<std::shared_ptr<BankBranchWrapper>> &branches) {
            takeBranches(branches);
            if (openPicker)
                BranchesViewController::pushOver(this, this, m_branchList);
        },
        [this] {
            hideLoader();
            m_tableView->reloadData();
        });
    if (loading)
        showLoader();
}

void ForeignCoinRequestViewController::takeBranches(const QList<std::shared_ptr<BankBranchWrapper>> &branches)
{
    m_branchList = branches;
    // A branch already chosen survives a later load. Otherwise the first one is taken, and for an
    // empty list value(0) gives a null pointer, which the branch row and the request both allow
    // for.
    if (!m_selectedDependency)
        m_selectedDependency = branches.value(0);
}

QStringList ForeignCoinRequestViewController::stringsFromCoins() const
{
    QStringList codes;
    for (const auto &coin : m_coinList)
        codes << coin->currency;
    return codes;
}

// The number of rows is fixed; what changes is their content.
int ForeignCoinRequestViewController::numberOfRowsInSection(TableView *, int)
{
    return rowCount;
}

// Builds each row from the form's members, so a reload at any time shows the current state. The
// cell is tagged with its row number at the end, and the callbacks and showSimulation() use that
// tag to tell the cells apart. The note row returns early without a tag, as nothing looks it up.
TableViewCell *ForeignCoinRequestViewController::cellForRowAtIndexPath(TableView *tableView, const IndexPath &indexPath)
{
    const int row = indexPath.row();
    TableViewCell *cell = nullptr;
    switch (row) {
    case coinRow: {
        NVPickerCell *picker = Cells::pickerCellWithTextLabel(tableView, QStringLiteral("COIN_LABEL_CAP"), false, this);
        picker->setPickerArray(stringsFromCoins());
        picker->setBtnTitle(m_selectedCoin);
        cell = picker;
        break;
    }
    case amountRow: {
        NVCurrencyTextFieldCell *amount = Cells::currencyCellWithTextLabel(tableView, QStringLiteral("AMOUNT"), this);
        NVTextField *field = amount->textField();
        // Cells are reused, so the same field can come by here on each reload. The property marks
        // a field that already has its delegate, which would otherwise be installed again every
        // time.
        if (!field->property("watched").toBool()) {
            field->setProperty("watched", true);
            TextFieldDelegate::install(this, field);
        }
        field->setPadding(15);
        field->setInputMethodHints(Qt::ImhFormattedNumbersOnly);
        field->setPlaceholderText(NVLocalized("AMOUNT_EXAMPLE"));
        // NaN stands for "no amount entered" and is shown as an empty field, which lets the
        // placeholder appear.
        field->setText(
            m_amount.isNaN()
                ? QString()
                : NumberFormatterNorvik::NVUnsignedNumberFormatterForCurrentThread().stringFromNumber(m_amount));
        Cells::addCurrencyString(m_selectedCoin, amount);
        cell = amount;
        break;
    }
    case simulationRow: {
        auto *simulation =
            static_cast<ForeignCoinRequestCell *>(tableView->dequeueReusableCell(ForeignCoinRequestCell::identifier));
        simulation->setDelegate(this);
        simulation->setCoinText(foreignCoinRequestLocalCurrency);
        cell = simulation;
        break;
    }
    case branchRow:
        cell =
            Cells::buttonPickerSyleCellWithTextLabel(tableView, QStringLiteral("DEPENDENCY_WITHDRAW"), QString(), this);
        static_cast<NVButtonPickerStyleCell *>(cell)->setBtnTitle(m_selectedDependency ? m_selectedDependency->name
                                                                                       : QString());
        break;
    case noteRow:
        return Cells::labelCellWithTextLabel(tableView, QStringLiteral("FOREIGN_COIN_REQUEST_INFO_LABEL"));
    default: {
        // The two button rows share this branch: confirmation takes the primary colour and the
        // other button the secondary one.
        const bool primary = row == confirmRow;
        NVButtonCell *button =
            Cells::buttonCellWithTitle(tableView, primary ? QStringLiteral("CONFIRM") : QStringLiteral("CLEAN"), this);
        ZELUIButton *control = button->button();
        const QColor normal = primary ? BrandPalette::brandGreen() : BrandPalette::secondaryGreen();
        control->setNormalBackgroundColor(normal);
        control->setNormalBorderColor(normal);
        control->setHighlitedBackgroundColor(BrandPalette::lightGreen());
        control->setHighlitedBorderColor(BrandPalette::lightBackground());
        // One request at a time: the confirmation is not pressed again while it runs.
        control->setEnabled(!primary || !isRequesting());
        cell = button;
        break;
    }
    }
    View::setTag(cell, row);
    // Only after the tag is set, because showSimulation() finds the cell by it.
    if (row == simulationRow)
        showSimulation();
    return cell;
}

int ForeignCoinRequestViewController::estimatedHeightForRowAtIndexPath(TableView *tableView, const IndexPath &indexPath)
{
    // Estimates for the taller rows only; the table measures the real heights itself, as the row
    // height is automatic.
    switch (indexPath.row()) {
    case simulationRow:
        return 265;
    case branchRow:
        return 90;
    case confirmRow:
    case cleanRow:
        return 65;
    default:
        return TableViewDelegate::estimatedHeightForRowAtIndexPath(tableView, indexPath);
    }
}

void ForeignCoinRequestViewController::didSelectOption(const QVariant &option, NVPickerCell *cell)
{
    // Only a text option from the currency row counts.
    if (option.typeId() != QMetaType::QString || View::tag(cell) != coinRow)
        return;
    const QString coin = option.toString();
    // The wheel can report the same currency again; going on would throw away a simulation that
    // still holds.
    if (coin == m_selectedCoin)
        return;
    m_selectedCoin = coin;
    // The wheel reports as it turns: the button shows the currency the form now uses, also after Cancel.
    cell->setBtnTitle(coin);
    // The amount cell is updated in place rather than by a reload, which would rebuild the picker
    // row while its wheel is in use. The cast gives null when the amount row has no cell at the
    // moment; the next build of the row then takes the currency from m_selectedCoin.
    if (auto *amount = qobject_cast<NVCurrencyTextFieldCell *>(View::viewWithTag(m_tableView, amountRow)))
        Cells::addCurrencyString(coin, amount);
    // A simulation of another currency is no longer the customer's.
    resetSimulation();
}

// Returns false on both paths, so the field never applies the edit itself: AmountEntry::edit()
// deals with the text, and this method only follows the amount that results.
bool ForeignCoinRequestViewController::shouldChangeCharactersInRange(QLineEdit *textField, int start, int length,
                                                                     const QString &replacement)
{
    if (!AmountEntry::edit(textField, start, length, replacement))
        return false;
    const Decimal amount = AmountEntry::amount(textField);
    // An edit that leaves the amount the same keeps the figures on screen. Going from 100 to 1005
    // clears them, and they have to be calculated again.
    if (amount.toString() != m_amount.toString()) {
        m_amount = amount;
        resetSimulation();
    }
    return false;
}

void ForeignCoinRequestViewController::didPressCalcBtn(ZELUIButton *)
{
    // Without an amount there is nothing to price, and the press has no effect.
    if (!m_amount.isNaN())
        validateValue();
}

void ForeignCoinRequestViewController::validateValue()
{
    showLoader();
    // Copies of what was asked, to be compared with the form when the reply comes. If 100 was sent
    // and the field says 200 by then, the reply is dropped and the figures stay cleared.
    const QString coin = m_selectedCoin;
    const QString amount = m_amount.toString();
    call(
        std::make_shared<ForexValidateService>(foreignCoinRequestLocalCurrency, coin, amount),
        [this, coin, amount](const QVariant &result) {
            hideLoader();
            const auto reply = ResultModels::modelOf<ForexResponseWrapper>(result);
            // A reply for a currency or amount changed meanwhile is not this form's.
            if (!reply || coin != m_selectedCoin || amount != m_amount.toString())
                return;
            // The banknote view may be absent from a reply; its amount is then zero, while
            // commission and total are still taken.
            m_amountValue =
                reply->buyBanknoteExchangeView ? decimalOf(reply->buyBanknoteExchangeView->convertedValue) : Decimal();
            m_commission = decimalOf(reply->comission);
            m_totalValue = decimalOf(reply->totalOperationValue);
            showSimulation();
        },
        [this](const Error &) { hideLoader(); });
}

// Clears the figures but not the amount, and writes straight to the visible cell: a reload here
// would rebuild the field the customer is typing in.
void ForeignCoinRequestViewController::resetSimulation()
{
    m_amountValue = Decimal();
    m_commission = Decimal();
    m_totalValue = Decimal();
    showSimulation();
}

// The total alone decides: zero means nothing has been calculated, and NaN that the reply held no
// usable number. Either one blocks the confirmation.
bool ForeignCoinRequestViewController::figuresShown() const
{
    // Any change of currency or amount sets the figures back to zero.
    return !m_totalValue.isNaN() && !m_totalValue.isZero();
}

void ForeignCoinRequestViewController::showSimulation()
{
    // Null when the simulation row has no cell at the moment. Nothing is lost, as the figures stay
    // in the members and are shown when the row is built.
    auto *cell = qobject_cast<ForeignCoinRequestCell *>(View::viewWithTag(m_tableView, simulationRow));
    if (!cell)
        return;
    cell->setAmountValue(m_amountValue);
    cell->setOperationExpensesValue(m_commission);
    cell->setTotalAmountValue(m_totalValue);
}

void ForeignCoinRequestViewController::didPressBtn(NVButtonPickerStyleCell *)
{
    // Branches that failed to load are asked for again; the picker opens when they arrive.
    if (m_branchList.isEmpty())
        loadBranches(true);
    else
        BranchesViewController::pushOver(this, this, m_branchList);
}

void ForeignCoinRequestViewController::didSelectBranch(const std::shared_ptr<BankBranchWrapper> &branch)
{
    m_selectedDependency = branch;
    // Redraws the branch row with the new name; the amount and the figures come back from the
    // members unchanged.
    m_tableView->reloadData();
}

void ForeignCoinRequestViewController::didPressButtonOn(NVButtonCell *cell)
{
    // Cleaning is handled before the check for a running request, so it works during one too.
    if (View::tag(cell) == cleanRow) {
        cleanAll();
        return;
    }
    // The disabled button is only the visible side of this rule; the check here also stops a press
    // that arrives before the table has been redrawn.
    if (View::tag(cell) != confirmRow || isRequesting())
        return;
    // A missing amount is reported first, since asking for a calculation would not help without
    // one.
    if (m_amount.isNaN()) {
        AlertAdditions::showFailure(NVLocalized("ERROR_MESSAGE_SET_AMOUNT"));
        return;
    }
    // Only the amount whose figures the customer sees is sent: a changed amount is calculated first.
    if (!figuresShown()) {
        AlertAdditions::showFailure(NVLocalized("FOREIGN_COIN_REQUEST_CALCULATE_FIRST"));
        return;
    }
    requestCoin();
}

// False before the first request, when there is no call yet. Only Sending and Asking count as
// running; in any other status the button is free again.
bool ForeignCoinRequestViewController::isRequesting() const
{
    // A lost answer no read of the bank tells stays unknown for good: the entry asks before an identical request.
    return m_request && (m_request->status() == Call::Sending || m_request->status() == Call::Asking);
}

void ForeignCoinRequestViewController::requestCoin()
{
    if (m_request)
        disconnect(m_request.get(), nullptr, this, nullptr);
    showLoader();
    // The call is kept in a member because isRequesting() reads its status long after this method
    // has returned. Without a selected branch an empty identifier is sent.
    m_request = call(
        std::make_shared<ForexRequestService>(foreignCoinRequestLocalCurrency, m_selectedCoin, m_amount.toString(),
                                              m_selectedDependency ? m_selectedDependency->branchId : QString()),
        [this](const QVariant &result) {
            hideLoader();
            RequestResult::push(this, this, result);
        },
        // A request that may have been made is asked about by the entry before an identical one goes.
        [this](const Error &) { hideLoader(); });
    // Each change of status redraws the rows, which is how the confirm button gets enabled again
    // when the request ends.
    connect(m_request.get(), &Call::statusChanged, m_tableView, [this] { m_tableView->reloadData(); });
    // Redrawn once right away as well, since a status reached before the connection was made sends
    // no signal here.
    m_tableView->reloadData();
}

void ForeignCoinRequestViewController::didPressNewRequest(bool hadReply)
{
    // Without a reply the entries stay, so the customer can try again without typing them anew.
    if (hadReply)
        cleanAll();
}

// Empties the amount and the figures but keeps the currency and the branch. A simulation still
// under way cannot bring its figures back: the amount it was asked for no longer matches NaN, so
// validateValue() drops the reply.
void ForeignCoinRequestViewController::cleanAll()
{
    m_amountValue = Decimal();
    m_commission = Decimal();
    m_totalValue = Decimal();
    // NaN and not zero: the field then shows empty, and both calculating and confirming treat the
    // amount as missing.
    m_amount = Decimal::nan();
    m_tableView->reloadData();
}
