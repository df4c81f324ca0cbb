#pragma once

#include "platform/report/VSPrinter.h"

#include <QWidget>
#include <functional>

class PictureButton;
class QLabel;
class ReportPreview;

// The print preview: the renderer vp with its navigation bar, and the two picture buttons
// "Stoor as|Export" and "Maak toe|Close". Constructing it is the load: A4 paper, the page header
// set to CongregationTitle, the footer with the computer's date and the program title. Every
// printout takes a preview of its own, so each starts from that header:
//
//   frmReport preview;                 // modal printouts
//   VSPrinter& vp = preview.vp();
//   ... vp.StartDoc() ... vp.EndDoc();
//   preview.NumberPages();
//   preview.ShowModal();
//
// A printout shown without waiting (the reconciliation report) creates it with new and calls
// ShowModeless(), which hands the window its own life: it deletes itself when closed. A
// printout not to be shown (a batch run's report nobody asked for) lets it go unshown.
//
// Object names for tests: "picBtn_0" (Export), "picBtn_1" (Close), their hidden pictures "img_0"
// and "img_1", the renderer control "vp".
class frmReport : public QWidget
{
    Q_OBJECT

public:
    explicit frmReport(QWidget* parent = nullptr);
    ~frmReport() override;

    VSPrinter& vp() { return m_vp; }
    ReportPreview* preview() const { return m_view; }
    PictureButton* picBtn(int index) const { return m_picBtn[index == 0 ? 0 : 1]; }

    // Overlays "Page i of n" (or "Bladsy i van n") on every page of the ended document.
    void NumberPages();
    // Places the two picture buttons on the navigation bar and sets the zoom menu texts.
    void SetupExportButton();

    // Shows the window and returns when it is closed.
    void ShowModal();
    // Shows the window and returns at once; the window deletes itself when closed.
    void ShowModeless();

    // The Export button: writes the HTML of the shown document to a file the user chooses.
    void SaveAs();

    // Tests take finished previews here instead of seeing them shown: while a hook is set,
    // ShowModal and ShowModeless hand the window to it (ShowModeless then deletes it).
    using ShowHook = std::function<void(frmReport& preview, bool modal)>;
    static void setShowHook(ShowHook hook);

Q_SIGNALS:
    void closed();

protected:
    void changeEvent(QEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;
    void closeEvent(QCloseEvent* event) override;
    // Escape closes the preview, as its Close button does.
    void keyPressEvent(QKeyEvent* event) override;

private:
    void vp_BeforeHeader();
    void vp_BeforeFooter();
    int twipsToPixelsY(double twips) const;

    VSPrinter m_vp;
    ReportPreview* m_view = nullptr;
    PictureButton* m_picBtn[2] = {nullptr, nullptr};
    QLabel* m_img[2] = {nullptr, nullptr};
};
