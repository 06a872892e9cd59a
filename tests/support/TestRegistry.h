#pragma once

#include <QTest>

// The application object of NORVIK_TEST_MAIN, as QTEST_MAIN chooses it: the widgets' when the program links them,
// else the GUI's, else the core's.
#if defined(QT_WIDGETS_LIB)
#include <QApplication>
using TestProgramApplication = QApplication;
#elif defined(QT_GUI_LIB)
#include <QGuiApplication>
using TestProgramApplication = QGuiApplication;
#else
using TestProgramApplication = QCoreApplication;
#endif

#include <type_traits>

// The test classes of one folder share one program; each registers itself here under its class name, and the
// program runs the class its first argument names, so that every class still runs in a process of its own.
// A program's files compile in unity batches: each test file keeps its helpers and its class in a namespace of
// its own (TestXScope), so that files built together never see each other's helpers.
class TestRegistry
{
public:
    using Runner = int (*)(int argc, char **argv);

    static bool add(const char *name, Runner runner);
    // argv[1] names the class; the rest are QtTest's own options.
    static int run(int argc, char **argv);

    // Builds the application object QtTest's own main would (App = void: none), then runs the class.
    template <typename Test, typename App>
    static int runTest(int argc, char **argv)
    {
        if constexpr (requires { Test::initMain(); }) {
            Test::initMain();
        }
        const auto exec = [argc, argv] {
            Test test;
            return QTest::qExec(&test, argc, argv);
        };
        if constexpr (std::is_void_v<App>) {
            return exec();
        } else {
            App app(argc, argv);
            if constexpr (!std::is_same_v<App, QCoreApplication>) {
                app.setAttribute(Qt::AA_Use96Dpi, true);
            }
            return exec();
        }
    }
};

#define NORVIK_REGISTER_TEST(Test, App)                                                                                \
    static const bool norvikRegistered##Test = TestRegistry::add(#Test, &TestRegistry::runTest<Test, App>);

// In place of QTEST_MAIN, QTEST_GUILESS_MAIN and QTEST_APPLESS_MAIN.
#define NORVIK_TEST_MAIN(Test) NORVIK_REGISTER_TEST(Test, TestProgramApplication)
#define NORVIK_TEST_GUILESS_MAIN(Test) NORVIK_REGISTER_TEST(Test, QCoreApplication)
#define NORVIK_TEST_APPLESS_MAIN(Test) NORVIK_REGISTER_TEST(Test, void)
