#pragma once

#include "client/core/BaseWrapper.h"

// An uploaded prepaid-card document. The uploads name it as their model but hand over the whole reply, so
// nothing parses into it on its own.
class CardLirraUploadWrapper : public BaseWrapper
{
public:
    void parseObject(const QJsonObject &object) override;
    void parseValue(const NumberFreeValue &object) override;

    QString fileId; // what the replacement, the removal and the top-up's "fileIds" carry
    QString filename;

private:
    template <class Object>
    void read(const Object &object);
};
