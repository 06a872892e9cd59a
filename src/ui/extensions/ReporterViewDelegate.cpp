/*
 * Answers a finished report with a log line and an error message. The screen, the drawing and the
 * note go unused, so nothing of the report is kept here.
 */
#include "ui/extensions/ReporterViewDelegate.h"

#include "platform/LogCategories.h"
#include "ui/extensions/AlertAdditions.h"

#include <QImage>

namespace ReporterViewDelegate {

void reporterViewControllerDidFinishDrawingImage(ViewController *reporter, const QImage &image, const QString &noteText)
{
    Q_UNUSED(reporter);
    Q_UNUSED(image);
    Q_UNUSED(noteText);
    qCInfo(lcViews) << "SEND REPORT";
    AlertAdditions::throwErrorMessage(QStringLiteral("Unable to send email, check your settings"));
}

} // namespace ReporterViewDelegate
