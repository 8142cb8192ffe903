#pragma once
// Internal: a small tokenizer for the definition statements that `Polecenie` accepts,
// enough to find table names, column definitions and their type words while keeping
// every other part of the statement as it was written.
#include <QString>
#include <cstddef>
#include <cstdint>
#include <vector>

namespace db::detail {

struct SqlToken {
    enum class Type { Word, Quoted, String, Punct };
    Type type = Type::Word;
    QString text;  // as written
    int begin = 0; // offsets into the statement
    int end = 0;

    // The identifier it names: a word as written, a quoted name without its quotes.
    QString ident() const;
    bool isWord(QStringView w) const; // a bare word, ignoring letter case
    bool isPunct(QChar c) const { return type == Type::Punct && text.size() == 1 && text[0] == c; }
};

// Splits a statement into tokens; blanks and comments are dropped. [name], "name" and
// `name` are quoted identifiers, 'text' is a string. Throws DataError on an unclosed quote.
// With `most`, only the first `most` tokens, each whole (the rest of the text is not read).
std::vector<SqlToken> tokenize(const QString& sql, std::size_t most = SIZE_MAX);

// Indexes [first, last) of the tokens of each comma-separated item inside the
// parentheses that open at token `open`; `close` receives the index of the closing one.
std::vector<std::pair<int, int>> parenItems(const std::vector<SqlToken>& t, int open, int* close);

// The span [first, last) of the type in a column definition whose name is token `name`:
// the type's words and an optional parenthesised size. Empty (first == last) when the
// definition has no type.
std::pair<int, int> typeSpan(const std::vector<SqlToken>& t, int name, int last);

} // namespace db::detail
