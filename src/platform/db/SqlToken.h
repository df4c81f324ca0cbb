#pragma once

#include <QList>
#include <QString>

// A token of a statement in the Jet dialect.
struct SqlToken
{
    enum Kind {
        End,
        Identifier, // plain word (keywords too) or [bracketed name]
        Number,
        String,     // '...' or "..." with the quotes removed and doubled quotes undone
        Date,       // #...# with the hashes removed
        Parameter,  // ?
        Symbol      // operators and punctuation: ( ) , . ; = <> < > <= >= + - * / \ & ^ !
    };

    Kind kind = End;
    QString text;
    bool bracketed = false; // an identifier written in [ ] is never a keyword
    int position = 0;       // offset in the statement, for messages

    bool isWord(const char* upperWord) const; // unbracketed identifier equal to the keyword
    bool isSymbol(const char* symbol) const;
};

// Splits a statement into tokens; throws DaoError 3075 on text it cannot read
// (an unclosed quote, bracket or date).
QList<SqlToken> tokenizeSql(const QString& sql);
