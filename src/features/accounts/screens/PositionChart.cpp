#include "features/accounts/screens/PositionChart.h"

#include "platform/LogCategories.h"

#include <dlfcn.h>

namespace {

using MakeChart = PositionChart *(*)(QWidget *, PositionChart::Tapped);

// What a missing module leaves: the room of the doughnut, empty.
class BlankPositionChart : public PositionChart
{
public:
    using PositionChart::PositionChart;
    void setItems(const QList<Item> &, bool) override {}
    int highlightedIndex() const override { return -1; }
    void highlightIndex(int) override {}
};

MakeChart chartMaker()
{
    // Loaded once, from where it was built; the module stays loaded.
    static const MakeChart maker = []() -> MakeChart {
        void *module = dlopen(NORVIK_CHART_MODULE, RTLD_NOW | RTLD_LOCAL);
        void *symbol = module ? dlsym(module, "makePositionChart") : nullptr;
        if (!symbol)
            qCWarning(lcViews) << "the chart module did not load:" << dlerror();
        return reinterpret_cast<MakeChart>(symbol);
    }();
    return maker;
}

} // namespace

PositionChart *PositionChart::make(QWidget *parent, Tapped tapped)
{
    if (const MakeChart maker = chartMaker())
        return maker(parent, std::move(tapped));
    return new BlankPositionChart(parent);
}
