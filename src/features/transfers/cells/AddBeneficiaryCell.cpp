/*
 * Lays out a beneficiary's picture, name and check in one row. Binding and choosing are separate:
 * setBene() leaves the check alone, so a card reused for another beneficiary needs selectCell()
 * too.
 */
#include "features/transfers/cells/AddBeneficiaryCell.h"

#include "client/models/transfers/BeneficiaryWrapper.h"
#include "features/transfers/cells/BeneficiaryAvatar.h"
#include "platform/views/ImageNamed.h"
#include "platform/views/View.h"
#include "ui/style/BrandPalette.h"
#include "ui/views/TintedImageView.h"

#include <QHBoxLayout>
#include <QLabel>

namespace {

constexpr int addBeneficiaryCellAvatarSide = 55;
constexpr int checkSide = 24;

} // namespace

AddBeneficiaryCell::AddBeneficiaryCell(QWidget *parent)
    : CollectionViewCell(identifier, parent),
      m_avatarImageView(new BeneficiaryAvatar(addBeneficiaryCellAvatarSide, this)),
      m_beneNameLabel(View::plainLabel(this, 16, Qt::black)),
      m_checkImageView(new TintedImageView(this))
{
    setBackgroundColor(Qt::white);
    // Ignoring the text's own width keeps a long name from widening the card. At a width of 360
    // the label gets 360 - 30 - 30 - 55 - 24 = 221.
    m_beneNameLabel->setSizePolicy(QSizePolicy::Ignored, QSizePolicy::Preferred);
    m_checkImageView->setFixedSize(checkSide, checkSide);
    auto *row = new QHBoxLayout(this);
    row->setContentsMargins(15, 0, 15, 0);
    row->setSpacing(15);
    row->addWidget(m_avatarImageView);
    row->addWidget(m_beneNameLabel, 1);
    row->addWidget(m_checkImageView);
    // Gives the check its grey image and name from the start.
    selectCell(false);
}

void AddBeneficiaryCell::setBene(const std::shared_ptr<BeneficiaryWrapper> &bene, RemotePictures *pictures)
{
    m_bene = bene;
    // Null is stored, but the name and picture stay as they were.
    if (!bene)
        return;
    m_beneNameLabel->setText(bene->name);
    m_avatarImageView->setBeneficiary(bene, pictures);
}

void AddBeneficiaryCell::selectCell(bool selected)
{
    m_cellSelected = selected;
    m_checkImageName = selected ? QStringLiteral("icon_circle_check") : QStringLiteral("icon_circle_check_grey");
    m_checkImageView->setImage(imageNamed(m_checkImageName));
}
