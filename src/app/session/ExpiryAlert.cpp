/*
 * Covers the key window, shows the alert over it and undoes both on OK.
 */
#include "app/session/ExpiryAlert.h"

#include "app/base/ZELLoaderView.h"
#include "app/shared/GenericAlert.h"
#include "platform/views/AlertView.h"
#include "platform/views/View.h"
#include "platform/views/Window.h"
#include "platform/views/WindowOverlays.h"
#include "ui/style/BrandPalette.h"

void ExpiryAlert::show(const QString &text, std::function<void()> confirmed)
{
    // Without a key window there is no cover, but the alert is still asked for.
    if (Window *window = Window::keyWindow()) {
        m_cover = new QWidget(window);
        m_cover->setObjectName(coverName);
        View::setBackgroundColor(m_cover, BrandPalette::brandGreen());
        m_cover->setGeometry(window->rect());
        m_cover->show();
        WindowOverlays::add(m_cover);
    }
    // The handler uses this object, which must therefore outlive the alert.
    m_alert = AlertView::showAlert(QString(), text, QString(), {QStringLiteral("OK")},
                                   [this, confirmed = std::move(confirmed)](int) {
                                       if (Window *window = Window::keyWindow())
                                           ZELLoaderView::dismiss(window, ZELLoaderView::fadeOutSeconds);
                                       confirmed();
                                       // Last, so the cover hides the screens while confirmed
                                       // changes them; deleting a null cover does nothing.
                                       delete m_cover;
                                   });
    m_alert->setObjectName(alertName);
}

void ExpiryAlert::closeOthers() const
{
    GenericAlert::closeSessionAlerts();
    Window *window = Window::keyWindow();
    if (!window)
        return;
    for (AlertView *alert : window->findChildren<AlertView *>(Qt::FindDirectChildrenOnly)) {
        // The session's end calls this from within this alert's own OK handler, so it is left
        // alone.
        if (alert != m_alert) {
            alert->hide();
            // Deleted later, as an alert's handler may still be running.
            alert->deleteLater();
        }
    }
}
