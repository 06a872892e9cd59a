#pragma once

#include <QString>

// Answers the question the app asks before a change identical to one still open goes out.
namespace RepeatDriver {

// Waits for the question and presses its button for another ("Fazer outro", "Fazer outra", ... by the change) or
// "Cancelar"; the question's text, or nothing when none came.
QString answer(bool another);
// Waits for the question; the title of its button for another, or nothing when none came.
QString anotherButton();

} // namespace RepeatDriver
