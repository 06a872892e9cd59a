#pragma once

#include "platform/views/AlertView.h"

#include <QString>
#include <QStringList>

class QWidget;

// Ready-made alerts over the key window. Every alert's one button is "OK"; a failure (nothing was done, or something
// must be corrected) is titled "Erro", other notices carry the app's name.
namespace AlertAdditions {

// "Erro", the text and "OK"; shown at once. The callback hears the button.
AlertView *showFailure(const QString &text, AlertView::Callback callback = {});
// The app's name, the text and "OK"; shown at once.
AlertView *showNotice(const QString &text, AlertView::Callback callback = {});

// The failure alert of the text.
void throwErrorMessage(const QString &text);
// The text of the string-table key.
void throwLocalizedMessage(const QString &key);
void throwFeatureNotAvailable();
void throwFeatureNotImplemented();
// Title, message, cancel title and the first other title are string-table keys; the other titles after the first
// show as given. The view, when given, shows between the texts and the buttons (the alert then owns it). The
// alert comes once the caller's work is done (from the event loop); the callback hears the button tapped.
void throwMessageWithCustomView(QWidget *view, const QString &messageKey, const QString &titleKey,
                                AlertView::Callback callback, const QString &cancelTitleKey,
                                const QStringList &otherTitles);

} // namespace AlertAdditions
