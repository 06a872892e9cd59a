/*
 * Builds a list-style Qt file dialog to sit inside a screen, with its sidebar hidden; it has no
 * parent, so the caller must take it over.
 */
#include "platform/views/PhoneFileDialog.h"

#include "platform/views/SystemText.h"

#include <QFileDialog>

namespace PhoneFileDialog {

QFileDialog *make(const QString &acceptTitle)
{
    auto *dialog = new QFileDialog;
    dialog->setWindowFlags(Qt::Widget);
    // The sidebar looked up below is a child of Qt's own widgets; a native dialog has none.
    dialog->setOption(QFileDialog::DontUseNativeDialog);
    dialog->setViewMode(QFileDialog::List);
    dialog->setLabelText(QFileDialog::LookIn, SystemText::lookIn());
    dialog->setLabelText(QFileDialog::FileName, SystemText::fileName());
    dialog->setLabelText(QFileDialog::FileType, SystemText::fileType());
    dialog->setLabelText(QFileDialog::Accept, acceptTitle);
    dialog->setLabelText(QFileDialog::Reject, SystemText::cancel());
    if (auto *places = dialog->findChild<QWidget *>(QStringLiteral("sidebar")))
        places->hide();
    return dialog;
}

} // namespace PhoneFileDialog
