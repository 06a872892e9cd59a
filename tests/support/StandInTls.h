#pragma once

#include <QSslConfiguration>

// The TLS side of a test server that shows the stand-in's certificate for 127.0.0.1 (made at build time), with
// the CA that issued it or alone.
namespace StandInTls {

QSslConfiguration serverConfiguration(bool withIssuer = true);

} // namespace StandInTls
