#include "features/accounts/screens/DetailSheetViewController.h"

#include "features/accounts/screens/SheetBar.h"
#include "platform/NVLocalized.h"
#include "platform/lists/CollectionView.h"
#include "platform/views/NavigationBar.h"
#include "platform/views/View.h"

DetailSheetViewController::DetailSheetViewController(QWidget *parent) : GenericDetailViewController(parent) {}

void DetailSheetViewController::viewDidLoad()
{
    GenericDetailViewController::viewDidLoad();
    View::setBackgroundColor(this, Qt::white);
    m_navBar = SheetBar::make(this, NVLocalized("MOVEMENT_DETAIL"));
    resizeEvent(nullptr);
}

void DetailSheetViewController::resizeEvent(QResizeEvent *event)
{
    if (event)
        GenericDetailViewController::resizeEvent(event);
    if (!m_navBar)
        return;
    m_navBar->setGeometry(0, 0, width(), SheetBar::sheetBarHeight);
    collectionView()->setGeometry(collectionFrame());
}

QRect DetailSheetViewController::collectionFrame() const
{
    return rect().adjusted(0, SheetBar::sheetBarHeight, 0, 0);
}
