#pragma once

#include <QCalendarWidget>

// A date picker in the app's colours and language: a month grid between a smallest and a largest date (today
// unless set). Its size fits the navigation bar, the day names and six weeks whole.
class DatePicker : public QCalendarWidget
{
    Q_OBJECT

public:
    explicit DatePicker(QWidget *parent = nullptr);

    QSize sizeHint() const override;
    QSize minimumSizeHint() const override;

protected:
    // Days outside the range cannot be chosen, so they are drawn disabled.
    void paintCell(QPainter *painter, const QRect &rect, QDate date) const override;
};
