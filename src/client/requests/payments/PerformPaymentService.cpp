#include "client/requests/payments/PerformPaymentService.h"

#include "client/core/KeyPath.h"

PerformPaymentService::PerformPaymentService(Descriptor descriptor)
    : Service([&descriptor] {
          descriptor.unsafeToRepeat = true;
          return std::move(descriptor);
      }())
{
}

QVariant PerformPaymentService::parseResponse(const QVariant &response) const
{
    const ModelClass model = parser();
    const std::optional<QJsonObject> reply = dictionary(response);
    if (model && reply) {
        const QJsonValue payment = KeyPath::value(*reply, u"data.payment");
        if (payment.isObject())
            return BaseWrapper::parse(model, payment);
    }
    return Service::parseResponse(response);
}
