#pragma once

class AlertView;
class QWidget;

// Finds the session's expiry alert and its cover on the key window, as the customer sees them.
namespace ExpiryDriver {

// The expiry alert, while it shows; null otherwise.
AlertView *alert();
// What hides the screens behind the expiry alert, until its OK; null otherwise.
QWidget *cover();

} // namespace ExpiryDriver
