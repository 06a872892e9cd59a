#pragma once

#include "support/AppFixture.h"

#include <QObject>

#include <memory>

// The base of the test classes that drive the app against the stand-in bank: it makes the fixture once, with the
// brand look and the application's display name (alerts are titled with it, as the customer sees them), resets it
// before each test, animations instant, and drops it at the end. A test class adds to that only through the hooks;
// it declares no initTestCase(), init() or cleanupTestCase() of its own, and this class declares no test function
// (QtTest runs a base class's private slots too).
class AppTestCase : public QObject
{
    Q_OBJECT

public:
    explicit AppTestCase(SandboxFixture::Options options = {});

protected:
    // After the fixture is made.
    virtual void initCase() {}
    // After the fixture is reset, before each test.
    virtual void initTest() {}
    // Before the fixture is dropped.
    virtual void cleanupCase() {}

    std::unique_ptr<AppFixture> m_app;

private Q_SLOTS:
    void initTestCase();
    void init();
    void cleanupTestCase();

private:
    SandboxFixture::Options m_options;
};
