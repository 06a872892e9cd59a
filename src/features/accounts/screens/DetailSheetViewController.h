#pragma once

#include "app/shared/GenericDetailViewController.h"

#include <memory>

class NavigationBar;
class RestService;
class SessionCalls;

// The detail sheets of the movement lists: the generic detail under a bar of their own titled "MOVEMENT_DETAIL",
// with a close item. Each time the sheet appears it asks for its lines; a failed request leaves the reason and a
// retry under the bar, whose close stays.
class DetailSheetViewController : public GenericDetailViewController
{
    Q_OBJECT

public:
    explicit DetailSheetViewController(SessionCalls &calls, QWidget *parent = nullptr);

    NavigationBar *navBar() const { return m_navBar; }

protected:
    void viewDidLoad() override;
    void viewDidAppear(bool animated) override;
    void resizeEvent(QResizeEvent *event) override;
    QRect collectionFrame() const override;
    // The request of the sheet's lines; null when the sheet has nothing to ask for.
    virtual std::shared_ptr<RestService> detailService() const = 0;

private:
    void loadDetail();

    NavigationBar *m_navBar = nullptr;
};
