#pragma once

#include "app/base/GenericViewController.h"
#include "platform/Decimal.h"
#include "platform/lists/TableViewDataSource.h"
#include "platform/lists/TableViewDelegate.h"
#include "ui/cells/NVButtonCellDelegate.h"
#include "ui/cells/NVPickerCellDelegate.h"
#include "ui/controls/TextFieldEditDelegate.h"

#include <QDateTime>
#include <QPointer>

#include <memory>

class BaseWrapper;
class FiltersViewControllerDelegate;
class NavigationBar;
class SessionCalls;
class TableView;

// The modal form that narrows a movement, operation or payment list: dates, amounts and direction, status or
// channel. It opens on the filter in force, if any. A maximum below the minimum, or an end date before the start,
// is said at the field and cannot be applied. APPLY hands the result to the delegate once and closes the form; without
// a delegate it only closes.
class FiltersViewController : public GenericViewController,
                              public TableViewDataSource,
                              public TableViewDelegate,
                              public NVPickerCellDelegate,
                              public NVButtonCellDelegate,
                              public TextFieldEditDelegate
{
    Q_OBJECT

public:
    enum Type : unsigned { Movements = 0, Operations = 1, Payments = 2 };
    enum Tag {
        ApplyTag = 28,
        CleanAllTag = 29,
        FromTag = 30,
        ToTag = 31,
        MinValueTag = 32,
        MaxValueTag = 33,
        DebitCreditTag = 34,
        ChannelTag = 36,
        StatusTag = 37
    };
    static constexpr int rowHeight = 90;

    explicit FiltersViewController(SessionCalls &calls, QWidget *parent = nullptr);
    ~FiltersViewController() override;

    void setDelegate(FiltersViewControllerDelegate *delegate);
    void setType(unsigned type) { m_type = type; }
    unsigned type() const { return m_type; }
    void setCurrency(const QString &currency) { m_currency = currency; }
    // Operations: OperationStatusWrapper records; payments: ChannelWrapper records.
    void setDataList(const QList<std::shared_ptr<BaseWrapper>> &dataList) { m_dataList = dataList; }
    // The query fields of the filter in force (as filters() gave them), shown when the form loads.
    void setActiveFilters(const QVariantMap &filters) { m_activeFilters = filters; }

    TableView *tableView() const { return m_tableView; }
    NavigationBar *navBar() const { return m_navBar; }
    // The choices of the status or channel list, in picker order.
    QStringList listChoices() const;

    // The query fields of the form as it stands.
    QVariantMap filters() const;
    // Whether query fields of filters() leave anything out: a date, an amount, a direction, a status or a channel.
    static bool narrows(const QVariantMap &filters);
    // Back to the initial state, reloaded.
    void cleanAll();
    // Whether the typed amounts make a range: a minimum no greater than the maximum, or either one alone.
    bool isValueRangeValid() const;
    // Whether the chosen dates make a range: a start no later than the end, or either one alone.
    bool isDateRangeValid() const;

    int numberOfRowsInSection(TableView *tableView, int section) override;
    TableViewCell *cellForRowAtIndexPath(TableView *tableView, const IndexPath &indexPath) override;
    int heightForRowAtIndexPath(TableView *, const IndexPath &indexPath) override;
    int heightForFooterInSection(TableView *, int) override { return 20; }
    void didSelectOption(const QVariant &option, NVPickerCell *cell) override;
    void didPressButtonOn(NVButtonCell *cell) override;
    bool shouldChangeCharactersInRange(QLineEdit *textField, int start, int length,
                                       const QString &replacement) override;

protected:
    void viewDidLoad() override;
    void resizeEvent(QResizeEvent *event) override;

private:
    struct Row
    {
        int tag;
        const char *key;
    };
    QList<Row> rows() const;
    void setupState();
    // The filter in force over the initial state.
    void showActiveFilters();
    // The ranges' messages at the maximum's and the end date's fields, when those rows are shown.
    void showRangeChecks();
    QString errorTextFor(int tag) const;
    TableViewCell *dateCell(const Row &row, const QDateTime &date);
    TableViewCell *amountCell(const Row &row, const Decimal &amount);
    TableViewCell *listCell(const Row &row, const QString &choice, const QStringList &choices);
    TableViewCell *buttonCell(const Row &row);
    // The chosen list text's identifier, or null when the "ALL_M" entry is chosen.
    QString chosenIdentifier() const;

    FiltersViewControllerDelegate *m_delegate = nullptr;
    QPointer<QObject> m_delegateObject;
    unsigned m_type = Movements;
    QString m_currency;
    QList<std::shared_ptr<BaseWrapper>> m_dataList;
    QVariantMap m_activeFilters;
    TableView *m_tableView = nullptr;
    NavigationBar *m_navBar = nullptr;

    QDateTime m_selectedDateFrom;
    QDateTime m_selectedDateTo;
    Decimal m_minValue = Decimal::nan(); // NaN: none typed
    Decimal m_maxValue = Decimal::nan();
    QString m_selectedDebitCredit;
    QString m_listSelected;                         // the chosen status or channel description
    QList<std::pair<QString, QString>> m_listTable; // description and identifier, in picker order
    bool m_applied = false;
};
