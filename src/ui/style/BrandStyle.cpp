#include "ui/style/BrandStyle.h"

#include "ui/style/BrandPalette.h"

#include <QApplication>
#include <QFile>
#include <QPalette>
#include <QRegularExpression>

// Outside any namespace: Q_INIT_RESOURCE declares the resource's initialiser where it is used.
static QString readStyleSheet()
{
    // The sheet is compiled into a static library, whose resources are not registered on their own.
    Q_INIT_RESOURCE(style);
    QFile file(QStringLiteral(":/style/norvik.qss"));
    if (!file.open(QIODevice::ReadOnly))
        return {};
    return QString::fromUtf8(file.readAll());
}

namespace {

// Style sheets have no variables: each @name becomes the palette's colour of that name.
QString filledStyleSheet()
{
    static const QRegularExpression placeholder(QStringLiteral("@(\\w+)"));
    const QHash<QString, QColor> colors = BrandPalette::namedColors();
    const QString sheet = readStyleSheet();
    QString filled;
    qsizetype from = 0;
    for (const QRegularExpressionMatch &match : placeholder.globalMatch(sheet)) {
        filled += QStringView(sheet).mid(from, match.capturedStart() - from);
        const auto color = colors.constFind(match.captured(1));
        filled += color == colors.constEnd() ? match.captured() : color->name();
        from = match.capturedEnd();
    }
    filled += QStringView(sheet).mid(from);
    return filled;
}

} // namespace

namespace BrandStyle {

void apply()
{
    QPalette palette = QApplication::palette();
    palette.setColor(QPalette::Highlight, BrandPalette::brandGreen());
    palette.setColor(QPalette::HighlightedText, Qt::white);
    QApplication::setPalette(palette);
    // Otherwise a style sheet gives every list's viewport the list's own palette (losing the list's background)
    // and stops palettes passing from a view to its subviews.
    QCoreApplication::setAttribute(Qt::AA_UseStyleSheetPropagationInWidgetStyles);
    qApp->setStyleSheet(filledStyleSheet());
}

} // namespace BrandStyle
