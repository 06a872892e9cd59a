/*
 * Lays out plain text as a PDF built in memory. The receipt and the statement only assemble their
 * lines, and document() does the drawing and the page breaks for both.
 */
#include "sandbox/SandboxPdf.h"

#include "sandbox/SandboxAmounts.h"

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
    // At 150 dots per inch, a margin of 60 is 0.4 inch, about one centimetre.
    const QRect page = painter.viewport().adjusted(60, 60, -60, -60);
    painter.setFont(titleFont);
    // Text is drawn from its baseline, so the ascent is added to keep the title's top at the
    // margin. The metrics are asked for the writer, whose resolution differs from a screen's.
    int y = page.top() + QFontMetrics(titleFont, &writer).ascent();
    painter.drawText(page.left(), y, title);
    y += QFontMetrics(titleFont, &writer).lineSpacing();

    painter.setFont(textFont);
    const int lineSpacing = QFontMetrics(textFont, &writer).lineSpacing();
    for (const QString &line : lines) {
        // Moves down before drawing, so y is the baseline of the line about to be drawn. One that
        // would fall below the margin starts a new page instead. Lines are not wrapped, however
        // long.
        y += lineSpacing;
        if (y > page.bottom()) {
            writer.newPage();
            y = page.top() + lineSpacing;
        }
        painter.drawText(page.left(), y, line);
    }
    // Ending the painter finishes the PDF, and must come before the return for the bytes to be
    // complete.
    painter.end();
    return bytes;
}

QByteArray SandboxPdf::receipt(const SandboxOperation &operation)
{
    return document(
        QStringLiteral("Comprovativo"),
        {QStringLiteral("Operação: %1").arg(operation.id), QStringLiteral("Tipo: %1").arg(operation.typeId),
         QStringLiteral("Descrição: %1").arg(operation.description),
         QStringLiteral("Beneficiário: %1").arg(operation.beneficiaryName),
         QStringLiteral("Montante: %1 %2").arg(SandboxAmounts::messageText(operation.amount), operation.currency),
         QStringLiteral("Data: %1").arg(SandboxAmounts::messageDateTime(operation.date))});
}

QByteArray SandboxPdf::statement(const SandboxAccount &account, const SandboxStatement &statement)
{
    QStringList lines{QStringLiteral("Conta: %1 %2").arg(account.accountNumber, account.description),
                      QStringLiteral("Período: %1 a %2")
                          .arg(SandboxAmounts::messageDate(statement.from), SandboxAmounts::messageDate(statement.to)),
                      QString()};
    for (const SandboxMovement &movement : account.movements) {
        // Compares days without the time, both ends included: a movement at 23:59 on the last day
        // still counts.
        const QDate day = movement.date.date();
        if (day >= statement.from && day <= statement.to)
            lines.append(QStringLiteral("%1  %2  %3")
                             .arg(SandboxAmounts::messageDate(day), movement.description,
                                  SandboxAmounts::messageText(movement.amount)));
    }
    return document(QStringLiteral("Extracto"), lines);
}
