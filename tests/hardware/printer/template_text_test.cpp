#include <gtest/gtest.h>

#include "hardware/printer/generator_text.h"
#include "hardware/printer/template_text.h"

namespace {

QString blanksTemplateText(int n) {
  return QString(n, QLatin1Char(' '));
}

TEST(TemplateTextTest, ReportTemplatesHoldOneBlockPerEmployeeOrBatch) {
  const QStringList none = TemplateText::salesOverviewReportText(0).split('\n');
  const qsizetype caption = none.indexOf(QStringLiteral("&textCenter(\"{labels.employee_review}\")"));
  ASSERT_GE(caption, 0);
  EXPECT_EQ(none.value(caption + 1), "&hr(\"-\")");
  EXPECT_TRUE(TemplateText::salesOverviewReportText(2).contains(
      "&forRow({content.employee_summary0})\n&forRow({content.employee_summary1})\n&hr(\"-\")"));

  const Json data = {{"labels",
                      {{"report", "Batches"},
                       {"batch_info", "Info"},
                       {"terminal_name", "Terminal"},
                       {"start_period", "From"},
                       {"end_period", "To"},
                       {"sale_sum", "Sales"},
                       {"tips_sum", "Tips"},
                       {"refund_count", "Refunds"},
                       {"refund_sum", "Refunded"},
                       {"sale_count", "Count"},
                       {"total_sum", "Total"},
                       {"license", "Velmar"},
                       {"dateFrom", "From"},
                       {"dateTo", "To"}}},
                     {"content",
                      {{"report_title", "Batch"},
                       {"report_from", "1"},
                       {"report_to", "2"},
                       {"name0", "T1"},
                       {"period_start0", "9:00"},
                       {"period_end0", "17:00"},
                       {"sale_sum0", "10.00"},
                       {"tips_sum0", "0.00"},
                       {"refund_count0", ""},
                       {"refund_sum0", "null"},
                       {"sale_count0", "3"},
                       {"total_sum0", "10.00"},
                       {"lastBuild", "1.4"}}}};
  GeneratorText generator(20);
  EXPECT_EQ(generator.templateToList(TemplateText::batchReportText(0), data).size(), 8);
  const QStringList one = generator.templateToList(TemplateText::batchReportText(1), data);
  const QStringList batch = one.mid(6, 7);
  EXPECT_EQ(batch,
            (QStringList{"Terminal" + blanksTemplateText(10) + "T1", "From" + blanksTemplateText(12) + "9:00",
                         "To" + blanksTemplateText(13) + "17:00", "Sales" + blanksTemplateText(10) + "10.00",
                         "Count" + blanksTemplateText(14) + "3", "Total" + blanksTemplateText(10) + "10.00", QString(20, '-')}));
}

TEST(TemplateTextTest, ThreeColumnListsPrintTheirGroupOnceAndTheirRowsAtThreeStops) {
  GeneratorText generator(20);
  const Json data = {
      {"content",
       {{"rows", Json::array({{{"name", "Soup"}, {"q", "2"}, {"s", "8.00"}, {"g", "Food"}},
                              {{"name", "Tea"}, {"q", "1"}, {"s", "2.00"}, {"g", "Food"}}})}}}};
  EXPECT_EQ(generator.templateToList(
                QStringLiteral("&forRow3({content.rows};\"\"{name}\";\"{q}\";\"{s}\";{g}\")"), data),
            (QStringList{blanksTemplateText(8) + "Food" + blanksTemplateText(8), "Soup" + blanksTemplateText(9) + "2" + blanksTemplateText(2) + "8.00",
                         "Tea" + blanksTemplateText(10) + "1" + blanksTemplateText(2) + "2.00"}));
}

}  // namespace
