#pragma once

#include "client/core/NumberFreeJson.h"
#include "client/core/Quillon.h"
#include "client/core/RestService.h"
#include "platform/http/HttpResponseSerializer.h"
#include "platform/http/UrlError.h"

class Error;

// One failure that a screen may tell apart: its error domain and code.
struct ErrorCode
{
    QString domain;
    qint64 code = 0;

    bool matches(const Error &error) const;
};

// Every (domain, code) pair that a screen may test, in one list. Each code is defined where it arises.
namespace ErrorCodes {

// Transport
inline const ErrorCode cancelled{UrlError::domain, UrlError::Cancelled};
inline const ErrorCode timedOut{UrlError::domain, UrlError::TimedOut};
inline const ErrorCode noServerAddress{UrlError::domain, UrlError::UnsupportedURL};
inline const ErrorCode cannotFindHost{UrlError::domain, UrlError::CannotFindHost};
inline const ErrorCode cannotConnectToHost{UrlError::domain, UrlError::CannotConnectToHost};
inline const ErrorCode connectionLost{UrlError::domain, UrlError::NetworkConnectionLost};
inline const ErrorCode secureConnectionRequired{UrlError::domain, UrlError::SecureConnectionRequired};
inline const ErrorCode serverUntrusted{UrlError::domain, UrlError::ServerCertificateUntrusted};
inline const ErrorCode redirectToOtherServer{UrlError::domain, UrlError::RedirectToOtherServer};
inline const ErrorCode replyTooLarge{UrlError::domain, UrlError::DataLengthExceedsMaximum};

// Reply decoding
inline const ErrorCode badStatus{HttpResponseSerializer::errorDomain, HttpResponseSerializer::BadStatus};
inline const ErrorCode cannotDecodeContent{HttpResponseSerializer::errorDomain,
                                           HttpResponseSerializer::CannotDecodeContent};
inline const ErrorCode notJson{NumberFreeJson::errorDomain, NumberFreeJson::errorCode};
inline const ErrorCode notADocument{HttpResponseSerializer::errorDomain, HttpResponseSerializer::NotADocument};
inline const ErrorCode imageTooLarge{HttpResponseSerializer::errorDomain, HttpResponseSerializer::ImageTooLarge};

// The client library
inline const ErrorCode notReachable{RestService::errorDomain, RestService::NotReachable};
inline const ErrorCode unsupportedRequestType{RestService::errorDomain, RestService::UnsupportedRequestType};
inline const ErrorCode challengeNotShown{RestService::errorDomain, RestService::ChallengeNotShown};
inline const ErrorCode challengeClosed{RestService::errorDomain, RestService::ChallengeClosed};
inline const ErrorCode missingRequiredValue{RestService::errorDomain, RestService::MissingRequiredValue};
inline const ErrorCode outcomeUnknown{RestService::errorDomain, RestService::OutcomeUnknown};
inline const ErrorCode repeatDeclined{RestService::errorDomain, RestService::RepeatDeclined};

// The app session (src/app/session), which cannot be included from here
inline const QString appSessionDomain = QStringLiteral("NVSessionManagerErrorDomain");
inline const ErrorCode sessionOperationRunning{appSessionDomain, -100200}; // a login, association or logout runs
inline const ErrorCode emptyReply{appSessionDomain, -100201};              // a success without a reply object
inline const ErrorCode noDeviceToken{appSessionDomain, -100202}; // a PIN login not sent: the keychain gave no token

// Whether the bank refused the call with that code of its own ("not_found", "invalid_old_password", ...).
bool isRefusedWith(const Error &error, QLatin1String code);

} // namespace ErrorCodes
