#pragma once

#include "platform/lists/TableViewCell.h"

#include <memory>

class BankAccountWrapper;
class BeneficiaryAvatar;
class BeneficiaryWrapper;
class QLabel;
class RemotePictures;

// The read-only destination of a transfer: an account number, an account, or a beneficiary with its name over
// its destination (and, for a saved one, its round avatar). A null value changes nothing.
class NVBeneAccSimpleCell : public TableViewCell
{
    Q_OBJECT

public:
    static constexpr const char *identifier = "nvBeneAccSimpleCell";

    explicit NVBeneAccSimpleCell(QWidget *parent = nullptr);

    void setLabelText(const QString &text);
    void setAccNumber(const QString &accNumber);
    void setAccount(const std::shared_ptr<BankAccountWrapper> &account);
    // Its picture from the session's pictures (none without a session).
    void setBeneficiary(const std::shared_ptr<BeneficiaryWrapper> &beneficiary, RemotePictures *pictures);

    QLabel *label() const { return m_label; }
    BeneficiaryAvatar *beneAvatar() const { return m_beneAvatar; }
    QLabel *accNumberBeneLabel() const { return m_accNumberBeneLabel; }
    QLabel *transferNameLabel() const { return m_transferNameLabel; }

    void prepareForReuse() override;

private:
    QLabel *m_label;
    BeneficiaryAvatar *m_beneAvatar;
    QLabel *m_transferNameLabel;
    QLabel *m_accNumberBeneLabel;
};
