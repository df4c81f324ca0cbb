#include "foundation/preview/frmReport.h"

#include "foundation/Globals.h"
#include "foundation/preview/PictureButton.h"
#include "platform/core/ProgramServices.h"
#include "platform/report/ReportHtmlWriter.h"
#include "platform/report/view/ReportPreview.h"
#include "platform/widgets/StdDialogs.h"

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

frmReport::ShowHook& showHook()
{
    static frmReport::ShowHook hook;
    return hook;
}

// The pictures of the two buttons: a page with an arrow leaving it, and a cross.
QPixmap buttonPicture(int index)
{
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
    m_picBtn[0]->setToolTip(AppLanguage.GetString(QStringLiteral("Stoor as|Export")));
    m_picBtn[1]->setToolTip(AppLanguage.GetString(QStringLiteral("Maak toe|Close")));
    connect(m_picBtn[0], &PictureButton::action, this, &frmReport::SaveAs);
    connect(m_picBtn[1], &PictureButton::action, this, &QWidget::close);

    connect(&m_vp, &VSPrinter::BeforeHeader, this, &frmReport::vp_BeforeHeader);
    connect(&m_vp, &VSPrinter::BeforeFooter, this, &frmReport::vp_BeforeFooter);

    // The load.
    setWindowTitle(AppLanguage.GetString(QStringLiteral("Druk voorskou|Print preview")));
    m_vp.setNavBar(3);
    SetupExportButton();
    m_vp.setPaperSize(VSPrinter::PaperA4);
    resize(640, 480);
    if (const QScreen* screen = QGuiApplication::primaryScreen())
        move(screen->availableGeometry().center() - rect().center());
    // The congregation's name is one part, printed whole.
    m_vp.setHeaderLines({{CongregationTitle}});
    m_vp.setFooter(QStringLiteral("|") + ProgramServices::now().date().toString(QStringLiteral("dd/MM/yyyy"))
                   + QStringLiteral("|Varnhol Plus"));
    m_view->setGeometry(0, 0, width(), height());
}

frmReport::~frmReport() = default;

void frmReport::SetupExportButton()
{
    const QPoint origin = m_view->pos();
    for (int i = 0; i < 2; ++i) {
        PictureButton* b = m_picBtn[i];
        b->setPicture(m_img[i]->pixmap());
        b->setGeometry(origin.x() + 210 + 24 * i, origin.y() + 2, 20, 14);
        b->setVisible(true);
        b->raise();
    }
    m_vp.setNavBarMenuText(AppLanguage.Language() == 0
                               ? QStringLiteral("Hele &bladsy|Bladsy &wydte|&Twee bladsye|&Klein bladsye")
                               : QStringLiteral("Whole &Page|Page &Width|&Two Pages|Thumb&nail"));
}

void frmReport::vp_BeforeHeader()
{
    m_vp.setHeaderFontBold(true);
    m_vp.setHeaderFontSize(12);
    AppendToTable = false;
}

void frmReport::vp_BeforeFooter()
{
    m_vp.setHeaderFontBold(true);
    m_vp.setHeaderFontSize(9);
}

void frmReport::NumberPages()
{
    const int bottom = int(m_vp.MarginBottom());
    m_vp.setMarginBottom(-1);
    m_vp.setFontSize(9);
    m_vp.setFontBold(false);
    const int n = m_vp.PageCount();
    for (int i = 1; i <= n; ++i) {
        m_vp.StartOverlay(i);
        m_vp.setCurrentX(m_vp.MarginLeft());
        m_vp.setCurrentY(m_vp.PageHeight() - (bottom - 200));
        m_vp.setText(AppLanguage.GetString(QStringLiteral("Bladsy |Page ")) + QString::number(i)
                     + AppLanguage.GetString(QStringLiteral(" van | of ")) + QString::number(m_vp.PageCount()));
        m_vp.EndOverlay();
    }
    m_vp.setMarginBottom(bottom);
}

void frmReport::ShowModal()
{
    if (showHook()) {
        showHook()(*this, true);
        return;
    }
    setWindowModality(Qt::ApplicationModal);
    show();
    QEventLoop loop;
    connect(this, &frmReport::closed, &loop, &QEventLoop::quit);
    loop.exec();
}

void frmReport::ShowModeless()
{
    if (showHook()) {
        showHook()(*this, false);
        deleteLater();
        return;
    }
    setAttribute(Qt::WA_DeleteOnClose, true);
    show();
}

void frmReport::setShowHook(ShowHook hook)
{
    showHook() = std::move(hook);
}

void frmReport::SaveAs()
{
    QString file = StdDialogs::current().getSaveFileName(
        this, AppLanguage.GetString(QStringLiteral("Stoor verslag|Save report")), ProgramServices::programFolder(),
        AppLanguage.GetString(QStringLiteral("Reports")) + QStringLiteral(" (*.htm)"));
    if (file.isEmpty())
        return;
    if (QFileInfo(file).suffix().isEmpty())
        file += QStringLiteral(".htm");
    const QString shown = QDir::toNativeSeparators(file);
    if (QFileInfo::exists(file)) {
        const QString ask = AppLanguage.GetString(
            QStringLiteral("%1 bestaan reeds.\nWil jy dit vervang?|%1 already exists.\nDo you want to replace it?"));
        if (AppMessageBox.Show(ask.arg(shown),
                               StdDialogs::YesNoQuestion + StdDialogs::DefaultButton2) != StdDialogs::Yes)
            return;
    }
    // A failed write leaves the old file as it was.
    const QStringList headerLines = m_vp.Header().split(QStringLiteral("\r\n"));
    const QString title = headerLines.isEmpty() ? QString() : headerLines.last().split(u'|').join(u' ').simplified();
    QString error;
    if (!ReportHtmlWriter::writeFile(m_vp.Document(), file, title, error)) {
        const QString failed =
            AppLanguage.GetString(QStringLiteral("Die verslag kon nie gestoor word nie:\n%1|The report could not be saved:\n%1"));
        AppMessageBox.Show(failed.arg(shown) + QStringLiteral("\n") + error, StdDialogs::Exclamation);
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
    return int(twips * logicalDpiY() / 1440.0 + 0.5);
}

void frmReport::changeEvent(QEvent* event)
{
    QWidget::changeEvent(event);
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
    Q_EMIT closed();
}
