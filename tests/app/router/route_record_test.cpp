/*
 * Checks how argument records turn into the map QML sees and back, and how they print. toMap()
 * writes a record's plain fields, fromMap() builds a record from such a map plus the path's
 * parameters, and text() is the printed form that the tests compare. Records go through these
 * functions directly, without a router.
 */
#include <gtest/gtest.h>

#include "app/router/args/catalogue_route_args.h"
#include "domain/navigation/partner_portal_routes.h"
#include "app/router/args/reasons_and_notes_route_args.h"
#include "domain/navigation/checkout_routes.h"
#include "domain/navigation/payment_routes.h"
#include "domain/navigation/route.h"
#include "shell_fakes.h"

namespace {

using RouteRecord::fromMap;
using RouteRecord::text;
using RouteRecord::toMap;

// Goes through the map alone, with no path parameters, so a field that toMap() loses cannot be
// filled from elsewhere and shows up as a difference in the text.
template <typename Args>
QString roundTrip(const Args& record) {
  return text(fromMap<Args>(toMap(record), {}));
}

TEST(RouteRecordTest, RecordsComeBackWholeFromTheMapQmlSees) {
  const auto order = argsWith<OrderRouteArgs>([](auto& a) {
    a.navigateTo = NavigateTo::delivery;
    a.isClosed = false;
    a.numberOfGuests = 4;
    // The null inside the Json must survive, although an absent optional field is left out of the
    // map.
    a.dOrder = Json{{"id", "o-1"}, {"lines", Json::array({1, 2.5, "three"})}, {"note", nullptr}};
    a.dOrderType = DOrderType::pickUp;
    a.initialOrderType = DOrderType::kiosk;
  });
  const auto refund = argsWith<OrderRefundRouteArgs>([](auto& a) {
    a.sum = 12.35;
    a.isCard = true;
    a.tOrderPriceType = Json{{"name", "Card"}};
    a.order = Json::object();
  });
  const auto merchant = argsWith<EditMerchantRouteArgs>([](auto& a) {
    a.merchantId = 12;
    a.key = "k";
  });
  const QString texts[] = {text(order), text(refund), text(merchant)};
  const QString back[] = {roundTrip(order), roundTrip(refund), roundTrip(merchant)};
  for (size_t i = 0; i < std::size(texts); ++i) EXPECT_EQ(back[i], texts[i]);
  EXPECT_TRUE(texts[0].contains(R"(dOrder: {"id":"o-1","lines":[1,2.5,"three"],"note":null})"));
}

TEST(RouteRecordTest, AbsentOptionalsAndClosuresStayOutOfTheMap) {
  const auto selection = argsWith<ItemSelectionRouteArgs>([](auto& a) {
    a.appBarTitle = "Items";
    a.onApply = [](const Json&) {};
  });
  const QVariantMap map = toMap(selection);
  // QVariantMap sorts its keys, so the order here is alphabetical. An empty list still has its
  // key; an unset optional has none.
  EXPECT_EQ(map.keys(), QStringList({"appBarTitle", "selectedItems"}));
  EXPECT_EQ(map.value("selectedItems").toList().size(), 0);
  const auto back = fromMap<ItemSelectionRouteArgs>(map, {});
  EXPECT_FALSE(back.onApply);
  EXPECT_FALSE(back.selectedCategoryId.has_value());
}

// The terminal's request travels in its record as it is: the record keeps
// it, QML sees only the plain fields, and a record built from the map has
// none.
TEST(RouteRecordTest, RecordsHeldAsTheyAreStayOutOfTheMap) {
  TerminalPaymentInfo payment;
  payment.amount = 20;
  payment.aOrderReference.dOrder.id = QStringLiteral("781");
  const auto terminal = argsWith<TerminalRouteArgs>([&](auto& a) {
    a.paymentData = payment;
    a.isPayHere = true;
    a.paymentDevice = SPaymentDevice();
  });
  EXPECT_EQ(toMap(terminal), QVariantMap({{"isPayHere", true}}));
  EXPECT_EQ(text(terminal),
            "TerminalRouteArgs{paymentData: <record>, reportData: null, isPayHere: true, paymentDevice: <record>}");
  const auto back = fromMap<TerminalRouteArgs>(toMap(terminal), {});
  EXPECT_TRUE(back.isPayHere);
  EXPECT_FALSE(back.paymentData || back.reportData || back.paymentDevice);
  // Inside a route the record is carried whole, so the payment can still be reached through
  // argsAs(), which the map could not give back.
  const PageRouteInfo route = routeTo(terminal);
  ASSERT_NE(route.argsAs<TerminalRouteArgs>(), nullptr);
  EXPECT_EQ(route.argsAs<TerminalRouteArgs>()->paymentData->aOrderReference.dOrder.id, "781");
}

TEST(RouteRecordTest, PathFieldsTheMapLeavesOutComeFromThePath) {
  struct Case {
    PathParams params;
    int merchantId;
  };
  // Built straight from parameters, a bad number becomes 0 without an error; navigation to
  // /partner-portal/5/merchants/twelve, by contrast, fails with a missing parameter.
  const Case cases[] = {
      {{{"merchantId", "12"}}, 12},
      {{{"merchantId", "twelve"}}, 0},  // not a number: the default
      {{}, 0},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(fromMap<EditMerchantRouteArgs>({}, c.params).merchantId, c.merchantId);
  }
  // The map wins over the path.
  EXPECT_EQ(fromMap<EditMerchantRouteArgs>({{"merchantId", 3}}, {{"merchantId", "12"}}).merchantId, 3);
  const auto added = fromMap<ReasonsAndNotesAddRouteArgs>({}, {{"sNoteId", "7"}});
  EXPECT_EQ(added.clonedNoteItemId, "7");
  // The path calls the field sNoteId; the mapping must hold in both directions.
  EXPECT_EQ(RouteRecord::pathParams(added), PathParams({{"sNoteId", "7"}}));
}

}  // namespace
