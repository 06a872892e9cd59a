#pragma once

#include <QString>

class ViewController;

// A move from one screen to another, named by an identifier that the source screen registered; it lives for
// the one move.
class StoryboardSegue
{
public:
    enum class Kind {
        Show,   // pushed on the source's navigation controller (presented when it has none)
        Present // presented modally over the source
    };

    StoryboardSegue(const QString &identifier, ViewController *source, ViewController *destination)
        : m_identifier(identifier),
          m_source(source),
          m_destination(destination)
    {
    }

    QString identifier() const { return m_identifier; }
    ViewController *sourceViewController() const { return m_source; }
    ViewController *destinationViewController() const { return m_destination; }

private:
    QString m_identifier;
    ViewController *m_source;
    ViewController *m_destination;
};
