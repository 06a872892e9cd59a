/*
 * Shows a title, a hint and a name field, and pushes the picture step on continue. The layout is
 * computed once in viewDidLoad from the width at that time. The field's focus events pass through
 * eventFilter, which turns dismissing the keyboard by a tap on and off.
 */
#include "app/profile/SetupNameViewController.h"

#include "app/login/LoginStyle.h"
#include "app/shell/ScreenIdentifiers.h"
#include "app/shell/StoryboardNorvik.h"
#include "platform/NVLocalized.h"
#include "platform/views/NavigationController.h"
#include "platform/views/View.h"
#include "ui/controls/AddContactMailBtn.h"
#include "ui/controls/NVTextField.h"
#include "ui/controls/ZELUIButton.h"
#include "ui/extensions/Keyboard.h"
#include "ui/style/BrandPalette.h"

#include <QEvent>
#include <QLabel>

namespace {

constexpr int setupNameFormLeft = 30;
constexpr int fieldPadding = 20;

} // namespace

SetupNameViewController::SetupNameViewController(SessionCalls &calls, QWidget *parent)
    : GenericViewController(calls, parent)
{
}

void SetupNameViewController::viewDidLoad()
{
    GenericViewController::viewDidLoad();
    View::setBackgroundColor(this, BrandPalette::brandGreen());
    // The shared width of the rows below: 360 across leaves 300 between the two margins of 30.
    const int formWidth = width() - 2 * setupNameFormLeft;

    m_topInfoLabel = View::plainLabel(this, 22, BrandPalette::lightBackground());
    m_topInfoLabel->setText(NVLocalized("SETUP_NAME_TITLE"));
    m_topInfoLabel->setAlignment(Qt::AlignCenter);
    m_topInfoLabel->setWordWrap(true);
    m_topInfoLabel->setGeometry(setupNameFormLeft, 60, formWidth, 60);

    m_bottomInfoLabel = View::plainLabel(this, 16, BrandPalette::lightBackground());
    m_bottomInfoLabel->setText(NVLocalized("SETUP_NAME_INFO"));
    m_bottomInfoLabel->setAlignment(Qt::AlignCenter);
    m_bottomInfoLabel->setWordWrap(true);
    m_bottomInfoLabel->setGeometry(setupNameFormLeft, 128, formWidth, 60);

    m_nameTextField = new NVTextField(this);
    m_nameTextField->setPadding(fieldPadding);
    // font() gives a copy, so the changed size takes effect only once it is set back on the field.
    QFont font = m_nameTextField->font();
    font.setPixelSize(17);
    m_nameTextField->setFont(font);
    m_nameTextField->setPlaceholderText(NVLocalized("SETUP_NAME_PLACEHOLDER"));
    m_nameTextField->setPlaceholderColor(BrandPalette::lightBackground());
    // The border takes the same colour as the placeholder; name() writes it as #rrggbb, which a
    // style sheet understands.
    m_nameTextField->setStyleSheet(
        QStringLiteral(
            "QLineEdit { color: white; background: transparent; border: 1px solid %1; border-radius: 10px; }")
            .arg(BrandPalette::lightBackground().name()));
    m_nameTextField->setGeometry(setupNameFormLeft, 216, formWidth, 48);
    // Without the filter, eventFilter would not see the field's focus changes.
    m_nameTextField->installEventFilter(this);
    // Return gives up the focus, and the FocusOut that follows reaches eventFilter like that of a
    // tap elsewhere.
    connect(m_nameTextField, &QLineEdit::returnPressed, m_nameTextField, &QWidget::clearFocus);

    m_continueBtn = LoginStyle::makeOutlinedButton(NVLocalized("CONTINUE"), this);
    m_continueBtn->setGeometry(setupNameFormLeft, 296, formWidth, 48);
    connect(m_continueBtn, &QPushButton::clicked, this, [this] { continueBtnPressed(); });

    m_testBtn = new AddContactMailBtn(this);
    m_testBtn->setType(0);
    m_testBtn->setText(View::buttonTitle(NVLocalized("SEND_BY_EMAIL")));
    m_testBtn->setTitleColor(BrandPalette::brandGreen());
    m_testBtn->setNormalBackgroundColor(Qt::white);
    m_testBtn->setHighlitedBackgroundColor(BrandPalette::lightGreen());
    m_testBtn->setCornerRadius(5);
    m_testBtn->setGeometry(setupNameFormLeft, 364, formWidth, 48);
}

bool SetupNameViewController::eventFilter(QObject *watched, QEvent *event)
{
    // One call serves both events: true on FocusIn, false on FocusOut, so taps dismiss the
    // keyboard just while the field is being edited.
    if (watched == m_nameTextField && (event->type() == QEvent::FocusIn || event->type() == QEvent::FocusOut))
        Keyboard::setShouldDismissKeyboardOnTap(this, event->type() == QEvent::FocusIn);
    // The event is not swallowed here; the base class decides, so the field can still handle its
    // own focus change.
    return GenericViewController::eventFilter(watched, event);
}

void SetupNameViewController::continueBtnPressed()
{
    // The picture screen is created inside the check, so without a navigation stack none is made
    // and left without an owner.
    if (NavigationController *navigation = navigationController())
        navigation->pushViewController(
            StoryboardNorvik::instantiateViewController(ScreenId::setupLoginImageViewController), true);
}
