/*
 * Turns sheets of rows into an .xlsx file on the terminal, and has the server turn an uploaded
 * file back into sheets. Writing goes through libxlsxwriter into a temporary file, whose bytes are
 * then read into the ExchangeFile; Local runs that work off the event loop. Remote inherits the
 * writing and adds the upload, which selects the target server before it posts. Failures leave as
 * exceptions: RuntimeException for local files and the writer, RemoteException for a missing or
 * unusable answer.
 */
#include "data/sources/exchange/excel_file_converting_strategy.h"

#include <QFile>
#include <QTemporaryFile>

#include <xlsxwriter.h>

#include "core/async/off_loop.h"
#include "core/errors/exceptions.h"
#include "core/json/json.h"
#include "core/utils/old_utils.h"
#include "data/db/dio_client.h"
#include "data/sources/remote/remote_target.h"

namespace {

const QString kConverterClass = QStringLiteral("ExcelFileConvertingStrategy");

// Never returns, so the code after a failed check can rely on the workbook or sheet being there.
[[noreturn]] void workbookFailed(const QString& what, lxw_error error) {
  throw RuntimeException(what + QStringLiteral(": ") + QString::fromUtf8(lxw_strerror(error)), kConverterClass,
                         QStringLiteral("makeFile"));
}

// Closes a workbook the writer did not finish, so that nothing leaks.
struct WorkbookHandle {
  // Null means there is nothing to close; writeWorkbook sets it back to null once it closes the
  // book itself.
  lxw_workbook* book = nullptr;
  ~WorkbookHandle() {
    if (book) workbook_close(book);
  }
};

}  // namespace

ExchangeFile ExcelFileConvertingStrategy::writeWorkbook(const ExcelSheets& sheets, const QString& fileName) {
  // The writer works on a file; it lives only until its bytes are read back.
  QTemporaryFile file;
  if (!file.open()) {
    throw RuntimeException(QStringLiteral("no temporary file: ") + file.errorString(), kConverterClass,
                           QStringLiteral("makeFile"));
  }
  // Closing keeps the file on disk and its name reserved; the writer opens it again by path.
  file.close();
  const QByteArray path = QFile::encodeName(file.fileName());
  WorkbookHandle handle;
  handle.book = workbook_new(path.constData());
  if (!handle.book) workbookFailed(QStringLiteral("no workbook"), LXW_ERROR_MEMORY_MALLOC_FAILED);
  // An empty text keeps its cell, so a row keeps its length for readers.
  lxw_format* blank = workbook_add_format(handle.book);
  // Money shows its cents; a spreadsheet sums number cells.
  lxw_format* cents = workbook_add_format(handle.book);
  format_set_num_format(cents, "0.00");
  for (const auto& [name, rows] : sheets.entries()) {
    const QByteArray sheetName = name.toUtf8();
    // Checked first because adding a sheet answers a bad name with a mere null, while this gives
    // the reason, such as a name too long or already used.
    const lxw_error refused = workbook_validate_sheet_name(handle.book, sheetName.constData());
    if (refused != LXW_NO_ERROR) workbookFailed(QStringLiteral("no sheet ") + name, refused);
    lxw_worksheet* sheet = workbook_add_worksheet(handle.book, sheetName.constData());
    if (!sheet) workbookFailed(QStringLiteral("no sheet ") + name, LXW_ERROR_MEMORY_MALLOC_FAILED);
    for (qsizetype r = 0; r < rows.size(); ++r) {
      const ExcelRow& row = rows.at(r);
      for (qsizetype c = 0; c < row.size(); ++c) {
        const ExcelCell& cell = row.at(c);
        const QByteArray text = cell.toText().toUtf8();
        const auto at = static_cast<lxw_row_t>(r);
        const auto column = static_cast<lxw_col_t>(c);
        lxw_error error = LXW_NO_ERROR;
        if (const std::optional<double> number = cell.number()) {
          // The format changes only the display: 12.5 is stored as 12.5 and shown as 12.50, while
          // a whole number keeps the default look.
          error = worksheet_write_number(sheet, at, column, *number, cell.isWhole() ? nullptr : cents);
        } else if (text.isEmpty()) {
          // libxlsxwriter ignores a blank cell that has no format, which is why the otherwise
          // plain `blank` format is passed.
          error = worksheet_write_blank(sheet, at, column, blank);
        } else {
          error = worksheet_write_string(sheet, at, column, text.constData(), nullptr);
        }
        if (error != LXW_NO_ERROR) workbookFailed(QStringLiteral("cell of ") + name, error);
      }
    }
  }
  // workbook_close frees the book even when it reports an error, so the handle must let go first
  // or its destructor would close the book a second time.
  lxw_workbook* book = handle.book;
  handle.book = nullptr;
  const lxw_error closed = workbook_close(book);
  if (closed != LXW_NO_ERROR) workbookFailed(QStringLiteral("workbook not written"), closed);
  QFile written(file.fileName());
  if (!written.open(QIODevice::ReadOnly)) {
    throw RuntimeException(QStringLiteral("workbook not read back: ") + written.errorString(), kConverterClass,
                           QStringLiteral("makeFile"));
  }
  ExchangeFile made;
  made.name = fileName + QStringLiteral(".xlsx");
  made.bytes = written.readAll();
  made.size = made.bytes->size();
  return made;
}

QCoro::Task<ExchangeFile> ExcelFileConvertingStrategy::Local::makeFile(ExcelSheets sheets, QString fileName) const {
  // A large workbook takes a while to write: the screen goes on meanwhile.
  ExchangeFile made;
  // The lambda's references stay valid because the arguments were taken by value and live in the
  // suspended coroutine until the work is done.
  co_await runOffLoop([&made, &sheets, &fileName]() { made = writeWorkbook(sheets, fileName); });
  co_return made;
}

ExcelFileConvertingStrategy::Remote::Remote(std::shared_ptr<DioClient> client) : client_(std::move(client)) {}

QCoro::Task<ExcelSheets> ExcelFileConvertingStrategy::Remote::extractData(ExchangeFile file) const {
  const RemoteTarget target = co_await RemoteTarget::select();
  const QByteArray id = OldUtils::getUniqueID().toUtf8();
  QByteArray bytes;
  // A path wins over bytes held in memory; with neither, the upload carries an empty file field.
  if (file.path) {
    QFile picked(*file.path);
    if (!picked.open(QIODevice::ReadOnly)) {
      throw RuntimeException(QStringLiteral("cannot read ") + file.name + QStringLiteral(": ") + picked.errorString(),
                             kConverterClass, QStringLiteral("extractData"));
    }
    bytes = picked.readAll();
  } else if (file.bytes) {
    bytes = *file.bytes;
  }
  std::vector<MultipartField> form;
  form.push_back(MultipartField{"id", id, QString(), QByteArray()});
  form.push_back(MultipartField{"file_upload", bytes, QStringLiteral("file_upload"),
                                QByteArrayLiteral("application/octet-stream")});
  // A workbook the back office cannot read is told on the import's page.
  RequestOptions options = target.options();
  options.callerTellsRefusal = true;
  const std::optional<DioResponse> reply =
      co_await client_->postMultipart(QStringLiteral("/excelToJSON"), std::move(form), std::move(options));
  // An empty reply is told apart from an answer that came but holds no sheets, which the catch
  // below handles.
  if (!reply) {
    throw RemoteException(QStringLiteral("No answer"), QStringLiteral("/excelToJSON"));
  }
  try {
    co_return ExcelSheets::fromJson(reply->data);
  } catch (const std::invalid_argument&) {
    QString message = QStringLiteral("The answer holds no sheets");
    // The server's own message, when the answer has one, replaces the general text.
    if (reply->data.is_object() && reply->data.contains("message")) message = json::text(reply->data, "message");
    throw RemoteException(message, QStringLiteral("/excelToJSON"));
  }
}
