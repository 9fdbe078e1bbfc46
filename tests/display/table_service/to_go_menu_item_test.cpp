/*
 * Taps through the to-go entry of the table service screen, with its QML item, its controller and
 * a to-go machine all in play. A tap reaches the controller, which asks for the access pin and
 * raises the order list or, when no to-go order is open, the create dialog. The outcome comes back
 * through two callbacks that only record the opened order or the note of the new one. The host
 * wraps the window and is therefore made after it, while the controller finds it through a lookup.
 */
#include <gtest/gtest.h>

#include "display/screen_window.h"
#include "display/table_service/table_service_fixture.h"
#include "display/table_service/to_go_dialogs.h"
#include "display/table_service/to_go_menu_controller.h"
#include "display/window_dialog_host.h"
#include "domain/rights/access_pin_port.h"

namespace {

// The to-go entry offscreen over the real to-go machine.
class ToGoMenuItemTest : public TableServiceTest {
 protected:
  void SetUp() override {
    TableServiceTest::SetUp();
    ToGoMenuBloc::Services machine;
    machine.remoteOrder = sl<GetRemoteOrder>();
    machine.preference = [this](const QString& key) -> std::optional<QString> {
      if (!hasPref(key)) return std::nullopt;
      return pref(key);
    };
    machine.phoneMask = [] { return QStringLiteral("+1 ### ### ####"); };
    toGo = std::make_shared<ToGoMenuBloc>(std::move(machine));
  }
  void TearDown() override {
    // The controller is a local of the test body and already gone here, so the machine is not
    // released under a live entry.
    toGo.reset();
    TableServiceTest::TearDown();
  }

  ToGoMenuController::Services entryServices() {
    ToGoMenuController::Services s;
    s.toGo = toGo;
    // Looked up when needed, because the tests construct the controller first and the host later.
    // Until then it yields null.
    s.dialogHost = [this]() -> KitDialogHost* { return host.get(); };
    s.accessPin = pin;
    s.clock = clock;
    s.clockState = [this] { return clockState; };
    s.enabled = [] { return true; };
    s.locale = [] { return QStringLiteral("en"); };
    // This mask formats the phone field, while the machine checks numbers against its own +1
    // pattern. No test here submits a phone, so the two do not meet.
    s.phoneMask = [] { return QStringLiteral("+7 ### ### ## ##"); };
    s.openOrder = [this](const DOrder& order) { opened << order.id; };
    s.openNewOrder = [this](const QString& note, const ToGoClient&) { notes << note; };
    return s;
  }

  std::shared_ptr<ToGoMenuBloc> toGo;
  std::unique_ptr<WindowDialogHost> host;
  std::shared_ptr<TableServiceAccessPin> pin = std::make_shared<TableServiceAccessPin>();
  // "1" is the clock state in which the entry acts; the off-duty test sets "0".
  std::optional<QString> clockState = QStringLiteral("1");
  QStringList opened;
  QStringList notes;
};

TEST_F(ToGoMenuItemTest, WithoutOpenToGoOrdersATapOpensTheCreateDialogBehindTheAccessPin) {
  ToGoMenuController controller(entryServices());
  ScreenWindow window("qrc:/qt/qml/Velmar/Display/TableService/ToGoMenuItem.qml", &controller, QSize(800, 600));
  host = std::make_unique<WindowDialogHost>(window);
  ASSERT_TRUE(window.loaded());

  ASSERT_TRUE(window.tap("toGoButton"));
  spinUntil([&] { return controller.createShown(); });
  // One tap asks exactly once, and for this right.
  EXPECT_EQ(pin->asked, QStringList{"pos.interface.to_go_order"});
  EXPECT_FALSE(controller.listShown());
  ASSERT_EQ(host->raised.size(), 1u);
  // The raised object has to be the create dialog itself, and its item has to be present in the
  // window as well.
  EXPECT_NE(dynamic_cast<ToGoCreateDialog*>(host->raised[0].get()), nullptr);
  EXPECT_NE(window.raisedItem("toGoCreate"), nullptr);

  // Submits with an empty name. The refusal travels through the machine, hence the wait, whereas
  // an edit clears the error at once.
  controller.create();
  spinUntil([&] { return !controller.nameError().isEmpty(); });
  EXPECT_EQ(controller.nameError(), "Name is required");
  controller.nameEdited(QStringLiteral("guest"));
  EXPECT_TRUE(controller.nameError().isEmpty());
  controller.create();
  spinUntil([&] { return !notes.isEmpty(); });
  // The name is capitalised, and without a phone or e-mail the note consists of the name part
  // alone.
  EXPECT_EQ(notes, QStringList{"name: Guest."});
  // The order screen opens beneath the host's layer: the dialog is gone first.
  EXPECT_FALSE(controller.createShown());
  // The phone field keeps digits and "+" and shows them through the mask in force.
  EXPECT_EQ(controller.maskedPhone(QStringLiteral("+7 (701) 123-45-67")), "+7 701 123 45 67");
  // With no digit to fill in, the result is empty and not the fixed "+7" of the mask.
  EXPECT_EQ(controller.maskedPhone(QStringLiteral("abc")), "");
}

TEST_F(ToGoMenuItemTest, OpenToGoOrdersAreListedThroughTheHostWithCreateNewOnTop) {
  storeToGo(QStringLiteral("8001"), QStringLiteral("41"));
  ToGoMenuController controller(entryServices());
  ScreenWindow window("qrc:/qt/qml/Velmar/Display/TableService/ToGoMenuItem.qml", &controller, QSize(800, 600));
  host = std::make_unique<WindowDialogHost>(window);
  ASSERT_TRUE(window.loaded());

  controller.tap();
  spinUntil([&] { return controller.listShown(); });
  ASSERT_NE(window.raisedItem("toGoList"), nullptr);
  EXPECT_EQ(controller.orderTitles().size(), 1);
  // Only the start is compared, because a time or a date follows and depends on when the test
  // runs.
  EXPECT_TRUE(controller.orderTitles()[0].startsWith("Order 41, ")) << controller.orderTitles()[0].toStdString();

  // "+ Create new" opens the create dialog over the list.
  QQuickItem* createNew = window.raisedItem("toGoCreateNew");
  ASSERT_NE(createNew, nullptr);
  window.tapItem(createNew);
  EXPECT_TRUE(controller.createShown());
  EXPECT_TRUE(controller.listShown());
  controller.nameEdited(QStringLiteral("Anna"));
  spinUntil([&] { return toGo->state().name == "Anna"; });
  // Closing the create dialog in any way clears the form.
  host->raised.back()->close();
  spinUntil([&] { return toGo->state().status == ToGoMenuBlocStatus::initial; });
  EXPECT_TRUE(toGo->state().name.isEmpty());
  // Only the upper dialog was closed; the list stays open for a choice.
  EXPECT_TRUE(controller.listShown());

  // Gives the loop time to finish with the closed dialog before a row of the list beneath is
  // tapped.
  QTest::qWait(20);
  QQuickItem* order = window.raisedItem("toGoOrder0");
  ASSERT_NE(order, nullptr);
  window.tapItem(order);
  EXPECT_EQ(opened, QStringList{"8001"});
  EXPECT_FALSE(controller.listShown());
}

TEST_F(ToGoMenuItemTest, ItsDialogsCloseWithTheEntry) {
  // Held by pointer so that the test can destroy the controller while the window and the host
  // still exist.
  auto controller = std::make_unique<ToGoMenuController>(entryServices());
  ScreenWindow window("qrc:/qt/qml/Velmar/Display/TableService/ToGoMenuItem.qml", controller.get(),
                      QSize(800, 600));
  host = std::make_unique<WindowDialogHost>(window);
  ASSERT_TRUE(window.loaded());
  controller->tap();
  spinUntil([&] { return controller->createShown(); });
  // Keeps a share of its own, so the dialog can still be questioned after the controller is gone.
  std::shared_ptr<KitOverlayDialog> dialog = host->raised.back();
  controller.reset();
  EXPECT_FALSE(dialog->isOpen());
}

TEST_F(ToGoMenuItemTest, InLandscapeTheEntryIsASideMenuRow) {
  ToGoMenuController controller(entryServices());
  ScreenWindow window("qrc:/qt/qml/Velmar/Display/TableService/ToGoMenuItem.qml", &controller, QSize(800, 600));
  host = std::make_unique<WindowDialogHost>(window);
  ASSERT_TRUE(window.loaded());
  window.view().rootObject()->setProperty("landscape", true);
  EXPECT_FALSE(window.shows("toGoButton"));
  ASSERT_TRUE(window.tap("toGoMenuRow"));
  spinUntil([&] { return controller.createShown(); });
  EXPECT_EQ(pin->asked, QStringList{"pos.interface.to_go_order"});
}

TEST_F(ToGoMenuItemTest, OffDutyTheEntryIsDimmedAndIgnoresTaps) {
  clockState = QStringLiteral("0");
  ToGoMenuController controller(entryServices());
  ScreenWindow window("qrc:/qt/qml/Velmar/Display/TableService/ToGoMenuItem.qml", &controller, QSize(800, 600));
  // No host is made here: the lookup yields null, and no dialog is expected.
  ASSERT_TRUE(window.loaded());

  EXPECT_DOUBLE_EQ(window.view().rootObject()->opacity(), 0.4);
  ASSERT_TRUE(window.tap("toGoButton"));
  // There is no event to wait for when nothing should happen, so a fixed pause gives a wrongly
  // sent pin request time to appear.
  QTest::qWait(50);
  EXPECT_TRUE(pin->asked.isEmpty());
  EXPECT_FALSE(controller.createShown());
}

}  // namespace
