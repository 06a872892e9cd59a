#pragma once

#include "client/core/BaseWrapper.h"

class CardLirraDocumentWrapper;

// A reason for topping up a prepaid card, with the documents it asks for and its amount limit.
class CardLirraReasonWrapper : public BaseWrapper
{
public:
    void parseObject(const QJsonObject &object) override;
    void parseValue(const NumberFreeValue &object) override;

    QString name;
    QString reasonDescription;
    QList<std::shared_ptr<CardLirraDocumentWrapper>> necessaryDocuments;
    QString amountLimit;

private:
    template <class Object>
    void read(const Object &object);
};
