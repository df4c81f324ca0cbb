/*
 * Compiles a Like pattern once into a list of tokens, then tests case-folded text against them.
 * The constructor folds the pattern and turns each wildcard into a token. matches folds the input
 * the same way and walks tokens and characters side by side. matchOne decides one non-star token
 * against one character, while stars are handled in matches itself.
 */
#include "platform/db/LikePattern.h"

LikePattern::LikePattern(const QString& pattern)
{
    const QString p = pattern.toCaseFolded();
    for (int i = 0; i < p.size(); ++i) {
        const QChar c = p[i];
        Token t;
        if (c == u'*') {
            // A run of stars becomes one AnyText token, so "a**b" behaves as "a*b" and matching
            // keeps a single backtrack point for it.
            if (!m_tokens.isEmpty() && m_tokens.last().kind == Token::AnyText)
                continue;
            t.kind = Token::AnyText;
        } else if (c == u'?') {
            t.kind = Token::AnyChar;
        } else if (c == u'#') {
            t.kind = Token::Digit;
        } else if (c == u'[') {
            // The set ends at the first ']' after the '[', so "]" cannot be a member: "[a]]" is
            // the set "a" followed by a literal "]".
            const int close = int(p.indexOf(u']', i + 1));
            if (close < 0) { // an unclosed bracket is taken literally
                t.ch = c;
            } else {
                QString body = p.mid(i + 1, close - i - 1);
                t.kind = Token::Set;
                // A lone "!" as in "[!]" is a set holding "!" itself, not an empty negated set.
                if (body.startsWith(u'!') && body.size() > 1) {
                    t.negated = true;
                    body.remove(0, 1);
                }
                for (int k = 0; k < body.size(); ++k) {
                    // Each member is stored as a pair of range ends: "a-c" gives "ac", a single
                    // "x" gives "xx", and a trailing "-" stays plain, so "[a-]" gives "aa--".
                    if (k + 2 < body.size() && body[k + 1] == u'-') {
                        t.set += body[k];
                        t.set += body[k + 2];
                        k += 2;
                    } else {
                        t.set += body[k];
                        t.set += body[k];
                    }
                }
                // The loop's ++i then steps past the ']'.
                i = close;
            }
        } else {
            t.ch = c;
        }
        m_tokens.append(t);
    }
}

bool LikePattern::matchOne(const Token& t, QChar c) const
{
    switch (t.kind) {
    case Token::Literal:
        return t.ch == c;
    case Token::AnyChar:
        return true;
    case Token::Digit:
        return c.isDigit();
    case Token::Set: {
        bool in = false;
        // Both pattern and input were folded, so "[A-Z]" in the pattern already reads as "[a-z]"
        // here.
        for (int k = 0; k + 1 < t.set.size(); k += 2)
            if (c >= t.set[k] && c <= t.set[k + 1])
                in = true;
        return in != t.negated;
    }
    case Token::AnyText:
        // AnyText never reaches here from matches, and gives false.
        break;
    }
    return false;
}

bool LikePattern::matches(const QString& input) const
{
    const QString s = input.toCaseFolded();
    // Greedy matching with one backtrack point per star: linear in practice, never exponential.
    int ti = 0, si = 0;
    int starT = -1, starS = 0;
    const int nt = int(m_tokens.size()), ns = int(s.size());
    // On a star, note its token and input position; on a match, advance both; on a mismatch after
    // a star, let the star take one more character and retry. With "*b" against "ab", 'b' fails on
    // 'a', starS becomes 1, 'b' matches 'b', and all tokens are used.
    while (si < ns) {
        if (ti < nt && m_tokens[ti].kind == Token::AnyText) {
            starT = ti++;
            starS = si;
        } else if (ti < nt && matchOne(m_tokens[ti], s[si])) {
            ++ti;
            ++si;
        } else if (starT >= 0) {
            ti = starT + 1;
            si = ++starS;
        } else {
            return false;
        }
    }
    // Stars left at the end match the empty rest, so "a*" matches "a".
    while (ti < nt && m_tokens[ti].kind == Token::AnyText)
        ++ti;
    // Any other token left means the input ran out first: "ab?" against "ab" stops at ti 2 of 3
    // and fails.
    return ti == nt;
}
