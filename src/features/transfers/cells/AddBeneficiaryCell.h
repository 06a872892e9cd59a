#pragma once

#include "platform/lists/CollectionViewCell.h"

#include <memory>

class BeneficiaryAvatar;
class BeneficiaryWrapper;
class QLabel;
class RemotePictures;
class TintedImageView;

// A card of the beneficiary chooser: the round picture, the name and the check, green once chosen.
class AddBeneficiaryCell : public CollectionViewCell
{
    Q_OBJECT

public:
    static inline const QString identifier = QStringLiteral("addBeneficiaryCell");
    static constexpr int height = 85;

    explicit AddBeneficiaryCell(QWidget *parent = nullptr);

    const std::shared_ptr<BeneficiaryWrapper> &bene() const { return m_bene; }
    // Its picture from the session's pictures (none without a session).
    void setBene(const std::shared_ptr<BeneficiaryWrapper> &bene, RemotePictures *pictures);
    bool isCellSelected() const { return m_cellSelected; }
    void selectCell(bool selected);

    BeneficiaryAvatar *avatarImageView() const { return m_avatarImageView; }
    QLabel *beneNameLabel() const { return m_beneNameLabel; }
    // "icon_circle_check" or "icon_circle_check_grey".
    QString checkImageName() const { return m_checkImageName; }

private:
    std::shared_ptr<BeneficiaryWrapper> m_bene;
    BeneficiaryAvatar *m_avatarImageView;
    QLabel *m_beneNameLabel;
    TintedImageView *m_checkImageView;
    QString m_checkImageName;
    bool m_cellSelected = false;
};
