/*
 * Renders ESC/POS jobs to text and to a picture, and checks what is kept of them on disk. The
 * render cases hand byte sequences straight to EscPosPage, so a failure there points at the
 * renderer alone. The folder case fixes the time to pin down the file names. The queue case joins
 * the two ends: the fake printer's callback passes each job it receives to a PrintoutFolder, and
 * the files written there are read back. Pictures are judged by counting dark dots, so no
 * reference image is stored.
 */
#include <QDir>
#include <QFile>
#include <QImage>
#include <QTemporaryDir>

#include <gtest/gtest.h>

#include "hardware/printing/printing_fixture.h"
#include "support/esc_pos_page.h"
#include "support/printout_folder.h"

// The demo's printers: what a job looks like when a person opens it, and a
// kitchen ticket from the print queue landing in the printouts folder.

namespace {

// Dark dots in a band of rows of the page.
int inkOf(const QImage& image, int top = 0, int bottom = -1) {
  // A negative bottom stands for the image's height, which a default argument cannot read from
  // another parameter.
  if (bottom < 0) bottom = image.height();
  int dark = 0;
  for (int y = top; y < bottom; ++y) {
    for (int x = 0; x < image.width(); ++x) dark += qGray(image.pixel(x, y)) < 128 ? 1 : 0;
  }
  return dark;
}

// Takes ints so that codes above 127, such as 0xff, may stand in a braced list; as char they would
// be a narrowing error wherever char is signed. Zero bytes are appended like the others.
QByteArray escPosBytes(std::initializer_list<int> codes) {
  QByteArray out;
  for (int code : codes) out.append(char(code));
  return out;
}

}  // namespace

// The expected indents follow from a line of 48 columns: "T2" centred leaves (48 - 2) / 2 = 23
// spaces before it, and "AB" at double width fills 4 columns, so set to the right it starts after
// 44. The picture's count bytes 2, 0 give two columns of three bytes each, hence six data bytes
// and "2 x 24".
TEST(EscPosPageTest, TheReadableTextDecodesTheCodeTableAndNamesWhatIsNoText) {
  const struct {
    const char* what;
    QByteArray job;
    QString expected;
  } cases[] = {
      {"code table 17 is CP866",
       escPosBytes({0x1b, 0x40, 0x1b, 0x74, 17}) + QByteArray("\x8f\xa8\xe6\xe6\xa0\n"),
       QStringLiteral("Пицца\n")},
      {"code table 16 is Windows-1252", escPosBytes({0x1b, 0x74, 16}) + QByteArray("Cr\xe8me\n"),
       QStringLiteral("Crème\n")},
      {"no code table is CP437", QByteArray("Caf\x82\n"), QStringLiteral("Café\n")},
      {"centred on 48 columns", escPosBytes({0x1b, 0x61, 1}) + QByteArray("T2\n"),
       QString(23, QLatin1Char(' ')) + "T2\n"},
      {"double width takes two columns", escPosBytes({0x1b, 0x61, 2, 0x1d, 0x21, 0x10}) + QByteArray("AB\n"),
       QString(44, QLatin1Char(' ')) + "AB\n"},
      {"markers between the words",
       QByteArray("Soup ") + escPosBytes({0x1b, 0x45, 1}) + "x2" + escPosBytes({0x1b, 0x45, 0}) + "\n",
       QStringLiteral("Soup x2\n")},
      {"a cut", QByteArray("Tea\n") + escPosBytes({0x1d, 0x56, 0x30}),
       QStringLiteral("Tea\n-------------------- cut --------------------\n")},
      {"a drawer pulse", escPosBytes({0x1b, 0x70, 0, 0x19, 0xfa}), QStringLiteral("[cash drawer pulse]\n")},
      {"a bit image band",
       escPosBytes({0x1b, 0x2a, 33, 2, 0, 0xff, 0xff, 0xff, 0, 0, 0}) + QByteArray("\nEnd\n"),
       QStringLiteral("[picture 2 x 24 dots]\nEnd\n")},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    EXPECT_EQ(EscPosPage::render(c.job).text, c.expected);
  }
}

TEST(EscPosPageTest, ThePagePrintsBoldSizesReverseAndPicturesAsThePrinterWould) {
  const QImage plain = EscPosPage::render("WWWW\n").image;
  const QImage bold = EscPosPage::render(escPosBytes({0x1b, 0x45, 1}) + "WWWW\n").image;
  const QImage big = EscPosPage::render(escPosBytes({0x1d, 0x21, 0x11}) + "WWWW\n").image;
  const QImage reverse = EscPosPage::render(escPosBytes({0x1d, 0x42, 1}) + "WWWW\n").image;
  // 48 columns of 12 dots make the 576; the page is 32 dots wider than the print area.
  EXPECT_EQ(plain.width(), 576 + 32);
  EXPECT_GT(inkOf(plain), 0);
  EXPECT_GT(inkOf(bold), inkOf(plain));
  EXPECT_GT(big.height(), plain.height());
  // The size byte 0x11 doubles both width and height, so about four times the ink is due; asking
  // for more than three leaves room for how the glyphs are drawn.
  EXPECT_GT(inkOf(big), 3 * inkOf(plain));
  // Four cells of 12 x 24 dots, dark but for the letters.
  EXPECT_GT(inkOf(reverse), 4 * 12 * 24 / 2);

  // A band of 8 full columns: a black block 8 dots wide and 24 high.
  QByteArray band = escPosBytes({0x1b, 0x2a, 33, 8, 0});
  // 8 columns of 3 bytes each, all bits set.
  band.append(QByteArray(24, char(0xff)));
  band.append('\n');
  const QImage picture = EscPosPage::render(band).image;
  // An exact count works because no letter shares the line: 192 dark dots, which scaling or
  // smoothing of the band would change.
  EXPECT_EQ(inkOf(picture), 8 * 24);
}

// The lengths in a command are only claims: the first job announces 0xffff columns and brings two
// bytes of data. Rendering has to end with a picture all the same.
TEST(EscPosPageTest, AJobCutShortOrFullOfUnknownCommandsStillRenders) {
  const QByteArray jobs[] = {
      escPosBytes({0x1b, 0x2a, 33, 0xff, 0xff, 1, 2}),  // a picture longer than the job
      escPosBytes({0x1d, 0x76, 0x30, 0, 0xff, 0xff, 0xff, 0xff}),
      escPosBytes({0x1b}),
      escPosBytes({0x1d, 0x28, 0x6b, 0xff, 0xff}),
      escPosBytes({0x1b, 0x7e, 0x1d, 0x7e, 0x1c, 0x2e}) + "Left\n",
  };
  for (const QByteArray& job : jobs) {
    SCOPED_TRACE(job.toHex().toStdString());
    const EscPosPage page = EscPosPage::render(job);
    EXPECT_FALSE(page.image.isNull());
  }
  // The last job's three unknown commands take two bytes each. Their second bytes are also the
  // printable "~" and ".", so skipping the lead byte alone would leave "~~.Left".
  EXPECT_EQ(EscPosPage::render(jobs[4]).text, QStringLiteral("Left\n"));
}

TEST(PrintoutFolderTest, EachJobIsKeptAsBytesTextAndPictureUnderANameThatIsSafe) {
  QTemporaryDir out;
  // The printer's name tries to climb out of the folder. It ends up in the file name as
  // "Kitchen-1", without the dots and the slash and with a dash for the space.
  PrintoutFolder folder(out.path() + QStringLiteral("/printouts"), QStringLiteral("../Kitchen 1"));
  const QDateTime at(QDate(2026, 1, 15), QTime(12, 0, 5));
  const QString first = folder.keep("Tea\n", at);
  // The same second as the first job, so only the running number, 00 and then 01, keeps the two
  // names apart.
  const QString second = folder.keep("Soup\n", at);
  ASSERT_FALSE(first.isEmpty());
  EXPECT_EQ(QFileInfo(first).fileName(), QStringLiteral("20260115-120005-00-Kitchen-1"));
  EXPECT_EQ(QFileInfo(second).fileName(), QStringLiteral("20260115-120005-01-Kitchen-1"));
  EXPECT_EQ(QFileInfo(first).absolutePath(), QDir(out.path() + QStringLiteral("/printouts")).absolutePath());
  // keep() returns the path without an extension; the bytes, the text and the picture are that
  // path plus .bin, .txt and .png.
  QFile raw(first + ".bin");
  ASSERT_TRUE(raw.open(QIODevice::ReadOnly));
  EXPECT_EQ(raw.readAll(), QByteArray("Tea\n"));
  EXPECT_FALSE(QImage(second + ".png").isNull());
}

class DemoPrinterQueueTest : public PrintingFixture {};

TEST_F(DemoPrinterQueueTest, AKitchenTicketFromThePrintQueueLandsAsTextAndPicture) {
  QTemporaryDir out;
  PrintoutFolder folder(out.path(), QStringLiteral("kitchen"));
  QStringList kept;
  // Runs for each job the fake printer receives, so kept is filled only once the print has
  // arrived; its size is read after waitForPrints for that reason.
  fake.onJob([&](const QByteArray& job) { kept << folder.keep(job); });
  const SPrinter printer = addPrinter("71", "Kitchen", std::nullopt, QStringLiteral("lan"),
                                      QStringLiteral("text"), QStringLiteral("0"));
  PrintJobArgs args;
  args.sourceTxt = QStringList{QStringLiteral("%bTable T2"), QStringLiteral("2 x Café latte"),
                               QStringLiteral("  + Oat milk")};
  ASSERT_TRUE(run(queue()->handle(printer, TemplateType::kitchenReceipt, args)));
  ASSERT_TRUE(waitForPrints(1));
  ASSERT_EQ(kept.size(), 1);
  ASSERT_FALSE(kept[0].isEmpty());

  QFile text(kept[0] + ".txt");
  ASSERT_TRUE(text.open(QIODevice::ReadOnly));
  const QString printed = QString::fromUtf8(text.readAll());
  EXPECT_TRUE(printed.contains(QStringLiteral("Table T2\n2 x Café latte\n  + Oat milk\n")))
      << printed.toStdString();
  // Trimmed first, since the cut mark is followed by a line break in the text.
  EXPECT_TRUE(printed.trimmed().endsWith(QStringLiteral("cut --------------------")))
      << printed.toStdString();
  const QImage page(kept[0] + ".png");
  ASSERT_FALSE(page.isNull());
  EXPECT_GT(inkOf(page), 0);
  // The queue row is found by the id in the last create request sent, so no other create may
  // follow the job's own before this check.
  EXPECT_EQ(json::text(serverRow(json::qs(bodiesTo("create").back()["data"]["id"].get<std::string>())),
                       "last_result"),
            "Printing is done");
}
