/*
 * Records requests with a lost answer as path, body and sending time, and looks up the latest one
 * that matches a request about to be confirmed. Adding and removing compare all three values, so
 * one body sent at two times makes two entries, each removed by its own time. The lookup ignores
 * the time and the varying fields.
 */
#include "app/session/UnknownOutcomes.h"

#include "client/challenges/ChallengeResponseService.h"
#include "client/core/RestService.h"
#include "platform/NVLocalized.h"
#include "ui/format/DateNorvik.h"

namespace {

QVariantMap withoutFields(QVariantMap body, const QStringList &fields)
{
    for (const QString &field : fields)
        body.remove(field);
    return body;
}

} // namespace

UnknownOutcomes::Sent UnknownOutcomes::sentOf(const RestService &request, const QDateTime &sentAt)
{
    // A lost answer to a challenge leaves open the call it answered: that is the one a confirmation sends again.
    const auto *answer = dynamic_cast<const ChallengeResponseService *>(&request);
    const RestService &operation = answer && answer->parentService() ? *answer->parentService() : request;
    return {operation.serviceName(), operation.bodyParameters(), sentAt};
}

bool UnknownOutcomes::add(const RestService &request, const QDateTime &sentAt)
{
    const Sent sent = sentOf(request, sentAt);
    if (m_requests.contains(sent))
        return false;
    m_requests.append(sent);
    return true;
}

void UnknownOutcomes::remove(const RestService &request, const QDateTime &sentAt)
{
    m_requests.removeAll(sentOf(request, sentAt));
}

// The fields in varying are taken out of both bodies before they are compared: with "id" varying,
// {amount: 5, id: 1} matches {amount: 5, id: 2}. The request is compared as given, not replaced by
// a parent as in sentOf.
QDateTime UnknownOutcomes::sentAt(const RestService &request, const QStringList &varying) const
{
    const QString path = request.serviceName();
    const QVariantMap body = withoutFields(request.bodyParameters(), varying);
    // Entries are appended, so walking backwards meets the last one added first.
    for (auto sent = m_requests.crbegin(); sent != m_requests.crend(); ++sent) {
        if (sent->path == path && withoutFields(sent->body, varying) == body)
            return sent->sentAt;
    }
    return {};
}

QString UnknownOutcomes::warning(const RestService &request, const QStringList &varying) const
{
    const QDateTime sent = sentAt(request, varying);
    return sent.isValid() ? NVLocalized("RepeatWarning.Msg").arg(DateNorvik::toStringWithHourFormat(sent)) : QString();
}
