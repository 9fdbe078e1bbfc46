/*
 * Pins down the exact lines that the generator lays out and expands from templates, nearly all at
 * twenty columns, where the blanks can be counted by hand. Layout methods are called directly,
 * while whole templates run through templateToList() with a JSON document of labels and content.
 * One test carries the lines on into the print queue's stored form and back. Reports are recorded,
 * so a document that failed as a whole can be told from one that lost some lines.
 */
#include <gtest/gtest.h>

#include "hardware/printer/generator_text.h"
#include "hardware/printer/print_queue_lines.h"
#include "support/registered_terminal.h"

namespace {

QString blanks(int n) {
  return QString(n, QLatin1Char(' '));
}

// Content comes first because the cases rarely need labels; with the default, a {labels.x}
// placeholder finds no key.
Json document(Json content, Json labels = Json::object()) {
  return Json{{"labels", std::move(labels)}, {"content", std::move(content)}};
}

class GeneratorTextTest : public ::testing::Test {
 protected:
  void SetUp() override { ExceptionUtils::setSink(log); }
  void TearDown() override { ExceptionUtils::setSink(nullptr); }

  std::shared_ptr<ReportRecorder> log = std::make_shared<ReportRecorder>();
  // The golden lines built on this generator add up to twenty printed columns.
  GeneratorText narrow{20};
};

TEST_F(GeneratorTextTest, LayoutAtTwentyColumnsMatchesTheGoldenLines) {
  const QString thirty = QStringLiteral("abcdefghijklmno pqrstuvwxyz123");  // blank at its 16th character
  ASSERT_EQ(thirty.size(), 30);
  struct Case {
    const char* name;
    QStringList lines;
    QStringList golden;
  };
  // Blanks fill the gap between cells: row is 3 + 13 + 4 and row3 is 6 + 7 + 1 + 2 + 4. The long
  // row breaks at its blank, and the right cell goes on the last line, 14 + 2 + 4.
  const Case cases[] = {
      {"row", {narrow.row("abc", "defg")}, {"abc" + blanks(13) + "defg"}},
      {"centre", {narrow.text("middle", AppPrinterAlignment::center)}, {blanks(7) + "middle" + blanks(7)}},
      {"centre with #h",
       {narrow.text("#hmiddle", AppPrinterAlignment::center)},
       {blanks(7) + "#hmiddle" + blanks(7)}},
      {"row3", {narrow.row3("first6", "2", "3rd4")}, {"first6" + blanks(7) + "2" + blanks(2) + "3rd4"}},
      {"long row",
       narrow.splitAndAlignTextRow(thirty, "wxyz"),
       {"abcdefghijklmno" + blanks(5), "pqrstuvwxyz123" + blanks(2) + "wxyz"}},
      {"right", {narrow.text("abc", AppPrinterAlignment::right)}, {blanks(17) + "abc"}},
      {"hr", {narrow.hr("-")}, {QString(20, QLatin1Char('-'))}},
  };
  for (const Case& c : cases) EXPECT_EQ(c.lines, c.golden) << c.name;
  // A marker takes no printed column, so it is left out of the centring: twenty columns plus the
  // two characters of "#h".
  EXPECT_EQ(narrow.text("#hmiddle", AppPrinterAlignment::center).size(), 22);
}

TEST_F(GeneratorTextTest, OptionalLineDropsForEmptyFalseAndZeroValues) {
  const char* dropped[] = {"false", "FALSE",  "False",  "0",    "0.0", "0.00",
                           "0.000", "0.0000", "$ 0.00", "null", ""};
  for (const char* value : dropped) {
    const auto lines = narrow.templateToList(QStringLiteral("&textLeft(\"Tips\") ?? {content.showTipsSum}"),
                                             document({{"showTipsSum", value}}));
    EXPECT_TRUE(lines.isEmpty()) << value;
  }
  // Text that is neither false nor zero keeps the line, even an amount as small as 0.01.
  const char* kept[] = {"true", "1", "0.01", "$ 1.00", "yes"};
  for (const char* value : kept) {
    const auto lines = narrow.templateToList(QStringLiteral("&textLeft(\"Tips\") ?? {content.showTipsSum}"),
                                             document({{"showTipsSum", value}}));
    EXPECT_EQ(lines, QStringList{"Tips"}) << value;
  }
  // A key that is absent from the content counts as empty and drops the line too.
  EXPECT_TRUE(narrow
                  .templateToList(QStringLiteral("&textLeft(\"Tips\") ?? {content.showTipsSum}"),
                                  document(Json::object()))
                  .isEmpty());
}

TEST_F(GeneratorTextTest, RowListPrintsEachGroupOnceBeforeItsFirstItem) {
  // Salad repeats group A, so no second heading is due before it, and its divider draws a rule
  // after it. The empty group2 adds no heading.
  const Json items = Json::array({{{"name", "Soup"}, {"group1", "A"}, {"group2", ""}, {"divider", ""}},
                                  {{"name", "Salad"}, {"group1", "A"}, {"group2", ""}, {"divider", "1"}},
                                  {{"name", "Steak"}, {"group1", "B"}, {"group2", ""}, {"divider", ""}}});
  const auto lines = narrow.templateToList(
      QStringLiteral("&forRow({content.items};\"{name}\";\"\";{group1};{group2};{divider})"),
      document({{"items", items}}));
  // Centring one letter leaves 19 blanks; the odd one goes to the right, giving 9 + 1 + 10.
  const QStringList golden = {blanks(9) + "A" + blanks(10), "Soup" + blanks(16),
                              "Salad" + blanks(15),         QString(20, QLatin1Char('-')),
                              blanks(9) + "B" + blanks(10), "Steak" + blanks(15)};
  EXPECT_EQ(lines, golden);
}

TEST_F(GeneratorTextTest, CommandsAndPlaceholdersExpandAsTheTemplateSays) {
  struct Case {
    const char* name;
    const char* templateText;
    Json data;
    QStringList golden;
  };
  // The empty key stands last and its value prints last, so the map is walked in written order;
  // sorted keys would put it first.
  const Json content = {{"title", "Bistro"}, {"map", {{"Cash", "5.00"}, {"Skip", "null"}, {"", "note"}}}};
  // A key that is not found blanks the whole row, "x" included, but removes a centred line
  // altogether. Centred text wraps at words, 1 + 18 + 1 and then 6 + 8 + 6, while left text is
  // kept whole even past the width. A count as row source repeats the cells with {x} left as it
  // is. A map entry with an empty key prints its value alone, without padding, and a list source
  // that is not found gives the line "error".
  const Case cases[] = {
      {"missing key blanks a row", "&row(\"{labels.none}\";\"x\")", document(content), {blanks(20)}},
      {"missing key drops a centre line", "&textCenter(\"{content.none}\")", document(content), {}},
      {"long centre wraps",
       "&textCenter(\"one two three four five six\")",
       document(content),
       {" one two three four ", blanks(6) + "five six" + blanks(6)}},
      {"long left is kept",
       "&textLeft(\"one two three four five six\")",
       document(content),
       {"one two three four five six"}},
      {"three cells make one left text", "&row(\"a;b;c\")", document(content), {"a;b;c" + blanks(15)}},
      {"empty hr adds nothing", "&hr(\"\")", document(content), {}},
      {"count rows are not filled",
       "&forRow(2;\"{x}\";\"y\")",
       document(content),
       {"{x}" + blanks(16) + "y", "{x}" + blanks(16) + "y"}},
      {"map source skips null values",
       "&forRow({content.map})",
       document(content),
       {"Cash" + blanks(12) + "5.00", "note"}},
      {"plain text prints as written", "  Thank you  ", document(content), {"Thank you"}},
      {"a bold title that came out empty prints no line", "%b&textLeft(\"{labels.none}\")", document(content), {}},
      {"a bold title keeps its marker", "%b&textLeft(\"{content.title}\")", document(content), {"%bBistro"}},
      {"markers alone print no centre line", "&textCenter(\"#b#h\")", document(content), {}},
      {"logo line", "&logoImg(\"{content.title}\")", document(content), {"&logoImgBistro"}},
      {"missing row list source", "&forRow({items};\"{name}\";\"\")", document(content), {"error"}},
  };
  for (const Case& c : cases)
    EXPECT_EQ(narrow.templateToList(QString::fromUtf8(c.templateText), c.data), c.golden) << c.name;
  // With the third argument true the cells stay joined by ";" and are not padded to the width.
  EXPECT_EQ(narrow.templateToList(QStringLiteral("&row(\"{content.title}\";\"{content.title}\")"),
                                  document(content), true),
            QStringList{"Bistro;Bistro"});
}

// Lines are stored joined with ", ": a comma inside a line must survive.
TEST_F(GeneratorTextTest, CommasInsideLinesSurviveTheStoredForm) {
  // At thirty columns the item row is 11 + 15 + 4. The comma counts as one column there, although
  // "^^" takes two characters.
  GeneratorText wide(30);
  const Json data = document(
      {{"address", "Main St, 5"}, {"items", Json::array({{{"title", "Fish, chips"}, {"value", "9.00"}}})}});
  const QStringList lines = wide.templateToList(
      QStringLiteral("&textLeft(\"{content.address}\")\n&forRow({content.items};\"{title}\";\"{value}\")"),
      data);
  ASSERT_EQ(lines.size(), 2);
  // The commas are already replaced when templateToList() returns, so each ", " in the stored text
  // is a separator and decode() can split on it before putting the commas back.
  EXPECT_EQ(lines[0], "Main St^^ 5");
  const QString stored = PrintQueueLines::encode(lines);
  EXPECT_EQ(stored, "[Main St^^ 5, Fish^^ chips" + blanks(15) + "9.00]");
  EXPECT_EQ(PrintQueueLines::decode(stored),
            (QStringList{"Main St, 5", "Fish, chips" + blanks(15) + "9.00"}));
}

TEST_F(GeneratorTextTest, EmptyDataIsAFailedDocumentNotItsTemplate) {
  // The object has neither labels nor content, unlike document(Json::object()). The rule drawn by
  // &hr needs no data, so an empty result shows that the whole document was given up.
  EXPECT_TRUE(narrow
                  .templateToList(QStringLiteral("&textCenter(\"{content.companyName}\")\n&hr(\"-\")"),
                                  Json::object())
                  .isEmpty());
  // The failure is reported once for the document, not once for each of its two lines.
  EXPECT_EQ(log->reports.size(), 1);
}

}  // namespace
