// The workbook file: made on the terminal from sheets of rows, and turned
// back into rows by the server's "/excelToJSON".
#include <gtest/gtest.h>

#include "data/db/dio_client.h"
#include "data/sources/exchange/excel_file_converting_strategy.h"
#include "data/sources/remote/remote_db.h"
#include "support/back_office_fixture.h"
#include "support/xlsx_test_reader.h"

namespace {

class ExcelFileConversion : public BackOfficeFixture {
 protected:
  void SetUp() override {
    BackOfficeFixture::SetUp();
    // The upload test compares its authorization header with the stored token, so the sign-in has
    // to come before the conversions.
    signInDirectly();
  }

  ExcelFileConvertingStrategy::Remote converter{RemoteDB::shared()};
};

// Covers the cases that matter for cells: a number kept as text, real and whole numbers, a comma
// inside a text, empty cells, rows of unequal length and non-Latin letters.
ExcelSheets fourSheets() {
  ExcelSheets sheets;
  sheets.insert("Items", {ExcelRow{"ID", "Name", "Price"}, ExcelRow{"7", "Tea, green", ExcelCell::real(2.5)}});
  sheets.insert("Categories", {ExcelRow{"Category Name", "Items in Category"}});
  sheets.insert("Modifier Groups", {ExcelRow{"Modifier Group Name", "Max Quantity"},
                                    ExcelRow{"Milk", ExcelCell::whole(3)}, ExcelRow{"", "", "Oat", ExcelCell()}});
  sheets.insert("Tax Rates", {ExcelRow{"Name"}, ExcelRow{"Чай 茶"}});
  return sheets;
}

TEST_F(ExcelFileConversion, MakesAWorkbookOfTextAndNumberCellsInTheSheetsOrder) {
  const ExchangeFile file = run(converter.makeFile(fourSheets(), "inventory"));
  EXPECT_EQ(file.name, "inventory.xlsx");
  ASSERT_TRUE(file.bytes.has_value());
  EXPECT_EQ(file.size, file.bytes->size());
  EXPECT_FALSE(file.path.has_value()) << "the workbook lives in memory only";

  const Json read = readXlsxSheets(*file.bytes, true);
  QStringList names;
  // Sorting the names would put "Categories" first, so this order shows that the sheets stay as
  // they were inserted.
  for (auto it = read.begin(); it != read.end(); ++it) names << QString::fromStdString(it.key());
  EXPECT_EQ(names, QStringList({"Items", "Categories", "Modifier Groups", "Tax Rates"}));
  // The id "7" was given as text and stays text, while 2.5 stays a number.
  EXPECT_EQ(read["Items"], Json::parse(R"([["ID","Name","Price"],["7","Tea, green",2.5]])"));
  // The longest row has four cells, so the two-cell rows are filled up to four; the missing cells
  // read as empty texts here.
  EXPECT_EQ(read["Modifier Groups"],
            Json::parse(R"([["Modifier Group Name","Max Quantity","",""],["Milk",3,"",""],["","","Oat",""]])"));
  EXPECT_EQ(read["Tax Rates"][1][0], "Чай 茶");
}

TEST_F(ExcelFileConversion, UploadsThePickedFileAndReadsTheAnswersSheets) {
  const ExchangeFile made = run(converter.makeFile(fourSheets(), "inventory"));
  ExchangeFile picked;
  picked.name = "catalogue.xlsx";
  picked.size = made.size;
  // The picked file has a path and no bytes, so its content has to be read from disk before the
  // upload.
  picked.path = path("catalogue.xlsx");
  QFile out(*picked.path);
  ASSERT_TRUE(out.open(QIODevice::WriteOnly));
  out.write(*made.bytes);
  out.close();

  const ExcelSheets sheets = run(converter.extractData(picked));
  EXPECT_EQ(sheets.names(), QStringList({"Items", "Categories", "Modifier Groups", "Tax Rates"}));
  EXPECT_EQ(sheets.sheet("Items").at(1).at(2), ExcelCell::real(2.5)) << "a price comes back a number";
  EXPECT_EQ(sheets.sheet("Modifier Groups").at(1),
            (ExcelRow{"Milk", ExcelCell::whole(3), ExcelCell(), ExcelCell()}));  // the server's empty cells come as null

  ASSERT_EQ(account->workbookUploads().size(), 1u);
  const auto& form = account->workbookUploads().front();
  // The upload goes under a fixed name; "catalogue.xlsx" is not passed on.
  EXPECT_EQ(form.at("file_upload").fileName, "file_upload");
  EXPECT_EQ(form.at("file_upload").contentType, "application/octet-stream");
  EXPECT_EQ(form.at("file_upload").bytes, *made.bytes);
  // The id differs from the file part in that its value is left open: it just has to be there.
  EXPECT_FALSE(form.at("id").bytes.isEmpty());
  const RecordedRequest sent = server.requestsTo("/api/v1.9/excelToJSON").last();
  EXPECT_TRUE(sent.header("content-type").startsWith("multipart/form-data"));
  EXPECT_EQ(sent.header("authorization"), "Bearer " + pref("token"));
}

TEST_F(ExcelFileConversion, AnswersThatAreNoSheetsFail) {
  ExchangeFile file;
  file.name = "x.xlsx";
  // The content plays no part, because the server's answer is canned.
  file.bytes = QByteArray("PK");
  server.reply("/api/v1.9/excelToJSON", Json::parse(R"({"Items": [], "Tax Rates": [["Name"]]})"));
  const ExcelSheets sheets = run(converter.extractData(file));
  EXPECT_EQ(sheets.names(), QStringList({"Items", "Tax Rates"}));
  EXPECT_TRUE(sheets.sheet("Items").isEmpty());
  // A sheet missing from the answer reads as an empty one, just like "Items", which is present
  // without rows.
  EXPECT_TRUE(sheets.sheet("Categories").isEmpty());

  // Three ways to be no workbook: an error object, a sheet whose rows are not lists, and a list
  // where the object of sheets belongs.
  for (const char* answer : {R"({"error": "109", "message": "Not a workbook"})", R"({"Items": [1, 2]})", "[]"}) {
    server.reply("/api/v1.9/excelToJSON", Json::parse(answer));
    EXPECT_THROW(run(converter.extractData(file)), RemoteException) << answer;
  }
  // Without bytes the path is used, and a file that cannot be opened fails with a different
  // exception from a bad answer.
  file.bytes.reset();
  file.path = path("missing.xlsx");
  EXPECT_THROW(run(converter.extractData(file)), RuntimeException);
}

}  // namespace
