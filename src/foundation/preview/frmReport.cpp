/*
 * Builds the print preview window: a ReportPreview that fills the window over the renderer m_vp,
 * and two picture buttons over its navigation bar whose action signals run SaveAs and close. Show
 * turns a ReportResult into message boxes and, when it carries a printout, into a preview on the
 * stack run through a local event loop that the closed signal ends. InstallPreview sends
 * PrintoutPreview::Show down the same path. Resizing keeps the view covering the window and raises
 * heights below 1000 twips to that minimum.
 */
#include "foundation/preview/frmReport.h"

#include "foundation/Dialogue.h"
#include "foundation/Globals.h"
#include "foundation/SureQuestion.h"
#include "foundation/preview/PictureButton.h"
#include "foundation/printout/PrintoutPreview.h"
#include "platform/core/BoxCodes.h"
#include "platform/core/ProgramServices.h"
#include "platform/report/ReportHtmlWriter.h"
#include "platform/report/view/ReportPreview.h"

#include <QCloseEvent>
#include <QDir>
#include <QEventLoop>
#include <QFileInfo>
#include <QGuiApplication>
#include <QKeyEvent>
#include <QLabel>
#include <QPainter>
#include <QPainterPath>
#include <QScreen>

namespace {

// The pictures of the two buttons: a page with an arrow leaving it, and a cross.
QPixmap buttonPicture(int index)
{
    // The 14x10 pixmap fits inside the 20x14 buttons placed by SetupExportButton, leaving 3 pixels
    // left and right and 2 above and below.
    QPixmap pixmap(14, 10);
    pixmap.fill(Qt::transparent);
    QPainter p(&pixmap);
    p.setRenderHint(QPainter::Antialiasing);
    if (index == 0) {
        p.setPen(QPen(QColor(60, 60, 60), 1));
        p.setBrush(Qt::white);
        p.drawRect(QRectF(0.5, 0.5, 7, 9));
        p.setPen(QPen(QColor(0, 100, 0), 1.6));
        p.drawLine(QPointF(5, 5), QPointF(12, 5));
        QPainterPath head;
        head.moveTo(13.5, 5);
        head.lineTo(10, 2);
        head.lineTo(10, 8);
        head.closeSubpath();
        p.setPen(Qt::NoPen);
        p.setBrush(QColor(0, 100, 0));
        p.drawPath(head);
    } else {
        p.setPen(QPen(QColor(150, 0, 0), 2, Qt::SolidLine, Qt::RoundCap));
        p.drawLine(QPointF(3, 1), QPointF(11, 9));
        p.drawLine(QPointF(11, 1), QPointF(3, 9));
    }
    return pixmap;
}

} // namespace

frmReport::frmReport(QWidget* parent) : QWidget(parent, Qt::Window)
{
    setObjectName(QStringLiteral("frmReport"));
    // This is off by default so that a preview on the stack, as in Show, is not deleted by close;
    // ShowModeless turns it on.
    setAttribute(Qt::WA_DeleteOnClose, false);

    m_view = new ReportPreview(m_vp, this);
    for (int i = 0; i < 2; ++i) {
        // The pictures of the buttons, kept on hidden images.
        m_img[i] = new QLabel(this);
        m_img[i]->setObjectName(QStringLiteral("img_%1").arg(i));
        m_img[i]->setPixmap(buttonPicture(i));
        m_img[i]->setVisible(false);
        m_picBtn[i] = new PictureButton(this);
        m_picBtn[i]->setObjectName(QStringLiteral("picBtn_%1").arg(i));
        m_picBtn[i]->setVisible(false);
    }
    m_picBtn[0]->setToolTip(txt("Stoor as|Export"));
    m_picBtn[1]->setToolTip(txt("Maak toe|Close"));
    connect(m_picBtn[0], &PictureButton::action, this, &frmReport::SaveAs);
    connect(m_picBtn[1], &PictureButton::action, this, &QWidget::close);

    // The load.
    setWindowTitle(txt("Druk voorskou|Print preview"));
    m_vp.setNavBar(3);
    SetupExportButton();
    m_vp.setPaperSize(VSPrinter::PaperA4);
    resize(640, 480);
    // Without a primary screen the window keeps its default position.
    if (const QScreen* screen = QGuiApplication::primaryScreen())
        move(screen->availableGeometry().center() - rect().center());
    m_view->setGeometry(0, 0, width(), height());
}

frmReport::frmReport(PrintedReport printed, QWidget* parent) : frmReport(parent)
{
    m_title = std::move(printed.title);
    m_vp.setDocument(std::move(printed.document));
}

void frmReport::Show(ReportResult result)
{
    for (const ReportResult::Note& note : result.messages())
        AppMessageBox.Show(note.text, note.style, ProgramTitle());
    if (!result.hasDocument())
        return;
    // The preview lives on the stack, so this relies on ShowModal not returning until the window
    // has closed.
    frmReport preview(std::move(result.printed()));
    preview.ShowModal();
}

void frmReport::InstallPreview()
{
    // Each printout handed to PrintoutPreview::Show goes through Show, so it gets the same modal
    // preview as a report's result.
    PrintoutPreview::setWindow([](PrintedReport printed) { Show(ReportResult(std::move(printed))); });
}

frmReport::~frmReport() = default;

void frmReport::SetupExportButton()
{
    const QPoint origin = m_view->pos();
    for (int i = 0; i < 2; ++i) {
        PictureButton* b = m_picBtn[i];
        b->setPicture(m_img[i]->pixmap());
        // Example: with the view at (0, 0), button 0 covers x 210 to 229 and button 1 covers x 234
        // to 253, both from y 2 and 14 pixels high.
        b->setGeometry(origin.x() + 210 + 24 * i, origin.y() + 2, 20, 14);
        b->setVisible(true);
        // raise puts each button above the sibling view so it stays clickable over the navigation
        // bar.
        b->raise();
    }
    m_vp.setNavBarMenuText(txt("Hele &bladsy|Bladsy &wydte|&Twee bladsye|&Klein bladsye",
                               "Whole &Page|Page &Width|&Two Pages|Thumb&nail"));
}

void frmReport::ShowModal()
{
    setWindowModality(Qt::ApplicationModal);
    show();
    QEventLoop loop;
    // The local loop blocks the caller while events keep being processed; closeEvent emits closed,
    // which quits it.
    connect(this, &frmReport::closed, &loop, &QEventLoop::quit);
    loop.exec();
}

void frmReport::ShowModeless()
{
    setAttribute(Qt::WA_DeleteOnClose, true);
    show();
}

void frmReport::SaveAs()
{
    QString file = Dialogue::current().Choose({Dialogue::FileKind::Save, txt("Stoor verslag|Save report"),
                                                ProgramServices::programFolder(), txt("Reports") + QStringLiteral(" (*.htm)"),
                                                this});
    if (file.isEmpty())
        return;
    // A name typed without an extension gets .htm; a name with any other extension is kept as
    // typed.
    if (QFileInfo(file).suffix().isEmpty())
        file += QStringLiteral(".htm");
    const QString shown = QDir::toNativeSeparators(file);
    // An existing file is written over only when the user agrees; declining ends SaveAs with
    // nothing written.
    if (QFileInfo::exists(file) && !SureQuestion::MayReplace(file))
        return;
    // A failed write leaves the old file as it was.
    QString error;
    if (!ReportHtmlWriter::writeFile(m_vp.Document(), file, m_title, error)) {
        const QString failed =
            txt("Die verslag kon nie gestoor word nie:\n%1|The report could not be saved:\n%1");
        AppMessageBox.Show(failed.arg(shown) + QStringLiteral("\n") + error, BoxCodes::Exclamation);
    }
}

void frmReport::keyPressEvent(QKeyEvent* event)
{
    if (event->key() == Qt::Key_Escape && event->modifiers() == Qt::NoModifier) {
        close();
        return;
    }
    QWidget::keyPressEvent(event);
}

int frmReport::twipsToPixelsY(double twips) const
{
    // There are 1440 twips to the inch. Example: 1000 twips at 96 dpi is 66.67 pixels, which
    // rounds to 67.
    return int(twips * logicalDpiY() / 1440.0 + 0.5);
}

void frmReport::changeEvent(QEvent* event)
{
    QWidget::changeEvent(event);
    // Each time the window becomes active, the zoom returns to page width, replacing any zoom
    // chosen before it lost focus.
    if (event->type() == QEvent::ActivationChange && isActiveWindow())
        m_vp.setZoomMode(VSPrinter::zmPageWidth);
}

void frmReport::resizeEvent(QResizeEvent* event)
{
    QWidget::resizeEvent(event);
    const int least = twipsToPixelsY(1000);
    if (height() < least) {
        resize(width(), least);
        return;
    }
    m_view->setGeometry(0, 0, width(), height());
}

void frmReport::closeEvent(QCloseEvent* event)
{
    m_vp.setExportFile(QString());
    QWidget::closeEvent(event);
    // closed is emitted after the base handling, so ShowModal's loop ends only once the close has
    // been processed.
    Q_EMIT closed();
}
