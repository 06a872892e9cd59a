#pragma once

#include "app/base/GenericViewController.h"
#include "platform/lists/TableViewDataSource.h"
#include "platform/lists/TableViewDelegate.h"
#include "ui/cells/NVButtonCellDelegate.h"

class SessionCalls;
class TableView;

// The confirmation of the category payment form: the category, the reference and the value as typed ("-" for an
// empty one) and Continue. No request exists for such a payment, so Continue says that none was made and the
// screen stays.
class PaymentsConfirmViewController : public GenericViewController,
                                      public TableViewDataSource,
                                      public TableViewDelegate,
                                      public NVButtonCellDelegate
{
    Q_OBJECT

public:
    enum Row { CategoryRow, ReferenceRow, ValueRow, ContinueRow, numberOfRows };

    explicit PaymentsConfirmViewController(SessionCalls &calls, QWidget *parent = nullptr);

    void setCategory(const QString &category) { m_category = category; }
    void setReference(const QString &reference) { m_reference = reference; }
    void setValue(const QString &value) { m_value = value; }
    TableView *tableView() const { return m_tableView; }

    int numberOfRowsInSection(TableView *tableView, int section) override;
    TableViewCell *cellForRowAtIndexPath(TableView *tableView, const IndexPath &indexPath) override;
    int estimatedHeightForRowAtIndexPath(TableView *tableView, const IndexPath &indexPath) override;
    void didPressButtonOn(NVButtonCell *cell) override;

protected:
    void viewDidLoad() override;

private:
    TableViewCell *descriptionRow(TableView *tableView, const QString &labelKey, const QString &text);

    TableView *m_tableView = nullptr;
    QString m_category;
    QString m_reference;
    QString m_value;
};
