# Writes OUTPUT, a header listing every request class declared in the headers below SOURCE ("class X : public
# <...>Service"), each with the class it derives from. Run at build time, whenever one of those headers changes.
file(GLOB_RECURSE headers ${SOURCE}/*.h)
list(SORT headers)
set(rows "")
foreach(header IN LISTS headers)
  file(STRINGS ${header} declarations REGEX "^class [A-Za-z0-9_]+ : public [A-Za-z0-9_]*Service$")
  foreach(declaration IN LISTS declarations)
    string(REGEX REPLACE "^class ([A-Za-z0-9_]+) : public ([A-Za-z0-9_]+)$"
                         "    {QStringLiteral(\"\\1\"), QStringLiteral(\"\\2\")},\n" row "${declaration}")
    string(APPEND rows "${row}")
  endforeach()
endforeach()
file(CONFIGURE OUTPUT ${OUTPUT} CONTENT "// Made by ListRequestClasses.cmake from the client's headers.
#pragma once

#include <QList>
#include <QString>
#include <utility>

// Every request class of the client, with the class it derives from.
inline const QList<std::pair<QString, QString>> requestClasses{
${rows}};
" @ONLY)
