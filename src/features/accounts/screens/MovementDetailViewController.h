#pragma once

#include "app/shared/GenericDetailViewController.h"

#include <memory>

class MovementWrapper;
class NavigationBar;

// One account movement's detail lines, asked for each time the sheet appears, under a bar of its own.
class MovementDetailViewController : public GenericDetailViewController
{
    Q_OBJECT

public:
    explicit MovementDetailViewController(QWidget *parent = nullptr);

    void setAccountId(const QString &accountId) { m_accountId = accountId; }
    void setMovId(const QString &movId) { m_movId = movId; }
    void setMov(const std::shared_ptr<MovementWrapper> &mov) { m_mov = mov; }
    NavigationBar *navBar() const { return m_navBar; }

protected:
    void viewDidLoad() override;
    void viewDidAppear(bool animated) override;
    void resizeEvent(QResizeEvent *event) override;
    QRect collectionFrame() const override;

private:
    QString m_accountId;
    QString m_movId;
    std::shared_ptr<MovementWrapper> m_mov;
    NavigationBar *m_navBar = nullptr;
};
