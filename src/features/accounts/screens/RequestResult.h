#pragma once

class QVariant;
class RequestResponseDelegate;
class ViewController;

// The result screen of a request the bank accepted, pushed over the form that sent it.
namespace RequestResult {

void push(ViewController *form, RequestResponseDelegate *delegate, const QVariant &reply);

} // namespace RequestResult
