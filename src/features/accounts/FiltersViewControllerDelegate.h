#pragma once

#include <QVariantMap>

// Told of the filter form's result when the customer applies it.
class FiltersViewControllerDelegate
{
public:
    virtual ~FiltersViewControllerDelegate() = default;

    // The query fields of the chosen filters; the default ignores them.
    virtual void didChooseFilters(const QVariantMap &filters) { Q_UNUSED(filters); }
};
