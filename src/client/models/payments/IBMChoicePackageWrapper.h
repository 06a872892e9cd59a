#pragma once

#include "client/core/BaseWrapper.h"

// One MultiChoice package.
class IBMChoicePackageWrapper : public BaseWrapper
{
public:
    void parseObject(const QJsonObject &object) override;
    void parseValue(const NumberFreeValue &object) override;
    QString description() const { return packageName; }

    // The payments cell that shows a package, by class name, and its identifier (see IBRechargeWrapper).
    static QString detailCellClass() { return QStringLiteral("PackageDescriptionCell"); }
    static QString detailCellIdentifier() { return QStringLiteral("cell-package"); }

    QString loadAmount;
    QString loadAmountReference;
    QString nrMonth;
    QString packageName;
    QString serviceName;
    QString servicesPaymentEntity;
    QString specialServ;

private:
    template <class Object>
    void read(const Object &object);
};
