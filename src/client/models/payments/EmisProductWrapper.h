/*
 * Describes one product and carries a list for its values, which has to be filled separately after
 * parsing.
 */
#pragma once

#include "client/core/BaseWrapper.h"

class EmisValueWrapper;

// One special-service product of an EMIS entity.
class EmisProductWrapper : public BaseWrapper
{
public:
    void parseObject(const QJsonObject &object) override;
    void parseValue(const NumberFreeValue &object) override;
    QString description() const { return productDescription; }

    QString productId;
    QString productDescription;
    QString reference;
    // Kept as text, like the other parsed fields, so it must be converted before being compared
    // with a length.
    QString referenceLength;
    QString referenceDescription;
    QString productCode;
    QList<std::shared_ptr<EmisValueWrapper>> values; // not filled by parsing

private:
    template <class Object>
    void read(const Object &object);
};
