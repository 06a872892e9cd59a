/*
 * Fills three caption and value pairs, stacked in one column, from an NVPeriodicity record. The
 * constructor sets the two captions that stay the same; setPeriodicity writes the other texts and
 * shows or hides the last pair. heightFor and setPeriodicity both ask showsRegularity, so the row
 * height fits the visible lines as long as both are given the same record.
 */
#include "features/transfers/cells/NVPeriodicitySimpleCell.h"

#include "platform/NVLocalized.h"
#include "platform/views/View.h"
#include "ui/cells/CellLabels.h"
#include "ui/format/DateNorvik.h"
#include "ui/format/NVUtils.h"
#include "ui/style/BrandPalette.h"

#include <QLabel>
#include <QLayout>

NVPeriodicitySimpleCell::NVPeriodicitySimpleCell(QWidget *parent)
    : TableViewCell(identifier, parent),
      m_periodicityInfoLabel(CellLabels::caption(contentView())),
      m_periodicityLabel(CellLabels::value(contentView(), BrandPalette::brandGreen())),
      m_periodicityDateInfoLabel(CellLabels::caption(contentView())),
      m_periodicityDateLabel(CellLabels::value(contentView(), BrandPalette::brandGreen())),
      m_regularityInfoLabel(CellLabels::caption(contentView())),
      m_regularityLabel(CellLabels::value(contentView(), BrandPalette::brandGreen()))
{
    View::setBackgroundColor(contentView(), BrandPalette::lightBackground());
    m_periodicityInfoLabel->setText(NVLocalized("TRANSFER_PERIODICITY"));
    m_regularityInfoLabel->setText(NVLocalized("REGULARITY"));
    CellLabels::stack(contentView(),
                      {m_periodicityInfoLabel, m_periodicityLabel, m_periodicityDateInfoLabel, m_periodicityDateLabel,
                       m_regularityInfoLabel, m_regularityLabel});
}

namespace {

// A one-off transfer without a regularity shows no regularity lines.
bool showsRegularity(const NVPeriodicity &periodicity)
{
    // Either type is enough: periodicityType 1 with regularityType 0 still shows the lines, and
    // only 0 with 0 hides them.
    return periodicity.regularityType != 0 || periodicity.periodicityType != 0;
}

} // namespace

int NVPeriodicitySimpleCell::heightFor(const NVPeriodicity &periodicity)
{
    return showsRegularity(periodicity) ? 170 : 120;
}

void NVPeriodicitySimpleCell::setPeriodicity(const NVPeriodicity &periodicity)
{
    m_periodicity = periodicity;
    m_periodicityLabel->setText(NVUtils::buildPeriocityStringFrom(periodicity.periodicityType));
    // The caption depends on periodicityType alone, so a record with periodicityType 0 and a
    // regularity still reads OPERATION_DATE.
    m_periodicityDateInfoLabel->setText(
        NVLocalized(periodicity.periodicityType != 0 ? "BEGINNING_DATE" : "OPERATION_DATE"));
    m_periodicityDateLabel->setText(DateNorvik::toStringWithAppFormat(periodicity.date.date()));
    m_regularityLabel->setText(NVUtils::buildRegularityStringFrom(periodicity));
    // A reused cell shows the lines again for a record that has them.
    const bool regularity = showsRegularity(periodicity);
    m_regularityInfoLabel->setVisible(regularity);
    m_regularityLabel->setVisible(regularity);
    // Runs the layout now, so the labels are placed for the new visibility without waiting for the
    // event loop.
    contentView()->layout()->activate();
}
