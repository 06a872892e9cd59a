/*
 * Builds one list row from a 50-point picture and a name, both on the content view, and fills them
 * together in setBene.
 */
#include "features/transfers/cells/BeneficiaryCell.h"

#include "client/models/transfers/BeneficiaryWrapper.h"
#include "features/transfers/cells/BeneficiaryAvatar.h"
#include "platform/views/View.h"
#include "ui/style/BrandPalette.h"

#include <QHBoxLayout>
#include <QLabel>

namespace {

constexpr int beneficiaryCellAvatarSide = 50;

} // namespace

BeneficiaryCell::BeneficiaryCell(QWidget *parent)
    : TableViewCell(identifier, parent),
      m_benePicture(new BeneficiaryAvatar(beneficiaryCellAvatarSide, contentView())),
      m_beneName(View::plainLabel(contentView(), 16, Qt::black))
{
    setBackgroundColor(BrandPalette::lightBackground());
    View::setBackgroundColor(contentView(), BrandPalette::lightBackground());
    // The text's own width is ignored, so a long name cannot widen the row; the stretch gives it
    // what the picture leaves.
    m_beneName->setSizePolicy(QSizePolicy::Ignored, QSizePolicy::Preferred);
    auto *row = new QHBoxLayout(contentView());
    row->setContentsMargins(15, 10, 15, 10);
    row->setSpacing(15);
    row->addWidget(m_benePicture);
    row->addWidget(m_beneName, 1);
}

void BeneficiaryCell::setBene(const std::shared_ptr<BeneficiaryWrapper> &bene, RemotePictures *pictures)
{
    m_bene = bene;
    // Null is stored too, but the name and picture shown before stay.
    if (!bene)
        return;
    m_beneName->setText(bene->name);
    m_benePicture->setBeneficiary(bene, pictures);
}
