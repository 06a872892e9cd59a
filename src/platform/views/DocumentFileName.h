#pragma once

#include <QString>

// The file name offered when the customer saves a document whose name came from the server.
namespace DocumentFileName {

// The name as one file name: it must not lead the save dialog into another folder, nor hold a NUL or another
// control character (the file system would stop at a NUL and write another file than the one the dialog
// checked), nor be hidden, empty or taken by the dialog for another place (a leading colon or tilde).
QString fromDocumentName(const QString &name);
// Whether a name or path holds a NUL or another control character: such a path names another file than the one
// the save dialog saw.
bool holdsControl(const QString &name);

} // namespace DocumentFileName
