#include <QQuickItem>
#include <QTest>

#include <gtest/gtest.h>

#include "core/l10n/app_localizations.h"
#include "display/reports/void_report/void_report_controller.h"
#include "display/screen_window.h"
#include "hardware/printer/generator_text.h"
#include "hardware/printer/template_text.h"

namespace {

TEST(VoidReportLayoutTest, TheBuiltInTemplateAtItsWidthSplitsItsRowsAndCentresTheRest) {
  VoidReportData data;
  data.companyName = QStringLiteral("Demo Bistro");
  data.removeQuantity = QStringLiteral("3.00");
  data.removeSum = QStringLiteral("7.5");
  data.discountCount = QStringLiteral("1");
  data.discountSum = QStringLiteral("2.456");
  data.refundQuantity = QStringLiteral("1");
  data.refundSum = QStringLiteral("12.5");
  const QStringList lines =
      GeneratorText(VoidReportLayout::kWidth, QStringLiteral("$")).templateToList(TemplateText::voidReportText(), data.toJson());
  ASSERT_GE(lines.size(), 9);
  EXPECT_EQ(lines[0].trimmed(), QStringLiteral("Voids and Discounts"));
  const std::vector<ReportPreviewRow> rows = VoidReportLayout::entriesOf(lines);
  ASSERT_EQ(rows.size(), static_cast<size_t>(lines.size()));
  EXPECT_FALSE(rows[0].split);
  EXPECT_FALSE(rows[1].split);  // the company's name
  std::map<QString, QString> figures;
  for (const ReportPreviewRow& row : rows)
    if (row.split) figures[row.left] = row.right.trimmed();
  EXPECT_EQ(figures[QStringLiteral("Items removed")], QStringLiteral("3"));
  EXPECT_EQ(figures[QStringLiteral("Refunds")], QStringLiteral("1"));
  // An amount that does not fit beside its label goes to a line of its own,
  // centred like every line without a label.
  const auto amount = std::find_if(rows.begin(), rows.end(),
                                   [](const ReportPreviewRow& r) { return r.whole.trimmed() == QLatin1String("$ 2.46"); });
  EXPECT_NE(amount, rows.end());

  struct Case {
    const char* line;
    bool split;
  };
  for (const Case& c : {Case{"Refunds      1", true}, Case{"   centred  text", false}, Case{"one blank 1", false},
                        Case{"---------------------", false}}) {
    EXPECT_EQ(VoidReportLayout::entriesOf({QString::fromLatin1(c.line)})[0].split, c.split) << c.line;
  }
}

// The void report over figures the test gives; prints are recorded.
class VoidReportScreenTest : public ::testing::Test {
 protected:
  void SetUp() override { AppLocalizations::instance().load(QStringLiteral("en")); }

  std::unique_ptr<VoidReportController> screen(std::optional<QString> employee) {
    VoidReportController::Services s;
    s.figures = [this](std::optional<QString> id) -> QCoro::Task<std::optional<VoidReportFigures>> {
      asked.push_back(id);
      if (!answers) co_return std::nullopt;
      VoidReportFigures f;
      f.data.removeQuantity = QString::number(asked.size());
      f.textTemplate = QStringLiteral("[shown]");
      co_return f;
    };
    s.lines = [](VoidReportData data, QString text) -> QCoro::Task<QStringList> {
      co_return QStringList{text, QStringLiteral("Items removed  ") + data.removeQuantity};
    };
    s.printTemplate = []() -> QCoro::Task<QString> { co_return QStringLiteral("[stored]"); };
    s.print = [this](VoidReportData data, QString text) -> QCoro::Task<> {
      printed << text + QLatin1Char(' ') + data.removeQuantity;
      co_return;
    };
    s.employeeId = std::move(employee);
    return std::make_unique<VoidReportController>(std::move(s));
  }

  std::vector<std::optional<QString>> asked;
  QStringList printed;
  bool answers = true;
};

TEST_F(VoidReportScreenTest, ThePrintReadsTheFiguresAgainAndUsesTheStoredTemplate) {
  auto c = screen(QStringLiteral("7"));
  ASSERT_TRUE(QTest::qWaitFor([&] { return c->loaded(); }, 2000));
  ASSERT_EQ(c->rows().size(), 2u);
  EXPECT_EQ(c->rows()[0].whole, QStringLiteral("[shown]"));
  EXPECT_TRUE(c->rows()[1].split);
  c->print();
  ASSERT_TRUE(QTest::qWaitFor([&] { return !printed.isEmpty(); }, 2000));
  EXPECT_EQ(printed, QStringList{QStringLiteral("[stored] 2")});
  ASSERT_EQ(asked.size(), 2u);
  EXPECT_EQ(asked[1], QStringLiteral("7"));
}

TEST_F(VoidReportScreenTest, WithoutFiguresOnlyTheLoadingMarkShowsAndThePrintDoesNothing) {
  answers = false;
  for (const QSize size : {QSize(1280, 800), QSize(1080, 1920)}) {
    auto c = screen(std::nullopt);
    QTest::qWait(20);
    ScreenWindow window("qrc:/qt/qml/Velmar/Display/Reports/void_report/VoidReportScreen.qml", c.get(), size);
    ASSERT_TRUE(window.loaded());
    EXPECT_TRUE(window.item(QStringLiteral("voidReportLoading"))->isVisible());
    EXPECT_FALSE(window.item(QStringLiteral("voidReportLines"))->isVisible());
    c->print();
    QTest::qWait(20);
    EXPECT_TRUE(printed.isEmpty());
    EXPECT_FALSE(asked.front().has_value());  // every employee
  }
}

}  // namespace
