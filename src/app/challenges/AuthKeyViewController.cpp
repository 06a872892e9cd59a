/*
 * Labels the keypad's boxes with the key positions that the challenge's question names, and locks
 * the entry when their number does not fit; the base class collects the digits and sends them.
 */
#include "app/challenges/AuthKeyViewController.h"

#include "client/core/ChallengeWrapper.h"
#include "platform/NVLocalized.h"

#include <QLabel>

AuthKeyViewController::AuthKeyViewController(QWidget *parent) : KeypadChallengeViewController(parent) {}

void AuthKeyViewController::viewDidLoad()
{
    KeypadChallengeViewController::viewDidLoad();
    infoLabel()->setText(NVLocalized("AUTH_KEY_INFO"));
    clearAll();
    const QStringList positions = wrapper() ? wrapper()->question.split(u',') : QStringList();
    // An empty question splits into one empty part, so it is refused here too.
    if (positions.size() != valueCount) {
        refuseEntries(NVLocalized("AUTH_KEY_QUESTION_INVALID"));
        return;
    }
    for (int index = 0; index < valueCount; ++index)
        topLabels().at(index)->setText(positions.at(index).trimmed() + QStringLiteral("ª"));
}

void AuthKeyViewController::paintBox(int index, bool filled)
{
    setImage(index, filled ? QStringLiteral("icon_challenge") : QStringLiteral("icon_challenge_empty"));
}
