#include "support/SandboxTestCase.h"

void SandboxTestCase::initTestCase()
{
    m_sandbox = std::make_unique<SandboxFixture>();
    initCase();
}

void SandboxTestCase::init()
{
    m_sandbox->reset();
    initTest();
}

void SandboxTestCase::cleanupTestCase()
{
    cleanupCase();
    m_sandbox.reset();
}
