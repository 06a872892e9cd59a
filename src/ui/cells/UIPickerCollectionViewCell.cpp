/*
 * Lays out a picker-like field by hand: the constructor makes the widgets, resizeEvent() places
 * them, and setup() restyles them when editability changes. The selection label's position is
 * shared between the two: setup() sets its x, and resizeEvent() keeps that x while setting the
 * rest. Placeholder and value are stored apart from the label they share, so each getter returns
 * what was set even while the other is shown.
 */
#include "ui/cells/UIPickerCollectionViewCell.h"

#include "platform/views/ImageNamed.h"
#include "platform/views/View.h"
#include "ui/cells/CellLabels.h"
#include "ui/style/BrandPalette.h"

#include <QLabel>
#include <QPixmap>

namespace {

constexpr int titleTop = 8;
constexpr int titleHeight = 18;
constexpr int pickerCollectionViewCellFieldTop = 30;
constexpr int pickerCollectionViewCellFieldHeight = 36;
constexpr int arrowRoom = 30;

} // namespace

UIPickerCollectionViewCell::UIPickerCollectionViewCell(QWidget *parent)
    : CollectionViewCell(identifier, parent),
      m_infoLabel(CellLabels::caption(contentView())),
      m_viewLabelBg(new QWidget(contentView())),
      m_selectionLabel(View::plainLabel(m_viewLabelBg, CellLabels::valueSize, BrandPalette::placeholderText())),
      m_imageViewArrow(new QLabel(m_viewLabelBg)),
      m_separatorView(new QWidget(contentView()))
{
    m_imageViewArrow->setPixmap(QPixmap::fromImage(imageNamed(QStringLiteral("picker_arrow"))));
    m_imageViewArrow->setAlignment(Qt::AlignCenter);
    QColor line(Qt::black);
    line.setAlphaF(0.05);
    View::setBackgroundColor(m_separatorView, line);
    // During construction a virtual call reaches this class's setup(), not an override, so a
    // subclass has to run its own from its own constructor.
    setup();
}

void UIPickerCollectionViewCell::setTitle(const QString &title)
{
    m_title = title;
    m_infoLabel->setText(title);
}

void UIPickerCollectionViewCell::setPlaceholder(const QString &placeholder)
{
    m_placeholder = placeholder;
    showSelection(placeholder, BrandPalette::placeholderText());
}

void UIPickerCollectionViewCell::setValue(const QString &value)
{
    m_value = value;
    showSelection(value, BrandPalette::brandGreen());
}

void UIPickerCollectionViewCell::setEditable(bool editable)
{
    m_editable = editable;
    setup();
}

void UIPickerCollectionViewCell::setup()
{
    View::setBackgroundColor(m_viewLabelBg, m_editable ? QColor(Qt::white) : QColor(Qt::transparent));
    m_imageViewArrow->setVisible(m_editable);
    m_selectionLabel->move(m_editable ? editableInset : 0, m_selectionLabel->y());
}

void UIPickerCollectionViewCell::resizeEvent(QResizeEvent *event)
{
    CollectionViewCell::resizeEvent(event);
    const int width = contentView()->width();
    // The floor of zero keeps a cell narrower than its margins from giving a negative width.
    const int fieldWidth = qMax(0, width - 2 * CellLabels::margin);
    m_infoLabel->setGeometry(CellLabels::margin, titleTop, fieldWidth, titleHeight);
    m_viewLabelBg->setGeometry(CellLabels::margin, pickerCollectionViewCellFieldTop, fieldWidth,
                               pickerCollectionViewCellFieldHeight);
    // The inset is taken off the width even when the label sits at the left edge, so switching
    // editability needs no new width. A field 200 wide gives 200 - 15 - 30 = 155; inset, the label
    // ends at 170, just where the arrow begins.
    m_selectionLabel->setGeometry(m_selectionLabel->x(), 0, qMax(0, fieldWidth - editableInset - arrowRoom),
                                  pickerCollectionViewCellFieldHeight);
    // The arrow is 22 wide and leaves 8 free at the right: in a field of 200 it spans 170 to 192.
    m_imageViewArrow->setGeometry(fieldWidth - arrowRoom, 0, arrowRoom - 8, pickerCollectionViewCellFieldHeight);
    m_separatorView->setGeometry(0, contentView()->height() - 1, width, 1);
}

void UIPickerCollectionViewCell::showSelection(const QString &text, const QColor &color)
{
    m_selectionLabel->setText(text);
    QPalette palette = m_selectionLabel->palette();
    // WindowText is the role a QLabel draws its text with; the other colours of the palette are
    // kept.
    palette.setColor(QPalette::WindowText, color);
    m_selectionLabel->setPalette(palette);
}
