#pragma once

// What the application tells its delegate as it leaves and regains the foreground. Every operation is
// optional: the defaults do nothing.
class ApplicationDelegate
{
public:
    virtual ~ApplicationDelegate() = default;

    virtual void applicationWillResignActive() {}
    virtual void applicationDidEnterBackground() {}
    virtual void applicationWillEnterForeground() {}
    virtual void applicationDidBecomeActive() {}
};
