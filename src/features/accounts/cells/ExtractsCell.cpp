/*
 * Shows one statement at a time: setExtract keeps the shared pointer and fills the two labels,
 * while resizeEvent places the labels and the icon by hand, as the cell has no layout.
 */
#include "features/accounts/cells/ExtractsCell.h"

#include "client/models/accounts/ExtractWrapper.h"
#include "platform/views/ImageNamed.h"
#include "platform/views/View.h"
#include "ui/format/DateNorvik.h"
#include "ui/style/BrandPalette.h"

#include <QLabel>
#include <QPixmap>

namespace {

constexpr int extractsCellMargin = 15;
constexpr int extractsCellIconSide = 30;

} // namespace

ExtractsCell::ExtractsCell(QWidget *parent)
    : TableViewCell(identifier, parent),
      m_dateLabel(View::plainLabel(contentView(), 12, BrandPalette::captionGray())),
      m_filenameLabel(View::plainLabel(contentView(), 15, BrandPalette::brandGreen())),
      m_extractImageView(new QLabel(contentView()))
{
    setBackgroundColor(Qt::white);
    setSeparatorInset(0);
    m_extractImageView->setAlignment(Qt::AlignCenter);
    m_extractImageView->setPixmap(QPixmap::fromImage(imageNamed(QStringLiteral("icon_pdf"))));
    m_filenameLabel->setSizePolicy(QSizePolicy::Ignored, QSizePolicy::Preferred);
}

void ExtractsCell::setExtract(const std::shared_ptr<ExtractWrapper> &extract)
{
    m_extract = extract;
    // A null extract empties both labels, so a cell used again does not keep the texts of the
    // statement before.
    m_dateLabel->setText(extract ? DateNorvik::toStringWithAppFormat(extract->emissionDate) : QString());
    m_filenameLabel->setText(extract ? extract->fileName : QString());
}

void ExtractsCell::resizeEvent(QResizeEvent *event)
{
    TableViewCell::resizeEvent(event);
    const int width = contentView()->width();
    // The three margins are the left one, the gap before the icon and the right one. At a width of
    // 320 the texts get 245 and run from 15 to 260, and the icon starts at 275.
    const int textWidth = width - 3 * extractsCellMargin - extractsCellIconSide;
    m_dateLabel->setGeometry(extractsCellMargin, 8, textWidth, 18);
    m_filenameLabel->setGeometry(extractsCellMargin, 28, textWidth, 22);
    m_extractImageView->setGeometry(width - extractsCellMargin - extractsCellIconSide,
                                    (height - extractsCellIconSide) / 2, extractsCellIconSide, extractsCellIconSide);
}
