// libFuzzer's entry point for the reply decoder: any bytes, as a JSON reply with status 200. The decoder must
// never crash, and it gives either a value or an error; what it gives is read as the app reads it: a page of
// movements read where it lies, and the whole as Qt's JSON.
#include "client/core/NumberFreeReply.h"
#include "client/core/NumberFreeResponseSerializer.h"
#include "client/models/accounts/AccountMovementsWrapper.h"
#include "platform/Error.h"
#include "platform/http/HttpResponse.h"

#include <QJsonValue>
#include <QLoggingCategory>
#include <cstdlib>

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, size_t size)
{
    // The decoder warns once per reply that is not UTF-8: millions of lines here.
    static const bool quiet = [] {
        QLoggingCategory::setFilterRules(QStringLiteral("norvik.client.decoder.warning=false"));
        return true;
    }();
    Q_UNUSED(quiet);
    static const NumberFreeResponseSerializer decoder;
    static const HttpResponse response = [] {
        HttpResponse r;
        r.statusCode = 200;
        r.setContentType("application/json");
        return r;
    }();
    const QByteArray body(reinterpret_cast<const char *>(data), qsizetype(size));
    Error error;
    const QVariant object = decoder.responseObject(response, body, &error);
    // Only an empty body or one space decodes to nothing without an error.
    if (!object.isValid() && error.isNull() && !body.isEmpty() && body != " ")
        std::abort();
    if (object.isValid() && !error.isNull())
        std::abort();
    if (object.isValid()) {
        const NumberFreeReply reply = object.value<NumberFreeReply>();
        BaseWrapper::parse(modelClass<AccountMovementsWrapper>(), reply.root());
        if (reply.toJson().isUndefined())
            std::abort();
    }
    return 0;
}
