#pragma once

#include "features/accounts/screens/DetailSheetViewController.h"

#include <memory>

class MovementWrapper;
class SessionCalls;

// One account movement's detail lines, asked for each time the sheet appears, under a bar of its own.
class MovementDetailViewController : public DetailSheetViewController
{
    Q_OBJECT

public:
    explicit MovementDetailViewController(SessionCalls &calls, QWidget *parent = nullptr);

    void setAccountId(const QString &accountId) { m_accountId = accountId; }
    void setMovId(const QString &movId) { m_movId = movId; }
    void setMov(const std::shared_ptr<MovementWrapper> &mov) { m_mov = mov; }

protected:
    std::shared_ptr<RestService> detailService() const override;

private:
    QString m_accountId;
    QString m_movId;
    std::shared_ptr<MovementWrapper> m_mov;
};
