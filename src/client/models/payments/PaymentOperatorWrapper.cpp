/*
 * Builds one node of the operator tree and, through its children, the whole branch below it. The
 * read template copies the texts, translates the flow text into its enum number through a fixed
 * table, and keeps "data" undecoded as a JSON value.
 */
#include "client/models/payments/PaymentOperatorWrapper.h"

#include <QHash>
#include <type_traits>

PaymentOperatorWrapper::PaymentFlowType PaymentOperatorWrapper::flowTypeForFlow(const QString &flow)
{
    // Built on the first call and shared by later ones; a new flow needs an entry here as well as
    // an enum value, or it ends up as NoFlow.
    static const QHash<QString, PaymentFlowType> table{
        {QStringLiteral("emis_service"), EmisService},
        {QStringLiteral("emis_voucher"), EmisVoucher},
        {QStringLiteral("emis_refill"), EmisRefill},
        {QStringLiteral("emis_special_service"), EmisSpecialService},
        {QStringLiteral("minfin"), MinFin},
        {QStringLiteral("interbancos_reference"), InterbancosReference},
        {QStringLiteral("interbancos_multichoice"), InterbancosMultichoice},
        {QStringLiteral("interbancos_recharge"), InterbancosRecharge},
        {QStringLiteral("sa_jue_reference"), SysappJueReference},
        {QStringLiteral("sa_inss_reference"), SysappInssReference},
    };
    return table.value(flow, NoFlow);
}

void PaymentOperatorWrapper::parseObject(const QJsonObject &object)
{
    read(object);
}

void PaymentOperatorWrapper::parseValue(const NumberFreeValue &object)
{
    read(object);
}

template <class Object>
void PaymentOperatorWrapper::read(const Object &object)
{
    name = text(object, QStringLiteral("name"));
    imageURL = text(object, QStringLiteral("imageURL"));
    secondLevelGroup = text(object, QStringLiteral("secondLevelGroup"));
    operatorId = text(object, QStringLiteral("id"));
    operatorDescription = text(object, QStringLiteral("description"));
    flow = text(object, QStringLiteral("flow"));
    // Must come after flow is read, since it is derived from that member: "minfin" gives MinFin.
    flowType = flowTypeForFlow(flow);
    // The children are of this same class, so parsing recurses until a node has none.
    children = listOrObject<PaymentOperatorWrapper>(object, QStringLiteral("children"));
    // The choice is made at compile time because the two forms return different types; with a
    // plain if, both assignments would have to compile for both forms.
    if constexpr (std::is_same_v<Object, QJsonObject>)
        detail = object.value(QStringLiteral("data"));
    else
        detail = object.value(QStringLiteral("data")).toJson();
}
