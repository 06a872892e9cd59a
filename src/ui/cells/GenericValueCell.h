#pragma once

#include "platform/lists/CollectionViewCell.h"

class QLabel;

// A line of a detail screen: a gray label over its value in brand green.
class GenericValueCell : public CollectionViewCell
{
    Q_OBJECT

public:
    static constexpr const char *identifier = "genericCellValue";

    explicit GenericValueCell(QWidget *parent = nullptr);

    QLabel *lineLabel() const { return m_lineLabel; }
    QLabel *lineValue() const { return m_lineValue; }

protected:
    GenericValueCell(const QString &reuseIdentifier, QWidget *parent);

private:
    QLabel *m_lineLabel;
    QLabel *m_lineValue;
};
