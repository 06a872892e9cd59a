#pragma once

#include "client/core/BaseWrapper.h"

#include <QImage>

// One node of the tree of payment operators: a category, a company, or an operator that is paid. An operator's
// flow text says which payment form and which requests serve it.
class PaymentOperatorWrapper : public BaseWrapper
{
public:
    // The numbers of the flow texts; 6 to 8 are not assigned.
    enum PaymentFlowType : quint32 {
        NoFlow = 0,
        EmisService = 1,
        EmisVoucher = 2,
        EmisRefill = 3,
        EmisSpecialService = 4,
        MinFin = 5,
        InterbancosReference = 9,
        InterbancosMultichoice = 10,
        InterbancosRecharge = 11,
        SysappJueReference = 12,
        SysappInssReference = 13,
    };

    void parseObject(const QJsonObject &object) override;
    void parseValue(const NumberFreeValue &object) override;

    // By exact, case-sensitive comparison; NoFlow for any other text or none.
    static PaymentFlowType flowTypeForFlow(const QString &flow);

    QString name;
    QString imageURL; // the logo's address
    QString secondLevelGroup;
    QString operatorId;
    QString operatorDescription;
    QString flow;
    PaymentFlowType flowType = NoFlow; // screens set it on operators they build themselves
    QList<std::shared_ptr<PaymentOperatorWrapper>> children;
    QJsonValue detail; // "data" as decoded: the payment screens read "entity", "referenceLength", ...
    QImage image;      // not filled by parsing: the payments menu keeps the downloaded logo here

private:
    template <class Object>
    void read(const Object &object);
};
