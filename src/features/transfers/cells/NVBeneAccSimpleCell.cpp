/*
 * Shows a destination under a caption, with one label for the number and an optional avatar and
 * name beside and above it. Each setter fills the number label and decides which of the optional
 * parts it touches, so what a row shows depends on the calls made since prepareForReuse.
 */
#include "features/transfers/cells/NVBeneAccSimpleCell.h"

#include "client/models/accounts/BankAccountWrapper.h"
#include "client/models/transfers/BeneficiaryWrapper.h"
#include "features/transfers/cells/BeneficiaryAvatar.h"
#include "platform/views/View.h"
#include "ui/cells/CellLabels.h"
#include "ui/style/BrandPalette.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QVBoxLayout>

namespace {

constexpr int beneAccSimpleCellAvatarSide = 40;

} // namespace

NVBeneAccSimpleCell::NVBeneAccSimpleCell(QWidget *parent)
    : TableViewCell(identifier, parent),
      m_label(CellLabels::caption(contentView())),
      m_beneAvatar(new BeneficiaryAvatar(beneAccSimpleCellAvatarSide, contentView())),
      m_transferNameLabel(CellLabels::value(contentView(), Qt::black)),
      m_accNumberBeneLabel(CellLabels::value(contentView(), BrandPalette::brandGreen()))
{
    View::setBackgroundColor(contentView(), BrandPalette::lightBackground());
    auto *lines = new QVBoxLayout;
    lines->setSpacing(2);
    lines->addWidget(m_transferNameLabel);
    lines->addWidget(m_accNumberBeneLabel);
    auto *row = new QHBoxLayout;
    row->setSpacing(10);
    row->addWidget(m_beneAvatar);
    row->addLayout(lines, 1);
    auto *stack = CellLabels::stack(contentView(), {m_label});
    stack->insertLayout(2, row);
    // A new cell starts in the same blank state as a reused one.
    prepareForReuse();
}

void NVBeneAccSimpleCell::prepareForReuse()
{
    TableViewCell::prepareForReuse();
    // The caption is left alone: only the parts that vary with the kind of destination are reset.
    m_beneAvatar->hide();
    m_transferNameLabel->hide();
    m_accNumberBeneLabel->clear();
}

void NVBeneAccSimpleCell::setLabelText(const QString &text)
{
    m_label->setText(text);
}

void NVBeneAccSimpleCell::setAccNumber(const QString &accNumber)
{
    // An empty number keeps the present content. Otherwise only the avatar is hidden; the name
    // label stays as it was.
    if (accNumber.isEmpty())
        return;
    m_beneAvatar->hide();
    m_accNumberBeneLabel->setText(accNumber);
}

void NVBeneAccSimpleCell::setAccount(const std::shared_ptr<BankAccountWrapper> &account)
{
    if (!account)
        return;
    m_beneAvatar->hide();
    m_transferNameLabel->hide();
    m_accNumberBeneLabel->setText(account->accountNumber);
}

void NVBeneAccSimpleCell::setBeneficiary(const std::shared_ptr<BeneficiaryWrapper> &beneficiary,
                                         RemotePictures *pictures)
{
    if (!beneficiary)
        return;
    m_transferNameLabel->setText(beneficiary->name);
    m_transferNameLabel->show();
    m_accNumberBeneLabel->setText(beneficiary->genericDestination);
    // Only a saved beneficiary has a picture of its own.
    const bool saved = !beneficiary->identifier.isEmpty();
    // The avatar is filled in either case, but shown only when the identifier is not empty, so an
    // unsaved beneficiary leaves just the two lines of text.
    m_beneAvatar->setBeneficiary(beneficiary, pictures);
    m_beneAvatar->setVisible(saved);
}
