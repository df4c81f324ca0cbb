/*
 * Lays report output into a ReportDocument as each call arrives: text runs, lines, pictures and
 * table cells become ReportItems on the current page, measured through ReportMetrics in twips.
 * m_page, m_x, m_y and m_lineHeight form the shared cursor. The first output opens a page, which
 * draws the header and footer and sets the body top. A run or row that overflows the body bottom
 * opens the next page, and the page left behind is packed and its room reused. An overlay moves
 * the cursor onto an earlier page without page breaks. EndDoc packs the last page and may write
 * HTML.
 */
#include "platform/report/VSPrinter.h"

#include "platform/report/ReportFile.h"
#include "platform/report/ReportHtmlWriter.h"
#include "platform/report/ReportStyle.h"

#include <cmath>

namespace {

// Position of the next line break in text from start, and its length (CR LF, LF or CR).
qsizetype nextBreak(const QString& text, qsizetype start, int& length)
{
    for (qsizetype i = start; i < text.size(); ++i) {
        const QChar c = text.at(i);
        if (c == u'\r') {
            // A CR followed by LF is one break of length 2; for "a\r\nb" from 0 this gives 1 with
            // length 2.
            length = i + 1 < text.size() && text.at(i + 1) == u'\n' ? 2 : 1;
            return i;
        }
        if (c == u'\n') {
            length = 1;
            return i;
        }
    }
    length = 0;
    return -1;
}

QStringList splitLines(const QString& text)
{
    QString t = text;
    // CR LF is replaced first so it becomes one break and not two; an empty text still yields one
    // empty line.
    t.replace(QStringLiteral("\r\n"), QStringLiteral("\n"));
    t.replace(u'\r', u'\n');
    return t.split(u'\n');
}

} // namespace

VSPrinter::VSPrinter(QObject* parent)
    : QObject(parent),
      m_metrics(m_doc),
      m_marginLeft(ReportStyle::MarginLeft),
      m_marginRight(ReportStyle::MarginRight),
      m_marginTop(ReportStyle::MarginTop),
      m_marginBottom(ReportStyle::MarginBottom),
      m_headerFontSize(ReportStyle::DefaultHeaderFontSize),
      m_fontName(ReportStyle::defaultFontName()),
      m_fontSize(ReportStyle::DefaultFontSize)
{
    // The cursor starts at the top-left corner inside the margins.
    m_x = m_marginLeft;
    m_y = m_marginTop;
}

VSPrinter::~VSPrinter() = default;

// ---- document ----

void VSPrinter::StartDoc()
{
    m_doc.clear();
    m_metrics.reset();
    m_packedBytes = 0;
    m_ended = false;
    m_overlay = false;
    // -1 means no page yet; the first output opens one through ensurePage.
    m_page = -1;
    m_x = m_marginLeft;
    m_y = m_marginTop;
    m_lineHeight = 0;
    // The table state is reset so the first row starts a new table.
    m_table = TableState();
    Q_EMIT DocumentChanged();
}

void VSPrinter::EndDoc()
{
    // An open overlay is closed first so the cursor is back on the body's page.
    if (m_overlay)
        EndOverlay();
    // A document with no output still gets one page, with its header and footer.
    ensurePage();
    m_table.open = false;
    m_ended = true;
    // No later openPage will pack the last page, so it is packed here.
    packPage();
    if (!m_exportFile.isEmpty()) {
        QString error;
        // A failed export only fills LastError; the document still counts as ended.
        if (!ReportHtmlWriter::writeFile(m_doc, m_exportFile, QString(), error))
            m_lastError = tr("The report could not be written to %1: %2").arg(m_exportFile, error);
    }
    Q_EMIT DocumentChanged();
}

void VSPrinter::NewPage()
{
    // Overlay output never breaks pages, so a page break is ignored there.
    if (m_overlay)
        return;
    // Before any output this opens page 1 and then page 2, leaving page 1 with only its header and
    // footer.
    ensurePage();
    openPage();
}

void VSPrinter::StartOverlay(int pageNumber)
{
    // Ignored while an overlay is open or when the page is outside 1..PageCount.
    if (m_overlay || pageNumber < 1 || pageNumber > PageCount())
        return;
    // The body cursor is saved so EndOverlay can put it back.
    m_savedPage = m_page;
    m_savedX = m_x;
    m_savedY = m_y;
    m_savedLineHeight = m_lineHeight;
    m_savedBodyTop = m_bodyTop;
    m_overlay = true;
    // The page number is 1-based; m_page is an index.
    m_page = pageNumber - 1;
    m_x = m_marginLeft;
    m_y = m_marginTop;
    m_lineHeight = 0;
}

void VSPrinter::EndOverlay()
{
    if (!m_overlay)
        return;
    // The page drawn over is packed again, unless the body goes on on it.
    if (m_page != m_savedPage || m_ended)
        packPage();
    // The body's current page is left unpacked before the end because openPage or EndDoc packs it
    // when the body leaves it.
    m_overlay = false;
    m_page = m_savedPage;
    m_x = m_savedX;
    m_y = m_savedY;
    m_lineHeight = m_savedLineHeight;
    m_bodyTop = m_savedBodyTop;
    documentEdited();
}

void VSPrinter::documentEdited()
{
    // While the document is being built no change is signalled; after EndDoc or a load, each
    // overlay edit is.
    if (m_ended)
        Q_EMIT DocumentChanged();
}

// ---- pages ----

void VSPrinter::setOrientation(int orientation)
{
    // Any value other than landscape becomes portrait.
    m_orientation = orientation == orLandscape ? orLandscape : orPortrait;
}

double VSPrinter::PageWidth() const
{
    if (m_page >= 0)
        return m_doc.pages[std::size_t(m_page)].width;
    return m_orientation == orLandscape ? ReportStyle::A4Height : ReportStyle::A4Width;
}

double VSPrinter::PageHeight() const
{
    if (m_page >= 0)
        return m_doc.pages[std::size_t(m_page)].height;
    return m_orientation == orLandscape ? ReportStyle::A4Width : ReportStyle::A4Height;
}

double VSPrinter::bodyBottom() const
{
    // Needs an open page; the bottom margin is measured from the current page's height.
    return m_doc.pages[std::size_t(m_page)].height - m_marginBottom;
}

void VSPrinter::ensurePage()
{
    if (m_page < 0)
        openPage();
}

std::vector<ReportItem> VSPrinter::packPage()
{
    // A short report's pages take little room as they are; deflating them would cost more
    // than laying them out. Once the document is large, each further page is deflated.
    constexpr std::size_t DeflateFrom = std::size_t(16) << 20;
    ReportItems& items = page().items;
    // Deflation starts once the pages packed so far have stored 16 MiB; the page being packed is
    // not counted.
    std::vector<ReportItem> room = items.pack(m_packedBytes >= DeflateFrom);
    m_packedBytes += items.storedBytes();
    return room;
}

void VSPrinter::openPage()
{
    // Read before m_page changes below.
    const bool first = m_page < 0;
    // Raised before the header is drawn, so a handler can still change the header lines or font.
    Q_EMIT BeforeHeader();
    ReportPage p;
    p.width = m_orientation == orLandscape ? ReportStyle::A4Height : ReportStyle::A4Width;
    p.height = m_orientation == orLandscape ? ReportStyle::A4Width : ReportStyle::A4Height;
    // The page left is done with: it is packed, and its list's room goes to the new page, so
    // no page's items are copied as it grows.
    if (!first)
        p.items.reuse(packPage());
    m_doc.pages.push_back(std::move(p));
    m_page = m_doc.pageCount() - 1;

    // The header is drawn from HeaderTop down; the returned y lies below its last line.
    const double headerBottom = drawHeaderLines(m_headerLines, ReportStyle::HeaderTop, ReportItem::PageHeader);
    Q_EMIT BeforeFooter();
    // The footer hangs FooterOffset from the bottom margin line, and its end is ignored, so it
    // never moves the body.
    drawHeaderLines(splitHeaderText(m_footer), page().height - m_marginBottom + ReportStyle::FooterOffset,
                    ReportItem::PageFooter);

    // The body starts below the header plus a gap, but never above the top margin.
    m_bodyTop = qMax(m_marginTop, headerBottom + ReportStyle::HeaderGap);
    if (first) {
        // A position set between StartDoc and the first output stands, if it is in the body.
        m_y = qMax(m_y, m_bodyTop);
    } else {
        // On later pages the cursor goes back to the left margin at the body top.
        m_x = m_marginLeft;
        m_y = m_bodyTop;
    }
    m_lineHeight = 0;
}

QString VSPrinter::Header() const
{
    QStringList lines;
    for (const QStringList& parts : m_headerLines)
        lines << parts.join(u'|');
    return lines.join(QStringLiteral("\r\n"));
}

std::vector<QStringList> VSPrinter::splitHeaderText(const QString& text)
{
    std::vector<QStringList> lines;
    // An empty text gives no lines, not one empty line, so an empty footer draws nothing.
    if (text.isEmpty())
        return lines;
    for (const QString& line : splitLines(text))
        lines.push_back(line.split(u'|'));
    return lines;
}

double VSPrinter::drawHeaderLines(const std::vector<QStringList>& lines, double y, unsigned char role)
{
    if (lines.empty())
        return y;
    // Header lines use the body font name with the header's own size and weight.
    const int font = m_doc.fontIndex(ReportFont{m_fontName, m_headerFontSize, m_headerFontBold});
    const double lineHeight = m_metrics.lineHeight(font);
    const double left = m_marginLeft;
    const double right = page().width - m_marginRight;
    for (const QStringList& parts : lines) {
        // Only the first three parts are drawn; further parts are ignored.
        for (int i = 0; i < qMin<qsizetype>(3, parts.size()); ++i) {
            const QString& part = parts.at(i);
            if (part.isEmpty())
                continue;
            const double w = m_metrics.width(font, part);
            // Part 0 starts at the left margin, part 2 ends at the right one; with left 1000,
            // right 10000 and width 2000, a centred part starts at 4500.
            const double x = i == 0 ? left : i == 1 ? (left + right - w) / 2 : right - w;
            ReportItem item;
            item.kind = ReportItem::Text;
            item.role = role;
            item.align = static_cast<unsigned char>(i);
            item.font = font;
            item.rect = QRectF(x, y, w, lineHeight);
            item.text = part;
            page().items.push_back(std::move(item));
        }
        // Each line advances, even one whose parts are all empty, so blank lines keep their
        // height.
        y += lineHeight;
    }
    return y;
}

// ---- text ----

void VSPrinter::setFontSize(double points)
{
    // A size that is not positive is ignored and the old size stays.
    if (points > 0)
        m_fontSize = points;
}

int VSPrinter::bodyFont(bool bold)
{
    return m_doc.fontIndex(ReportFont{m_fontName, m_fontSize, bold});
}

void VSPrinter::setText(const QString& text)
{
    m_text = text;
    ensurePage();
    const int font = bodyFont(m_fontBold);
    const double lineHeight = m_metrics.lineHeight(font);
    qsizetype start = 0;
    for (;;) {
        int length = 0;
        // The text is cut into runs at each CR LF, LF or CR; "A\r\nB" places "A", moves down a
        // line, then places "B".
        const qsizetype at = nextBreak(text, start, length);
        const QString run = text.mid(start, at < 0 ? -1 : at - start);
        // An empty run places nothing, but its break still moves down a line.
        if (!run.isEmpty())
            placeRun(run, font, lineHeight);
        if (at < 0)
            break;
        // The line advances by its tallest run, or by this font's line height if that is taller.
        m_y += qMax(m_lineHeight, lineHeight);
        m_x = m_marginLeft;
        m_lineHeight = 0;
        start = at + length;
    }
}

void VSPrinter::placeRun(const QString& run, int font, double lineHeight)
{
    // A page is only broken when the current page already holds body output; a run taller than an
    // empty body is placed there rather than opening pages without end.
    if (!m_overlay && m_y + lineHeight > bodyBottom() && pageHasBody())
        openPage();
    const double w = m_metrics.width(font, run);
    ReportItem item;
    item.kind = ReportItem::Text;
    item.font = font;
    item.rect = QRectF(m_x, m_y, w, lineHeight);
    item.text = run;
    page().items.push_back(std::move(item));
    // The cursor stays after the run, so the next setText goes on the same line.
    m_x += w;
    m_lineHeight = qMax(m_lineHeight, lineHeight);
}

double VSPrinter::TextWidth(const QString& text)
{
    const int font = bodyFont(m_fontBold);
    double w = 0;
    // The width is that of the widest line; "\r\n"-separated lines are measured apart.
    for (const QString& line : splitLines(text))
        w = qMax(w, m_metrics.width(font, line));
    return w;
}

double VSPrinter::TextHeight(const QString& text)
{
    const int font = bodyFont(m_fontBold);
    // An empty text counts as one line.
    return m_metrics.lineHeight(font) * double(splitLines(text).size());
}

// ---- graphics ----

void VSPrinter::DrawLine(double x1, double y1, double x2, double y2)
{
    ensurePage();
    ReportItem item;
    item.kind = ReportItem::Line;
    // The start point becomes the rectangle's top-left and the end point its bottom-right, so a
    // line drawn upward gets a negative height.
    item.rect = QRectF(QPointF(x1, y1), QPointF(x2, y2));
    page().items.push_back(std::move(item));
}

void VSPrinter::DrawPicture(const QImage& picture, double x, double y, double width, double height, int mode)
{
    // A null picture or a box without area draws nothing and opens no page.
    if (picture.isNull() || width <= 0 || height <= 0)
        return;
    ensurePage();
    QRectF box(x, y, width, height);
    // A 400×200 picture in a 1000×1000 box scales to 1000×500 and sits 250 below the box top.
    if (mode == ReportStyle::PictureFitCentred) {
        QSizeF size = QSizeF(picture.size()).scaled(box.size(), Qt::KeepAspectRatio);
        box = QRectF(QPointF(x + (width - size.width()) / 2, y + (height - size.height()) / 2), size);
    }
    // The picture is stored once in the document; the item's font field holds its index there.
    m_doc.pictures.push_back(picture.convertToFormat(QImage::Format_ARGB32));
    ReportItem item;
    item.kind = ReportItem::Picture;
    item.font = int(m_doc.pictures.size() - 1);
    item.rect = box;
    page().items.push_back(std::move(item));
}

// ---- tables ----

void VSPrinter::StartTable()
{
    // Both only close the current table, so the next row starts a new one.
    m_table.open = false;
}

void VSPrinter::EndTable()
{
    m_table.open = false;
}

const TableFormat& VSPrinter::parsedFormat(const QString& format)
{
    // Reports pass the same format row after row.
    if (format != m_lastFormatText || m_lastFormat.columns().empty()) {
        // A format that parsed to no columns is parsed again on each call.
        m_lastFormat = TableFormat::parse(format);
        m_lastFormatText = format;
    }
    return m_lastFormat;
}

QStringList VSPrinter::splitCells(const QString& text)
{
    // Splitting an empty text would give one empty cell, which would still make a header row.
    return text.isEmpty() ? QStringList() : text.split(u'|');
}

void VSPrinter::AddTable(const QString& format, const QString& header, const QString& body,
                         const QVariant&, const QVariant&, bool append)
{
    AddTableCells(format, splitCells(header), splitCells(body), append);
}

void VSPrinter::AddTableCells(const QString& format, const QStringList& header, const QStringList& cells, bool append)
{
    ensurePage();
    const TableFormat rowFormat = parsedFormat(format);
    // A format without columns drops the row.
    if (rowFormat.columns().empty())
        return;
    // A new table takes its header and header format only here; appended rows reuse them.
    if (!append || !m_table.open) {
        m_table = TableState();
        m_table.open = true;
        // Cells share the table id; each row gets its own row id in placeRow.
        m_table.id = ++m_tableSerial;
        m_table.header = header;
        if (!header.isEmpty())
            m_table.headerFormat = rowFormat;
    }
    const bool hasHeader = !m_table.header.isEmpty();
    const int font = bodyFont(m_fontBold);
    // Header cells are set bold in the body size.
    const int headerFont = bodyFont(true);
    const TableFormat& headerFormat = m_table.headerFormat;

    const RowLayout row = measureRow(rowFormat, cells, font, false);
    // The header row heads the table on each of its pages.
    bool withHeader = hasHeader && m_table.lastRowPage != m_page;
    // A header row is added when the table's last row was on another page; lastRowPage is -1 for a
    // new table, so its first row gets one.
    RowLayout head;
    if (withHeader)
        head = measureRow(headerFormat, m_table.header, headerFont, true);
    // Header and row must fit together, so a header never stays alone at a page bottom.
    const double needed = row.height + (withHeader ? head.height : 0);
    if (!m_overlay && m_y + needed > bodyBottom() && pageHasBody()) {
        openPage();
        // After the break the header is repeated even if the row would have gone without it.
        if (hasHeader && !withHeader) {
            withHeader = true;
            head = measureRow(headerFormat, m_table.header, headerFont, true);
        }
    }
    if (withHeader)
        placeRow(headerFormat, head, true);
    placeRow(rowFormat, row, false);
}

VSPrinter::RowLayout VSPrinter::measureRow(const TableFormat& format, const QStringList& cells, int font, bool headerRow)
{
    using namespace ReportStyle;
    RowLayout out;
    const auto& columns = format.columns();
    out.cells.resize(columns.size());
    out.fonts.assign(columns.size(), font);
    // The row's height follows its cell with the most lines, at least one.
    int maxLines = 1;
    // Cells beyond the columns are ignored; columns without a cell keep an empty text.
    for (std::size_t i = 0; i < columns.size() && qsizetype(i) < cells.size(); ++i) {
        const QString& text = cells.at(qsizetype(i));
        const double width = columns[i].width;
        const bool oneLine = !text.contains(u'\r') && !text.contains(u'\n');
        ReportMetrics::Fit fit(m_metrics, font, text);
        // Only a one-line text that fits neither padding is shrunk; left-aligned text with blanks
        // wraps instead.
        if (oneLine && !text.isEmpty() && !fit.within(width - 2 * CellPadX) && !fit.within(width - 2 * MinCellPadX)
            && (headerRow || columns[i].align != ReportItem::AlignLeft || !text.contains(u' '))) {
            const int smaller = fittingFont(text, width - 2 * MinCellPadX, font);
            // If no smaller size fits, the cell falls through to wrapping.
            if (smaller != font) {
                out.cells[i] = text;
                out.fonts[i] = smaller;
                continue;
            }
        }
        int lines = 1;
        // Narrower padding may hold the text on its line; the painter then narrows it alike.
        const bool fitsNarrowed = oneLine && fit.within(width - 2 * MinCellPadX);
        // Text fitting the narrow padding stays one line; otherwise it is wrapped to the normal
        // padding.
        out.cells[i] = fitsNarrowed ? text : wrapCell(text, width - 2 * CellPadX, font, lines);
        maxLines = qMax(maxLines, lines);
    }
    // The height uses the row's font even for shrunk cells; three lines of 240 give 720 plus twice
    // CellPadY.
    out.height = maxLines * m_metrics.lineHeight(font) + 2 * CellPadY;
    return out;
}

int VSPrinter::fittingFont(const QString& text, double width, int font)
{
    // Widths scale with the size (the fonts are not hinted): start from the size the ratio
    // gives, on the step below it, and go down while the measure says it is still too wide.
    const ReportFont base = m_doc.font(font);
    const double full = m_metrics.width(font, text);
    // With nothing measured or no room, there is nothing to scale from.
    if (full <= 0 || width <= 0)
        return font;
    const double least = base.size * ReportStyle::MinFitScale;
    // With size 10, width 900, measure 1000 and step 0.5, the first size tried is floor(18) × 0.5
    // = 9.
    double size = std::floor(base.size * width / full / ReportStyle::FitStep) * ReportStyle::FitStep;
    // The small tolerance keeps the least size itself in the loop despite rounding in the
    // subtraction.
    for (; size >= least - 1e-9; size -= ReportStyle::FitStep) {
        // When the ratio gives the base size or more, those sizes are skipped.
        if (size >= base.size)
            continue;
        const int smaller = m_doc.fontIndex(ReportFont{base.name, size, base.bold});
        if (m_metrics.fits(smaller, text, width))
            return smaller;
    }
    // No size down to the least one fits, so the caller wraps the text in its own font.
    return font;
}

QString VSPrinter::wrapCell(const QString& text, double width, int font, int& lines)
{
    lines = 1;
    if (text.isEmpty())
        return text;
    const bool multiline = text.contains(u'\r') || text.contains(u'\n');
    // A single line that fits comes back unchanged as one line.
    if (!multiline && m_metrics.fits(font, text, width))
        return text;
    // Words go on while they fit; a word wider than the cell is broken between letters.
    QStringList out;
    for (const QString& paragraph : splitLines(text)) {
        QString line;
        // Two blanks in a row give an empty word, which adds a blank to the line.
        for (const QString& word : paragraph.split(u' ')) {
            const QString tryLine = line.isEmpty() ? word : line + u' ' + word;
            if (tryLine.isEmpty() || m_metrics.fits(font, tryLine, width)) {
                line = tryLine;
                continue;
            }
            if (!line.isEmpty())
                out << line;
            // The word then starts a fresh line, letter by letter, so it is broken only if it
            // alone is wider than the cell.
            line.clear();
            for (const QChar c : word) {
                // Each line keeps at least one letter, so a letter wider than the cell still moves
                // on.
                if (!line.isEmpty() && !m_metrics.fits(font, line + c, width)) {
                    out << line;
                    line.clear();
                }
                line += c;
            }
        }
        // Each paragraph's last line is kept, even when empty, so blank lines count.
        out << line;
    }
    lines = int(out.size());
    return out.join(u'\n');
}

void VSPrinter::placeRow(const TableFormat& format, const RowLayout& row, bool headerRow)
{
    using namespace ReportStyle;
    const RowBorders borders = rowBorders(m_tableBorder);
    auto& items = page().items;
    // A row continues the table when it starts on the same page within half a twip of where the
    // last row ended.
    const bool continues = m_table.lastRowPage == m_page && qAbs(m_table.lastRowBottom - m_y) < 0.5;
    // Only edges that merely closed the box are removed, never a cell's or header's own rule.
    if (continues && m_table.lastRowBoxBottom && borders.boxBottom) {
        // The box goes on below: its bottom edge moves down to this row.
        for (std::size_t i = 0; i < m_table.lastRowCells; ++i)
            items.edit(m_table.lastRowFirstItem + i).edges &= static_cast<unsigned char>(~EdgeBottom);
    }
    const auto& columns = format.columns();
    const std::size_t n = columns.size();
    // Such a bottom edge belongs to the row itself, so the next row must leave it.
    const bool inherentBottom = (borders.lastCell & EdgeBottom) || (headerRow && borders.ruleBelowHeader);
    const int rowId = ++m_rowSerial;
    const std::size_t first = items.size();
    double x = m_marginLeft;
    for (std::size_t i = 0; i < n; ++i) {
        unsigned char edges = i == 0 ? borders.firstCell : i + 1 == n ? borders.lastCell : borders.innerCell;
        // A single column takes both the first and the last cell's edges.
        if (n == 1)
            edges = borders.firstCell | borders.lastCell;
        // Only the row that starts a box run gets its top edge.
        if (borders.boxTop && !continues)
            edges |= EdgeTop;
        if (borders.boxBottom || (headerRow && borders.ruleBelowHeader))
            edges |= EdgeBottom;
        if (columns[i].heavy)
            edges |= HeavyLeft;
        ReportItem item;
        item.kind = ReportItem::Cell;
        item.align = columns[i].align;
        item.edges = edges;
        item.headerRow = headerRow;
        item.font = row.fonts[i];
        item.table = m_table.id;
        item.row = rowId;
        item.rect = QRectF(x, m_y, columns[i].width, row.height);
        item.text = row.cells[i];
        items.push_back(std::move(item));
        x += columns[i].width;
    }
    // The cursor moves below the row, back to the left margin.
    m_y += row.height;
    m_x = m_marginLeft;
    m_lineHeight = 0;
    // These let the next row tell whether it continues this one and which items to edit.
    m_table.lastRowPage = m_page;
    m_table.lastRowBottom = m_y;
    m_table.lastRowFirstItem = first;
    m_table.lastRowCells = n;
    m_table.lastRowBoxBottom = borders.boxBottom && !inherentBottom;
}

// ---- files ----

bool VSPrinter::SaveDoc(const QString& file, bool)
{
    m_lastError.clear();
    // The save result is passed on, with LastError filled on failure.
    if (!ReportFile::save(m_doc, file, &m_lastError))
        return false;
    return true;
}

bool VSPrinter::LoadDoc(const QString& file, bool)
{
    m_lastError.clear();
    ReportDocument loaded;
    // Loading goes into a separate document, so a failure leaves the current one as it was.
    if (!ReportFile::load(file, loaded, &m_lastError))
        return false;
    setDocument(std::move(loaded));
    return true;
}

void VSPrinter::setDocument(ReportDocument document)
{
    m_doc = std::move(document);
    m_metrics.reset();
    m_packedBytes = 0;
    m_overlay = false;
    // The last page becomes current; an empty document leaves -1.
    m_page = m_doc.pageCount() - 1;
    m_table = TableState();
    // Marked ended, so later overlays signal DocumentChanged.
    m_ended = true;
    Q_EMIT DocumentChanged();
}

ReportDocument VSPrinter::TakeDocument()
{
    // The document is moved out, then the printer is reset to an empty, not-ended state.
    ReportDocument taken = std::move(m_doc);
    m_doc.clear();
    m_metrics.reset();
    m_packedBytes = 0;
    m_overlay = false;
    m_page = -1;
    m_table = TableState();
    m_ended = false;
    Q_EMIT DocumentChanged();
    return taken;
}

// ---- preview settings ----

void VSPrinter::setNavBar(int navBar)
{
    m_navBar = navBar;
    // Each preview setter signals, even when the value is unchanged.
    Q_EMIT ViewSettingsChanged();
}

void VSPrinter::setNavBarMenuText(const QString& text)
{
    m_navBarMenuText = text;
    Q_EMIT ViewSettingsChanged();
}

void VSPrinter::setZoomMode(int mode)
{
    m_zoomMode = mode;
    Q_EMIT ViewSettingsChanged();
}
