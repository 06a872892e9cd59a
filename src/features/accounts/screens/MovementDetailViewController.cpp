#include "features/accounts/screens/MovementDetailViewController.h"

#include "client/core/ResultModels.h"
#include "client/models/accounts/GenericDetailWrapper.h"
#include "client/models/accounts/MovementWrapper.h"
#include "client/requests/accounts/AccountMovementDetailsService.h"
#include "features/accounts/screens/SheetBar.h"
#include "platform/Error.h"
#include "platform/NVLocalized.h"
#include "platform/lists/CollectionView.h"
#include "platform/views/NavigationBar.h"
#include "platform/views/View.h"
#include "ui/format/DateNorvik.h"

MovementDetailViewController::MovementDetailViewController(QWidget *parent) : GenericDetailViewController(parent) {}

void MovementDetailViewController::viewDidLoad()
{
    GenericDetailViewController::viewDidLoad();
    View::setBackgroundColor(this, Qt::white);
    m_navBar = SheetBar::make(this, NVLocalized("MOVEMENT_DETAIL"));
    resizeEvent(nullptr);
}

void MovementDetailViewController::resizeEvent(QResizeEvent *event)
{
    if (event)
        GenericDetailViewController::resizeEvent(event);
    if (!m_navBar)
        return;
    m_navBar->setGeometry(0, 0, width(), SheetBar::sheetBarHeight);
    collectionView()->setGeometry(collectionFrame());
}

QRect MovementDetailViewController::collectionFrame() const
{
    return rect().adjusted(0, SheetBar::sheetBarHeight, 0, 0);
}

void MovementDetailViewController::viewDidAppear(bool animated)
{
    GenericDetailViewController::viewDidAppear(animated);
    if (m_movId.isEmpty() || m_accountId.isEmpty())
        return;
    showLoader();
    // A cursor part the movement lacks is left out of the request, never sent as a made-up date.
    const QString releaseDate = m_mov && m_mov->releaseDatePosition.isValid()
        ? DateNorvik::toStringWithServicesFormat(m_mov->releaseDatePosition)
        : QString();
    const QString orderNumber = m_mov ? m_mov->orderNumberPosition : QString();
    std::make_shared<AccountMovementDetailsService>(m_accountId, m_movId, releaseDate, orderNumber)
        ->executeResponse(weakly([this](const QVariant &result) {
                              hideLoader();
                              if (const auto detail = ResultModels::modelOf<GenericDetailWrapper>(result)) {
                                  setWrapper(detail);
                                  collectionView()->reloadData();
                              }
                          }),
                          weakly([this](const Error &) { hideLoader(); }), this);
}
