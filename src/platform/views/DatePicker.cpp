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
    header.setForeground(QColor(0x26, 0x72, 0x28));
    setHeaderTextFormat(header);
    setStyleSheet(QStringLiteral("#qt_calendar_navigationbar { background: #267228; }"
                                 "#qt_calendar_navigationbar QToolButton { color: white; }"
                                 "QAbstractItemView { selection-background-color: #267228;"
                                 " selection-color: white; background: #F2F9ED; }"));
}
