#pragma once

#include "app/base/GenericViewController.h"
#include "platform/lists/TableViewDataSource.h"
#include "platform/lists/TableViewDelegate.h"
#include "ui/cells/NVButtonPickerStyleDelegate.h"

#include <QStringList>

class PaymentOptionsDelegate;
class SessionCalls;
class TableView;

// The category list of the category payment form: one row a category; a row's button tells the delegate and goes
// back to the form. Going back without a choice tells nothing.
class PaymentOptionsViewController : public GenericViewController,
                                     public TableViewDataSource,
                                     public TableViewDelegate,
                                     public NVButtonPickerStyleDelegate
{
    Q_OBJECT

public:
    static constexpr int optionRowHeight = 60;

    explicit PaymentOptionsViewController(SessionCalls &calls, QWidget *parent = nullptr);

    // The categories, shown as they stand: they are no text keys.
    static QStringList categories();

    // Not owned: the form under this screen in the stack.
    PaymentOptionsDelegate *delegate() const { return m_delegate; }
    void setDelegate(PaymentOptionsDelegate *delegate) { m_delegate = delegate; }
    QString titleForVC() const { return m_titleForVC; }
    void setTitleForVC(const QString &title) { m_titleForVC = title; }
    TableView *tableView() const { return m_tableView; }

    int numberOfRowsInSection(TableView *tableView, int section) override;
    TableViewCell *cellForRowAtIndexPath(TableView *tableView, const IndexPath &indexPath) override;
    int heightForRowAtIndexPath(TableView *tableView, const IndexPath &indexPath) override;
    void didPressBtn(NVButtonPickerStyleCell *cell) override;

protected:
    void viewDidLoad() override;

private:
    PaymentOptionsDelegate *m_delegate = nullptr;
    QString m_titleForVC;
    TableView *m_tableView = nullptr;
};
