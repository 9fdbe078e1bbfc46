/*
 * Checks the dialog that pairs a customer screen with a till: which row is chosen when it opens,
 * what saving hands to the callback and when it closes. A recording host takes the place of the
 * window, so a test can pull out the raised dialog and drive it directly.
 */
#include <gtest/gtest.h>

#include "core/l10n/app_localizations.h"
#include "display/customer_screen/customer_screen_connection_dialog.h"
#include "display/customer_screen/customer_screen_screens.h"

namespace {

// The dialog puts its removal row in front, so these entries are rows 1 and 2 there, not 0 and 1.
const std::vector<CustomerScreenWorkplaceModel> kConnectionWorkplaces{{"7", "Register 1"}, {"8", "Bar"}};

class CustomerScreenConnectionHost : public KitDialogHost {
 public:
  bool raise(std::shared_ptr<KitOverlayDialog> dialog) override {
    raised.push_back(std::move(dialog));
    return true;
  }
  std::vector<std::shared_ptr<KitOverlayDialog>> raised;
};

TEST(CustomerScreenConnectionDialogTest, TheCurrentTillIsChosenAtTheStartElseTheHintShows) {
  AppLocalizations::instance().load(QStringLiteral("en"));
  struct Case {
    const char* current;
    int chosen;
  };
  // Till 8 is the second entry and so row 2; 99 matches no row and leaves -1, nothing chosen.
  for (const Case& c : {Case{"8", 2}, Case{"7", 1}, Case{"", -1}, Case{"99", -1}}) {
    SCOPED_TRACE(c.current);
    CustomerScreenConnectionDialog dialog(QStringLiteral("Connect Workplace"), QString::fromLatin1(c.current),
                                          kConnectionWorkplaces, {});
    EXPECT_EQ(dialog.chosen(), c.chosen);
    ASSERT_EQ(dialog.workplaceRows().size(), 3u);
    // This -1 is the id handed over to remove a pairing, not the -1 that chosen() gives for no
    // choice.
    EXPECT_EQ(dialog.workplaceRows().front().workplaceId, QStringLiteral("-1"));
    EXPECT_EQ(dialog.workplaceRows().front().text, QStringLiteral("Remove Connection"));
  }
}

TEST(CustomerScreenConnectionDialogTest, SaveHandsOverOnlyAChoiceAndCloses) {
  AppLocalizations::instance().load(QStringLiteral("en"));
  QStringList selected;
  CustomerScreenConnectionHost host;
  ASSERT_TRUE(showCustomerScreenChangeConnectionDialog(&host, QString(), kConnectionWorkplaces,
                                                       [&selected](QString wpid) { selected << wpid; }));
  ASSERT_EQ(host.raised.size(), 1u);
  auto* dialog = qobject_cast<CustomerScreenConnectionDialog*>(host.raised.front().get());
  ASSERT_NE(dialog, nullptr);
  EXPECT_EQ(dialog->title(), QStringLiteral("Connect Workplace"));
  // Without a current till nothing is chosen, so saving has no effect and leaves the dialog open.
  dialog->save();
  EXPECT_TRUE(selected.isEmpty());
  EXPECT_TRUE(dialog->isOpen());
  dialog->choose(5);  // no such row
  dialog->save();
  EXPECT_TRUE(selected.isEmpty());
  dialog->choose(0);
  dialog->save();
  EXPECT_EQ(selected, QStringList{QStringLiteral("-1")});
  EXPECT_FALSE(dialog->isOpen());
  dialog->choose(2);
  dialog->save();  // closed: a second tap pairs nothing
  EXPECT_EQ(selected, QStringList{QStringLiteral("-1")});
  EXPECT_FALSE(showCustomerScreenChangeConnectionDialog(nullptr, QString(), kConnectionWorkplaces, {}));
}

TEST(CustomerScreenConnectionDialogTest, CancelClosesWithoutAChoice) {
  QStringList selected;
  CustomerScreenConnectionDialog dialog(QStringLiteral("t"), QStringLiteral("7"), kConnectionWorkplaces,
                                        [&selected](QString wpid) { selected << wpid; });
  dialog.close();
  // Till 7 is chosen from the start, so an open dialog would have something to save; being closed
  // is what holds it back.
  dialog.save();
  EXPECT_FALSE(dialog.isOpen());
  EXPECT_TRUE(selected.isEmpty());
}

}  // namespace
