#pragma once

#include <QString>

// Answers the question the app asks before a change identical to one still open goes out.
namespace RepeatDriver {

// Waits for the question and presses "Fazer outra" (another) or "Cancelar"; the question's text, or nothing when
// none came.
QString answer(bool another);

} // namespace RepeatDriver
