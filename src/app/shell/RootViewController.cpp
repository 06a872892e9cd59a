/*
 * Assembles the container from factory-made screens, the home screen wrapped in its own navigation
 * stack; their constructors must be registered beforehand.
 */
#include "app/shell/RootViewController.h"

#include "app/shell/ScreenIdentifiers.h"
#include "app/shell/StoryboardNorvik.h"
#include "platform/views/NavigationController.h"

RootViewController::RootViewController(QWidget *parent)
    : RevealViewController(
        StoryboardNorvik::instantiateViewController(ScreenId::menuViewController),
        new NavigationController(StoryboardNorvik::instantiateViewController(ScreenId::homeViewController)), parent)
{
}
