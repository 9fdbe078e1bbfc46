#pragma once

#include <QString>
#include <QStringList>

#include "core/json/json.h"
#include "hardware/printer/printer_status.h"

// Expands a text template with a document's data into printed lines at one
// printer's number of characters per line. One command per template line:
// &textLeft, &textRight, &textCenter, &hr, &br, &row, &row3, &forRow,
// &forRow3, &qrData, &qrText, &logoImg; a trailing "?? {key}" drops the line
// when the key's value is empty, false, "null" or a zero amount.
// Placeholders {key} and {labels.x} / {content.x} are filled from the data;
// a comma from a dotted placeholder is written "^^" (the stored form of a job
// joins lines with ", ").
class GeneratorText {
 public:
  explicit GeneratorText(int textSize = 45, QString currencySymbol = QStringLiteral("$"));

  int textSize;

  // Never throws: a failure is logged and gives the one line "error". An
  // empty data map is a failed document and gives no lines.
  QStringList templateToList(const QString& templateText, const Json& data,
                             bool usePrinterMethods = false) const;

  QString text(const QString& value, AppPrinterAlignment align = AppPrinterAlignment::left) const;
  QStringList splitAndAlignText(const QString& value,
                                AppPrinterAlignment align = AppPrinterAlignment::left) const;
  QString row(const QString& left, const QString& right) const;
  QStringList splitAndAlignTextRow(const QString& left, const QString& right) const;
  QString row3(const QString& first, const QString& second, const QString& third) const;
  QString hr(const QString& value) const;
  QString replaceVariableToData(const QString& value, const Json& data) const;
  static QString getLineFunction(const QString& line);

 private:
  bool dropsLine(const QString& condition) const;
  void expandLine(const QString& line, const Json& data, bool usePrinterMethods, QStringList& out) const;
  void forRow(const QString& argument, const Json& data, bool three, bool usePrinterMethods,
              QStringList& out) const;

  QString currencySymbol_;
};
