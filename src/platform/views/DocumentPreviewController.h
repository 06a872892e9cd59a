#pragma once

#include "platform/views/NavigationController.h"

#include <QByteArray>

class QAction;
class QBuffer;
class QFileDialog;
class QPdfDocument;
class QPdfView;

// The screen of a document preview, with its own bar: the document's pages one under the other, fitted to the
// width, titled with its name, with Close and Save. Save asks for a path in a file dialog pushed on the preview's
// own stack and writes the bytes there, readable by the owner only, then says where it saved them. The dialog opens
// in the folder of the last save.
class DocumentPreviewController : public NavigationController
{
    Q_OBJECT

public:
    // Check isReady() before presenting: bytes that do not open leave the preview empty.
    DocumentPreviewController(const QByteArray &data, const QString &name, QWidget *parent = nullptr);
    ~DocumentPreviewController() override;

    bool isReady() const;
    QPdfDocument *document() const { return m_document; }
    QPdfView *pdfView() const { return m_view; }
    QAction *closeItem() const { return m_closeItem; }
    QAction *saveItem() const { return m_saveItem; }
    // The save dialog while it is asked, else null.
    QFileDialog *saveDialog() const;

Q_SIGNALS:
    // The preview has been dismissed after Close (once).
    void closed();

private:
    void closePreview();
    void askForPath();
    void save(const QString &path);
    bool write(const QString &path) const;

    QByteArray m_data;
    QString m_name;
    QBuffer *m_buffer;
    QPdfDocument *m_document;
    QPdfView *m_view;
    QAction *m_closeItem;
    QAction *m_saveItem;
    QPointer<QFileDialog> m_dialog;
    bool m_closing = false;
};
