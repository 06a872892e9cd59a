#pragma once

#include "client/core/BaseWrapper.h"

// A document type that a prepaid-card top-up reason asks for, or a document attached to a top-up request.
class CardLirraDocumentWrapper : public BaseWrapper
{
public:
    void parseObject(const QJsonObject &object) override;
    void parseValue(const NumberFreeValue &object) override;

    bool isNecessary() const { return necessary; }

    bool necessary = false; // the reason cannot go without it
    QString title;
    QString documentDescription; // of the file type, else the document's own
    QString type;                // of the file type, else the document's own

private:
    template <class Object>
    void read(const Object &object);
};
