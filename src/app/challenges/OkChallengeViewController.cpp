/*
 * Shows the challenge's message over one button, and brings the button's click and the Return key
 * together in okBtnPressed, so both give the same answer. The views are placed once, in
 * viewDidLoad, down from contentTop().
 */
#include "app/challenges/OkChallengeViewController.h"

#include "client/core/ChallengeWrapper.h"
#include "platform/NVLocalized.h"
#include "platform/views/View.h"
#include "ui/controls/ZELUIButton.h"

#include <QKeyEvent>
#include <QLabel>

OkChallengeViewController::OkChallengeViewController(QWidget *parent) : ChallengeScreen(parent) {}

void OkChallengeViewController::viewDidLoad()
{
    ChallengeScreen::viewDidLoad();
    const int top = contentTop();
    m_label = View::plainLabel(this, 17, Qt::white);
    m_label->setWordWrap(true);
    m_label->setAlignment(Qt::AlignCenter);
    m_label->setGeometry(30, top + 40, width() - 60, 120);
    // Without a wrapper the label stays blank, but the button still answers.
    if (wrapper())
        m_label->setText(wrapper()->message);

    m_okBtn = makeButton(NVLocalized("OK"));
    m_okBtn->setGeometry(30, top + 190, width() - 60, 48);
    connect(m_okBtn, &QPushButton::clicked, this, [this] { okBtnPressed(); });
}

void OkChallengeViewController::okBtnPressed()
{
    answer(QStringLiteral(""));
}

void OkChallengeViewController::keyPressEvent(QKeyEvent *event)
{
    // Only the screen's own Return: one passed up from close is not an answer.
    if ((event->key() == Qt::Key_Return || event->key() == Qt::Key_Enter) && hasFocus()) {
        okBtnPressed();
        // Returning here keeps a key that has answered from also reaching the base class, which
        // gets the other keys.
        return;
    }
    ChallengeScreen::keyPressEvent(event);
}
