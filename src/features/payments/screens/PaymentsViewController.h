#pragma once

#include "app/base/GenericViewController.h"
#include "features/payments/screens/PaymentOptionsDelegate.h"
#include "platform/lists/TableViewDataSource.h"
#include "platform/lists/TableViewDelegate.h"
#include "ui/cells/NVButtonCellDelegate.h"
#include "ui/cells/NVButtonPickerStyleDelegate.h"
#include "ui/controls/TextFieldEditDelegate.h"

class SessionCalls;
class TableView;

// The category payment form: a category from the list, then a reference and a value typed as the customer likes
// (nothing is checked), and Continue to the confirmation with what was typed. It sends nothing.
class PaymentsViewController : public GenericViewController,
                               public TableViewDataSource,
                               public TableViewDelegate,
                               public PaymentOptionsDelegate,
                               public NVButtonCellDelegate,
                               public NVButtonPickerStyleDelegate,
                               public TextFieldEditDelegate
{
    Q_OBJECT

public:
    // The rows before the reference row: the category row.
    static constexpr int numberOfRows = 1;

    explicit PaymentsViewController(SessionCalls &calls, QWidget *parent = nullptr);

    // Empty before the first choice.
    QString category() const { return m_category; }
    // The reference, value and continue rows show once a category is chosen.
    bool isShowFinalStepsCells() const { return m_showFinalStepsCells; }
    QString reference() const { return m_reference; }
    QString value() const { return m_value; }
    TableView *tableView() const { return m_tableView; }

    int numberOfRowsInSection(TableView *tableView, int section) override;
    TableViewCell *cellForRowAtIndexPath(TableView *tableView, const IndexPath &indexPath) override;
    int estimatedHeightForRowAtIndexPath(TableView *tableView, const IndexPath &indexPath) override;
    // The category row: the category list.
    void didPressBtn(NVButtonPickerStyleCell *cell) override;
    void didSelectOption(NVButtonPickerStyleCell *option) override;
    // The continue row: the confirmation with the category and the typed texts.
    void didPressButtonOn(NVButtonCell *cell) override;
    // Keeps the reference and the value as they are typed.
    bool shouldChangeCharactersInRange(QLineEdit *textField, int start, int length,
                                       const QString &replacement) override;

protected:
    void viewDidLoad() override;

private:
    TableViewCell *textRow(TableView *tableView, const QString &labelKey, int tag, const QString &text);
    // Pushes the screen when this one is on top: a second tap while the first push runs opens nothing more.
    void pushOnce(ViewController *screen);

    TableView *m_tableView = nullptr;
    QString m_category;
    QString m_reference;
    QString m_value;
    bool m_showFinalStepsCells = false;
};
