/*
 * Takes a PIN twice and has the session manager associate the device with it. A complete entry
 * locks the pad and starts a numbered pause; the pause's end or an early key runs the check, which
 * moves to the second stage, starts over or sends the PIN.
 */
#include "app/login/DefinePinViewController.h"

#include "app/login/PinPadView.h"
#include "app/session/NVSessionManager.h"
#include "platform/Error.h"
#include "platform/NVLocalized.h"
#include "platform/views/View.h"
#include "platform/views/ViewAnimation.h"
#include "ui/style/BrandPalette.h"

#include <QLabel>

DefinePinViewController::DefinePinViewController(NVSessionManager &app, QWidget *parent)
    : GenericViewController(app.calls(), parent),
      m_app(app)
{
}

void DefinePinViewController::viewDidLoad()
{
    GenericViewController::viewDidLoad();
    View::setBackgroundColor(this, BrandPalette::brandGreen());
    setFocusPolicy(Qt::StrongFocus);

    m_label = View::plainLabel(this, 20, Qt::white);
    m_label->setAlignment(Qt::AlignCenter);
    m_label->setWordWrap(true);
    m_label->setGeometry(30, 120, width() - 60, 60);

    m_pinPad = new PinPadView(this);
    m_pinPad->setGeometry(30, 236, width() - 60, 344);
    m_pinPad->setCompletion([this] { entryCompleted(); });
    // While the association runs m_pause is 0, so a key then checks nothing.
    m_pinPad->setKeyWhileLocked([this] {
        if (m_pause != 0)
            validatePinForStage();
    });
}

void DefinePinViewController::viewWillAppear(bool animated)
{
    GenericViewController::viewWillAppear(animated);
    startOver();
}

void DefinePinViewController::viewDidAppear(bool animated)
{
    GenericViewController::viewDidAppear(animated);
    // Typed keys reach keyPressEvent only while this widget has the focus.
    setFocus();
}

void DefinePinViewController::startOver()
{
    m_oldPin.clear();
    setupPinForStage(IntroducePin);
}

void DefinePinViewController::setupPinForStage(Stage stage)
{
    m_stage = stage;
    m_label->setText(NVLocalized(stage == IntroducePin ? "INTRODUCE_PIN" : "REINTRODUCE_PIN"));
    m_pinPad->clear();
    m_pinPad->setLocked(false);
}

void DefinePinViewController::entryCompleted()
{
    // The entry checked is the one complete: a key in the pause checks it at once, before the key counts.
    m_pinPad->setLocked(true);
    // The number tells an old timer from the current one. If a key ends pause 1, m_pause becomes 0
    // and the next entry makes it 2; the first timer, still holding 1, then does nothing.
    const int pause = m_pause = ++m_pauses;
    ViewAnimation::after(validationDelaySeconds, this, [this, pause] {
        if (m_pause == pause)
            validatePinForStage();
    });
}

void DefinePinViewController::validatePinForStage()
{
    // Cleared first, so that the timer still to fire does not check again.
    m_pause = 0;
    // Read before setupPinForStage empties the pad.
    const QStringList entry = m_pinPad->digits();
    if (m_stage == IntroducePin) {
        m_oldPin = entry;
        setupPinForStage(ReintroducePin);
        return;
    }
    if (entry != m_oldPin) {
        // Comes before the mismatch text, because it sets the label to the first prompt.
        startOver();
        m_label->setText(NVLocalized("PIN_MISMATCH"));
        return;
    }
    // The pad stays locked: the association's outcome goes to the login screen, which enters the app or
    // has this screen start over.
    showLoader();
    // An error returned at once ends the wait here; startOver also unlocks the pad.
    if (!m_app.associateDevice(entry.join(QString())).isNull()) {
        hideLoader();
        startOver();
    }
}

void DefinePinViewController::keyPressEvent(QKeyEvent *event)
{
    if (!m_pinPad->keyPressed(event))
        GenericViewController::keyPressEvent(event);
}
