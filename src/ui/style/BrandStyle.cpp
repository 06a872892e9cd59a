#include "ui/style/BrandStyle.h"

#include "ui/style/BrandPalette.h"

#include <QApplication>
#include <QFile>
#include <QPalette>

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

// Style sheets have no variables: each @name becomes the palette's colour of that name. Scanned by hand: compiling a
// regular expression would cost the start more than the whole filling.
QString filledStyleSheet()
{
    const QHash<QString, QColor> colors = BrandPalette::namedColors();
    const QString sheet = readStyleSheet();
    const auto inName = [&sheet](qsizetype at) {
        return at < sheet.size() && (sheet.at(at).isLetterOrNumber() || sheet.at(at) == u'_');
    };
    QString filled;
    filled.reserve(sheet.size());
    qsizetype from = 0;
    for (qsizetype at = sheet.indexOf(u'@'); at >= 0; at = sheet.indexOf(u'@', from)) {
        qsizetype end = at + 1;
        while (inName(end))
            ++end;
        filled += QStringView(sheet).mid(from, at - from);
        const auto color = colors.constFind(sheet.mid(at + 1, end - at - 1));
        if (color == colors.constEnd())
            filled += QStringView(sheet).mid(at, end - at);
        else
            filled += color->name();
        from = end;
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
