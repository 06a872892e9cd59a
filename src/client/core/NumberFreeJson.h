#pragma once

#include "client/core/NumberFreeValue.h"

#include <QByteArray>
#include <QJsonValue>
#include <QString>
#include <string_view>

class Error;
class NumberFreeKernel;

// Parses JSON so that no number survives: every number and boolean becomes text, written from its literal
// digits (never through a double). Integral values give their plain digits ("1e2" -> "100", "-0" -> "0");
// others 2 to 5 decimals, ties away from zero ("2.5" -> "2.50", "1.234567" -> "1.23457"); true/false "1"/"0".
namespace NumberFreeJson {

// The failure of text that is not JSON.
inline const QString errorDomain = QStringLiteral("JsonErrorDomain");
constexpr qint64 errorCode = 3840;
// Reads the text into a reply's list of values and buffer of texts (see NumberFreeReply), emptied first, with the
// fastest kernel or the one given; false with the error set when the text is not JSON.
bool read(const QByteArray &utf8, NumberFreeValue::Nodes &nodes, NumberFreeValue::Texts &texts, Error *error);
bool read(const QByteArray &utf8, NumberFreeValue::Nodes &nodes, NumberFreeValue::Texts &texts, Error *error,
          const NumberFreeKernel &kernel);

// The text as Qt's JSON; undefined with the error set when the text is not JSON.
QJsonValue parse(const QByteArray &utf8, Error *error);

// The text of one JSON number literal; empty when the literal is not a number or too large to write out.
QByteArray numberText(std::string_view literal);

} // namespace NumberFreeJson
