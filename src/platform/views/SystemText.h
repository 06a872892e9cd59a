/*
 * Gives each text through a function of its own, so callers name the purpose and the wording stays
 * in one place. The texts are fixed except for savedTo, which puts its path into the sentence.
 */
#pragma once

#include <QString>

// The platform's own texts (system buttons and messages), in the language of the app (Portuguese).
namespace SystemText {

inline QString cancel()
{
    return QStringLiteral("Cancelar");
}
inline QString done()
{
    return QStringLiteral("OK");
}
inline QString ok()
{
    return QStringLiteral("OK");
}
inline QString search()
{
    return QStringLiteral("Procurar");
}
inline QString back()
{
    return QStringLiteral("Voltar");
}
inline QString photos()
{
    return QStringLiteral("Fotografias");
}
inline QString lookIn()
{
    return QStringLiteral("Procurar em:");
}
inline QString fileName()
{
    return QStringLiteral("Nome:");
}
inline QString fileType()
{
    return QStringLiteral("Tipo:");
}
inline QString choose()
{
    return QStringLiteral("Escolher");
}
inline QString noCameraTitle()
{
    return QStringLiteral("Câmara indisponível");
}
inline QString noCameraMessage()
{
    return QStringLiteral("Este dispositivo não tem câmara.");
}

inline QString close()
{
    return QStringLiteral("Fechar");
}
inline QString save()
{
    return QStringLiteral("Guardar");
}
// Has the form of a Qt file dialog's name filter, where the pattern in the brackets does the
// filtering: rewording must leave "(*.pdf)" intact.
inline QString pdfDocuments()
{
    return QStringLiteral("Documentos PDF (*.pdf)");
}
inline QString saveFailed()
{
    return QStringLiteral("Não foi possível guardar o documento.");
}
inline QString savedTo(const QString &path)
{
    // The path "/tmp/a.pdf" gives "Documento guardado em /tmp/a.pdf".
    return QStringLiteral("Documento guardado em %1").arg(path);
}

} // namespace SystemText
