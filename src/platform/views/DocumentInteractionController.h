#pragma once

#include <QByteArray>
#include <QObject>
#include <QPointer>
#include <QString>

class DocumentInteractionControllerDelegate;
class DocumentPreviewController;
class ViewController;

// The platform's document preview, made from the document's bytes. The preview reads them from memory: nothing
// is written to disk unless the customer saves the document.
class DocumentInteractionController : public QObject
{
    Q_OBJECT

public:
    explicit DocumentInteractionController(const QByteArray &data, QObject *parent = nullptr);

    QByteArray data() const { return m_data; }
    // The title of the preview and the proposed file name when saving.
    QString name() const { return m_name; }
    void setName(const QString &name) { m_name = name; }
    // Held weakly; the delegate should be a QObject (a screen).
    void setDelegate(DocumentInteractionControllerDelegate *delegate);

    // Presents the preview over the navigation controller of the screen (or over the screen). Bytes that do not
    // open as a document present nothing, and the answer is false.
    bool presentPreviewAnimated(ViewController *from);
    // The one-call form: presents the bytes, named, over the screen and ends itself when the preview closes. Null,
    // with nothing shown, when the bytes do not open as a document.
    static DocumentInteractionController *presentPreview(const QByteArray &data, const QString &name,
                                                         ViewController *from);
    // The preview on screen, null when none.
    DocumentPreviewController *preview() const;

private:
    void previewClosed();

    QByteArray m_data;
    QString m_name;
    QPointer<QObject> m_delegate;
    QPointer<DocumentPreviewController> m_preview;
};
