/*
 * Picks one half of "Afrikaans|English" texts by m_language, and spells out amounts one digit at a
 * time.
 */
#include "foundation/clsLanguage.h"

#include "foundation/Globals.h"
#include "platform/format/Format.h"

QString clsLanguage::GetString(const QString& vString) const
{
    const qsizetype bar = vString.indexOf(u'|');
    if (bar < 0)
        return vString;
    // "sent|cents" gives "sent" for language 0 and "cents" for any other value.
    return m_language != 0 ? vString.mid(bar + 1) : vString.left(bar);
}

QString clsLanguage::AmountInWords(const Currency& vAmount) const
{
    static const char* const afrikaans[] = {"Nul", "Een", "Twee", "Drie", "Vier", "Vyf", "Ses", "Sewe", "Agt", "Nege"};
    static const char* const english[] = {"Zero", "One", "Two", "Three", "Four", "Five", "Six", "Seven", "Eight", "Nine"};
    // The language comes from the global AppLanguage, not from this object.
    const char* const* words = AppLanguage.Language() != 0 ? english : afrikaans;
    const QString text = vb::Format(vAmount, QStringLiteral("##########0.00"));
    QString result;
    // If Format gives "12.50", Afrikaans reads "Een Twee Rand Vyf Nul sent". Signs and separators
    // are skipped.
    for (const QChar c : text) {
        if (c == u'.')
            result += QStringLiteral("Rand ");
        else if (c.isDigit())
            result += QString::fromLatin1(words[c.digitValue()]) + u' ';
    }
    result += AppLanguage.GetString(QStringLiteral("sent|cents"));
    return result.trimmed();
}
