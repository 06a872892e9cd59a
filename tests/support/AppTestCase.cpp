#include "support/AppTestCase.h"

#include "app/AppStartup.h"
#include "support/AnimationStyle.h"
#include "support/BrandLook.h"

#include <QGuiApplication>

AppTestCase::AppTestCase(SandboxFixture::Options options) : m_options(options) {}

void AppTestCase::initTestCase()
{
    applyBrandLook();
    QGuiApplication::setApplicationDisplayName(AppStartup::applicationName);
    m_app = std::make_unique<AppFixture>(m_options);
    initCase();
}

void AppTestCase::init()
{
    // A test that slows the animations down to watch one may have ended before putting them back.
    AnimationStyle::setInstant(true);
    m_app->reset();
    initTest();
}

void AppTestCase::cleanupTestCase()
{
    cleanupCase();
    m_app.reset();
}
