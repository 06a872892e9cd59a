#pragma once

#include <QString>

class QImage;
class ViewController;

// What a drawing bug-reporter screen hands over when the customer is done: the report goes by mail. This
// platform has no mail composer, so the customer always hears that no mail can be sent.
namespace ReporterViewDelegate {

void reporterViewControllerDidFinishDrawingImage(ViewController *reporter, const QImage &image,
                                                 const QString &noteText);

} // namespace ReporterViewDelegate
