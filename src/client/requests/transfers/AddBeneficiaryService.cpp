#include "client/requests/transfers/AddBeneficiaryService.h"

#include "client/models/transfers/BeneficiaryWrapper.h"

AddBeneficiaryService::AddBeneficiaryService(const QString &name, const QString &phone, const QString &email,
                                             const QString &destination, const QString & /*imageURL*/)
    : AddBeneficiaryService(POST, QStringLiteral("transfers/beneficiaries"), name, phone, email, destination)
{
}

AddBeneficiaryService::AddBeneficiaryService(qint32 method, const QString &servicePath, const QString &name,
                                             const QString &phone, const QString &email, const QString &destination)
    : Service({.method = method,
               .path = servicePath,
               .token = true,
               .encoder = Json,
               .keyPath = QStringLiteral("data"),
               .model = modelClass<BeneficiaryWrapper>(),
               .unsafeToRepeat = true,
               .outcomeUnknownKey = method == PUT ? QStringLiteral("Error.OutcomeUnknown.Beneficiary.Edit.Msg")
                                                  : QStringLiteral("Error.OutcomeUnknown.Beneficiary.Msg"),
               .fieldLabels = {{QStringLiteral("name"), QStringLiteral("NAME")},
                               {QStringLiteral("email"), QStringLiteral("EMAIL")},
                               {QStringLiteral("phoneNumber"), QStringLiteral("MOBILE")}}})
{
    setBodyField(QStringLiteral("name"), name, Required);
    setBodyField(QStringLiteral("email"), email, Required);
    setBodyField(QStringLiteral("phoneNumber"), phone, Required);
    setBodyField(QStringLiteral("genericDestination"), destination, Required);
}
