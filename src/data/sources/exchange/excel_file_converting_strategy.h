#pragma once

#include <QString>

#include <memory>

#include <qcoro/qcorotask.h>

#include "data/models/exchange/excel_sheets.h"
#include "data/models/exchange/exchange_file.h"

class DioClient;

// Between the rows of a workbook and its file: the export writes the file
// here on the terminal; the import has the server turn a picked file into
// rows.
class ExcelFileConvertingStrategy {
 public:
  virtual ~ExcelFileConvertingStrategy() = default;
  // A new workbook "<fileName>.xlsx" in memory: the sheets in the map's
  // order, numbers as number cells (reals showing two decimals), everything
  // else as text cells. Throws RuntimeException when the writer fails.
  virtual QCoro::Task<ExchangeFile> makeFile(ExcelSheets sheets, QString fileName) const = 0;
  // Uploads the file to "/excelToJSON" and gives its sheets in the answer's
  // order. Throws when the file cannot be read, the request fails or the
  // answer is no object of lists of rows (an error answer among them).
  virtual QCoro::Task<ExcelSheets> extractData(ExchangeFile file) const = 0;

  class Local;
  class Remote;

  // makeFile's work, for callers that run it off the event loop.
  static ExchangeFile writeWorkbook(const ExcelSheets& sheets, const QString& fileName);
};

class ExcelFileConvertingStrategy::Local : public ExcelFileConvertingStrategy {
 public:
  QCoro::Task<ExchangeFile> makeFile(ExcelSheets sheets, QString fileName) const override;
};

class ExcelFileConvertingStrategy::Remote : public ExcelFileConvertingStrategy::Local {
 public:
  // `client`: the shared HTTP client, pointed at the current server before
  // each upload.
  explicit Remote(std::shared_ptr<DioClient> client);
  QCoro::Task<ExcelSheets> extractData(ExchangeFile file) const override;

 private:
  std::shared_ptr<DioClient> client_;
};
