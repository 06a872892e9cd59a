#pragma once

#include <QCalendarWidget>

// A date picker in the app's colours and language: a month grid between a smallest and a largest date (today
// unless set), with a month list and a year field to cross months and years quickly. Its size fits the navigation
// bar, the day names and six weeks whole. A tap on a day, or Return on it, chooses it.
class DatePicker : public QCalendarWidget
{
    Q_OBJECT

public:
    explicit DatePicker(QWidget *parent = nullptr);

    QSize sizeHint() const override;
    QSize minimumSizeHint() const override;

Q_SIGNALS:
    void chosen(QDate date);

protected:
    bool eventFilter(QObject *watched, QEvent *event) override;
    // Days outside the range cannot be chosen, so they are drawn disabled.
    void paintCell(QPainter *painter, const QRect &rect, QDate date) const override;

private:
    QWidget *m_yearEdit;
    QWidget *m_grid;
};
