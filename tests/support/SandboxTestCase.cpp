/*
 * Runs each hook while the fixture exists: initCase() and initTest() once it is made or reset,
 * cleanupCase() before it goes.
 */
#include "support/SandboxTestCase.h"

SandboxTestCase::SandboxTestCase(SandboxFixture::Options options) : m_options(options) {}

void SandboxTestCase::initTestCase()
{
    m_sandbox = std::make_unique<SandboxFixture>(m_options);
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
