#pragma once

class DocumentInteractionController;

// Hears when the customer has closed the document preview.
class DocumentInteractionControllerDelegate
{
public:
    virtual ~DocumentInteractionControllerDelegate() = default;

    virtual void documentInteractionControllerDidEndPreview(DocumentInteractionController *controller);
};
