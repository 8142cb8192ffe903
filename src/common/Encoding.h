#pragma once
// Byte output of text in the Polish code pages for the files the payroll writes (transfer files,
// the social-insurance document file): Windows-1250 and ISO-8859-2. A character the code page
// cannot hold becomes "?" (one per character, also outside the 16-bit range). Also the reverse,
// for reading such files back. The tables come once from Qt's converters (QStringDecoder with
// "windows-1250" / "ISO-8859-2", available with ICU) or, when Qt has none, from glibc iconv;
// the machine's locale plays no part.
//   toWindows1250("Zażółć") -> 5A 61 BF F3 B3 E6     toIso88592("Zażółć") -> 5A 61 BF F3 B3 E6
//   toWindows1250("ś")      -> 9C                    toIso88592("ś")      -> B6
//   toWindows1250("€")      -> 80                    toIso88592("€")      -> "?"
#include <QByteArray>
#include <QString>
#include <QStringView>

namespace conv {

enum class CodePage { Windows1250, Iso88592 };

QByteArray encode(QStringView text, CodePage page);
QString decode(const QByteArray& bytes, CodePage page);

// The position of the first character of `text` the code page cannot hold (a surrogate
// pair counts as one character, at its first half); -1 when it holds them all.
//   firstUnencodable("Łódź", Windows1250) -> -1    firstUnencodable("a₽b", Windows1250) -> 1
qsizetype firstUnencodable(QStringView text, CodePage page);

// Appends the bytes of `text` to `out` when the code page holds every character of it and
// gives -1; otherwise appends nothing and gives the position firstUnencodable gives. One
// pass, no text or bytes of its own (a file of many lines is built this way).
qsizetype appendEncoded(QByteArray& out, QStringView text, CodePage page);

// The byte of one UTF-16 unit in the code page, or -1 when the page lacks it (a surrogate,
// half of a character outside the 16-bit range, is never held): a file built byte by byte
// encodes its characters one at a time.
//   byteOf(u'ś', Iso88592) -> 0xB6    byteOf(u'€', Iso88592) -> -1
int byteOf(char16_t u, CodePage page);

inline QByteArray toWindows1250(QStringView text) { return encode(text, CodePage::Windows1250); }
inline QByteArray toIso88592(QStringView text) { return encode(text, CodePage::Iso88592); }

} // namespace conv
