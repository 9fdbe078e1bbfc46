/*
 * Checks the picture, QR, printed time and logo path helpers against exact sizes and texts. Solid
 * black pictures go through the helpers, and the bounding box of the black that comes out shows
 * where the content landed. The fixture puts a recording report sink in place for each test, so a
 * case can also state whether a refused input leaves a report.
 */
#include <gtest/gtest.h>

#include <QDir>
#include <QFile>

#include "core/paths.h"
#include "hardware/printer/app_printer_functions.h"
#include "hardware/printer/line_markers.h"
#include "support/registered_terminal.h"
#include "support/temp_profile.h"

namespace {

using namespace AppPrinterFunctions;

// Ink covers the whole source, so any white found after fitting is padding that the helper added.
PrintImage black(int width, int height) {
  return PrintImage::filled(width, height, 0);
}

// The bounding box of the black pixels.
struct Box {
  int left = -1, top = -1, width = 0, height = 0;
};
Box inked(const PrintImage& image) {
  // The range starts inverted, minima one past the last pixel and maxima at -1, so the first black
  // pixel sets all four edges.
  int minX = image.width, minY = image.height, maxX = -1, maxY = -1;
  for (int y = 0; y < image.height; ++y)
    for (int x = 0; x < image.width; ++x)
      if (!image.isWhite(x, y)) {
        minX = std::min(minX, x), maxX = std::max(maxX, x), minY = std::min(minY, y),
        maxY = std::max(maxY, y);
      }
  // maxX is still -1 when no pixel was black. The default Box with left and top at -1 cannot be
  // taken for one at the origin.
  if (maxX < 0) return {};
  // Both edges are inclusive, hence the + 1: columns 212 to 286 make a width of 75.
  return {minX, minY, maxX - minX + 1, maxY - minY + 1};
}

class AppPrinterFunctionsTest : public TempProfile {
 protected:
  void SetUp() override {
    TempProfile::SetUp();
    ExceptionUtils::setSink(log);
  }
  void TearDown() override {
    // The sink is set through a static call and would outlive the test, so it is cleared here.
    ExceptionUtils::setSink(nullptr);
    TempProfile::TearDown();
  }
  std::shared_ptr<ReportRecorder> log = std::make_shared<ReportRecorder>();
};

TEST_F(AppPrinterFunctionsTest, LogoIsFittedAndCentredOnThePaper) {
  struct Case {
    int width, height;
    std::optional<AppPrinterPaperSize> paper;
    int canvasWidth;
    Box box;
  };
  // The picture is scaled to fit the canvas and the rest is split evenly. 1000x200 halves to
  // 500x100, leaving (150 - 100) / 2 = 25 rows above. 200x400 shrinks to 75x150, leaving (500 -
  // 75) / 2 = 212 columns on the left, rounded down. Without a paper size the mm80 width applies.
  const Case cases[] = {
      {1000, 200, AppPrinterPaperSize::mm80, 500, {0, 25, 500, 100}},
      {200, 400, AppPrinterPaperSize::mm80, 500, {212, 0, 75, 150}},
      {760, 300, AppPrinterPaperSize::mm58, 380, {0, 0, 380, 150}},
      {1000, 200, std::nullopt, 500, {0, 25, 500, 100}},
  };
  for (const Case& c : cases) {
    const PrintImage logo = fitLogo(black(c.width, c.height), c.paper);
    EXPECT_EQ(logo.width, c.canvasWidth);
    EXPECT_EQ(logo.height, 150);
    const Box box = inked(logo);
    EXPECT_EQ(box.left, c.box.left) << c.width << "x" << c.height;
    EXPECT_EQ(box.top, c.box.top) << c.width << "x" << c.height;
    EXPECT_EQ(box.width, c.box.width) << c.width << "x" << c.height;
    EXPECT_EQ(box.height, c.box.height) << c.width << "x" << c.height;
  }
}

TEST_F(AppPrinterFunctionsTest, LogoFileIsReadOnlyFromInsideTheApplicationFolder) {
  QDir().mkpath(Paths::appDataDir());
  QFile file(QDir(Paths::appDataDir()).filePath("logo.png"));
  ASSERT_TRUE(file.open(QIODevice::WriteOnly));
  file.write(black(1000, 200).encodePng());
  file.close();

  const auto logo = getImageFile("logo.png", AppPrinterPaperSize::mm80);
  ASSERT_TRUE(logo.has_value());
  // The file gets the same fitting as fitLogo(): 1000x200 comes back with 100 inked rows.
  EXPECT_EQ(inked(*logo).height, 100);
  // Parent steps with either slash, subfolders, absolute paths, dot names and an empty name are
  // all refused before a file is opened.
  for (const char* name : {"../logo.png", "sub/logo.png", "..\\logo.png", "/etc/passwd", "..", ".hidden", ""})
    EXPECT_FALSE(logoPath(QString::fromLatin1(name)).has_value()) << name;
  EXPECT_FALSE(getImageFile("missing.png").has_value());
  // Neither the refused names nor the absent file leave a report.
  EXPECT_TRUE(log->reports.isEmpty());
}

TEST_F(AppPrinterFunctionsTest, TallPictureIsCutIntoStripsOfAThousandRows) {
  const auto strips = cutImage(black(500, 2500), AppPrinterPaperSize::mm80);
  ASSERT_EQ(strips.size(), 3u);
  EXPECT_EQ(strips[0].height, 1000);
  EXPECT_EQ(strips[1].height, 1000);
  EXPECT_EQ(strips[2].height, 500);
  // The cut comes before the scaling: 1500 rows split into 1000 and 500, and the second strip
  // shrinks by 380 / 1000 to 190 rows. Scaled first, the picture would be 570 rows high and fit
  // one strip.
  const auto narrow = cutImage(black(1000, 1500), AppPrinterPaperSize::mm58);
  ASSERT_EQ(narrow.size(), 2u);
  EXPECT_EQ(narrow[0].width, 380);
  EXPECT_EQ(narrow[1].height, 190);
}

TEST_F(AppPrinterFunctionsTest, QrCodeHoldsAtMostWhatItsVersionHolds) {
  const auto fits = qrDataToImage(QString(106, QLatin1Char('a')));
  ASSERT_TRUE(fits.has_value());
  EXPECT_EQ(fits->width, 150);
  EXPECT_EQ(fits->height, 150);
  EXPECT_FALSE(fits->isWhite(0, 0));  // a finder pattern's corner, no quiet zone
  EXPECT_TRUE(log->reports.isEmpty());
  // One letter past the limit gives no picture and exactly one report.
  EXPECT_FALSE(qrDataToImage(QString(107, QLatin1Char('a'))).has_value());
  EXPECT_EQ(log->reports.size(), 1);
  EXPECT_FALSE(qrDataToImage(std::nullopt).has_value());
  // The second argument raises the capacity, so 200 letters fit where the default stops at 106.
  EXPECT_TRUE(qrDataToImage(QString(200, QLatin1Char('a')), 10).has_value());
}

TEST_F(AppPrinterFunctionsTest, PicturesTravelAsBase64OfTheirPng) {
  EXPECT_FALSE(convertImageToBase64(std::nullopt).has_value());
  PrintImage picture = PrintImage::filled(3, 2, 255);
  // One changed value in an otherwise white picture makes a swapped row or column show up in the
  // pixel comparison.
  picture.at(1, 1)[0] = 10;
  const auto text = convertImageToBase64(picture);
  ASSERT_TRUE(text.has_value());
  const auto back = PrintImage::decodePng(QByteArray::fromBase64(text->toLatin1()));
  ASSERT_TRUE(back.has_value());
  EXPECT_EQ(back->pixels, picture.pixels);
  EXPECT_FALSE(PrintImage::decodePng("not a picture").has_value());
}

TEST_F(AppPrinterFunctionsTest, PrintedTimeFollowsTheTerminalsFormats) {
  const QDateTime at(QDate(2025, 3, 5), QTime(14, 7, 9), Qt::UTC);
  // Seconds are added to the twelve-hour form although "hh:mm a" has none, and an empty time
  // format gives the same text. "HH:mm" is printed as written, without seconds.
  EXPECT_EQ(printedDateTime("MM/dd/yyyy", "hh:mm a", at), "03/05/2025 02:07:09 PM");
  EXPECT_EQ(printedDateTime("MM/dd/yyyy", "", at), "03/05/2025 02:07:09 PM");
  EXPECT_EQ(printedDateTime("dd.MM.yyyy", "HH:mm", at), "05.03.2025 14:07");
}

// A report's last line centres the time placeholder at the printer's width;
// the printed time, longer or shorter than the placeholder, keeps the line
// at that width and in the middle.
TEST_F(AppPrinterFunctionsTest, ThePrintedTimeKeepsTheLineAtThePrintersWidth) {
  // The placeholder is 19 characters long, so both lines are 48 wide: 14 + 19 + 15 here and 7 + 22
  // + 19 in the row below.
  const QString centred = QString(14, ' ') + LineMarkers::kPrintTime + QString(15, ' ');
  const QString row = QStringLiteral("Printed") + QString(22, ' ') + LineMarkers::kPrintTime;
  struct Case {
    const char* what;
    QString line, time, printed;
  };
  // The longer time has 22 characters, so the blanks around it shrink to 13 + 13, and in the row
  // the gap goes from 22 to 19. The shorter one has 16 and gets 16 + 16. With no blanks to give
  // up, the line simply grows.
  const Case cases[] = {
      {"centred, longer", centred, "12/31/2026 10:27:40 AM", QString(13, ' ') + "12/31/2026 10:27:40 AM" + QString(13, ' ')},
      {"centred, shorter", centred, "05.03.2025 14:07", QString(16, ' ') + "05.03.2025 14:07" + QString(16, ' ')},
      {"at the right edge", row, "12/31/2026 10:27:40 AM", "Printed" + QString(19, ' ') + "12/31/2026 10:27:40 AM"},
      {"no room around it", LineMarkers::kPrintTime, "12/31/2026 10:27:40 AM", "12/31/2026 10:27:40 AM"},
      {"no placeholder", "Total  5.00", "12/31/2026 10:27:40 AM", "Total  5.00"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    EXPECT_EQ(LineMarkers::withPrintedTime(c.line, c.time), c.printed);
  }
}

}  // namespace
