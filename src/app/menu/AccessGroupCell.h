#pragma once

#include "platform/lists/TableViewCell.h"

#include <memory>

class AccountGroupWrapper;
class QLabel;

// A row of the access-group list: the group's initials on a colour of its row, its name and its kind.
class AccessGroupCell : public TableViewCell
{
    Q_OBJECT

public:
    static inline const QString reuseIdentifier = QStringLiteral("accessGroupCell");
    static constexpr int rowHeight = 60;

    explicit AccessGroupCell(QWidget *parent = nullptr);

    // The row picks the initials' colour: set it before the group.
    int indexRow() const { return m_indexRow; }
    void setIndexRow(int row) { m_indexRow = row; }
    void setGroup(const std::shared_ptr<AccountGroupWrapper> &group);
    bool isCellSelected() const { return m_cellSelected; }
    void setCellSelected(bool selected);

    // Eight colours in turn; the brand's green for a negative index.
    static QColor colorForCompanyAtIndex(int index);
    // "Contas Pessoais" for personal accounts, else "Empresas".
    static QString kindOf(const AccountGroupWrapper &group);
    // How the menu's header names the group: "Contas Pessoais" for personal accounts, else its name.
    static QString titleOf(const AccountGroupWrapper &group);

    QLabel *initialsLabel() const { return m_initialsLabel; }
    QLabel *nameLabel() const { return m_nameLabel; }
    QLabel *kindLabel() const { return m_kindLabel; }

protected:
    void resizeEvent(QResizeEvent *event) override;

private:
    int m_indexRow = 0;
    bool m_cellSelected = false;
    QLabel *m_initialsLabel;
    QLabel *m_nameLabel;
    QLabel *m_kindLabel;
};
