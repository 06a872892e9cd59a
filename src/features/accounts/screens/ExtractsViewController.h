#pragma once

#include "app/base/GenericViewController.h"
#include "platform/lists/TableViewDataSource.h"
#include "platform/lists/TableViewDelegate.h"

#include <QPointer>

#include <memory>

class DocumentInteractionController;
class ExtractResponseWrapper;
class ExtractWrapper;
class SessionCalls;
class TableView;

// The customer's account statements, one section per client number; a statement tapped is downloaded and
// previewed from memory, named after its file.
class ExtractsViewController : public GenericViewController, public TableViewDataSource, public TableViewDelegate
{
    Q_OBJECT

public:
    static constexpr int headerHeight = 65;

    explicit ExtractsViewController(SessionCalls &calls, QWidget *parent = nullptr);

    TableView *tableView() const { return m_tableView; }
    const QList<std::shared_ptr<ExtractResponseWrapper>> &extracts() const { return m_extracts; }
    // The preview in progress, null when none.
    DocumentInteractionController *doc() const;

    void getExtracts();

    int numberOfSectionsInTableView(TableView *tableView) override;
    int numberOfRowsInSection(TableView *tableView, int section) override;
    TableViewCell *cellForRowAtIndexPath(TableView *tableView, const IndexPath &indexPath) override;
    int heightForRowAtIndexPath(TableView *tableView, const IndexPath &indexPath) override;
    int heightForHeaderInSection(TableView *tableView, int section) override;
    QWidget *viewForHeaderInSection(TableView *tableView, int section) override;
    void didSelectRowAtIndexPath(TableView *tableView, const IndexPath &indexPath) override;

protected:
    void viewDidLoad() override;
    void viewWillAppear(bool animated) override;
    void resizeEvent(QResizeEvent *event) override;

private:
    void getPdfForWrapper(const std::shared_ptr<ExtractWrapper> &extract, const QString &externalId,
                          const IndexPath &indexPath);
    bool openPdf(const QByteArray &bytes, const QString &name);

    TableView *m_tableView = nullptr;
    QList<std::shared_ptr<ExtractResponseWrapper>> m_extracts;
    QPointer<DocumentInteractionController> m_doc;
    // One statement at a time: taps while a download runs are ignored.
    bool m_downloading = false;
};
