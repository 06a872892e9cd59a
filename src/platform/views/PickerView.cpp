/*
 * Shows rows in a list widget that scrolls the current one to the middle and draws it between two
 * lines. Items are made in setRows alone; a change the style sheet cannot carry goes through
 * rebuild, which feeds the kept rows and pictures back into it. The other colours reach the list
 * through restyle, as one sheet made from the stored values. However the current row changes, the
 * list's currentRowChanged is where rowSelected is sent from.
 */
#include "platform/views/PickerView.h"

#include "platform/views/ElidingLabel.h"

#include <QKeyEvent>
#include <QLabel>
#include <QListWidget>
#include <QPixmap>
#include <QVBoxLayout>

#include <algorithm>

namespace {
// The platform's picker is this tall.
constexpr int pickerHeight = 216;
// The text spans x 70 to 280, which leaves 40 free at the right of the 320 wide size hint.
constexpr int pictureTextWidth = 210;
} // namespace

PickerView::PickerView(QWidget *parent) : QWidget(parent), m_list(new QListWidget(this))
{
    auto *layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->addWidget(m_list);
    // Tab reaches the rows; a click leaves the focus on the field being edited.
    m_list->setFocusPolicy(Qt::TabFocus);
    m_list->installEventFilter(this);
    // No text goes into the rows: the keyboard's ring shows round them as round any control.
    m_list->setAttribute(Qt::WA_InputMethodEnabled, false);
    m_list->setSelectionMode(QAbstractItemView::SingleSelection);
    m_list->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    // Scrolling by pixel lets a row rest exactly in the middle; by item, the view would stop at
    // row edges.
    m_list->setVerticalScrollMode(QAbstractItemView::ScrollPerPixel);
    m_list->setUniformItemSizes(true);
    QFont font = m_list->font();
    font.setPixelSize(20);
    m_list->setFont(font);
    // Row -1 means no current row, as after the list is cleared: it is passed on, but there is
    // nothing to scroll to.
    connect(m_list, &QListWidget::currentRowChanged, this, [this](int row) {
        if (row >= 0)
            m_list->scrollToItem(m_list->item(row), QAbstractItemView::PositionAtCenter);
        Q_EMIT rowSelected(row);
    });
    restyle();
}

// At 60 a row, 216 shows 3.6 rows: the centred one, with 78 left above and below it.
QSize PickerView::sizeHint() const
{
    return QSize(320, pickerHeight);
}

void PickerView::setRows(const QStringList &rows, const QList<QImage> &pictures)
{
    m_rows = rows;
    m_pictures = pictures;
    m_list->clear();
    for (int index = 0; index < rows.size(); ++index) {
        // Past the end value() gives a null image, so pictures may be shorter than rows.
        const QImage picture = pictures.value(index);
        // A row with a picture draws its text in its own widget, beside the picture.
        auto *item = new QListWidgetItem(picture.isNull() ? rows.at(index) : QString(), m_list);
        item->setTextAlignment(Qt::AlignCenter);
        item->setSizeHint(QSize(0, m_rowHeight));
        if (!picture.isNull())
            m_list->setItemWidget(item, pictureRow(rows.at(index), picture));
    }
    if (!rows.isEmpty())
        m_list->setCurrentRow(0);
}

// Keypad Enter carries the keypad modifier, so that one is masked out; with Shift or Ctrl held the
// key goes on to the list. Returning true keeps a choosing key from the list.
bool PickerView::eventFilter(QObject *watched, QEvent *event)
{
    if (watched != m_list || event->type() != QEvent::KeyPress)
        return false;
    const auto *key = static_cast<QKeyEvent *>(event);
    const bool choose = key->key() == Qt::Key_Return || key->key() == Qt::Key_Enter || key->key() == Qt::Key_Space;
    if (!choose || (key->modifiers() & ~Qt::KeypadModifier) || m_list->currentRow() < 0)
        return false;
    Q_EMIT chosen();
    return true;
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

// The mouse passes through to the list, so a click on the picture or text still selects the row. A
// 100 x 100 picture becomes 40 x 40, centred in its frame.
QWidget *PickerView::pictureRow(const QString &text, const QImage &picture) const
{
    auto *row = new QWidget;
    row->setAttribute(Qt::WA_TranslucentBackground);
    row->setAttribute(Qt::WA_TransparentForMouseEvents);
    auto *image = new QLabel(row);
    image->setGeometry(pictureFrame);
    image->setAlignment(Qt::AlignCenter);
    image->setPixmap(
        QPixmap::fromImage(picture.scaled(pictureFrame.size(), Qt::KeepAspectRatio, Qt::SmoothTransformation)));
    auto *label = new ElidingLabel(row);
    label->setText(text);
    label->setFont(m_list->font());
    label->setAlignment(Qt::AlignLeft | Qt::AlignVCenter);
    label->setStyleSheet(QStringLiteral("background: transparent; color: %1;")
                             .arg(m_textColor.isValid() ? m_textColor.name() : QStringLiteral("palette(highlight)")));
    label->setGeometry(pictureTextX, 0, pictureTextWidth, m_rowHeight);
    return row;
}

void PickerView::setRowHeight(int height)
{
    m_rowHeight = height;
    rebuild();
}

// The selection is read first, since setRows goes to row 0. With row 3 selected, listeners to
// rowSelected hear 0 and then 3.
void PickerView::rebuild()
{
    const int selected = selectedRow();
    setRows(m_rows, m_pictures);
    selectRow(selected);
}

void PickerView::setTextColor(const QColor &color)
{
    m_textColor = color;
    restyle();
    // Picture rows draw their text themselves.
    if (std::any_of(m_pictures.cbegin(), m_pictures.cend(), [](const QImage &picture) { return !picture.isNull(); }))
        rebuild();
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
    // The name is #rrggbb, so transparency in a set colour is dropped.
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
