#include "features/accounts/screens/MovementDetailViewController.h"

#include "client/core/ResultModels.h"
#include "client/models/accounts/GenericDetailWrapper.h"
#include "client/models/accounts/MovementWrapper.h"
#include "client/requests/accounts/AccountMovementDetailsService.h"
#include "platform/Error.h"
#include "platform/lists/CollectionView.h"
#include "ui/format/DateNorvik.h"

MovementDetailViewController::MovementDetailViewController(QWidget *parent) : DetailSheetViewController(parent) {}

void MovementDetailViewController::viewDidAppear(bool animated)
{
    DetailSheetViewController::viewDidAppear(animated);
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
