#pragma once

#include "app/base/GenericViewController.h"
#include "app/shell/AlertsReceiver.h"
#include "platform/lists/TableViewDataSource.h"
#include "platform/lists/TableViewDelegate.h"

#include <QSet>

class AlertWrapper;
class NVPubView;
class PageControl;
class PagingScrollView;
class SessionCalls;
class TableView;

// The alerts the bank has sent the customer, one text per row, under a banner of three pages with dots. Shows
// the rows it is given at once, then loads the list; each load marks as read the new alerts it showed.
// A new alert's row looks unread until the bank has taken its mark, then read; the session's unread count follows
// the list and the marks.
class AlertsViewController : public GenericViewController,
                             public AlertsReceiver,
                             public TableViewDataSource,
                             public TableViewDelegate
{
    Q_OBJECT

public:
    explicit AlertsViewController(SessionCalls &calls, QWidget *parent = nullptr);

    void setAlerts(const QList<std::shared_ptr<AlertWrapper>> &alerts) override;
    const QList<std::shared_ptr<AlertWrapper>> &alerts() const { return m_alerts; }

    TableView *tableView() const { return m_tableView; }
    NVPubView *pubView() const { return m_pubView; }
    PagingScrollView *scrollView() const { return m_scrollView; }
    PageControl *pageControl() const { return m_pageControl; }
    NVEmptyView *nvEmptyView() const { return m_nvEmptyView; }
    // 200 points on a 667- or 736-point display, else 160.
    static int bannerHeight();

    void getAlerts();

    int numberOfRowsInSection(TableView *tableView, int section) override;
    TableViewCell *cellForRowAtIndexPath(TableView *tableView, const IndexPath &indexPath) override;
    int heightForRowAtIndexPath(TableView *, const IndexPath &) override;
    void scrollViewDidScroll(ListView *scrollView) override;

protected:
    void viewDidLoad() override;
    void viewWillAppear(bool animated) override;
    void resizeEvent(QResizeEvent *event) override;

private:
    void setupView();
    void setupEmptyView();
    void markShownAlertsAsRead();
    void countUnread();
    // Unread as the bank sent it and not yet marked read since.
    bool isShownUnread(const AlertWrapper &alert) const;
    // The alert's row, when it shows, looks read: the bank has taken the mark.
    void showAsRead(const QString &identifier);

    QList<std::shared_ptr<AlertWrapper>> m_alerts;
    TableView *m_tableView = nullptr;
    NVPubView *m_pubView = nullptr;
    PagingScrollView *m_scrollView = nullptr;
    PageControl *m_pageControl = nullptr;
    NVEmptyView *m_nvEmptyView = nullptr;
    // Alerts whose mark was sent, and those the server took: no longer unread, though their rows still say new.
    QSet<QString> m_markSent;
    QSet<QString> m_markTaken;
};
