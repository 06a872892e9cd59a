#include "sandbox/SandboxPdf.h"

#include <QBuffer>
#include <QFont>
#include <QFontMetrics>
#include <QPageSize>
#include <QPainter>
#include <QPdfWriter>

QByteArray SandboxPdf::document(const QString &title, const QStringList &lines)
{
    QByteArray bytes;
    QBuffer buffer(&bytes);
    buffer.open(QIODevice::WriteOnly);
    QPdfWriter writer(&buffer);
    writer.setPageSize(QPageSize(QPageSize::A4));
    writer.setResolution(150);
    writer.setTitle(title);
    writer.setCreator(QStringLiteral("Norvik Sandbox"));

    QPainter painter(&writer);
    QFont titleFont(QStringLiteral("DejaVu Sans"), 16, QFont::Bold);
    QFont textFont(QStringLiteral("DejaVu Sans"), 10);
    const QRect page = painter.viewport().adjusted(60, 60, -60, -60);
    painter.setFont(titleFont);
    int y = page.top() + QFontMetrics(titleFont, &writer).ascent();
    painter.drawText(page.left(), y, title);
    y += QFontMetrics(titleFont, &writer).lineSpacing();

    painter.setFont(textFont);
    const int lineSpacing = QFontMetrics(textFont, &writer).lineSpacing();
    for (const QString &line : lines) {
        y += lineSpacing;
        if (y > page.bottom()) {
            writer.newPage();
            y = page.top() + lineSpacing;
        }
        painter.drawText(page.left(), y, line);
    }
    painter.end();
    return bytes;
}
