#pragma once

#include "support/SandboxFixture.h"

#include <QObject>

#include <memory>

// The base of the test classes that call the stand-in bank through the shared client: it makes the fixture once,
// resets it before each test and drops it at the end. A test class adds to that only through the hooks; it
// declares no initTestCase(), init() or cleanupTestCase() of its own, and this class declares no test function
// (QtTest runs a base class's private slots too).
class SandboxTestCase : public QObject
{
    Q_OBJECT

public:
    explicit SandboxTestCase(SandboxFixture::Options options = {});

protected:
    // After the fixture is made.
    virtual void initCase() {}
    // After the fixture is reset, before each test.
    virtual void initTest() {}
    // Before the fixture is dropped.
    virtual void cleanupCase() {}

    std::unique_ptr<SandboxFixture> m_sandbox;

private Q_SLOTS:
    void initTestCase();
    void init();
    void cleanupTestCase();

private:
    SandboxFixture::Options m_options;
};
