#pragma once

#include "client/core/RestService.h"

#include <QMetaType>

#include <functional>
#include <memory>

// Builds one request afresh: data tables carry the requests they send this way.
using MakeRequest = std::function<std::shared_ptr<RestService>()>;
Q_DECLARE_METATYPE(MakeRequest)
