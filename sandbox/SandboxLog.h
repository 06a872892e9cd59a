#pragma once

class QString;
struct SandboxRequest;

// What the stand-in bank writes to its log. Secrets never reach it.
namespace SandboxLog {

// A secret field: "pin", "challengeResponse", and any name ending in "token" or "password" ("deviceToken",
// "newPassword"), without regard to case.
bool isSecret(const QString &key);

// One line for a request: method, path, query and body fields, with the value of every secret field
// replaced by "***". A body that is neither a form nor a JSON object shows as its size only. Only the first
// valueLimit characters of a value show, then its length, and only the first itemLimit items of a list: the log
// never holds a whole body.
constexpr int valueLimit = 64;
constexpr int itemLimit = 20;
QString requestLine(const SandboxRequest &request);

} // namespace SandboxLog
