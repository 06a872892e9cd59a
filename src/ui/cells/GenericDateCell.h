#pragma once

#include "platform/lists/CollectionViewCell.h"

#include <QDateTime>

class QLabel;

// A date line of a detail screen: a gray label over the date ("dd-MM-yy") in brand green.
class GenericDateCell : public CollectionViewCell
{
    Q_OBJECT

public:
    static constexpr const char *identifier = "genericCellDate";

    explicit GenericDateCell(QWidget *parent = nullptr);

    QDateTime date() const { return m_date; }
    void setDate(const QDateTime &date);

    QLabel *lineLabel() const { return m_lineLabel; }
    QLabel *lineDate() const { return m_lineDate; }

private:
    QLabel *m_lineLabel;
    QLabel *m_lineDate;
    QDateTime m_date;
};
