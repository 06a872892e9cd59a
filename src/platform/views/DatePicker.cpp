#include "platform/views/DatePicker.h"

#include <QEvent>
#include <QPainter>
#include <QTableView>
#include <QTextCharFormat>

#include <algorithm>

namespace {

// The day names and the most weeks a month spans.
constexpr int gridRows = 7;
// Above and below a day's number.
constexpr int cellPadding = 4;

} // namespace

DatePicker::DatePicker(QWidget *parent)
    : QCalendarWidget(parent),
      m_yearEdit(findChild<QWidget *>(QStringLiteral("qt_calendar_yearedit"))),
      m_grid(findChild<QWidget *>(QStringLiteral("qt_calendar_calendarview")))
{
    setLocale(QLocale(QLocale::Portuguese, QLocale::Portugal));
    setFirstDayOfWeek(Qt::Monday);
    setVerticalHeaderFormat(QCalendarWidget::NoVerticalHeader);
    setHorizontalHeaderFormat(QCalendarWidget::SingleLetterDayNames);
    setGridVisible(false);
    setMaximumDate(QDate::currentDate());
    setSelectedDate(QDate::currentDate());
    QTextCharFormat header;
    header.setForeground(palette().color(QPalette::Highlight));
    setHeaderTextFormat(header);
    // The light background comes from the app's style sheet.
    setStyleSheet(QStringLiteral("#qt_calendar_navigationbar { background: palette(highlight); }"
                                 "#qt_calendar_navigationbar QToolButton { color: palette(highlighted-text); }"
                                 "QAbstractItemView { selection-background-color: palette(highlight);"
                                 " selection-color: palette(highlighted-text); }"));
    if (m_yearEdit)
        m_yearEdit->installEventFilter(this);
    connect(this, &QCalendarWidget::clicked, this, &DatePicker::chosen);
    connect(this, &QCalendarWidget::activated, this, &DatePicker::chosen);
}

bool DatePicker::eventFilter(QObject *watched, QEvent *event)
{
    // The year field hides when its editing ends; the grid takes its focus first, or the platform would hand the
    // focus to the next widget of the window and whatever carries the picker would take that for leaving it.
    if (watched == m_yearEdit && event->type() == QEvent::Hide && m_yearEdit->hasFocus() && m_grid)
        m_grid->setFocus(Qt::OtherFocusReason);
    return QCalendarWidget::eventFilter(watched, event);
}

QSize DatePicker::sizeHint() const
{
    return minimumSizeHint().expandedTo(QCalendarWidget::sizeHint());
}

QSize DatePicker::minimumSizeHint() const
{
    // The platform's hint leaves the last week short once the style sheet is applied.
    const QSize hint = QCalendarWidget::minimumSizeHint();
    const auto *grid = qobject_cast<const QTableView *>(m_grid);
    const QWidget *bar = findChild<QWidget *>(QStringLiteral("qt_calendar_navigationbar"));
    if (!grid || !bar)
        return hint;
    const int rowHeight = grid->fontMetrics().height() + 2 * cellPadding;
    const int frame = 2 * grid->frameWidth();
    return QSize(hint.width(), std::max(hint.height(), bar->sizeHint().height() + gridRows * rowHeight + frame));
}

void DatePicker::paintCell(QPainter *painter, const QRect &rect, QDate date) const
{
    if (date >= minimumDate() && date <= maximumDate()) {
        QCalendarWidget::paintCell(painter, rect, date);
        return;
    }
    painter->save();
    painter->fillRect(rect, palette().window());
    painter->setPen(palette().color(QPalette::Disabled, QPalette::Text));
    painter->drawText(rect, Qt::AlignCenter, locale().toString(date.day()));
    painter->restore();
}
