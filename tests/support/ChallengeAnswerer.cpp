/*
 * Stands in for the challenge screens by storing what show receives, until the test calls answer.
 * The answer then runs with the interrupted call's own key and callbacks, so that call's owner
 * hears the outcome.
 */
#include "support/ChallengeAnswerer.h"

#include "client/core/ChallengeResponseService.h"
#include "client/core/ChallengeWrapper.h"
#include "platform/Error.h"
#include "platform/http/Progress.h"

std::optional<Error> ChallengeAnswerer::show(QObject *context, const std::shared_ptr<ChallengeWrapper> &challenge,
                                             const std::shared_ptr<RestService> &interrupted, const CallKey &key,
                                             const Quillon::Success &success, const Quillon::Failure &failure)
{
    // A newer challenge replaces the stored one. Returning no error tells the caller that the
    // challenge was shown.
    m_shown = Shown{context, challenge, interrupted, key, success, failure};
    return std::nullopt;
}

std::shared_ptr<ChallengeWrapper> ChallengeAnswerer::challenge() const
{
    return m_shown ? m_shown->challenge : nullptr;
}

void ChallengeAnswerer::answer(const QString &text)
{
    // Answering before any challenge does nothing. The record is kept afterwards, so a second
    // answer goes to the same challenge.
    if (!m_shown)
        return;
    auto response =
        std::make_shared<ChallengeResponseService>(m_shown->interrupted, m_shown->challenge->challengeId, text);
    response->execute(m_shown->key, m_shown->success, m_shown->failure, ProgressBlock(), m_shown->context.data());
}
