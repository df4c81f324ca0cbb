// clsTransaction::ReceiptPrintout and PrintReceipt: the receipt of a receipt transaction laid out on a
// printout, and shown in the print preview.
#include "foundation/Dialogue.h"
#include "foundation/printout/PrintoutPreview.h"
#include "ledger/clsTransaction.h"

#include "foundation/Globals.h"
#include "foundation/printout/Printout.h"
#include "ledger/clsAccount.h"
#include "platform/core/BoxCodes.h"
#include "platform/format/Format.h"

#include <QImage>
#include <cmath>

namespace {

const QString CrLf = QStringLiteral("\r\n");
const QString ReceiptType = QStringLiteral("R");

// Amounts stand on the receipt without their sign: the main line of a receipt is a debit,
// the lines it is split into are credits.
QString rands(Currency amount)
{
    return vb::Format(amount.abs(), QStringLiteral("R0.00"));
}

PrintedReport drawReceipt(const clsTransaction& t)
{
    Printout out;
    VSPrinter& vp = out.vp();
    vp.setOrientation(VSPrinter::orPortrait);
    vp.setTableBorder(0);
    vp.StartDoc();

    vp.setFontSize(16);
    vp.setFontBold(true);
    const QString title = txt("Kwitansie|Receipt");
    // Rounded half to even, as the renderer's whole twips are.
    const double titleWidth = std::nearbyint(vp.TextWidth(title));
    vp.setCurrentX((vp.PageWidth() - titleWidth) / 2);
    vp.setText(title);

    vp.setFontSize(12);
    vp.setText(CrLf);
    vp.setTableBorder(4);
    vp.AddTableCells(QStringLiteral("<3000|<4000|>3000"), {},
                     {txt("Datum|Date") + QStringLiteral(" : ") + vb::Format(t.TDate(), QStringLiteral("DD/MM/YYYY")), QString(),
                      txt("Kwitansie nr|Receipt no") + QStringLiteral(" : ") + t.DocNo()},
                     true);

    vp.setText(CrLf);
    vp.setFontBold(false);
    vp.setText(txt("Met dank ontvang van : |Greatfully received from : "));
    vp.setFontBold(true);
    vp.setText(t.TDetail());
    vp.setFontBold(false);
    vp.setText(CrLf);

    // The main line holds the whole amount received; a record without lines shows nothing
    // received rather than failing.
    const Currency amount = t.Lines().Count() > 0 ? t.Lines().Item(1).Amount().abs() : Currency();
    vp.setText(txt("Die bedrag van : |The amount of : "));
    vp.setFontBold(true);
    vp.setText(rands(amount) + QStringLiteral(" (") + AppLanguage.AmountInWords(amount) + QStringLiteral(")"));
    vp.setFontBold(false);
    vp.setText(CrLf);

    // The accounts the money went to; the main line (cash or bank) is not listed.
    vp.StartTable();
    vp.setTableBorder(4);
    for (int p = 2; p <= t.Lines().Count(); ++p) {
        const TLine& line = t.Lines().Item(p);
        clsAccount account;
        account.TFetch(QVariant(line.AccNo()));
        vp.AddTableCells(QStringLiteral("<2000|<4000|>1600|<2400"), {},
                         {QString(), account.AccName(), rands(line.Amount()), QString()}, true);
    }
    vp.EndTable();

    vp.setText(CrLf);
    vp.setText(txt("Nota : |Note : "));
    vp.setText(t.Notes());
    vp.setText(CrLf);

    vp.DrawLine(0, vp.CurrentY(), vp.PageWidth(), vp.CurrentY());

    const QString pictureFile = AppOptions.Item(QStringLiteral("ReceiptFile")).OptValue().toString();
    if (!pictureFile.isEmpty()) {
        // A picture that cannot be read is left out; the receipt itself still prints.
        const QImage picture(pictureFile);
        if (!picture.isNull())
            vp.DrawPicture(picture, 2000, vp.CurrentY(), vp.PageWidth() - 4000,
                           vp.PageHeight() - (vp.CurrentY() + vp.MarginBottom()), 10);
    }

    // Receipts carry no page numbers.
    return out.Finish(false);
}

} // namespace

std::optional<PrintedReport> clsTransaction::ReceiptPrintout() const
{
    if (m_tType != ReceiptType)
        return std::nullopt;
    return drawReceipt(*this);
}

namespace {

void showReceipt(const clsTransaction& t)
{
    std::optional<PrintedReport> printed = t.ReceiptPrintout();
    if (printed)
        PrintoutPreview::Show(std::move(*printed));
}

} // namespace

void clsTransaction::PrintReceipt() const
{
    const Outcome due = ReceiptDue();
    if (due.kind() == Outcome::Kind::NothingToDo)
        return;
    if (due.kind() == Outcome::Kind::Question && Dialogue::current().Show(due.messages().front()) == BoxCodes::No)
        return;
    showReceipt(*this);
}

void clsTransaction::PrintReceipt(const QVariant&) const
{
    // A reprint: the option is not asked.
    showReceipt(*this);
}
