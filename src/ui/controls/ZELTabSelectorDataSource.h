#pragma once

#include <QColor>
#include <QFont>
#include <QString>

#include <optional>

class ZELTabSelector;

// What a tab selector shows. The count and the titles are required; every look is optional, and an operation
// left as it is answers nothing, so that the selector takes its default.
class ZELTabSelectorDataSource
{
public:
    virtual ~ZELTabSelectorDataSource() = default;

    virtual qint64 numberOfTabsInTabSelector(const ZELTabSelector *tabSelector) = 0;
    // A key of the string table or a plain text.
    virtual QString titleForTabAtIndex(const ZELTabSelector *tabSelector, qint64 index) = 0;

    // The smallest tab width, in points.
    virtual std::optional<double> widthForTabsInTabSelector(const ZELTabSelector *) { return {}; }
    virtual std::optional<QColor> colorForSliderInTabSelector(const ZELTabSelector *) { return {}; }
    virtual std::optional<QColor> backgroundColorForTabSelector(const ZELTabSelector *) { return {}; }
    virtual std::optional<QColor> colorForTabsInTabSelector(const ZELTabSelector *) { return {}; }
    virtual std::optional<QColor> colorForSelectedTabSelector(const ZELTabSelector *) { return {}; }
    virtual std::optional<double> fontPointSizeForTabSelector(const ZELTabSelector *) { return {}; }
    virtual std::optional<QFont> fontForTabsInTabSelector(const ZELTabSelector *) { return {}; }
    virtual std::optional<QFont> fontForSelectedTabInTabSelector(const ZELTabSelector *) { return {}; }
    // The height of the bar under the selected tab, in points.
    virtual std::optional<double> sizeForBottomBarInTabSelector(const ZELTabSelector *) { return {}; }
};
