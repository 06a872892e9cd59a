#pragma once

#include "client/core/RestService.h"
#include "platform/views/ViewController.h"

#include <QPointer>
#include <memory>
#include <optional>

class ChallengeWrapper;

// The base of the second-factor screens. The entry's challenge presenter gives a screen the challenge, the
// interrupted request with its callbacks and the screen that ran it (parentVc), then pushes or presents it. A subclass
// shows the challenge in setup(), collects the answer and sends it with sendChallengeResponse().
//
// The interrupted call always ends, once: a right answer returns to parentVc and then completes it; a wrong one
// returns to parentVc and fails it; leaving without an answer (dismissWithoutAnswer, the back button, or any other way
// the screen goes) fails it with ChallengeClosed.
class ChallengeViewController : public ViewController
{
    Q_OBJECT

public:
    explicit ChallengeViewController(QWidget *parent = nullptr);
    ~ChallengeViewController() override;

    const std::shared_ptr<ChallengeWrapper> &wrapper() const { return m_wrapper; }
    // Runs setup() when the view is already loaded.
    void setWrapper(std::shared_ptr<ChallengeWrapper> wrapper);
    const std::shared_ptr<RestService> &parentService() const { return m_parentService; }
    // The interrupted request and its call's key, which its answer runs with; without a key no answer goes out.
    void setParentService(std::shared_ptr<RestService> service, std::optional<CallKey> key = std::nullopt)
    {
        m_parentService = std::move(service);
        m_key = key;
    }
    ViewController *parentVc() const { return m_parentVc; }
    void setParentVc(ViewController *screen) { m_parentVc = screen; }
    const RestService::Success &sucessBlock() const { return m_sucessBlock; }
    void setSucessBlock(const RestService::Success &block) { m_sucessBlock = block; }
    const RestService::Failure &failureBlock() const { return m_failureBlock; }
    void setFailureBlock(const RestService::Failure &block) { m_failureBlock = block; }

    // Posts the answer; its reply is handled as the interrupted request's. The completion runs first, whatever
    // the outcome. Nothing happens without an interrupted request, or once the call has an outcome.
    void sendChallengeResponse(const QString &answer, const std::function<void()> &completion = {});
    // An answer went out, or the screen was closed: the interrupted call has (or will have) its outcome.
    bool isAnswered() const { return m_answered; }
    // Goes back without answering: the interrupted call fails with ChallengeClosed.
    void dismissWithoutAnswer();

protected:
    void viewDidLoad() override;
    // Fills the views from wrapper(); nothing in the base.
    virtual void setup() {}
    // Shows why an answer failed; nothing in the base.
    virtual void showNonCriticalErrorMessage(const QString &message);

private:
    // Pops back to parentVc when pushed, else dismisses the screen.
    void returnToParent(bool animated, const Completion &completion);
    // Pops back to parentVc (or the stack entry that holds it).
    void popToParent(bool animated, const Completion &completion);
    void failUnanswered();

    std::shared_ptr<ChallengeWrapper> m_wrapper;
    std::shared_ptr<RestService> m_parentService;
    std::optional<CallKey> m_key;
    QPointer<ViewController> m_parentVc;
    RestService::Success m_sucessBlock;
    RestService::Failure m_failureBlock;
    bool m_answered = false; // an answer was sent, so its outcome ends the interrupted call
};
