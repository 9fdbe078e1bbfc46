#include <gtest/gtest.h>

#include "hardware/printer/printing_web_view.h"
#include "support/temp_profile.h"

namespace {

class RenderingWebView : public PrintingWebView {
 public:
  QCoro::Task<std::optional<QByteArray>> handle(QString page) override { co_return page.toUtf8(); }
};

TEST(PrintingWebViewTest, PageWithoutARendererIsAFailedDocument) {
  PrintingWebView none;
  const auto outcome = run(none.picture(QStringLiteral("<p>receipt</p>"), QStringLiteral("Bar")));
  ASSERT_TRUE(std::holds_alternative<PrinterStatus>(outcome));
  EXPECT_EQ(std::get<PrinterStatus>(outcome).text(), "data image is empty");

  RenderingWebView renderer;
  const auto rendered = run(renderer.picture(QStringLiteral("<p>receipt</p>"), QStringLiteral("Bar")));
  ASSERT_TRUE(std::holds_alternative<QByteArray>(rendered));
  EXPECT_EQ(std::get<QByteArray>(rendered), "<p>receipt</p>");
  EXPECT_TRUE(std::holds_alternative<PrinterStatus>(run(renderer.picture(QString(), QStringLiteral("Bar")))));
}

}  // namespace
