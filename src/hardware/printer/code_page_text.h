#pragma once

#include <QByteArray>
#include <QString>

// Printer text in a legacy code page through iconv. Control characters of
// the line markers pass through unchanged.
namespace CodePageText {

// Throws a RuntimeException when a character has no place in the code page.
QByteArray encode(const QString& text, const char* charset = "CP866");
// Every character the code page lacks becomes "?"; `replaced` says whether any did.
QByteArray encodeReplacing(const QString& text, const char* charset, bool* replaced);

}  // namespace CodePageText
