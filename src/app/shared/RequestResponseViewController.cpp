/*
 * Shows how a request ended and reports back to the screen that opened it. viewDidLoad builds the
 * widgets, then the bar, the button, the outcome and the layout, all from values the opener has
 * set by then; setting them later does not refresh what is shown. The response object decides both
 * the look and what the opener hears. The button and the way back both go through tellOpener,
 * whose flag lets the message out once.
 */
#include "app/shared/RequestResponseViewController.h"

#include "app/shared/RequestResponseDelegate.h"
#include "client/core/RestService.h"
#include "platform/Error.h"
#include "platform/NVLocalized.h"
#include "platform/views/IconNamed.h"
#include "platform/views/ImageNamed.h"
#include "platform/views/NavigationBar.h"
#include "platform/views/NavigationController.h"
#include "platform/views/NavigationItem.h"
#include "platform/views/View.h"
#include "ui/controls/ZELUIButton.h"
#include "ui/style/BrandPalette.h"

#include <QAction>
#include <QJsonObject>
#include <QLabel>

namespace {
constexpr int requestResponseIconSide = 96;
constexpr int requestResponseMargin = 20;
constexpr int requestResponseButtonHeight = 44;
} // namespace

RequestResponseViewController::RequestResponseViewController(SessionCalls &calls, QWidget *parent)
    : GenericViewController(calls, parent)
{
}

RequestResponseDelegate *RequestResponseViewController::delegate() const
{
    // Casts across from the QObject to the interface. The result is null when no delegate was set
    // or the opener has been destroyed since.
    return dynamic_cast<RequestResponseDelegate *>(m_delegate.data());
}

void RequestResponseViewController::setDelegate(RequestResponseDelegate *delegate)
{
    // The interface is not a QObject itself, so the cast looks for the QObject part of the same
    // object, which the weak pointer needs to notice its deletion. An opener without one is stored
    // as null and never told.
    m_delegate = dynamic_cast<QObject *>(delegate);
}

bool RequestResponseViewController::isFailure() const
{
    // Only an Error counts as a failure. An empty response does not, so it gets the success icon,
    // yet tellOpener reports it as no reply.
    return m_responseObject.metaType() == QMetaType::fromType<Error>();
}

void RequestResponseViewController::viewDidLoad()
{
    GenericViewController::viewDidLoad();
    View::setBackgroundColor(this, BrandPalette::lightBackground());
    m_imageView = new QLabel(this);
    m_imageView->setAlignment(Qt::AlignCenter);
    m_commentLabel = View::plainLabel(this, 20, BrandPalette::brandGreen());
    m_commentLabel->setAlignment(Qt::AlignCenter);
    m_commentLabel->setWordWrap(true);
    QFont bold = m_commentLabel->font();
    bold.setBold(true);
    m_commentLabel->setFont(bold);
    m_messageLabel = View::plainLabel(this, 16, Qt::darkGray);
    m_messageLabel->setAlignment(Qt::AlignHCenter | Qt::AlignTop);
    m_messageLabel->setWordWrap(true);
    m_requestButton = new ZELUIButton(this);
    connect(m_requestButton, &QAbstractButton::clicked, this, &RequestResponseViewController::onNewRequestButton);
    setupBar();
    setupButton();
    showOutcome();
    // Comes last because the top offset depends on whether setupBar made a bar.
    layoutViews();
}

void RequestResponseViewController::setupBar()
{
    // Inside a navigation stack the title is enough. A presented screen has no navigation
    // controller, so it gets a bar of its own with a close item.
    if (navigationController()) {
        setTitle(NVLocalized("REQUEST_RESPONSE"));
        return;
    }
    m_ownBar = new NavigationBar(this);
    m_ownBar->setBarTintColor(BrandPalette::brandGreen());
    m_ownBar->setTitleColor(Qt::white);
    m_ownBar->setTintColor(Qt::white);
    setTitle(NVLocalized("REQUEST_RESPONSE"));
    auto *close = new QAction(iconNamed(QStringLiteral("icon_clear")), QString(), this);
    connect(close, &QAction::triggered, this, &RequestResponseViewController::closeBtnPressed);
    navigationItem()->setLeftBarButtonItem(close);
    m_ownBar->setItems(navigationItem(), nullptr);
}

void RequestResponseViewController::setupButton()
{
    m_requestButton->setCornerRadius(buttonCornerRadius);
    QFont font = m_requestButton->font();
    font.setPixelSize(16);
    font.setBold(true);
    m_requestButton->setFont(font);
    // Tests for null, not for empty: a title set to an empty but non-null string does not bring
    // back the default.
    m_requestButton->setText(View::buttonTitle(m_btnTitle.isNull() ? NVLocalized("NEW_REQUEST") : m_btnTitle));
    m_requestButton->setTitleColor(Qt::white);
    m_requestButton->setNormalBackgroundColor(BrandPalette::brandGreen());
    m_requestButton->setNormalBorderColor(BrandPalette::brandGreen());
    m_requestButton->setHighlitedBackgroundColor(BrandPalette::lightGreen());
    m_requestButton->setHighlitedBorderColor(BrandPalette::lightBackground());
}

void RequestResponseViewController::showOutcome()
{
    const bool failed = isFailure();
    // The icon is fitted into a square of 96 with its proportions kept, so an image of 200 by 100
    // becomes 96 by 48.
    m_imageView->setPixmap(
        QPixmap::fromImage(imageNamed(failed ? QStringLiteral("icon_failed") : QStringLiteral("icon_success")))
            .scaled(requestResponseIconSide, requestResponseIconSide, Qt::KeepAspectRatio, Qt::SmoothTransformation));
    m_commentLabel->setText(NVLocalized(failed ? "REQUEST_FAILED" : "REQUEST_SUCCEEDED"));
    // After a failure the message label stays empty; the error's own text is not shown.
    if (failed)
        return;
    // A reply that is no dictionary, or whose "message" is missing, empty or not a string, also
    // leaves the label empty.
    if (const auto reply = RestService::dictionary(m_responseObject)) {
        const QString message = reply->value(QStringLiteral("message")).toString();
        if (!message.isEmpty())
            m_messageLabel->setText(message);
    }
}

void RequestResponseViewController::resizeEvent(QResizeEvent *event)
{
    GenericViewController::resizeEvent(event);
    layoutViews();
}

void RequestResponseViewController::layoutViews()
{
    // A resize can come before viewDidLoad has made the views.
    if (!m_imageView)
        return;
    const int top = m_ownBar ? ownBarHeight : 0;
    if (m_ownBar)
        m_ownBar->setGeometry(0, 0, width(), ownBarHeight);
    // The image and comment are stacked from the top, the button is fixed to the bottom and the
    // message takes what is left. Without a bar at height 640, the image starts at 60, the comment
    // at 175 and the message at 238; the button starts at 576, leaving the message 576 - 20 - 238
    // = 318. QRect::bottom() is top + height - 1, hence 175 and not 176. At height 300 the rest
    // would be -22, so it is held at 0.
    const int inner = width() - 2 * requestResponseMargin;
    m_imageView->setGeometry(requestResponseMargin, top + 60, inner, requestResponseIconSide);
    m_commentLabel->setGeometry(requestResponseMargin, m_imageView->geometry().bottom() + 20, inner, 56);
    const int messageTop = m_commentLabel->geometry().bottom() + 8;
    const int buttonTop = height() - requestResponseMargin - requestResponseButtonHeight;
    m_messageLabel->setGeometry(requestResponseMargin, messageTop, inner,
                                qMax(0, buttonTop - requestResponseMargin - messageTop));
    m_requestButton->setGeometry(requestResponseMargin, buttonTop, inner, requestResponseButtonHeight);
}

void RequestResponseViewController::viewWillDisappear(bool animated)
{
    GenericViewController::viewWillDisappear(animated);
    // Left by back onto its opener, the opener's form starts again as after the button: a request the bank took is
    // not there to be sent again. A stack that is closing altogether tells nobody.
    NavigationController *navigation = navigationController();
    // If this screen is still in the stack, another one merely covers it and nothing is told.
    // Otherwise the opener must be the screen now on top. After the button, this call finds the
    // flag already set and does nothing.
    if (navigation && !navigation->viewControllers().contains(this)
        && static_cast<QObject *>(navigation->topViewController()) == m_delegate.data())
        tellOpener();
}

void RequestResponseViewController::tellOpener()
{
    if (m_openerTold)
        return;
    // Set before the call, so that an opener which navigates from inside didPressNewRequest cannot
    // be told a second time.
    m_openerTold = true;
    // Only a reply resets the opener's form: an error leaves what the customer typed.
    if (RequestResponseDelegate *opener = delegate())
        opener->didPressNewRequest(!m_responseObject.isNull() && !isFailure());
}

void RequestResponseViewController::onNewRequestButton()
{
    // The opener is told before the screen leaves, so its form can reset before it shows again.
    tellOpener();
    if (NavigationController *navigation = navigationController())
        navigation->popViewController(true);
    else
        dismissViewController(true);
}

void RequestResponseViewController::closeBtnPressed()
{
    // Closing does not tell the opener. The close item exists only without a navigation
    // controller, and then viewWillDisappear stays silent as well.
    dismissViewController(true);
}
