#include "support/TestRegistry.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>

#include <cstdio>
#include <map>
#include <string>
#include <utility>
#include <vector>

namespace {

// Filled by static initialisers, so built on first use rather than in an order of its own.
std::map<std::string, TestRegistry::Runner> &runners()
{
    static std::map<std::string, TestRegistry::Runner> all;
    return all;
}

} // namespace

bool TestRegistry::add(const char *name, Runner runner)
{
    return runners().emplace(name, runner).second;
}

int TestRegistry::run(int argc, char **argv)
{
    const auto found = argc > 1 ? runners().find(argv[1]) : runners().end();
    if (found == runners().end()) {
        std::fprintf(stderr, "usage: %s TestClass [QtTest options]\ntest classes:\n", argv[0]);
        for (const auto &[name, runner] : runners()) {
            std::fprintf(stderr, "  %s\n", name.c_str());
        }
        return 2;
    }
    // A home and settings folders of the class's own, so that classes running side by side never read or overwrite
    // each other's stored settings, tokens or files; made here rather than by a wrapper, whose processes cost each
    // class more than many of them take to run.
    const QTemporaryDir own(QDir::tempPath() + QStringLiteral("/norvik-test-XXXXXX"));
    if (!own.isValid()) {
        std::fprintf(stderr, "no temporary folder for the class's home\n");
        return 2;
    }
    const std::pair<const char *, const char *> folders[] = {
        {"HOME", "home"}, {"XDG_CONFIG_HOME", "config"}, {"XDG_DATA_HOME", "data"}, {"XDG_CACHE_HOME", "cache"}};
    for (const auto &[variable, name] : folders) {
        const QString folder = own.filePath(QString::fromLatin1(name));
        QDir().mkpath(folder);
        qputenv(variable, QFile::encodeName(folder));
    }
    // The program's own name stays first, so QtTest reads its options as in a program of the class's own.
    std::vector<char *> arguments{argv[0]};
    arguments.insert(arguments.end(), argv + 2, argv + argc);
    arguments.push_back(nullptr);
    return found->second(int(arguments.size()) - 1, arguments.data());
}
