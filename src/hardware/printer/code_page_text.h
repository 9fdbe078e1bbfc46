#pragma once

#include <QByteArray>
#include <QString>

// Printer text in a legacy code page through iconv. Control characters of
// the line markers pass through unchanged.
namespace CodePageText {

// The iconv name of the character table that `ESC t n` selects on the common
// ESC/POS printers. CP866 for 7 (the printers' setting when none is stored)
// and for every number the table does not know.
const char* charsetForCodePage(int codePage);

// Throws a RuntimeException when a character has no place in the code page.
QByteArray encode(const QString& text, const char* charset = "CP866");
// Every character the code page lacks becomes "?"; `replaced` says whether any did.
QByteArray encodeReplacing(const QString& text, const char* charset, bool* replaced = nullptr);

}  // namespace CodePageText
