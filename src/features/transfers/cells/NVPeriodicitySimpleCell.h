#pragma once

#include "platform/lists/TableViewCell.h"
#include "ui/format/NVPeriodicity.h"

class QLabel;

// A read-only periodicity: the periodicity, its operation or first date (its day as the date holds it: the bank's,
// as the app and the bank's replies give it; "-" for none) and, unless it is a one-off transfer without
// regularity, the regularity.
class NVPeriodicitySimpleCell : public TableViewCell
{
    Q_OBJECT

public:
    static constexpr const char *identifier = "nvPeriodicitySimpleCell";

    explicit NVPeriodicitySimpleCell(QWidget *parent = nullptr);

    // The row's height for the periodicity: with or without the regularity lines.
    static int heightFor(const NVPeriodicity &periodicity);

    const NVPeriodicity &periodicity() const { return m_periodicity; }
    void setPeriodicity(const NVPeriodicity &periodicity);

    QLabel *periodicityInfoLabel() const { return m_periodicityInfoLabel; }
    QLabel *periodicityLabel() const { return m_periodicityLabel; }
    QLabel *periodicityDateInfoLabel() const { return m_periodicityDateInfoLabel; }
    QLabel *periodicityDateLabel() const { return m_periodicityDateLabel; }
    QLabel *regularityInfoLabel() const { return m_regularityInfoLabel; }
    QLabel *regularityLabel() const { return m_regularityLabel; }

private:
    NVPeriodicity m_periodicity;
    QLabel *m_periodicityInfoLabel;
    QLabel *m_periodicityLabel;
    QLabel *m_periodicityDateInfoLabel;
    QLabel *m_periodicityDateLabel;
    QLabel *m_regularityInfoLabel;
    QLabel *m_regularityLabel;
};
