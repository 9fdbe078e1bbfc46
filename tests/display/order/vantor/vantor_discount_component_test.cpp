#include <gtest/gtest.h>

#include <QStringList>

#include <qcoro/qcorotask.h>

#include "core/l10n/app_localizations.h"
#include "display/order/vantor/options/vantor_dining_option.h"
#include "display/order/vantor/options/vantor_discount_component.h"
#include "display/order/vantor/options/vantor_tax_exempt_sheet.h"
#include "display/recording_access_pin.h"
#include "domain/order/order_operations.h"

namespace {

SDiscount vdcPreset(const char* id, const char* name, const char* percent) {
  SDiscount d;
  d.id = QLatin1String(id);
  d.name = QLatin1String(name);
  d.percentvalue = QLatin1String(percent);
  return d;
}

TOrder vdcLine(const char* id) {
  TOrder line;
  line.id = QLatin1String(id);
  return line;
}

QString vdcDescribe(const VantorDiscountRules::Step& step) {
  if (const auto* order = std::get_if<OrderEvent>(&step)) {
    if (const auto* e = std::get_if<EventDOrderDiscountAdded>(order)) {
      return QStringLiteral("check %1 %2 %3")
          .arg(e->value)
          .arg(e->type == DiscountType::cash ? "$" : "%")
          .arg(e->reason);
    }
  }
  if (const auto* checkout = std::get_if<NewOrderCheckoutEvent>(&step)) {
    if (const auto* e = std::get_if<SelectTOrderEvent>(checkout))
      return QStringLiteral("select ") + e->tOrderId;
    if (const auto* e = std::get_if<UpdateDiscountForTOrdersEvent>(checkout)) {
      return QStringLiteral("lines %1 %2 %3")
          .arg(e->percent.value_or(-1))
          .arg(e->sum ? QStringLiteral("sum") : QStringLiteral("no sum"))
          .arg(e->discountId.value_or(QString()));
    }
    if (const auto* e = std::get_if<LoadEvent>(checkout)) return QStringLiteral("load ") + e->orderId;
  }
  return QStringLiteral("other");
}

// The order discount over the view state, with its engines' events, the
// access PIN and the snack bar recorded.
class VantorDiscountComponentTest : public ::testing::Test {
 protected:
  void SetUp() override {
    AppLocalizations::instance().load(QStringLiteral("en"));
    VantorDiscountPorts p;
    p.view = view;
    p.presets = [this] { return presets; };
    p.loadCheckout = [this](QString id) { sent << QStringLiteral("load ") + id; };
    p.toOrder = [this](OrderEvent e) { sent << vdcDescribe(VantorDiscountRules::Step{std::move(e)}); };
    p.toCheckout = [this](NewOrderCheckoutEvent e) {
      sent << vdcDescribe(VantorDiscountRules::Step{std::move(e)});
    };
    p.accessPin = pin;
    p.snack = [this](const QString& text) { snacks << text; };
    p.orderId = [this] { return orderId; };
    component = std::make_unique<VantorDiscountComponent>(std::move(p));
  }
  bool shown() const {
    const auto* s = std::get_if<VantorOrderStates::ShowingDiscountState>(&view->lastShowing());
    return s && s->show;
  }

  std::vector<SDiscount> presets{vdcPreset("p1", "Staff", "15"), vdcPreset("p2", "Happy", "10"),
                                 vdcPreset("p3", "Happy", "10")};
  QString orderId = QStringLiteral("order-1");
  std::shared_ptr<VantorOrderCubit> view = std::make_shared<VantorOrderCubit>();
  std::shared_ptr<RecordingAccessPin> pin = std::make_shared<RecordingAccessPin>();
  std::unique_ptr<VantorDiscountComponent> component;
  QStringList sent;
  QStringList snacks;
};

TEST(VantorDiscountRulesTest, DoneSendsTheCheckOrTheLinesDiscountInItsOrder) {
  struct Case {
    const char* name;
    VantorDiscountRules::Input input;
    QStringList steps;
    std::optional<QString> refusal;
  };
  const SDiscount fifteen = vdcPreset("p15", "Staff", "15");
  const std::vector<Case> cases{
      {"typed percent on the check", {false, {}, std::nullopt, "10", false}, {"check 10 % "}, std::nullopt},
      {"typed amount, then the preset as a percentage",
       {false, {}, fifteen, "5", true},
       {"check 5 $ ", "check 15 % Staff"},
       std::nullopt},
      {"a preset on two lines",
       {true, {vdcLine("a"), vdcLine("b")}, fifteen, "", false},
       {"select a", "select b", "lines 15 no sum p15"},
       std::nullopt},
      {"items without a line: the preset goes to the check",
       {true, {}, fifteen, "7", false},
       {"check 15 % Staff"},
       std::nullopt},
      {"items with lines and no preset are refused",
       {true, {vdcLine("a")}, std::nullopt, "", false},
       {},
       QStringLiteral("vantorDiscountChoosePreset")},
      {"a preset that is no number gives 0",
       {false, {}, vdcPreset("x", "Odd", "ten"), "", false},
       {"check 0 % Odd"},
       std::nullopt},
  };
  for (const Case& c : cases) {
    const VantorDiscountRules::Plan plan = VantorDiscountRules::done(c.input);
    QStringList steps;
    for (const auto& step : plan.steps) steps << vdcDescribe(step);
    EXPECT_EQ(steps, c.steps) << c.name;
    EXPECT_EQ(plan.refusal, c.refusal) << c.name;
  }
}

TEST_F(VantorDiscountComponentTest, ComingUpLoadsTheOrderAndStartsWithoutAChoice) {
  view->discountComponent(true);
  EXPECT_EQ(sent, (QStringList{"load order-1"}));
  QStringList tiles;
  for (const auto& row : component->presetRows()) tiles << row.label + (row.selected ? "*" : "");
  // Two presets may share a label; each keeps its own tile.
  EXPECT_EQ(tiles, (QStringList{"Staff 15%", "Happy 10%", "Happy 10%"}));

  sent.clear();
  orderId.clear();
  view->discountComponent(false);
  view->discountComponent(true);
  EXPECT_TRUE(sent.isEmpty());
}

TEST_F(VantorDiscountComponentTest, DoneAsksTheRightAndAppliesTheChosenPresetById) {
  view->discountComponent(true);
  sent.clear();
  component->pickPreset(2);
  component->done(QString());
  EXPECT_EQ(pin->asked, (QStringList{"pos.order.allow_change_discount"}));
  EXPECT_EQ(sent, (QStringList{"check 10 % Happy"}));
  EXPECT_FALSE(shown());

  // The choice went with the component: a later Done applies nothing again.
  sent.clear();
  view->discountComponent(true);
  sent.clear();
  component->done(QString());
  EXPECT_TRUE(sent.isEmpty());
}

TEST_F(VantorDiscountComponentTest, WithoutTheRightNothingIsSentAndItStays) {
  pin->grant = false;
  view->discountComponent(true);
  sent.clear();
  component->done(QStringLiteral("10"));
  EXPECT_TRUE(sent.isEmpty());
  EXPECT_TRUE(shown());
}

TEST_F(VantorDiscountComponentTest, LinesWithoutAPresetAreRefusedAndTheSelectionStays) {
  view->addToSelectedOrderItems(vdcLine("a"), 0, {});
  view->discountComponent(true);
  component->applyToItems();
  EXPECT_TRUE(component->toItems());
  sent.clear();
  component->done(QString());
  EXPECT_EQ(snacks, (QStringList{"Choose a discount for the selected items"}));
  EXPECT_TRUE(sent.isEmpty());

  component->pickPreset(0);
  component->done(QString());
  EXPECT_EQ(sent, (QStringList{"select a", "lines 15 no sum p1"}));
  EXPECT_TRUE(view->selectedOrderItems().empty());
}

TEST_F(VantorDiscountComponentTest, SwitchingTheKindEmptiesTheField) {
  view->discountComponent(true);
  const int before = component->fieldGeneration();
  component->setCash(true);
  EXPECT_TRUE(component->cash());
  EXPECT_NE(component->fieldGeneration(), before);
}

}  // namespace

namespace {

TEST(VantorTaxExemptSheetTest, AcceptNeedsBothFieldsAndSendsTheIdAndTheName) {
  struct Case {
    const char* name;
    const char* id;
    bool sent;
    bool nameRefused;
    bool idRefused;
  };
  AppLocalizations::instance().load(QStringLiteral("en"));
  for (const Case& c : std::vector<Case>{{"Ann Lee", "", false, false, true},
                                         {" ", "ID-7", false, true, false},
                                         {" Ann Lee ", " ID-7 ", true, false, false}}) {
    QStringList reasons;
    VantorTaxExemptSheet sheet([&reasons](TaxExemptEvent e) { reasons << e.reason; });
    sheet.accept(QLatin1String(c.name), QLatin1String(c.id));
    EXPECT_EQ(sheet.isOpen(), !c.sent) << c.name;
    EXPECT_EQ(reasons, c.sent ? QStringList{"ID-7 Ann Lee"} : QStringList{}) << c.name;
    EXPECT_EQ(sheet.nameError() == QStringLiteral("Field is empty"), c.nameRefused) << c.name;
    EXPECT_EQ(sheet.idError() == QStringLiteral("Field is empty"), c.idRefused) << c.name;
  }
  // Deny after typing sends nothing.
  QStringList reasons;
  VantorTaxExemptSheet sheet([&reasons](TaxExemptEvent e) { reasons << e.reason; });
  sheet.typed(QStringLiteral("Ann"), QStringLiteral("ID"));
  sheet.deny();
  EXPECT_FALSE(sheet.isOpen());
  EXPECT_TRUE(reasons.isEmpty());
}

TEST(VantorTaxExemptSheetTest, TheSheetOpensOnlyWithTheTaxExemptRight) {
  auto pin = std::make_shared<RecordingAccessPin>();
  pin->grant = false;
  QCoro::waitFor(openVantorTaxExempt({}, pin, {}));
  EXPECT_EQ(pin->asked, (QStringList{"pos.order.tax_exempt"}));
}

}  // namespace

namespace {

TEST(VantorDiningOptionTest, OffersTheStoredKindsAndAPickChangesTheKindAndCloses) {
  AppLocalizations::instance().load(QStringLiteral("en"));
  std::vector<DOrderType> sent;
  VantorDiningOptionDialog dialog(DOrderType::quickOrder, [&sent](OrderEvent e) {
    if (const auto* change = std::get_if<OrderEventChangeOrderType>(&e)) sent.push_back(change->type);
  });
  QStringList rows;
  for (const auto& row : dialog.kindRows()) rows << row.name + (row.selected ? "*" : "");
  EXPECT_EQ(rows, (QStringList{OrderOperations::typeName(DOrderType::tableService),
                               OrderOperations::typeName(DOrderType::quickOrder) + "*",
                               OrderOperations::typeName(DOrderType::togo)}));
  dialog.pick(2);
  EXPECT_EQ(sent, std::vector<DOrderType>{DOrderType::togo});
  EXPECT_FALSE(dialog.isOpen());
  dialog.pick(0);
  EXPECT_EQ(sent.size(), 1u);

  auto pin = std::make_shared<RecordingAccessPin>();
  pin->grant = false;
  QCoro::waitFor(openVantorDiningOption({}, pin, DOrderType::quickOrder, {}));
  EXPECT_EQ(pin->asked, (QStringList{"pos.order.change_type"}));
}

}  // namespace
