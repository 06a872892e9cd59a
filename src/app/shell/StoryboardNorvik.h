#pragma once

#include <QHash>
#include <QString>

#include <functional>

class ViewController;

// The screen factory: every screen that code opens is made from its identifier. The table of identifiers and
// their storyboards is fixed; each area registers the constructors of its own screens once at start-up, so
// that nothing here includes a screen of a higher area.
namespace StoryboardNorvik {

using Constructor = std::function<ViewController *()>;

// Identifier to storyboard name, the whole table.
QHash<QString, QString> identifiers();

// Gives an identifier of the table its constructor, replacing any earlier one; other identifiers are refused.
void registerScreen(const QString &identifier, Constructor constructor);

// Whether the identifier's screen is built (registered).
bool hasScreen(const QString &identifier);

// A new screen on every call. An identifier outside the table, an empty one, or one whose screen is not
// built gives a new "homeViewController".
ViewController *instantiateViewController(const QString &identifier);
// A new screen of that storyboard; null when the identifier is not one of its screens or has no constructor.
ViewController *instantiateViewController(const QString &identifier, const QString &storyboard);

} // namespace StoryboardNorvik
