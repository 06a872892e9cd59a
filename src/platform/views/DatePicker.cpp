#include "platform/views/DatePicker.h"

#include <QTextCharFormat>

DatePicker::DatePicker(QWidget *parent) : QCalendarWidget(parent)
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
}
