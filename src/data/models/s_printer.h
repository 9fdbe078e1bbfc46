#pragma once

#include <QString>

#include <optional>
#include <vector>

#include "core/json/json.h"
#include "core/values/app_printer_type.h"

enum class AppPrintType { text, image };
enum class AppPrinterPaperSize { mm80, mm58 };

// One printer of `s_printers`.
struct SPrinter {
  QString id;
  QString idout;
  QString idlink;
  QString guid;
  QString parentid;
  QString isgroup;
  QString name;
  QString sysname;
  std::optional<QString> dtedit;
  QString type;
  QString ip;
  QString mac;
  QString port;
  QString typePrint;
  QString paperSize;
  QString codePage;
  QString fontSize;
  QString textSize;
  QString extra;
  QString markDeleted;
  std::optional<QString> lastDtOnline;

  // Derived on reading, never written.
  std::optional<AppPrintType> printTypeValue;
  std::optional<AppPrinterPaperSize> paperSizeValue;
  int lineWidth = 45;
  bool isOnline = false;

  static constexpr const char* table = "s_printers";

  // Fails on a `text_size` that is not an integer unless the paper is 58 mm,
  // and on a `last_dt_online` that is not text. Online means answered within
  // the last 300 s of Clock::instance() (a time ahead of it counts as online).
  static SPrinter fromJson(const Json& row);
  Json toJson() const;
  Json toLastDtJson() const;

  static int lineWidthFor(std::optional<AppPrinterPaperSize> paper, const std::optional<QString>& textSize);
};
