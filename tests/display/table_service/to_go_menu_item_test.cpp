#include <gtest/gtest.h>

#include "display/screen_window.h"
#include "display/table_service/table_service_fixture.h"
#include "display/table_service/to_go_menu_controller.h"
#include "domain/rights/access_pin_port.h"

namespace {

class ToGoAccessPin : public AccessPinPort {
 public:
  QCoro::Task<bool> showAccessToFeatureDialog(RightRefs rights, AccessPinOptions) override {
    for (const ApplicationRightModel* right : rights) asked << right->rightname;
    co_return grant;
  }
  bool grant = true;
  QStringList asked;
};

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
    toGo.reset();
    TableServiceTest::TearDown();
  }

  ToGoMenuController::Services entryServices() {
    ToGoMenuController::Services s;
    s.toGo = toGo;
    s.accessPin = pin;
    s.clock = clock;
    s.clockState = [this] { return clockState; };
    s.enabled = [] { return true; };
    s.locale = [] { return QStringLiteral("en"); };
    s.phoneMask = [] { return QStringLiteral("+7 ### ### ## ##"); };
    s.openOrder = [this](const DOrder& order) { opened << order.id; };
    s.openNewOrder = [this](const QString& note, const ToGoClient&) { notes << note; };
    return s;
  }

  std::shared_ptr<ToGoMenuBloc> toGo;
  std::shared_ptr<ToGoAccessPin> pin = std::make_shared<ToGoAccessPin>();
  std::optional<QString> clockState = QStringLiteral("1");
  QStringList opened;
  QStringList notes;
};

TEST_F(ToGoMenuItemTest, WithoutOpenToGoOrdersATapOpensTheCreateDialogBehindTheAccessPin) {
  ToGoMenuController controller(entryServices());
  ScreenWindow window("qrc:/qt/qml/Velmar/Display/TableService/ToGoMenuItem.qml", &controller, QSize(800, 600));
  ASSERT_TRUE(window.loaded());

  ASSERT_TRUE(window.tap("toGoButton"));
  spinUntil([&] { return controller.createShown(); });
  EXPECT_EQ(pin->asked, QStringList{"pos.interface.to_go_order"});
  EXPECT_FALSE(controller.listShown());

  controller.create();
  spinUntil([&] { return !controller.nameError().isEmpty(); });
  EXPECT_EQ(controller.nameError(), "Name is required");
  controller.nameEdited(QStringLiteral("guest"));
  EXPECT_TRUE(controller.nameError().isEmpty());
  controller.create();
  spinUntil([&] { return !notes.isEmpty(); });
  EXPECT_EQ(notes, QStringList{"name: Guest."});
  // The phone field keeps digits and "+" and shows them through the mask in force.
  EXPECT_EQ(controller.maskedPhone(QStringLiteral("+7 (701) 123-45-67")), "+7 701 123 45 67");
  EXPECT_EQ(controller.maskedPhone(QStringLiteral("abc")), "");
}

TEST_F(ToGoMenuItemTest, OffDutyTheEntryIsDimmedAndIgnoresTaps) {
  clockState = QStringLiteral("0");
  ToGoMenuController controller(entryServices());
  ScreenWindow window("qrc:/qt/qml/Velmar/Display/TableService/ToGoMenuItem.qml", &controller, QSize(800, 600));
  ASSERT_TRUE(window.loaded());

  EXPECT_DOUBLE_EQ(window.view().rootObject()->opacity(), 0.4);
  ASSERT_TRUE(window.tap("toGoButton"));
  QTest::qWait(50);
  EXPECT_TRUE(pin->asked.isEmpty());
  EXPECT_FALSE(controller.createShown());
}

}  // namespace
