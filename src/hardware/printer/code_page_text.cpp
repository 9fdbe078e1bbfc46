#include "hardware/printer/code_page_text.h"

#include <iconv.h>

#include <cerrno>
#include <memory>

#include "core/errors/exceptions.h"

namespace CodePageText {

namespace {

struct IconvCloser {
  void operator()(void* handle) const { iconv_close(static_cast<iconv_t>(handle)); }
};

// One character at a time, so that a character the code page lacks is known
// exactly and either fails the text or becomes "?".
QByteArray convert(const QString& text, const char* charset, bool replace, bool* replaced) {
  // Most printed lines are plain ASCII, which every printer code page keeps as it is.
  bool ascii = true;
  for (QChar c : text) ascii = ascii && c.unicode() < 0x80;
  if (ascii) return text.toLatin1();
  iconv_t raw = iconv_open(charset, "UTF-8");
  if (raw == reinterpret_cast<iconv_t>(-1)) {
    throw RuntimeException(QStringLiteral("Unknown code page %1").arg(QLatin1String(charset)),
                           QStringLiteral("CodePageText"), QStringLiteral("encode"));
  }
  std::unique_ptr<void, IconvCloser> handle(raw);
  QByteArray out;
  out.reserve(text.size());
  const QByteArray utf8 = text.toUtf8();
  const char* in = utf8.constData();
  const char* end = in + utf8.size();
  char buffer[16];
  while (in < end) {
    // The length of one UTF-8 sequence from its lead byte.
    const auto lead = static_cast<unsigned char>(*in);
    std::size_t length = lead < 0x80 ? 1 : lead < 0xE0 ? 2 : lead < 0xF0 ? 3 : 4;
    if (length > std::size_t(end - in)) length = std::size_t(end - in);
    if (lead < 0x80) {
      out.append(*in++);
      continue;
    }
    char* source = const_cast<char*>(in);
    std::size_t left = length;
    char* target = buffer;
    std::size_t room = sizeof buffer;
    if (iconv(raw, &source, &left, &target, &room) == std::size_t(-1)) {
      iconv(raw, nullptr, nullptr, nullptr, nullptr);
      if (!replace) {
        throw RuntimeException(QStringLiteral("Character %1 cannot be printed in %2")
                                   .arg(QString::fromUtf8(in, int(length)), QLatin1String(charset)),
                               QStringLiteral("CodePageText"), QStringLiteral("encode"));
      }
      out.append('?');
      if (replaced) *replaced = true;
    } else {
      out.append(buffer, int(target - buffer));
    }
    in += length;
  }
  return out;
}

struct CodeTable {
  int number;
  const char* charset;
};

// Only tables that glibc's iconv converts to; the Asian double-byte and the
// Thai and Vietnamese tables of the printers are left to the default.
constexpr CodeTable kCodeTables[] = {
    {0, "CP437"},       {2, "CP850"},        {3, "CP860"},   {4, "CP863"},   {5, "CP865"},   {13, "CP857"},
    {14, "CP737"},      {15, "ISO-8859-7"},  {16, "CP1252"}, {17, "CP866"},  {18, "CP852"},  {19, "CP858"},
    {39, "ISO-8859-2"}, {40, "ISO-8859-15"}, {44, "CP1125"}, {45, "CP1250"}, {46, "CP1251"}, {47, "CP1253"},
    {48, "CP1254"},     {49, "CP1255"},      {50, "CP1256"}, {51, "CP1257"},
};

}  // namespace

const char* charsetForCodePage(int codePage) {
  for (const CodeTable& table : kCodeTables) {
    if (table.number == codePage) return table.charset;
  }
  return "CP866";
}

QByteArray encode(const QString& text, const char* charset) {
  return convert(text, charset, false, nullptr);
}

QByteArray encodeReplacing(const QString& text, const char* charset, bool* replaced) {
  return convert(text, charset, true, replaced);
}

}  // namespace CodePageText
