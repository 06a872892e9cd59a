/*
 * Raises the app's standard alerts through AlertView::showAlert. Four of the throw functions end
 * in showFailure and drop the alert it returns, so their callers get no word of the button; no C++
 * exception is raised here. The alert with a custom view goes its own way: it looks its texts up
 * during the call and leaves the showing to the event loop.
 */
#include "ui/extensions/AlertAdditions.h"

#include "platform/NVLocalized.h"

#include <QCoreApplication>
#include <QGuiApplication>
#include <QPointer>
#include <QWidget>

namespace AlertAdditions {

AlertView *showFailure(const QString &text, AlertView::Callback callback)
{
    return AlertView::showAlert(NVLocalized("ERROR"), text, NVLocalized("OK"), {}, std::move(callback));
}

AlertView *showNotice(const QString &text, AlertView::Callback callback)
{
    return AlertView::showAlert(QGuiApplication::applicationDisplayName(), text, NVLocalized("OK"), {},
                                std::move(callback));
}

void throwErrorMessage(const QString &text)
{
    showFailure(text);
}

void throwLocalizedMessage(const QString &key)
{
    throwErrorMessage(NVLocalized(key));
}

void throwFeatureNotAvailable()
{
    throwErrorMessage(QStringLiteral("Feature not Available"));
}

void throwFeatureNotImplemented()
{
    throwErrorMessage(QStringLiteral("Feature not Implemented"));
}

void throwMessageWithCustomView(QWidget *view, const QString &messageKey, const QString &titleKey,
                                AlertView::Callback callback, const QString &cancelTitleKey,
                                const QStringList &otherTitles)
{
    QStringList titles = otherTitles;
    // first() needs a list with something in it, so an alert without other titles skips the
    // lookup.
    if (!titles.isEmpty())
        titles.first() = NVLocalized(titles.first());
    const QString title = NVLocalized(titleKey);
    const QString message = NVLocalized(messageKey);
    const QString cancelTitle = NVLocalized(cancelTitleKey);
    // The application object is the context, so the queued call runs in its thread. The QPointer
    // reads null if the view is destroyed before then, and the alert comes without an accessory.
    QMetaObject::invokeMethod(
        QCoreApplication::instance(),
        [view = QPointer<QWidget>(view), title, message, cancelTitle, titles, callback] {
            AlertView *alert = AlertView::showAlert(title, message, cancelTitle, titles, callback);
            if (view)
                alert->setAccessoryView(view);
        },
        Qt::QueuedConnection);
}

} // namespace AlertAdditions
