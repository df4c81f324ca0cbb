// clsTransaction::PrintReceipt: the receipt of a receipt transaction on the report renderer.
#include "ledger/clsTransaction.h"

#include "foundation/Globals.h"
#include "foundation/preview/frmReport.h"
#include "ledger/clsAccount.h"
#include "platform/format/Format.h"
#include "platform/widgets/StdDialogs.h"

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

void drawReceipt(const clsTransaction& t)
{
    frmReport preview;
    VSPrinter& vp = preview.vp();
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

    vp.EndDoc();
    // Receipts carry no page numbers.
    preview.ShowModal();
}

} // namespace

void clsTransaction::PrintReceipt() const
{
    if (m_tType != ReceiptType)
        return;
    const int receiptPrint = int(vb::Val(AppOptions.Item(QStringLiteral("ReceiptPrint")).OptValue().toString()));
    if (receiptPrint == 1)
        return;
    if (receiptPrint == 2 && AppMessageBox.Show(txt("Druk kwitansie?|Print receipt|"),
                                                StdDialogs::YesNoQuestion, ProgramTitle()) == StdDialogs::No)
        return;
    drawReceipt(*this);
}

void clsTransaction::PrintReceipt(const QVariant&) const
{
    // A reprint: the option is not asked.
    if (m_tType != ReceiptType)
        return;
    drawReceipt(*this);
}
