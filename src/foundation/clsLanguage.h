#pragma once

#include "platform/format/Currency.h"

#include <QString>

// The language of the texts: each text holds the Afrikaans wording, "|" and the English wording.
class clsLanguage
{
public:
    int Language() const { return m_language; }
    void setLanguage(int language) { m_language = language; }

    // The half of a bilingual text for the current language; a text without "|" unchanged.
    QString GetString(const QString& vString) const;
    // One word per digit, "Rand" at the point, the cents word at the end (receipt amount line).
    QString AmountInWords(const Currency& vAmount) const;

private:
    int m_language = 0; // 0 Afrikaans, anything else English
};
