#pragma once

#include "foundation/printout/ReportResult.h"
#include "platform/report/VSPrinter.h"

#include <QWidget>

class PictureButton;
class QLabel;
class ReportPreview;

// The print preview of a finished printout: the renderer vp showing its pages, with its
// navigation bar and the two picture buttons "Stoor as|Export" and "Maak toe|Close". It lays out
// nothing; a report hands it the document it made:
//
//   frmReport::Show(TrialBalanceReport::Print(options));   // a message, or the modal preview
//
// A printout shown without waiting (the reconciliation report) creates it with new and calls
// ShowModeless(), which hands the window its own life: it deletes itself when closed.
//
// Object names for tests: "picBtn_0" (Export), "picBtn_1" (Close), their hidden pictures "img_0"
// and "img_1", the renderer control "vp".
class frmReport : public QWidget
{
    Q_OBJECT

public:
    explicit frmReport(QWidget* parent = nullptr);
    explicit frmReport(PrintedReport printed, QWidget* parent = nullptr);
    ~frmReport() override;

    // The report's message, or its printout in the modal preview; nothing for neither.
    static void Show(ReportResult result);
    // Makes this the preview record classes show their printouts in (PrintoutPreview).
    static void InstallPreview();

    VSPrinter& vp() { return m_vp; }
    ReportPreview* preview() const { return m_view; }
    PictureButton* picBtn(int index) const { return m_picBtn[index == 0 ? 0 : 1]; }

    const ReportDocument& document() const { return m_vp.Document(); }
    const QString& title() const { return m_title; }
    // Places the two picture buttons on the navigation bar and sets the zoom menu texts.
    void SetupExportButton();

    // Shows the window and returns when it is closed.
    void ShowModal();
    // Shows the window and returns at once; the window deletes itself when closed.
    void ShowModeless();

    // The Export button: writes the HTML of the shown document to a file the user chooses.
    void SaveAs();


Q_SIGNALS:
    void closed();

protected:
    void changeEvent(QEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;
    void closeEvent(QCloseEvent* event) override;
    // Escape closes the preview, as its Close button does.
    void keyPressEvent(QKeyEvent* event) override;

private:
    int twipsToPixelsY(double twips) const;

    VSPrinter m_vp;
    QString m_title;
    ReportPreview* m_view = nullptr;
    PictureButton* m_picBtn[2] = {nullptr, nullptr};
    QLabel* m_img[2] = {nullptr, nullptr};
};
