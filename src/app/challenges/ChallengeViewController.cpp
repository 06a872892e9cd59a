#include "app/challenges/ChallengeViewController.h"

#include "client/core/CallFailure.h"
#include "client/core/ChallengeResponseService.h"
#include "client/core/ChallengeWrapper.h"
#include "client/core/FailureMessage.h"
#include "client/core/ServerCode.h"
#include "platform/Error.h"
#include "platform/http/DataTask.h"
#include "platform/views/NavigationController.h"

ChallengeViewController::ChallengeViewController(QWidget *parent) : ViewController(parent) {}

ChallengeViewController::~ChallengeViewController()
{
    // Gone without an answer (closed, popped with the back button, dismissed by others): the call fails,
    // unless the screen that ran it has gone too.
    if (!m_answered && m_parentVc)
        failUnanswered();
}

void ChallengeViewController::setWrapper(std::shared_ptr<ChallengeWrapper> wrapper)
{
    m_wrapper = std::move(wrapper);
    if (isViewLoaded())
        setup();
}

void ChallengeViewController::viewDidLoad()
{
    if (m_wrapper)
        setup();
    if (m_parentVc)
        setTitle(m_parentVc->title());
}

void ChallengeViewController::showNonCriticalErrorMessage(const QString &) {}

void ChallengeViewController::sendChallengeResponse(const QString &answer, const std::function<void()> &completion)
{
    // One outcome per call: once an answer went out, its reply ends the call.
    if (!m_parentService || !m_key || m_answered)
        return;
    m_answered = true;
    const QPointer<ChallengeViewController> screen(this);
    const QString challengeId = m_wrapper ? m_wrapper->challengeId : QString();
    auto response = std::make_shared<ChallengeResponseService>(m_parentService, challengeId, answer);
    response->execute(
        *m_key,
        [screen, success = m_sucessBlock, completion](DataTask *task, const QVariant &result) {
            if (completion)
                completion();
            // The task is gone by the time a transition ends.
            const auto finish = [success, task = QPointer<DataTask>(task), result] {
                if (success)
                    success(task.data(), result);
            };
            if (screen)
                screen->returnToParent(false, finish);
            else
                finish();
        },
        [screen, failure = m_failureBlock, completion, response](DataTask *task, const Error &error) {
            if (completion)
                completion();
            const QString message = FailureMessage::forError(error);
            // A lost answer that the request's resolution settles is told by the check's answer, which the
            // entry gives the screen that ran the call.
            const bool toldElsewhere =
                ServerCode::endsSession(ServerCode::of(error)) || CallFailure::isSettledByCheck(*response, error);
            if (failure)
                failure(task, screen && !toldElsewhere ? CallFailure::toldByChallenge(error) : error);
            if (!screen)
                return;
            // Nothing is left to answer: the screen goes, pushed or presented, and the alert says why.
            screen->returnToParent(true, {});
            if (!toldElsewhere)
                screen->showNonCriticalErrorMessage(message);
        },
        ProgressBlock(), m_parentVc.data());
}

void ChallengeViewController::dismissWithoutAnswer()
{
    if (!m_answered)
        failUnanswered();
    returnToParent(true, {});
}

void ChallengeViewController::returnToParent(bool animated, const Completion &completion)
{
    // A modal dismissal from a pushed screen would take the outermost presented container with it.
    if (navigationController())
        popToParent(animated, completion);
    else
        dismissViewController(animated, completion);
}

void ChallengeViewController::popToParent(bool animated, const Completion &completion)
{
    NavigationController *navigation = navigationController();
    const QList<ViewController *> stack = navigation->viewControllers();
    ViewController *target = m_parentVc;
    while (target && !stack.contains(target))
        target = target->parentViewController();
    if (target)
        navigation->popToViewController(target, animated, completion);
    else
        navigation->popViewController(animated, completion);
}

void ChallengeViewController::failUnanswered()
{
    m_answered = true;
    const Error error(RestService::errorDomain, RestService::ChallengeClosed,
                      QStringLiteral("The second-factor challenge was closed without an answer."));
    if (m_failureBlock)
        m_failureBlock(nullptr, error);
}
