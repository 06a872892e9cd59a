#pragma once

#include "client/core/BaseWrapper.h"

// The models in a call's parsed result.
namespace ResultModels {

// The result's one model, when it is a T.
template <class T>
std::shared_ptr<T> modelOf(const QVariant &result)
{
    return std::dynamic_pointer_cast<T>(result.value<WrapperPtr>());
}

// A list result's models that are Ts; one object stands for a list of one.
template <class T>
QList<std::shared_ptr<T>> listOf(const QVariant &result)
{
    QList<std::shared_ptr<T>> list;
    const WrapperList models = result.metaType() == QMetaType::fromType<WrapperList>()
        ? result.value<WrapperList>()
        : WrapperList{result.value<WrapperPtr>()};
    for (const WrapperPtr &model : models) {
        if (auto typed = std::dynamic_pointer_cast<T>(model))
            list.append(typed);
    }
    return list;
}

} // namespace ResultModels
