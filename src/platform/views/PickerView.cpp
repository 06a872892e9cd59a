#include "platform/views/PickerView.h"

#include <QListWidget>
#include <QVBoxLayout>

namespace {
// The platform's picker is this tall.
constexpr int pickerHeight = 216;
} // namespace

PickerView::PickerView(QWidget *parent) : QWidget(parent), m_list(new QListWidget(this))
{
    auto *layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->addWidget(m_list);
    m_list->setFocusPolicy(Qt::NoFocus);
    m_list->setSelectionMode(QAbstractItemView::SingleSelection);
    m_list->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    m_list->setVerticalScrollMode(QAbstractItemView::ScrollPerPixel);
    m_list->setUniformItemSizes(true);
    QFont font = m_list->font();
    font.setPixelSize(20);
    m_list->setFont(font);
    connect(m_list, &QListWidget::currentRowChanged, this, [this](int row) {
        if (row >= 0)
            m_list->scrollToItem(m_list->item(row), QAbstractItemView::PositionAtCenter);
        Q_EMIT rowSelected(row);
    });
    restyle();
}

QSize PickerView::sizeHint() const
{
    return QSize(320, pickerHeight);
}

void PickerView::setRows(const QStringList &rows)
{
    m_rows = rows;
    m_list->clear();
    for (const QString &row : rows) {
        auto *item = new QListWidgetItem(row, m_list);
        item->setTextAlignment(Qt::AlignCenter);
        item->setSizeHint(QSize(0, m_rowHeight));
    }
    if (!rows.isEmpty())
        m_list->setCurrentRow(0);
}

int PickerView::selectedRow() const
{
    return m_list->currentRow();
}

void PickerView::selectRow(int row)
{
    if (row >= 0 && row < m_list->count())
        m_list->setCurrentRow(row);
}

void PickerView::setRowHeight(int height)
{
    m_rowHeight = height;
    const int selected = selectedRow();
    setRows(m_rows);
    selectRow(selected);
}

void PickerView::setTextColor(const QColor &color)
{
    m_textColor = color;
    restyle();
}

void PickerView::setSelectionLineColor(const QColor &color)
{
    m_lineColor = color;
    restyle();
}

void PickerView::setBackgroundColor(const QColor &color)
{
    m_backgroundColor = color;
    restyle();
}

// Colours not set: text and lines in the palette's Highlight, the background from the app's style sheet.
void PickerView::restyle()
{
    const auto orHighlight = [](const QColor &color) {
        return color.isValid() ? color.name() : QStringLiteral("palette(highlight)");
    };
    QString sheet = QStringLiteral("QListWidget { border: none; outline: 0; }"
                                   "QListWidget::item { color: %1; border: none; }"
                                   "QListWidget::item:selected { color: %1; background: transparent;"
                                   " border-top: 1px solid %2; border-bottom: 1px solid %2; }")
                        .arg(orHighlight(m_textColor), orHighlight(m_lineColor));
    if (m_backgroundColor.isValid())
        sheet += QStringLiteral("QListWidget { background: %1; }").arg(m_backgroundColor.name());
    m_list->setStyleSheet(sheet);
}
