#pragma once

#include "client/core/BaseWrapper.h"

// A term-deposit product, at the level of one of its sub-products.
class DepositProductWrapper : public BaseWrapper
{
public:
    // What a product without a name describes itself with.
    static inline const QString defaultDescription = QStringLiteral("DepositProductWrapper");

    void parseObject(const QJsonObject &object) override;
    void parseValue(const NumberFreeValue &object) override;

    // The display text: the name, or defaultDescription when it is empty.
    QString description() const;

    QString name;
    QString productDescription;
    QString shortDescription;
    QString subProduct; // the sub-product's code
    QString productCode;
    QString currency;
    QString infoSheetUrl;

private:
    template <class Object>
    void read(const Object &object);
};
