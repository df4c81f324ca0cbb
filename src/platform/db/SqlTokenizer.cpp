/*
 * Splits a Jet-dialect statement into tokens in one left-to-right pass. The first character of
 * each token picks its kind: a quote, a bracket, a hash, a digit or leading dot, a name character,
 * the ? parameter, or otherwise a symbol. Each token records its start offset. The list always
 * ends with an End token placed at the statement's length, so a parser can look ahead without
 * bounds checks. Text that cannot be read throws a DaoError that quotes at most the first 200
 * characters of the statement.
 */
#include "platform/db/SqlToken.h"

#include "platform/db/DaoError.h"

// The comparison ignores case and skips bracketed names, so [Select] stays a name and is never
// taken as the keyword.
bool SqlToken::isWord(const char* upperWord) const
{
    return kind == Identifier && !bracketed
        && text.compare(QLatin1String(upperWord), Qt::CaseInsensitive) == 0;
}

bool SqlToken::isSymbol(const char* symbol) const
{
    return kind == Symbol && text == QLatin1String(symbol);
}

namespace {

bool isIdentStart(QChar c)
{
    // Any character above ASCII starts a name, whether or not it is a letter.
    return c.isLetter() || c == u'_' || c.unicode() > 127;
}

bool isIdentPart(QChar c)
{
    // Digits and $ may continue a name but cannot start one, so 2x is read as the number 2
    // followed by the name x.
    return c.isLetterOrNumber() || c == u'_' || c == u'$' || c.unicode() > 127;
}

[[noreturn]] void syntaxError(const QString& sql)
{
    // Only the first 200 characters are quoted, which keeps the message short for long statements.
    throw DaoError(3075, QStringLiteral("Syntax error in query expression '%1'.").arg(sql.left(200)));
}

} // namespace

QList<SqlToken> tokenizeSql(const QString& sql)
{
    QList<SqlToken> tokens;
    const int n = int(sql.size());
    int i = 0;
    while (i < n) {
        const QChar c = sql[i];
        if (c.isSpace()) {
            ++i;
            continue;
        }
        SqlToken t;
        t.position = i;
        if (c == u'\'' || c == u'"') {
            const QChar quote = c;
            QString text;
            ++i;
            bool closed = false;
            while (i < n) {
                // A doubled quote inside the string stands for one quote: 'it''s' gives it's, and
                // the scan goes on.
                if (sql[i] == quote) {
                    if (i + 1 < n && sql[i + 1] == quote) {
                        text += quote;
                        i += 2;
                        continue;
                    }
                    ++i;
                    closed = true;
                    break;
                }
                text += sql[i++];
            }
            if (!closed)
                syntaxError(sql);
            t.kind = SqlToken::String;
            t.text = text;
        } else if (c == u'[') {
            // A bracketed name has no escape, and the first ] closes it; [Order Details] gives
            // Order Details with its space kept.
            const int close = int(sql.indexOf(u']', i + 1));
            if (close < 0)
                syntaxError(sql);
            t.kind = SqlToken::Identifier;
            t.bracketed = true;
            t.text = sql.mid(i + 1, close - i - 1);
            i = close + 1;
        } else if (c == u'#') {
            // The closing hash may be at most 40 characters past the opening one, and the text
            // between the hashes is trimmed.
            const int close = int(sql.indexOf(u'#', i + 1));
            if (close < 0 || close - i > 40)
                syntaxError(sql);
            t.kind = SqlToken::Date;
            t.text = sql.mid(i + 1, close - i - 1).trimmed();
            i = close + 1;
        } else if (c.isDigit() || (c == u'.' && i + 1 < n && sql[i + 1].isDigit())) {
            int j = i;
            while (j < n && sql[j].isDigit())
                ++j;
            if (j < n && sql[j] == u'.') {
                ++j;
                while (j < n && sql[j].isDigit())
                    ++j;
            }
            // The exponent is taken only if digits follow it. For 1e5 the number is 1e5. For 1e+
            // the number stops at 1, and e and + become separate tokens.
            if (j < n && (sql[j] == u'e' || sql[j] == u'E')) {
                int k = j + 1;
                if (k < n && (sql[k] == u'+' || sql[k] == u'-'))
                    ++k;
                if (k < n && sql[k].isDigit()) {
                    while (k < n && sql[k].isDigit())
                        ++k;
                    j = k;
                }
            }
            t.kind = SqlToken::Number;
            t.text = sql.mid(i, j - i);
            i = j;
        } else if (isIdentStart(c)) {
            int j = i + 1;
            while (j < n && isIdentPart(sql[j]))
                ++j;
            t.kind = SqlToken::Identifier;
            t.text = sql.mid(i, j - i);
            i = j;
        } else if (c == u'?') {
            t.kind = SqlToken::Parameter;
            t.text = QStringLiteral("?");
            ++i;
        } else {
            t.kind = SqlToken::Symbol;
            const QString two = sql.mid(i, 2);
            // Two-character operators are tested first so <= is not split into < and =; != is
            // stored as <> so later code sees one spelling of not-equal.
            if (two == QStringLiteral("<>") || two == QStringLiteral("<=") || two == QStringLiteral(">=") || two == QStringLiteral("!=")) {
                t.text = two == QStringLiteral("!=") ? QStringLiteral("<>") : two;
                i += 2;
            } else if (QStringLiteral("(),.;=<>+-*/\\&^!").contains(c)) {
                t.text = QString(c);
                ++i;
            } else {
                // Any other character, such as @ or {, is refused.
                syntaxError(sql);
            }
        }
        tokens.append(t);
    }
    // End carries no text.
    SqlToken end;
    end.position = n;
    tokens.append(end);
    return tokens;
}
