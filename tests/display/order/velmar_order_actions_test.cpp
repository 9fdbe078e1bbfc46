#include "display/order/velmar_order_screen_fixture.h"

#include "display/order/order_actions_menu.h"
#include "display/recording_access_pin.h"

namespace {

using OrderActionsRules::OrderAction;

// The order page with one unsaved cheeseburger at T1, then turned to a
// landscape or a portrait window, its actions handing the note entry to a
// recorder; the employee may view every entry.
class VelmarOrderActionsTest : public VelmarOrderScreenTest, public ::testing::WithParamInterface<QSize> {
 protected:
  void openWithALine() {
    actions.accessPin = pin;
    actions.context = [] {
      OrderActionsRules::MenuContext context;
      context.mayView = [](const ApplicationRightModel&) { return true; };
      return context;
    };
    actions.snack = [this](const QString& text, int) { snacks << text; };
    actions.actions[OrderAction::note] = [this](OrderLoaded state) -> QCoro::Task<> {
      noted << state.dOrder.id;
      co_return;
    };
    openShift();
    open();
    openCategory(QStringLiteral("Mains"));
    tapTile(QStringLiteral("Cheeseburger"));
    spinUntil([&] { return linesOf(QStringLiteral("2008")) == 1 && controller->saveEnabled(); });
    ASSERT_TRUE(loadedState()->isChanged);
    // The goods grid takes the taps in landscape; the menu is looked at in
    // the window of the case.
    window->view().resize(GetParam());
    QCoreApplication::processEvents();
  }

  // Opens the menu by its key and taps the entry `key`; false when either is missing.
  bool tapEntry(const QString& key) {
    if (!window->tap(QStringLiteral("orderActionsKey"))) return false;
    QQuickItem* entry = window->raisedItem(key);
    if (!entry) return false;
    // Every entry sits under the title once the menu's column is laid out.
    spinUntil([&] { return entry->y() > 0; });
    window->tap(entry);
    return true;
  }

  OrderActionsMenu* menu() const {
    for (const auto& dialog : host->raised)
      if (auto* found = dynamic_cast<OrderActionsMenu*>(dialog.get()); found && found->isOpen()) return found;
    return nullptr;
  }
  const KitAlertDialog* refusal() const {
    for (const auto& dialog : host->raised)
      if (auto* found = dynamic_cast<KitAlertDialog*>(dialog.get()); found && found->isOpen()) return found;
    return nullptr;
  }

  std::shared_ptr<RecordingAccessPin> pin = std::make_shared<RecordingAccessPin>();
  QStringList snacks;
  QStringList noted;
};

TEST_P(VelmarOrderActionsTest, TheActionsKeyListsTheEntriesOfTheOrderAndABesideTapOnlyCloses) {
  openWithALine();
  ASSERT_TRUE(window->shows(QStringLiteral("orderActionsKey")));
  ASSERT_TRUE(window->tap(QStringLiteral("orderActionsKey")));
  ASSERT_NE(menu(), nullptr);
  ASSERT_NE(window->raisedItem(QStringLiteral("orderActions")), nullptr);
  // A table order with a line: note, split, move and change table among
  // them, each drawn under its own key with its label.
  for (const char* key : {"options_note", "options_split", "options_move", "options_change_table", "options_void_all"}) {
    EXPECT_NE(window->raisedItem(QLatin1String(key)), nullptr) << key;
  }
  QAbstractItemModel* entries = menu()->entries();
  const int labelRole = entries->roleNames().key("label");
  QStringList labels;
  for (int row = 0; row < entries->rowCount(); ++row) labels << entries->index(row, 0).data(labelRole).toString();
  EXPECT_TRUE(labels.contains(QStringLiteral("Split"))) << labels.join(u',').toStdString();
  EXPECT_TRUE(labels.contains(QStringLiteral("Move items"))) << labels.join(u',').toStdString();

  // The scrim closes the menu and nothing is asked.
  OrderActionsMenu* shown = menu();
  QTest::mouseClick(&window->view(), Qt::LeftButton, Qt::NoModifier, QPoint(4, 4));
  EXPECT_FALSE(shown->isOpen());
  EXPECT_TRUE(pin->asked.isEmpty());
  EXPECT_TRUE(noted.isEmpty());
}

// What one tap on an entry of an order with unsaved changes goes through.
struct OrderActionsTapCase {
  const char* key;
  bool grant;
  QStringList asked;      // the rights the access PIN was asked for
  QString refusalTitle;   // the refusal shown, none when empty
  QString refusalMessage;
  int notes;              // how often the note action ran
};

TEST_P(VelmarOrderActionsTest, ATapChainsTheRefusalTheAccessPinAndTheAction) {
  const QString save = QStringLiteral("Please, save the order before processing");
  const std::vector<OrderActionsTapCase> cases = {
      // Refused before access: the PIN is never asked.
      {"options_change_table", true, {}, QString(), save, 0},
      // Refused once access was granted.
      {"options_move", true, {ApplicationRights::posOrderMoveItems.rightname}, QString(), save, 0},
      {"options_void_all", true, {ApplicationRights::posOrderAllowRemoveAllItems.rightname}, QStringLiteral("Remove all"),
       QStringLiteral("Please, save any changes in your order before refusing"), 0},
      // Granted: the action runs; refused access: nothing runs.
      {"options_note", true, {ApplicationRights::posOrderNote.rightname}, QString(), QString(), 1},
      {"options_note", false, {ApplicationRights::posOrderNote.rightname}, QString(), QString(), 0},
      // Granted, but its dialog is not there: nothing shows and nothing runs.
      {"options_split", true, {ApplicationRights::posOrderChangeItemsSeats.rightname}, QString(), QString(), 0},
  };
  openWithALine();
  for (const OrderActionsTapCase& c : cases) {
    SCOPED_TRACE(std::string(c.key) + (c.grant ? " granted" : " refused"));
    pin->grant = c.grant;
    pin->asked.clear();
    noted.clear();
    ASSERT_TRUE(tapEntry(QLatin1String(c.key)));
    spinUntil([&] { return !c.asked.isEmpty() ? pin->asked.size() == c.asked.size() : true; });
    spinUntil([&] { return c.refusalMessage.isEmpty() || refusal() != nullptr; });
    spinUntil([&] { return noted.size() == c.notes; });
    EXPECT_EQ(menu(), nullptr);
    EXPECT_EQ(pin->asked, c.asked);
    EXPECT_EQ(noted.size(), c.notes);
    const KitAlertDialog* shown = refusal();
    if (c.refusalMessage.isEmpty()) {
      EXPECT_EQ(shown, nullptr) << shown->message().toStdString();
    } else {
      ASSERT_NE(shown, nullptr);
      EXPECT_EQ(shown->title(), c.refusalTitle);
      EXPECT_EQ(shown->message(), c.refusalMessage);
      const_cast<KitAlertDialog*>(shown)->close();
      QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    }
  }
  EXPECT_TRUE(snacks.isEmpty());
}

INSTANTIATE_TEST_SUITE_P(Windows, VelmarOrderActionsTest, ::testing::Values(QSize(1280, 800), QSize(700, 1100)),
                         [](const ::testing::TestParamInfo<QSize>& info) {
                           return info.param.width() > info.param.height() ? std::string("Landscape")
                                                                           : std::string("Portrait");
                         });

}  // namespace
