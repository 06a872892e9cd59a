/*
 * Shows how far an operation is signed as a pie, two percentages and a table that the cell feeds
 * itself, as data source and delegate. setWrapper keeps the operation weakly and runs setup, which
 * splits the signers into two member lists, works out the figures and reloads the table; the table
 * callbacks then read those lists and not the operation. The cell does not set its own height:
 * openHeight tells how much room the open state needs, while setDetailOpen switches the button
 * text and the separator.
 */
#include "features/approvals/cells/PendingSignatureDetailCell.h"

#include "client/models/operations/OperationSigningMemberWrapper.h"
#include "client/models/operations/PendingOperationWrapper.h"
#include "features/approvals/cells/SignedTableViewCell.h"
#include "platform/NVLocalized.h"
#include "platform/lists/TableView.h"
#include "platform/views/ImageNamed.h"
#include "platform/views/View.h"
#include "ui/style/BrandPalette.h"

#include <QLabel>
#include <QPainter>
#include <QPainterPath>
#include <QPushButton>

namespace {

// Both identifiers are registered for the same cell class; they keep the rows of the two sections
// apart when cells are dequeued.
const QString signedIdentifier = QStringLiteral("cell-signed");
const QString pendingIdentifier = QStringLiteral("cell-pending");
constexpr int graphSide = 100;

// A grey disc with the signed share as a green wedge from twelve o'clock, clockwise.
class SignatureChart : public QWidget
{
public:
    using QWidget::QWidget;

    // In percent, at most 100 because setup caps it. It is a plain field, so whoever changes it
    // must also call update() to get a repaint.
    double percentage = 0;

protected:
    void paintEvent(QPaintEvent *) override
    {
        QPainter painter(this);
        painter.setRenderHint(QPainter::Antialiasing);
        painter.setPen(Qt::NoPen);
        painter.setBrush(BrandPalette::signatureChartBackground());
        painter.drawEllipse(rect());
        // With nothing signed the grey disc stands alone, without an empty wedge drawn over it.
        if (percentage <= 0)
            return;
        QPainterPath wedge;
        // Starting at the centre makes arcTo add the first radius, and closeSubpath adds the
        // second. A share of 25 sweeps -90 degrees, from twelve to three o'clock.
        wedge.moveTo(QRectF(rect()).center());
        // Qt counts angles counter-clockwise from three o'clock.
        wedge.arcTo(QRectF(rect()), 90, -360 * percentage / 100);
        wedge.closeSubpath();
        painter.setBrush(BrandPalette::brandGreen());
        painter.drawPath(wedge);
    }
};

} // namespace

PendingSignatureDetailCell::PendingSignatureDetailCell(QWidget *parent)
    : CollectionViewCell(QString(), parent),
      m_labelHeader(View::plainLabel(contentView(), 17, BrandPalette::brandGreen())),
      m_labelSigned(View::plainLabel(contentView(), 14, BrandPalette::signatureText())),
      m_labelSignedPercentage(View::plainLabel(contentView(), 24, BrandPalette::brandGreen())),
      m_labelPending(View::plainLabel(contentView(), 14, BrandPalette::signatureText())),
      m_labelPendingPercentage(View::plainLabel(contentView(), 24, BrandPalette::signatureText())),
      m_buttonDetail(new QPushButton(contentView())),
      m_viewGraph(new SignatureChart(contentView())),
      m_viewSeparator(new QWidget(contentView())),
      m_tableView(new TableView(contentView()))
{
    setBackgroundColor(Qt::white);
    m_labelHeader->setText(NVLocalized("Approvals.PendingDetail.Cell.Header"));
    m_labelSigned->setText(NVLocalized("Approvals.PendingDetail.Cell.Signed"));
    m_labelPending->setText(NVLocalized("Approvals.PendingDetail.Cell.Pending"));
    m_buttonDetail->setFlat(true);
    m_buttonDetail->setStyleSheet(QStringLiteral("color: %1;").arg(BrandPalette::brandGreen().name()));
    View::setBackgroundColor(m_viewSeparator, QColor(0, 0, 0, 13));
    m_tableView->registerCell<SignedTableViewCell>(signedIdentifier);
    m_tableView->registerCell<SignedTableViewCell>(pendingIdentifier);
    m_tableView->setAllowsSelection(false);
    m_tableView->setFrameShape(QFrame::NoFrame);
    m_tableView->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    m_tableView->setDataSource(this);
    m_tableView->setDelegate(this);
    // Gives the button its first text and shows the separator, so a new cell starts out closed.
    setDetailOpen(false);
}

// The table is a child widget that Qt deletes after this body has run. Clearing both pointers
// keeps it from calling back into a cell that is already partly destroyed.
PendingSignatureDetailCell::~PendingSignatureDetailCell()
{
    m_tableView->setDataSource(nullptr);
    m_tableView->setDelegate(nullptr);
}

// A valid date is what marks a member as signed. The weight is not looked at, so a signer of
// weight 0 is included.
PendingSignatureDetailCell::Members PendingSignatureDetailCell::signedMembers(const PendingOperationWrapper &operation)
{
    Members members;
    for (const auto &member : operation.signatureList) {
        if (member->date.isValid())
            members.append(member);
    }
    return members;
}

// Not capped here: weights of 60 and 50 give 110, and setup limits what is shown.
double PendingSignatureDetailCell::signedWeight(const PendingOperationWrapper &operation)
{
    double total = 0;
    for (const auto &member : signedMembers(operation))
        total += member->weight;
    return total;
}

// Two signed members and one pending give 194 + 2 * 30 + 3 * 60 = 434. Both headers count even
// when a section has no rows, because the table has two sections in every case.
int PendingSignatureDetailCell::openHeight(const PendingOperationWrapper &operation)
{
    const qsizetype rows = signedMembers(operation).size() + operation.pendingMembers().size();
    return closedHeight + 2 * tableHeaderHeight + SignedTableViewCell::rowHeight * int(rows);
}

// The caller must keep the operation alive, since the cell holds no strong reference. Null is
// allowed and makes setup work from a default-constructed operation.
void PendingSignatureDetailCell::setWrapper(const std::shared_ptr<PendingOperationWrapper> &wrapper)
{
    m_wrapper = wrapper;
    setup();
}

void PendingSignatureDetailCell::setDetailOpen(bool open)
{
    m_buttonDetail->setText(
        NVLocalized(open ? "Approvals.PendingDetail.Cell.LessDetail" : "Approvals.PendingDetail.Cell.MoreDetail"));
    // The separator lies on the last line of the closed part, right above the table, and is hidden
    // while the detail is open.
    m_viewSeparator->setVisible(!open);
}

// The chart class is local to this source file, so the member is a plain QWidget. The cast holds
// because the constructor creates it as a SignatureChart.
double PendingSignatureDetailCell::chartPercentage() const
{
    return static_cast<SignatureChart *>(m_viewGraph)->percentage;
}

void PendingSignatureDetailCell::setup()
{
    // The locked pointer stays in scope to the end of the method, which keeps the operation behind
    // the reference below alive.
    const auto operation = m_wrapper.lock();
    const PendingOperationWrapper empty;
    const PendingOperationWrapper &shown = operation ? *operation : empty;
    m_signedSignatures = signedMembers(shown);
    m_pendingSignatures = shown.pendingMembers();
    const double signedTotal = signedWeight(shown);
    // Weights adding up to 110 show as 100% signed and 0% pending, and the pie gets the same
    // capped share. For 33.3 the labels read 33% and 67%.
    const double capped = qMin(signedTotal, 100.0);
    m_labelSignedPercentage->setText(QString::asprintf("%.0f%%", capped));
    m_labelPendingPercentage->setText(QString::asprintf("%.0f%%", qMax(100.0 - signedTotal, 0.0)));
    static_cast<SignatureChart *>(m_viewGraph)->percentage = capped;
    m_viewGraph->update();
    // Must follow the assignment of both lists, as the row counts and cells come from them.
    m_tableView->reloadData();
}

int PendingSignatureDetailCell::numberOfRowsInSection(TableView *, int section)
{
    return int(section == 0 ? m_signedSignatures.size() : m_pendingSignatures.size());
}

TableViewCell *PendingSignatureDetailCell::cellForRowAtIndexPath(TableView *tableView, const IndexPath &indexPath)
{
    const bool signedSection = indexPath.section() == 0;
    auto *cell = static_cast<SignedTableViewCell *>(
        tableView->dequeueReusableCell(signedSection ? signedIdentifier : pendingIdentifier, indexPath));
    // value() yields a null pointer for a row past the end, and SignedTableViewCell shows that as
    // a blank row.
    cell->setWrapper((signedSection ? m_signedSignatures : m_pendingSignatures).value(indexPath.row()));
    return cell;
}

int PendingSignatureDetailCell::heightForRowAtIndexPath(TableView *, const IndexPath &)
{
    return SignedTableViewCell::rowHeight;
}

QWidget *PendingSignatureDetailCell::viewForHeaderInSection(TableView *tableView, int section)
{
    // Created without a parent and handed to the table through the return value; the icon and
    // label belong to the header.
    auto *header = new QWidget;
    View::setBackgroundColor(header, Qt::white);
    auto *icon = new QLabel(header);
    icon->setGeometry(8, 0, tableHeaderHeight, tableHeaderHeight);
    icon->setAlignment(Qt::AlignCenter);
    icon->setPixmap(
        QPixmap::fromImage(imageNamed(section == 0 ? QStringLiteral("icon-signed") : QStringLiteral("icon-unsigned"))));
    QLabel *label = View::plainLabel(header, 16, BrandPalette::brandGreen());
    label->setGeometry(46, 0, tableView->width() - 46, tableHeaderHeight);
    label->setText(NVLocalized(section == 0 ? "Approvals.PendingDetail.Cell.Header.Signed"
                                            : "Approvals.PendingDetail.Cell.Header.Pending"));
    return header;
}

void PendingSignatureDetailCell::resizeEvent(QResizeEvent *event)
{
    CollectionViewCell::resizeEvent(event);
    const int w = width();
    m_labelHeader->setGeometry(16, 8, w - 32, 26);
    m_viewGraph->setGeometry(16, 42, graphSide, graphSide);
    // The percentages start right of the pie at 16 + 100 + 24 = 140 and share the rest equally: a
    // width of 360 gives columns of (360 - 140 - 16) / 2 = 102.
    const int left = 16 + graphSide + 24;
    const int column = (w - left - 16) / 2;
    m_labelSigned->setGeometry(left, 60, column, 20);
    m_labelSignedPercentage->setGeometry(left, 82, column, 32);
    m_labelPending->setGeometry(left + column, 60, column, 20);
    m_labelPendingPercentage->setGeometry(left + column, 82, column, 32);
    m_buttonDetail->setGeometry(16, 150, w - 32, 36);
    m_viewSeparator->setGeometry(0, closedHeight - 1, w, 1);
    // At the closed height the table is left with a height of 0, so the member list disappears
    // without being hidden explicitly.
    m_tableView->setGeometry(0, closedHeight, w, qMax(0, height() - closedHeight));
}
