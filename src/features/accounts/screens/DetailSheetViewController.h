#pragma once

#include "app/shared/GenericDetailViewController.h"

class NavigationBar;

// The detail sheets of the movement lists: the generic detail under a bar of their own titled "MOVEMENT_DETAIL",
// with a close item.
class DetailSheetViewController : public GenericDetailViewController
{
    Q_OBJECT

public:
    explicit DetailSheetViewController(QWidget *parent = nullptr);

    NavigationBar *navBar() const { return m_navBar; }

protected:
    void viewDidLoad() override;
    void resizeEvent(QResizeEvent *event) override;
    QRect collectionFrame() const override;

private:
    NavigationBar *m_navBar = nullptr;
};
