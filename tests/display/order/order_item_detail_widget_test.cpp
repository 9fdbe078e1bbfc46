/*
 * Opens the order screen on simulated account data, holds menu tiles and checks the details that
 * rise: pictures, dots, description box and the rows for editing and the stop list. The reference
 * data is seeded first; openWithDetails then wires the tile ports to recording lambdas and walks
 * the menu to the mains, where detailsOf holds a tile and waits for its pictures. What the user
 * sees is read through shownItem, which passes over hidden branches, so details that were closed
 * earlier do not get in the way. Both tests run in a landscape and a portrait window.
 */
#include "display/order/order_item_detail_widget.h"
#include "display/order/order_line_satellites.h"
#include "display/order/velmar_order_tile_ports.h"
#include "display/order/velmar_order_screen_fixture.h"
#include "domain/rights/application_rights.h"

namespace {

// items_id ties a picture to its menu item, so three rows with the same one make a carousel of
// three.
Json orderDetailPicture(const char* id, const char* itemId) {
  Json row;
  row["id"] = id;
  row["isgroup"] = "0";
  row["name"] = std::string("/pictures/") + id + ".png";
  row["items_id"] = itemId;
  row["status"] = "1";
  row["mark_deleted"] = "0";
  return row;
}

// A held menu tile shows its details through the terminal's own tile
// dialogs, at a landscape and a portrait window. Among the mains the
// steak has three pictures and a description, the salmon one picture and
// the description "null", the pasta none.
class OrderItemDetailWidgetTest : public VelmarOrderScreenTest, public ::testing::WithParamInterface<QSize> {
 protected:
  // The base data must be in place first, because the item rows are read back, given a new
  // description and stored whole; their names and other fields stay as seeded.
  void prepareReferenceData() override {
    VelmarOrderScreenTest::prepareReferenceData();
    Json steak = account->rows(QStringLiteral("s_items"), QStringLiteral("id = '2012'"))[0];
    steak["description"] = "Dry-aged <b>rib</b>";
    Json salmon = account->rows(QStringLiteral("s_items"), QStringLiteral("id = '2011'"))[0];
    salmon["description"] = "null";
    account->putRows(QStringLiteral("s_items"), Json::array({steak, salmon}));
    account->putRows(QStringLiteral("s_pictures"),
                     Json::array({orderDetailPicture("71", "2012"), orderDetailPicture("72", "2012"),
                                  orderDetailPicture("73", "2012"), orderDetailPicture("74", "2011")}));
  }
  // The rights are static and outlive the fixture, so they are taken back here or the next test
  // would start with them. The picture machine is let go after the base teardown.
  void TearDown() override {
    ApplicationRights::sItems.view = false;
    ApplicationRights::posOrderStopList.view = false;
    VelmarOrderScreenTest::TearDown();
    pictureMachine.reset();
  }

  void openWithDetails(QSize size) {
    pictureMachine = std::make_shared<OrderDetailItemBloc>(sl<SItemOperations>());
    VelmarOrderTilePorts::Services ports;
    // The host is made further down, after the window, so the lambda looks it up when a dialog is
    // raised instead of holding a pointer now.
    ports.dialogHost = [this]() -> KitDialogHost* { return host.get(); };
    ports.itemPictures = [this] { return pictureMachine; };
    // The two actions only note what ran and for which item; the second test compares these texts.
    ports.editItem = [this](SItem item) { actions << QStringLiteral("edit ") + item.id; };
    ports.itemStopList = [this](SItem item) { actions << QStringLiteral("stop list ") + item.id; };
    OrderScreenServices s = services();
    s.tiles = std::make_shared<VelmarOrderTilePorts>(std::move(ports));
    openShift();
    // The services are moved into the controller, so the tile ports have to be set on them before
    // this.
    controller = std::make_unique<OrderScreenController>(std::move(s), tableOrder());
    window = std::make_unique<ScreenWindow>("qrc:/qt/qml/Velmar/Display/Order/velmar/VelmarOrderScreen.qml",
                                            controller.get(), size);
    host = std::make_unique<WindowDialogHost>(*window);
    ASSERT_TRUE(window->loaded());
    controller->start();
    // The wait does not report its outcome here, which is why the status is asserted again below.
    spinUntil([&] { return controller->status() == OrderScreenController::Status::Order && !controller->noItems(); });
    ASSERT_EQ(controller->status(), OrderScreenController::Status::Order);
    tapByName(QStringLiteral("Main menu"));
    // Tile indexes belong to the category on show, so the next name is looked up after the path
    // has changed.
    spinUntil([&] { return controller->pathTitle() == QStringLiteral("Main menu"); });
    tapByName(QStringLiteral("Mains"));
    spinUntil([&] { return controller->pathTitle() == QStringLiteral("Mains"); });
  }

  void tapByName(const QString& name) {
    spinUntil([&] { return tileIndex(name) >= 0; });
    ASSERT_GE(tileIndex(name), 0) << name.toStdString();
    controller->tapTile(tileIndex(name));
  }

  // Holds the tile of `name` and waits for its details with their pictures.
  OrderItemDetailWidget* detailsOf(const QString& name, int pictures) {
    spinUntil([&] { return tileIndex(name) >= 0; });
    // Counted before the hold: a dialog raised earlier would otherwise be taken for the new one.
    const std::size_t before = host->raised.size();
    controller->longTapTile(tileIndex(name));
    spinUntil([&] { return host->raised.size() > before; });
    auto* details = lastDialog<OrderItemDetailWidget>();
    // The pictures may arrive after the dialog. With 0 expected the condition holds at once when
    // the list is empty.
    if (details) spinUntil([&] { return details->pictures().size() == pictures; });
    return details;
  }

  // The named item among the shown ones: closed details may linger hidden.
  QQuickItem* shownItem(const QString& name) { return shownChild(window->view().contentItem(), name); }
  // Searches depth first and returns the first match. A hidden item is skipped with its whole
  // branch, and null means that nothing of that name is visible.
  static QQuickItem* shownChild(QQuickItem* parent, const QString& name) {
    for (QQuickItem* child : parent->childItems()) {
      if (!child->isVisible()) continue;
      if (child->objectName() == name) return child;
      if (QQuickItem* found = shownChild(child, name)) return found;
    }
    return nullptr;
  }
  QString shownText(const char* name) {
    QQuickItem* item = shownItem(QLatin1String(name));
    return item ? item->property("text").toString() : QStringLiteral("<none>");
  }
  // The index of the marked dot, -1 without dots.
  int markedDot(int dots) {
    // Returns the first marked dot; a dot that isn't shown is passed over.
    for (int i = 0; i < dots; ++i) {
      QQuickItem* dot = shownItem(QStringLiteral("orderItemDetailDot") + QString::number(i));
      if (dot && dot->property("marked").toBool()) return i;
    }
    return -1;
  }

  std::shared_ptr<OrderDetailItemBloc> pictureMachine;
  QStringList actions;
};

TEST_P(OrderItemDetailWidgetTest, ShowsThePicturesWithDotsOnlyForSeveralAndTheDescriptionInItsBox) {
  openWithDetails(GetParam());

  OrderItemDetailWidget* steak = detailsOf(QStringLiteral("Ribeye steak"), 3);
  ASSERT_NE(steak, nullptr);
  ASSERT_EQ(steak->pictures().size(), 3);
  QQuickItem* panel = shownItem(QStringLiteral("orderItemDetailPanel"));
  ASSERT_NE(panel, nullptr);
  // The panel's own rectangle is mapped to scene coordinates and must lie fully inside the window
  // at both sizes.
  const QRectF onScreen = panel->mapRectToScene(QRectF(0, 0, panel->width(), panel->height()));
  EXPECT_TRUE(QRectF(QPointF(0, 0), QSizeF(GetParam())).contains(onScreen));
  EXPECT_EQ(shownText("orderItemDetailName"), QStringLiteral("Ribeye steak"));
  EXPECT_EQ(shownText("orderItemDetailDescription"), QStringLiteral("Dry-aged <b>rib</b>"));
  // As plain text the tags of the description stay readable as typed and are not turned into bold.
  EXPECT_EQ(shownItem(QStringLiteral("orderItemDetailDescription"))->property("textFormat").toInt(),
            static_cast<int>(Qt::PlainText));
  // The box is 500 high with a description and 350 without one, as the salmon shows below.
  EXPECT_EQ(shownItem(QStringLiteral("orderItemDetailBox"))->height(), 500);
  ASSERT_NE(shownItem(QStringLiteral("orderItemDetailDots")), nullptr);
  EXPECT_EQ(markedDot(3), 0);
  QQuickItem* pages = shownItem(QStringLiteral("orderItemDetailPictures"));
  ASSERT_NE(pages, nullptr);
  QMetaObject::invokeMethod(pages, "incrementCurrentIndex");  // one swipe
  // The swipe happens in the QML view; waiting on shownPicture checks that the dialog object
  // follows it before the dots are read.
  spinUntil([&] { return steak->shownPicture() == 1; });
  EXPECT_EQ(markedDot(3), 1);
  steak->close();

  OrderItemDetailWidget* salmon = detailsOf(QStringLiteral("Grilled salmon"), 1);
  ASSERT_NE(salmon, nullptr);
  EXPECT_EQ(salmon->pictures().size(), 1);
  EXPECT_EQ(shownItem(QStringLiteral("orderItemDetailDots")), nullptr) << "one picture, no dots";
  salmon->showPicture(0);
  // A stored "null" counts as no description. The text is compared exactly, with its two spaces.
  EXPECT_EQ(shownText("orderItemDetailDescription"), QStringLiteral("No  description"));
  EXPECT_EQ(shownItem(QStringLiteral("orderItemDetailBox"))->height(), 350);
  salmon->close();

  OrderItemDetailWidget* pasta = detailsOf(QStringLiteral("Veggie pasta"), 0);
  ASSERT_NE(pasta, nullptr);
  EXPECT_TRUE(pasta->pictures().isEmpty());
  EXPECT_NE(shownItem(QStringLiteral("orderItemDetailPictures")), nullptr) << "the empty carousel keeps its place";
  EXPECT_EQ(shownItem(QStringLiteral("orderItemDetailDots")), nullptr);
}

// The editor and stop-list rows follow the view rights, and a tap closes
// the details before its action runs.
TEST_P(OrderItemDetailWidgetTest, TheEditAndStopListRowsFollowTheViewRightsAndATapRunsTheirAction) {
  struct Case {
    bool items, stopList;
    const char* tapped;
    QStringList ran;
  };
  // 2014 is the pasta's id. The first case has neither right, so there is no row to tap and the
  // test closes the details itself.
  const Case cases[] = {
      {false, false, nullptr, {}},
      {true, false, "orderItemDetailEdit", {"edit 2014"}},
      {false, true, "orderItemDetailStopList", {"stop list 2014"}},
  };
  openWithDetails(GetParam());
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::Message() << "items " << c.items << " stop list " << c.stopList);
    // The rights are set before the tile is held, so the details are built under them.
    ApplicationRights::sItems.view = c.items;
    ApplicationRights::posOrderStopList.view = c.stopList;
    actions.clear();
    OrderItemDetailWidget* details = detailsOf(QStringLiteral("Veggie pasta"), 0);
    ASSERT_NE(details, nullptr);
    EXPECT_EQ(shownItem(QStringLiteral("orderItemDetailEdit")) != nullptr, c.items);
    EXPECT_EQ(shownItem(QStringLiteral("orderItemDetailStopList")) != nullptr, c.stopList);
    if (c.tapped) {
      QQuickItem* row = shownItem(QLatin1String(c.tapped));
      ASSERT_NE(row, nullptr);
      window->tap(row);
      // Checked right after the tap without waiting, so the details must close as part of handling
      // it.
      EXPECT_FALSE(details->isOpen());
    } else {
      details->close();
    }
    EXPECT_EQ(actions, c.ran);
  }
}

INSTANTIATE_TEST_SUITE_P(Windows, OrderItemDetailWidgetTest, ::testing::Values(QSize(1280, 800), QSize(800, 1280)));

}  // namespace
