#pragma once

#include "platform/lists/TableViewCell.h"

#include <memory>

class BeneficiaryAvatar;
class BeneficiaryWrapper;
class QLabel;
class RemotePictures;

// A row of the beneficiary list: the round picture and the name.
class BeneficiaryCell : public TableViewCell
{
    Q_OBJECT

public:
    static inline const QString identifier = QStringLiteral("beneficiaryCell");
    static constexpr int height = 70;

    explicit BeneficiaryCell(QWidget *parent = nullptr);

    const std::shared_ptr<BeneficiaryWrapper> &bene() const { return m_bene; }
    // Its picture from the session's pictures (none without a session).
    void setBene(const std::shared_ptr<BeneficiaryWrapper> &bene, RemotePictures *pictures);

    BeneficiaryAvatar *benePicture() const { return m_benePicture; }
    QLabel *beneName() const { return m_beneName; }

private:
    std::shared_ptr<BeneficiaryWrapper> m_bene;
    BeneficiaryAvatar *m_benePicture;
    QLabel *m_beneName;
};
