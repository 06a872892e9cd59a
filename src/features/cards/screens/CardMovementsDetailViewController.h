#pragma once

#include "app/base/GenericViewController.h"

#include <memory>

class AttributedLabel;
class CardMovementWrapper;
class NavigationBar;
class QLabel;
class SessionCalls;

// Five lines of one card movement under its own bar: description, place, date, debit or credit, and value. An
// amount that is not a number shows "-" on the last two.
class CardMovementsDetailViewController : public GenericViewController
{
    Q_OBJECT

public:
    static constexpr int rowCount = 5;

    explicit CardMovementsDetailViewController(SessionCalls &calls, QWidget *parent = nullptr);

    const std::shared_ptr<CardMovementWrapper> &movement() const { return m_movement; }
    void setMovement(const std::shared_ptr<CardMovementWrapper> &movement) { m_movement = movement; }

    NavigationBar *navBar() const { return m_navBar; }
    QLabel *titleLabel(int row) const { return m_titleLabels.value(row); }
    // The detail of rows 0 to 3; row 4's is valueLabel().
    QLabel *detailLabel(int row) const { return m_detailLabels.value(row); }
    AttributedLabel *valueLabel() const { return m_valueLabel; }

    void closeBtnPressed();

protected:
    void viewDidLoad() override;
    void resizeEvent(QResizeEvent *event) override;

private:
    QWidget *addRow(const char *titleKey, QWidget *detail);

    std::shared_ptr<CardMovementWrapper> m_movement;
    NavigationBar *m_navBar = nullptr;
    QWidget *m_rows = nullptr;
    QList<QLabel *> m_titleLabels;
    QList<QLabel *> m_detailLabels;
    AttributedLabel *m_valueLabel = nullptr;
};
