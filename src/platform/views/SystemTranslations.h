#pragma once

// Qt's own texts (the buttons and questions of its dialogs: "Cancelar", "Sim", "... já existe") in the app's
// language, from the translations Qt ships for European Portuguese, else for Portuguese as Debian has it.
namespace SystemTranslations {

// Installs them in the application once; false when no Portuguese translation of Qt is on the system.
bool install();

} // namespace SystemTranslations
