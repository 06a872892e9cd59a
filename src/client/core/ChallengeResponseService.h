#pragma once

#include "client/core/Service.h"

// The answer to a second-factor challenge. Its reply stands for the interrupted request's, so it is encoded,
// decoded and parsed exactly as that request's would have been.
class ChallengeResponseService : public Service
{
public:
    ChallengeResponseService(std::shared_ptr<RestService> parentService, const QString &challengeId,
                             const QString &challengeResponse);

    const std::shared_ptr<RestService> &parentService() const { return m_parentService; }

    std::shared_ptr<HttpRequestSerializer> requestSerializationType() const override;
    std::shared_ptr<HttpResponseSerializer> serviceSerializationType() const override;
    QVariant parseResponse(const QVariant &response) const override;

private:
    std::shared_ptr<RestService> m_parentService;
};
