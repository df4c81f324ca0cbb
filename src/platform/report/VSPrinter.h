#pragma once

#include "platform/report/ReportDocument.h"
#include "platform/report/ReportMetrics.h"
#include "platform/report/TableFormat.h"
#include "platform/report/VSFont.h"

#include <QImage>
#include <QObject>
#include <QString>
#include <QStringList>
#include <QVariant>
#include <vector>

// The report renderer. A printout drives it operation by operation, as the report recipes read:
//   vp.StartDoc(); vp.setOrientation(VSPrinter::orPortrait); vp.setTableBorder(10);
//   vp.AddHeaderLine({title});
//   vp.AddTableCells("^1500|<4500|>2000|>2000", header, {accNo, accName, debit, credit}, continues);
//   vp.EndDoc();
// Properties are getter/setter pairs named as the renderer's properties (FontSize() and
// setFontSize(10)); Text is written with setText(). Lengths in twips, fonts in points.
//
// Each operation lays out its output at once into the page model (Document()); a page is
// opened by the first output after StartDoc or a page break, so the header, the orientation and
// the position set just after StartDoc still apply to it. Opening a page raises BeforeHeader,
// draws the page header, raises BeforeFooter and draws the page footer.
class VSPrinter : public QObject
{
    Q_OBJECT

public:
    // ZoomMode values; the preview applies them.
    enum ZoomModes { zmPercentage = 0, zmWholePage = 1, zmTwoPages = 2, zmThumbnail = 3, zmPageWidth = 4 };
    enum Orientations { orPortrait = 0, orLandscape = 1 };
    // PaperSize value of A4, the one paper the reports use.
    enum { PaperA4 = 9 };

    explicit VSPrinter(QObject* parent = nullptr);
    ~VSPrinter() override;

    // Document
    void StartDoc();             // a new, empty document; header, footer and fonts stay
    void EndDoc();               // completes it: page count final, shown by the preview
    void NewPage();              // the next output goes on a new page
    bool DocEnded() const { return m_ended; }
    int PageCount() const { return m_doc.pageCount(); }
    // Output between them goes onto page 1..PageCount of the document, without page breaks.
    void StartOverlay(int page);
    void EndOverlay();

    // Page set-up
    int Orientation() const { return m_orientation; } // Orientations
    void setOrientation(int orientation);
    int PaperSize() const { return m_paperSize; }
    void setPaperSize(int paperSize) { m_paperSize = paperSize; } // every page is A4
    // Of the current page; before the first page, of the orientation set.
    double PageWidth() const;
    double PageHeight() const;
    double MarginLeft() const { return m_marginLeft; }
    double MarginRight() const { return m_marginRight; }
    double MarginTop() const { return m_marginTop; }
    double MarginBottom() const { return m_marginBottom; }
    void setMarginBottom(double twips) { m_marginBottom = twips; }

    // Page header: lines, each of up to three parts: left, centred and right. A part is printed
    // whole, whatever characters it holds.
    const std::vector<QStringList>& HeaderLines() const { return m_headerLines; }
    void setHeaderLines(std::vector<QStringList> lines) { m_headerLines = std::move(lines); }
    void AddHeaderLine(const QStringList& parts) { m_headerLines.push_back(parts); }
    // The header as one text: lines joined by CR LF, each line's parts by "|". Setting it splits
    // it so again, so a "|" inside a value only stays whole through HeaderLines.
    QString Header() const;
    void setHeader(const QString& header) { m_headerLines = splitHeaderText(header); }
    // Page footer, as one text in the same form.
    QString Footer() const { return m_footer; }
    void setFooter(const QString& footer) { m_footer = footer; }
    double HeaderFontSize() const { return m_headerFontSize; }
    void setHeaderFontSize(double points) { m_headerFontSize = points; }
    bool HeaderFontBold() const { return m_headerFontBold; }
    void setHeaderFontBold(bool bold) { m_headerFontBold = bold; }

    // Body font of what follows.
    VSFont Font() { return VSFont(*this); }
    QString FontName() const { return m_fontName; }
    void setFontName(const QString& name) { m_fontName = name; }
    double FontSize() const { return m_fontSize; }
    void setFontSize(double points);
    bool FontBold() const { return m_fontBold; }
    void setFontBold(bool bold) { m_fontBold = bold; }

    // Writes the text at the current position and moves after it; CR LF starts the next line.
    void setText(const QString& text);
    QString Text() const { return m_text; }
    double CurrentX() const { return m_x; }
    void setCurrentX(double twips) { m_x = twips; }
    double CurrentY() const { return m_y; }
    void setCurrentY(double twips) { m_y = twips; }
    // Size of a text in the body font, twips (lines separated by CR LF).
    double TextWidth(const QString& text);
    double TextHeight(const QString& text);

    void DrawLine(double x1, double y1, double x2, double y2);
    // A null picture draws nothing. Mode 10 fits it into the box keeping its proportions.
    void DrawPicture(const QImage& picture, double x, double y, double width, double height, int mode = 0);

    // Tables: see ReportStyle for what each border code draws.
    int TableBorder() const { return m_tableBorder; }
    void setTableBorder(int code) { m_tableBorder = code; }
    // One table row, cell by cell: each value goes into its cell whole, whatever characters it
    // holds. Append false starts a new table headed by the header cells (no header row when
    // there are none); true continues the current table. Missing cells are empty; cells beyond
    // the format's columns are not drawn. A row that does not fit moves to a new page, where
    // the table's header row is repeated above it.
    //
    // A cell text that does not fit on one line is first given narrower padding; a header cell,
    // a centred or right-aligned cell, or a text without blanks (an amount, a code) is then
    // set in a smaller font, down to MinFitScale of the row's size, rather than broken; only
    // what still does not fit wraps, between words and, for a word wider than the cell,
    // between letters.
    void AddTableCells(const QString& format, const QStringList& header, const QStringList& cells, bool append = false);
    // The same with the header and the cells each joined by "|"; a value that holds "|" itself
    // is split there, so rows with typed text go through AddTableCells. The shades are accepted
    // and unused.
    void AddTable(const QString& format, const QString& header, const QString& body,
                  const QVariant& headerShade = QVariant(), const QVariant& bodyShade = QVariant(),
                  bool append = false);
    // "a|b|c" as its cells; an empty text as no cells.
    static QStringList splitCells(const QString& text);
    // Bracket a run of rows that form one table: each ends the table before it.
    void StartTable();
    void EndTable();

    // Our own document file. False (and LastError) when the file cannot be written or is not a
    // sound report document; a refused load leaves the document unchanged.
    bool SaveDoc(const QString& file, bool overwrite = true);
    bool LoadDoc(const QString& file, bool append = false);
    // A finished document made elsewhere, shown as if loaded.
    void setDocument(ReportDocument document);
    // Hands the ended document over and starts empty again, so a finished printout is not copied.
    ReportDocument TakeDocument();
    QString LastError() const { return m_lastError; }

    // HTML written at EndDoc when set; empty turns it off. Format 1 is HTML, the only one.
    QString ExportFile() const { return m_exportFile; }
    void setExportFile(const QString& file) { m_exportFile = file; }
    int ExportFormat() const { return m_exportFormat; }
    void setExportFormat(int format) { m_exportFormat = format; }

    // Settings of the preview that shows this renderer's document.
    int NavBar() const { return m_navBar; }
    void setNavBar(int navBar);
    QString NavBarMenuText() const { return m_navBarMenuText; }
    void setNavBarMenuText(const QString& text);
    int ZoomMode() const { return m_zoomMode; }
    void setZoomMode(int mode);

    const ReportDocument& Document() const { return m_doc; }

Q_SIGNALS:
    void BeforeHeader();
    void BeforeFooter();
    // The document was ended, loaded, started again or drawn over (overlay) after its end.
    void DocumentChanged();
    void ViewSettingsChanged();

private:
    struct TableState
    {
        bool open = false;
        int id = -1;
        TableFormat headerFormat; // format and header of the row that opened the table
        QStringList header;
        int lastRowPage = -1;
        double lastRowBottom = 0;
        std::size_t lastRowFirstItem = 0;
        std::size_t lastRowCells = 0;
        bool lastRowBoxBottom = false; // its bottom edges only close the box
    };
    struct RowLayout
    {
        std::vector<QString> cells;
        std::vector<int> fonts; // per cell: the row's font, or a smaller one that fits its text
        double height = 0;
    };

    ReportPage& page() { return m_doc.pages[std::size_t(m_page)]; }
    void ensurePage();
    void openPage();
    // Packs the current page, deflated once the document is large; gives back its list's room.
    std::vector<ReportItem> packPage();
    static std::vector<QStringList> splitHeaderText(const QString& text);
    double drawHeaderLines(const std::vector<QStringList>& lines, double y, unsigned char role);
    double bodyBottom() const;
    bool pageHasBody() const { return m_y > m_bodyTop + 0.5; }
    int bodyFont(bool bold);
    void placeRun(const QString& run, int font, double lineHeight);
    const TableFormat& parsedFormat(const QString& format);
    RowLayout measureRow(const TableFormat& format, const QStringList& cells, int font, bool headerRow);
    QString wrapCell(const QString& text, double width, int font, int& lines);
    int fittingFont(const QString& text, double width, int font);
    void placeRow(const TableFormat& format, const RowLayout& row, bool headerRow);
    void documentEdited();

    ReportDocument m_doc;
    ReportMetrics m_metrics;
    bool m_ended = false;
    int m_page = -1;
    double m_x = 0;
    double m_y = 0;
    double m_lineHeight = 0; // tallest run of the current line
    double m_bodyTop = 0;

    bool m_overlay = false;
    int m_savedPage = -1;
    double m_savedX = 0, m_savedY = 0, m_savedLineHeight = 0, m_savedBodyTop = 0;

    int m_orientation = 0;
    int m_paperSize = PaperA4;
    double m_marginLeft;
    double m_marginRight;
    double m_marginTop;
    double m_marginBottom;
    std::vector<QStringList> m_headerLines;
    QString m_footer;
    double m_headerFontSize;
    bool m_headerFontBold = true;
    QString m_fontName;
    double m_fontSize;
    bool m_fontBold = false;
    QString m_text;
    int m_tableBorder = 0;
    TableState m_table;
    int m_tableSerial = 0;
    int m_rowSerial = 0;
    std::size_t m_packedBytes = 0; // of the pages packed so far
    QString m_lastFormatText;
    TableFormat m_lastFormat;

    QString m_exportFile;
    int m_exportFormat = 1;
    int m_navBar = 0;
    QString m_navBarMenuText;
    int m_zoomMode = zmPageWidth;
    QString m_lastError;
};
