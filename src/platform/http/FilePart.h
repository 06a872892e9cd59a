#pragma once

#include <QByteArray>
#include <QString>

// The one file of a multipart/form-data upload, named as the server expects it.
struct FilePart
{
    QString name;           // the form field
    QString fileName;       // the file name the server is told
    QByteArray contentType; // the part's own Content-Type
    QByteArray data;
};
