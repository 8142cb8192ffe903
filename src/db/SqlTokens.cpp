/*
 * Splits a definition statement into tokens that keep their text and offsets, then finds pieces
 * among them by token index. tokenize drops blanks and comments and sorts what remains into words,
 * quoted names, strings and single punctuation marks. parenItems splits a parenthesised list at
 * its top-level commas, and typeSpan finds the type words after a column's name. Both work on
 * indexes into tokenize's vector, so a caller tokenizes first and passes token positions.
 */
#include "db/SqlTokens.h"

#include "db/DataError.h"

namespace db::detail {

QString SqlToken::ident() const
{
    if (type != Type::Quoted)
        return text;
    // Drops the outer quotes, then collapses doubled quotes except inside brackets: "a""b" gives
    // a"b, while [a]]b] keeps a]]b as written.
    QString inner = text.mid(1, text.size() - 2);
    const QChar q = text[0];
    if (q != QLatin1Char('['))
        inner.replace(QString(2, q), QString(q));
    return inner;
}

bool SqlToken::isWord(QStringView w) const { return type == Type::Word && text.compare(w, Qt::CaseInsensitive) == 0; }

std::vector<SqlToken> tokenize(const QString& sql, std::size_t most)
{
    std::vector<SqlToken> out;
    const int n = int(sql.size());
    int i = 0;
    auto isWordChar = [](QChar c) { return c.isLetterOrNumber() || c == QLatin1Char('_') || c == QLatin1Char('$'); };
    // With `most` reached, the loop stops and the rest of the text is never read, so a later
    // unclosed quote throws nothing.
    while (i < n && out.size() < most) {
        const QChar c = sql[i];
        if (c.isSpace()) {
            ++i;
            continue;
        }
        // A line comment runs up to the newline; the newline itself is then skipped as a blank.
        if (c == QLatin1Char('-') && i + 1 < n && sql[i + 1] == QLatin1Char('-')) {
            while (i < n && sql[i] != QLatin1Char('\n'))
                ++i;
            continue;
        }
        if (c == QLatin1Char('/') && i + 1 < n && sql[i + 1] == QLatin1Char('*')) {
            const int e = int(sql.indexOf(QStringLiteral("*/"), i + 2));
            // An unclosed block comment swallows the rest of the text without an error, unlike an
            // unclosed quote.
            i = e < 0 ? n : e + 2;
            continue;
        }
        SqlToken t;
        t.begin = i;
        if (isWordChar(c)) {
            while (i < n && isWordChar(sql[i]))
                ++i;
            t.type = SqlToken::Type::Word;
        } else if (c == QLatin1Char('[') || c == QLatin1Char('"') || c == QLatin1Char('`') || c == QLatin1Char('\'')) {
            const QChar closing = c == QLatin1Char('[') ? QLatin1Char(']') : c;
            ++i;
            for (;;) {
                if (i >= n)
                    throw DataError(QStringLiteral("Niezamknięty cudzysłów w poleceniu"), sql);
                if (sql[i] == closing) {
                    // a doubled quote stands for itself (not inside [...])
                    if (c != QLatin1Char('[') && i + 1 < n && sql[i + 1] == closing) {
                        i += 2;
                        continue;
                    }
                    ++i;
                    break;
                }
                ++i;
            }
            t.type = c == QLatin1Char('\'') ? SqlToken::Type::String : SqlToken::Type::Quoted;
        } else {
            // Any other character, even one of a two-character operator such as <=, becomes a
            // Punct token of its own.
            ++i;
            t.type = SqlToken::Type::Punct;
        }
        t.end = i;
        t.text = sql.mid(t.begin, t.end - t.begin);
        out.push_back(std::move(t));
    }
    return out;
}

std::vector<std::pair<int, int>> parenItems(const std::vector<SqlToken>& t, int open, int* close)
{
    std::vector<std::pair<int, int>> items;
    int depth = 0;
    int start = open + 1;
    for (int i = open; i < int(t.size()); ++i) {
        if (t[i].isPunct(QLatin1Char('('))) {
            ++depth;
        } else if (t[i].isPunct(QLatin1Char(')'))) {
            if (--depth == 0) {
                // An empty item, as in "()" or after a trailing comma, is left out. For ( a , b )
                // at tokens 0 to 4, the items are (1,2) and (3,4).
                if (i > start)
                    items.emplace_back(start, i);
                if (close)
                    *close = i;
                return items;
            }
        } else if (depth == 1 && t[i].isPunct(QLatin1Char(','))) {
            items.emplace_back(start, i);
            start = i + 1;
        }
    }
    throw DataError(QStringLiteral("Niezamknięty nawias w poleceniu"));
}

std::pair<int, int> typeSpan(const std::vector<SqlToken>& t, int name, int last)
{
    static const QStringView stops[] = {u"CONSTRAINT", u"PRIMARY", u"NOT",        u"NULL",      u"UNIQUE", u"CHECK",
                                        u"DEFAULT",    u"COLLATE", u"REFERENCES", u"GENERATED", u"AS"};
    int i = name + 1;
    const int first = i;
    // For "x VARCHAR(10) NOT NULL", the words stop at '(', and the size below extends the span
    // through ")", so NOT and NULL stay outside it.
    while (i < last && t[i].type == SqlToken::Type::Word) {
        bool stop = false;
        for (QStringView s : stops)
            stop = stop || t[i].isWord(s);
        if (stop)
            break;
        ++i;
    }
    // A parenthesis counts as a size only after at least one type word.
    if (i > first && i < last && t[i].isPunct(QLatin1Char('('))) {
        int depth = 0;
        for (; i < last; ++i) {
            if (t[i].isPunct(QLatin1Char('(')))
                ++depth;
            else if (t[i].isPunct(QLatin1Char(')')) && --depth == 0) {
                ++i;
                break;
            }
        }
    }
    return {first, i};
}

} // namespace db::detail
