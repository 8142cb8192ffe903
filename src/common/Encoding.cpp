/*
 * Builds one table per code page by decoding each of the 256 byte values alone, then encodes and
 * decodes text through it. buildTable fills both directions, and tableOf keeps the two tables as
 * function-local statics built on first use and shared by every call. encode puts "?" for what the
 * table lacks, while firstUnencodable, appendEncoded and byteOf report the first such character
 * instead.
 */
#include "common/Encoding.h"

#include <QHash>
#include <QStringDecoder>

#include <algorithm>
#include <array>
#include <iconv.h>

namespace conv {

namespace {

// One code page as a table: the character of each byte and the byte of each character.
struct Table {
    // Indexed by byte; 0xFFFD marks a byte with no single character in the page.
    std::array<char16_t, 256> toUnicode{};
    // When two bytes decode to the same character, the lower byte is kept, since buildTable
    // inserts only the first.
    QHash<char16_t, char> fromUnicode;
};

// The character of one byte through glibc iconv (used when Qt has no converter for the name).
char16_t decodeByteWithIconv(const char* name, unsigned char byte)
{
    iconv_t cd = iconv_open("UTF-16LE", name);
    if (cd == reinterpret_cast<iconv_t>(-1))
        return 0xFFFD;
    char in[1] = {static_cast<char>(byte)};
    char out[4] = {};
    char* pin = in;
    char* pout = out;
    size_t inLeft = 1, outLeft = sizeof out;
    const size_t r = iconv(cd, &pin, &inLeft, &pout, &outLeft);
    iconv_close(cd);
    // An outLeft of 2 means exactly one UTF-16 unit (two of the four bytes) was written; a failed
    // conversion or any other count gives 0xFFFD.
    if (r == static_cast<size_t>(-1) || outLeft != 2)
        return 0xFFFD;
    return static_cast<char16_t>(static_cast<unsigned char>(out[0]) | (static_cast<unsigned char>(out[1]) << 8));
}

Table buildTable(const char* name)
{
    Table t;
    QStringDecoder decoder(name);
    for (int b = 0; b < 256; ++b) {
        char16_t u = 0xFFFD;
        // Bytes below 0x80 are taken as themselves without asking a converter, which
        // appendEncoded's fast path relies on.
        if (b < 0x80) {
            u = static_cast<char16_t>(b);
        } else if (decoder.isValid()) {
            const char byte = static_cast<char>(b);
            const QString s = decoder.decode(QByteArrayView(&byte, 1));
            // Cleared after each byte so a partial sequence cannot carry into the next byte's
            // result.
            decoder.resetState();
            if (s.size() == 1)
                u = s[0].unicode();
        } else {
            u = decodeByteWithIconv(name, static_cast<unsigned char>(b));
        }
        t.toUnicode[b] = u;
        if (u != 0xFFFD && !t.fromUnicode.contains(u))
            t.fromUnicode.insert(u, static_cast<char>(b));
    }
    return t;
}

const Table& tableOf(CodePage page)
{
    static const Table windows1250 = buildTable("windows-1250");
    static const Table iso88592 = buildTable("ISO-8859-2");
    // Each table is built on its first request and then shared; any page other than Windows1250
    // gets the ISO-8859-2 table.
    return page == CodePage::Windows1250 ? windows1250 : iso88592;
}

int byteOf(const Table& t, char16_t u)
{
    if (QChar::isSurrogate(u))
        return -1;
    const auto it = t.fromUnicode.constFind(u);
    return it == t.fromUnicode.cend() ? -1 : static_cast<unsigned char>(*it);
}

} // namespace

QByteArray encode(QStringView text, CodePage page)
{
    const Table& t = tableOf(page);
    QByteArray out;
    out.reserve(text.size());
    for (qsizetype i = 0; i < text.size(); ++i) {
        const char16_t u = text[i].unicode();
        // A valid pair is checked before the lookup, so it yields one "?" rather than two.
        if (QChar::isHighSurrogate(u) && i + 1 < text.size() && QChar::isLowSurrogate(text[i + 1].unicode())) {
            out.append('?'); // one "?" for the whole character
            ++i;
            continue;
        }
        const auto it = t.fromUnicode.constFind(u);
        out.append(it != t.fromUnicode.cend() ? *it : '?');
    }
    return out;
}

qsizetype firstUnencodable(QStringView text, CodePage page)
{
    const Table& t = tableOf(page);
    for (qsizetype i = 0; i < text.size(); ++i) {
        const char16_t u = text[i].unicode();
        if (QChar::isSurrogate(u) || !t.fromUnicode.contains(u))
            return i;
    }
    return -1;
}

qsizetype appendEncoded(QByteArray& out, QStringView text, CodePage page)
{
    const Table& t = tableOf(page);
    const qsizetype start = out.size();
    // grown by doubling: resize alone would grow to the exact size, copying every time
    if (out.capacity() < start + text.size())
        out.reserve(std::max(2 * out.capacity(), start + text.size()));
    // Sized at one byte per unit, because every held character is one byte; the bytes are then
    // written in place through `to`.
    out.resize(start + text.size());
    char* to = out.data() + start;
    for (qsizetype i = 0; i < text.size(); ++i) {
        const char16_t u = text[i].unicode();
        if (u < 0x80) {
            to[i] = static_cast<char>(u);
            continue;
        }
        const int b = byteOf(t, u);
        if (b < 0) {
            // Going back to `start` drops the bytes written for this text, so `out` ends as it
            // began: out "AB", text "a₽b" in Windows-1250 writes "a" at 2, finds no byte for ₽,
            // returns to "AB" and gives 1.
            out.resize(start);
            return i;
        }
        to[i] = static_cast<char>(b);
    }
    return -1;
}

int byteOf(char16_t u, CodePage page) { return byteOf(tableOf(page), u); }

QString decode(const QByteArray& bytes, CodePage page)
{
    const Table& t = tableOf(page);
    QString out;
    out.reserve(bytes.size());
    for (char b : bytes)
        out += QChar(t.toUnicode[static_cast<unsigned char>(b)]);
    return out;
}

} // namespace conv
