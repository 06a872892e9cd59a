#include "features/accounts/screens/MovementDetailViewController.h"

#include "client/models/accounts/MovementWrapper.h"
#include "client/requests/accounts/AccountMovementDetailsService.h"
#include "ui/format/DateNorvik.h"

MovementDetailViewController::MovementDetailViewController(SessionCalls &calls, QWidget *parent)
    : DetailSheetViewController(calls, parent)
{
}

std::shared_ptr<RestService> MovementDetailViewController::detailService() const
{
    if (m_movId.isEmpty() || m_accountId.isEmpty())
        return nullptr;
    // A cursor part the movement lacks is left out of the request, never sent as a made-up date.
    const QString releaseDate = m_mov && m_mov->releaseDatePosition.isValid()
        ? DateNorvik::toStringWithServicesFormat(m_mov->releaseDatePosition)
        : QString();
    const QString orderNumber = m_mov ? m_mov->orderNumberPosition : QString();
    return std::make_shared<AccountMovementDetailsService>(m_accountId, m_movId, releaseDate, orderNumber);
}
