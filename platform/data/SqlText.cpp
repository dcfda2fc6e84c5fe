/*
 * Prepares SQL text in passes over one token list: tokenize splits it into blanks, words, quoted
 * names, strings, numbers and one-character symbols whose texts join back into the input; words
 * found in reservedNames are replaced by quote's output unless they act as keywords; and the
 * significant tokens are read again to find where the select list begins and, for a plain
 * one-table SELECT, the base table. Strings and quoted names are single tokens, so no word inside
 * them is ever quoted.
 */
#include "SqlText.h"

#include <vector>

namespace {

struct Token {
    enum Kind { Blank, Word, QuotedName, String, Number, Symbol } kind;
    QString text;
};

bool isWordStart(QChar c)
{
    return c.isLetter() || c == u'_';
}
bool isWordChar(QChar c)
{
    return c.isLetterOrNumber() || c == u'_' || c == u'$';
}

std::vector<Token> tokenize(const QString& sql)
{
    std::vector<Token> tokens;
    const qsizetype n = sql.size();
    qsizetype i = 0;
    while (i < n) {
        const QChar c = sql[i];
        qsizetype j = i + 1;
        Token::Kind kind = Token::Symbol;
        if (c.isSpace()) {
            while (j < n && sql[j].isSpace())
                ++j;
            kind = Token::Blank;
        } else if (c == u'\'') {
            // A string runs to the next lone quote; a doubled quote stands for one.
            while (j < n && !(sql[j] == u'\'' && (j + 1 >= n || sql[j + 1] != u'\'')))
                j += sql[j] == u'\'' ? 2 : 1;
            j = std::min(j + 1, n);
            kind = Token::String;
        } else if (c == u'"' || c == u'[' || c == u'`') {
            const QChar close = c == u'[' ? QChar(u']') : c;
            // A quoted name knows no doubled close, so "a""b" ends at its second quote.
            while (j < n && sql[j] != close)
                ++j;
            j = std::min(j + 1, n);
            kind = Token::QuotedName;
        } else if (isWordStart(c)) {
            while (j < n && isWordChar(sql[j]))
                ++j;
            kind = Token::Word;
        } else if (c.isDigit()) {
            // Letters and dots are taken too, so "12.5", "1e5" and "2x" are each one Number token.
            while (j < n && (sql[j].isLetterOrNumber() || sql[j] == u'.'))
                ++j;
            kind = Token::Number;
        }
        tokens.push_back({kind, sql.mid(i, j - i)});
        i = j;
    }
    return tokens;
}

bool is(const Token* t, const char* word)
{
    return t && t->kind == Token::Word
           && t->text.compare(QLatin1String(word), Qt::CaseInsensitive) == 0;
}

bool isSymbol(const Token* t, QChar c)
{
    return t && t->kind == Token::Symbol && t->text == c;
}

QString nameOf(const Token& t)
{
    return t.kind == Token::QuotedName ? t.text.mid(1, t.text.size() - 2) : t.text;
}

} // namespace

PreparedStatement PrepareStatement(const QString& sql, const QSet<QString>& reservedNames,
                                   const std::function<QString(const QString&)>& quote)
{
    const std::vector<Token> tokens = tokenize(sql);
    // The significant tokens (no blanks), in order, for looking around a token.
    std::vector<size_t> sig;
    for (size_t k = 0; k < tokens.size(); ++k)
        if (tokens[k].kind != Token::Blank)
            sig.push_back(k);
    // Returns null past the last significant token, so is and isSymbol read a missing neighbour as
    // no match.
    auto at = [&](size_t s) -> const Token* { return s < sig.size() ? &tokens[sig[s]] : nullptr; };

    std::vector<QString> out;
    out.reserve(tokens.size());
    for (const Token& t : tokens)
        out.push_back(t.text);

    int caseDepth = 0;
    for (size_t s = 0; s < sig.size(); ++s) {
        const Token& t = *at(s);
        const Token* prev = s > 0 ? at(s - 1) : nullptr;
        const Token* next = at(s + 1);
        // Counting CASE lets the END that closes it pass unquoted, while a reserved "end" outside
        // any CASE is quoted.
        if (is(&t, "case"))
            ++caseDepth;
        if (t.kind != Token::Word)
            continue;
        const QString word = t.text.toLower();
        if (word == u"end" && caseDepth > 0) {
            --caseDepth;
            continue;
        }
        // Only "order" followed by "by" is kept as a keyword; any other "order" is treated as a
        // name.
        if (word == u"order" && is(next, "by"))
            continue;
        // The keyword of CREATE [UNIQUE] INDEX and DROP INDEX is left as it is.
        if (word == u"index" && (is(prev, "create") || is(prev, "unique") || is(prev, "drop")))
            continue;
        if (reservedNames.contains(word))
            out[sig[s]] = quote(t.text);
    }

    // "DELETE * FROM": the '*' is dropped along with the blank after it.
    if (is(at(0), "delete") && isSymbol(at(1), u'*') && is(at(2), "from")) {
        // "DELETE * FROM t" becomes "DELETE FROM t": the '*' and the blanks after it are emptied,
        // the blank before stays.
        out[sig[1]].clear();
        for (size_t k = sig[1] + 1; k < sig[2]; ++k)
            out[k].clear();
    }

    PreparedStatement result;
    for (size_t k = 0; k < out.size(); ++k) {
        // The list start is the end of the text just after SELECT, before the blank that follows
        // it, so text inserted there lands between SELECT and the first column.
        if (!sig.empty() && k == sig[0] + 1 && is(at(0), "select"))
            result.selectListStart = result.sql.size();
        result.sql += out[k];
    }
    // When nothing follows SELECT, the loop never reaches the token after it, so the list start is
    // set to the end of the text.
    if (!sig.empty() && sig.size() == 1 && is(at(0), "select"))
        result.selectListStart = result.sql.size();

    // A plain query of one table: SELECT <names or *> FROM <table> [WHERE ...] [ORDER BY ...].
    if (is(at(0), "select") && !is(at(1), "distinct")) {
        for (size_t s = 1; s < sig.size(); ++s) {
            const Token* t = at(s);
            if (is(t, "from")) {
                const Token* table = at(s + 1);
                const Token* after = at(s + 2);
                const bool plainTable =
                    table && (table->kind == Token::Word || table->kind == Token::QuotedName);
                const bool plainRest =
                    !after || isSymbol(after, u';') || is(after, "where") || is(after, "order");
                bool grouped = false;
                // GROUP, UNION or JOIN anywhere after the table, even inside a subquery of the
                // WHERE part, leaves baseTable empty.
                for (size_t r = s + 2; r < sig.size(); ++r)
                    grouped =
                        grouped || is(at(r), "group") || is(at(r), "union") || is(at(r), "join");
                if (plainTable && plainRest && !grouped)
                    result.baseTable = nameOf(*table);
                break;
            }
            // Before FROM only names, commas, dots and '*' may stand; "SELECT a+1 FROM t" stops at
            // '+'.
            const bool plainColumn = t->kind == Token::Word || t->kind == Token::QuotedName
                                     || isSymbol(t, u',') || isSymbol(t, u'.') || isSymbol(t, u'*');
            if (!plainColumn)
                break; // a computed column: the rows are read only
        }
    }
    return result;
}
