#pragma once

#include <QList>
#include <QString>

// A Like pattern with Jet's wildcards: * any text, ? one character, # one digit, [abc], [a-z]
// and [!abc] one character of (or not of) a set. "%" and "_" are plain characters. Case is
// ignored, for non-ASCII letters too.
class LikePattern
{
public:
    explicit LikePattern(const QString& pattern);
    bool matches(const QString& text) const;

private:
    struct Token
    {
        enum Kind { Literal, AnyText, AnyChar, Digit, Set };
        Kind kind = Literal;
        QChar ch;
        QString set; // pairs of range ends for Set
        bool negated = false;
    };
    bool matchOne(const Token& t, QChar c) const;

    QList<Token> m_tokens;
};
