#pragma once

#include <QPointer>
#include <QWidget>

class ViewController;

// The app's window: phone-sized, holding one root screen (and, over it, the screens presented modally). The key
// window is the one that alerts and other overlays go on.
class Window : public QWidget
{
    Q_OBJECT

public:
    static constexpr int phoneWidth = 375;
    static constexpr int phoneHeight = 667;

    explicit Window(QWidget *parent = nullptr);
    ~Window() override;

    static Window *keyWindow();
    // Makes this the key window and shows it.
    void makeKeyAndVisible();

    ViewController *rootViewController() const;
    // The window owns the root; a root it replaces is deleted.
    void setRootViewController(ViewController *controller);

protected:
    void showEvent(QShowEvent *event) override;
    void hideEvent(QHideEvent *event) override;

private:
    QPointer<ViewController> m_root;
};
