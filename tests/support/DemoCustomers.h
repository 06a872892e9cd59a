#pragma once

#include <QString>

// The customers of the stand-in bank's demo data (sandbox/data/customers.json), as they log in.
namespace DemoCustomers {

// A private customer with accounts, cards and messages.
inline const QString maria = QStringLiteral("maria.santos");
inline const QString mariaPassword = QStringLiteral("Norvik2024");
inline const QString mariaPin = QStringLiteral("246810");
// A company's operator, who acts for the company and his own name.
inline const QString joao = QStringLiteral("joao.machava");
inline const QString joaoPassword = QStringLiteral("Empresa2024");
// A customer at his first login.
inline const QString rui = QStringLiteral("rui.tembe");
inline const QString ruiPassword = QStringLiteral("Bemvindo2024");
// A customer without any phone number.
inline const QString ana = QStringLiteral("ana.cossa");
inline const QString anaPassword = QStringLiteral("Perfil2024");

} // namespace DemoCustomers
