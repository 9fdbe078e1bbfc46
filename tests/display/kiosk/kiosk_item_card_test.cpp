/*
 * Checks the product card from the state that opens it to the order lines it leaves in the
 * machine. A test loads the menu, taps a product and builds a KioskItemCard from the emitted
 * state; the card then talks to the same machine, and its effect is read from bloc->tOrders.
 * KioskCardWindow draws the card's QML for checks that need real layout and taps, while the other
 * steps call the card directly. Since the card's changes reach the machine as events, the tests
 * wait for new states before they read the lines.
 */
#include <gtest/gtest.h>

#include <QQmlComponent>
#include <QQmlEngine>
#include <QQuickItem>
#include <QQuickWindow>
#include <QTest>

#include "display/kiosk/screens/kiosk_item_card.h"
#include "display/kiosk/screens/kiosk_menu_steps.h"
#include "display/laid_out_tap.h"
#include "kiosk_engine_fixture.h"
#include "support/wait_bound.h"
#include "ui_kit/qml_import_path.h"

namespace kiosk_item_card_test {

// The card's view on a kiosk-sized window, as the dialog host draws it.
class KioskCardWindow {
 public:
  KioskCardWindow(QSize size, KioskItemCard* card) {
    addModuleImportPath(engine_);
    // Connected before the component is created, so that warnings from its first bindings are
    // collected too.
    QObject::connect(&engine_, &QQmlEngine::warnings, [this](const QList<QQmlError>& list) {
      for (const QQmlError& warning : list) warnings << warning.toString();
    });
    window_.resize(size);
    QQmlComponent component(&engine_, card->source());
    // The card is handed over as an initial property, so bindings to dialog find it when they are
    // first evaluated. The cast gives null if creation failed or the root is no QQuickItem; the
    // reason then goes into warnings and shown() finds nothing.
    view_.reset(qobject_cast<QQuickItem*>(component.createWithInitialProperties(
        {{QStringLiteral("dialog"), QVariant::fromValue<QObject*>(card)}})));
    if (!view_) {
      warnings << component.errorString();
      return;
    }
    // This sets the visual parent and leaves ownership with view_.
    view_->setParentItem(window_.contentItem());
    window_.show();
    QTest::qWaitForWindowExposed(&window_);
    // One whole frame, so that the layouts have placed what a tap meets.
    window_.grabWindow();
  }
  // Searches depth first below the root, which is itself not tested. isVisible() also takes hidden
  // ancestors into account, so a named item inside a hidden panel counts as not shown.
  QQuickItem* shown(const QString& name) const {
    std::function<QQuickItem*(QQuickItem*)> find = [&](QQuickItem* parent) -> QQuickItem* {
      for (QQuickItem* child : parent->childItems()) {
        if (child->objectName() == name && child->isVisible()) return child;
        if (QQuickItem* found = find(child)) return found;
      }
      return nullptr;
    };
    return view_ ? find(view_.get()) : nullptr;
  }
  // Returns false when the item is not shown or gets no size in time. The default argument
  // captures the caller's position, so the wait is given the test's line instead of this one.
  bool tap(const QString& name, std::source_location where = std::source_location::current()) {
    QQuickItem* target = shown(name);
    if (!target) return false;
    if (!waitUntilHolds([&] { return target->width() > 0 && target->height() > 0; }, where)) return false;
    return tapLaidOut(&window_, target);
  }
  // Declared before the engine and so destroyed after it: the handler connected to the engine may
  // still append here while the engine is torn down.
  QStringList warnings;

 private:
  // Members are destroyed in reverse order, so the view goes first, then the window, and the
  // engine that made the view last.
  QQmlEngine engine_;
  QQuickWindow window_;
  std::unique_ptr<QQuickItem> view_;
};

class KioskItemCardTest : public KioskEngineTest {
 protected:
  std::shared_ptr<KioskMenuSelectedBloc> shared() {
    // The fixture's unique_ptr keeps ownership, hence the deleter that does nothing. Cards made
    // with this pointer must be gone before TearDown resets the machine; as locals of a test body
    // they are.
    return std::shared_ptr<KioskMenuSelectedBloc>(bloc.get(), [](KioskMenuSelectedBloc*) {});
  }
  std::unique_ptr<KioskItemCard> card(const KioskItemModifiersSelectRequiredState& state) {
    KioskItemCard::Services s;
    s.bloc = shared();
    return std::make_unique<KioskItemCard>(std::move(s), state);
  }
  // The card the machine asks for after a tap on the product.
  KioskItemModifiersSelectRequiredState cardFor(const char* id) {
    tap(id);
    const auto* shown = last<KioskItemModifiersSelectRequiredState>();
    // A missing card is recorded as a failure, and an empty state is returned so that the helper
    // does not dereference null.
    EXPECT_NE(shown, nullptr);
    return shown ? *shown : KioskItemModifiersSelectRequiredState{};
  }
};

TEST_F(KioskItemCardTest, PlainCardAddsTheQuantityAndThePicksInTheirOrder) {
  salesPoint("1");
  // Salad and the negatively priced Secret are offered with Fries too.
  put("s_items_recommends", {recommend("4", "2002", "2005"), recommend("5", "2002", "2003")});
  fullLoad();
  // Fries now has four recommendations: Burger drops out for its modifiers and Secret for its
  // price of -1, which leaves Lemonade and Salad as offer rows.
  const KioskItemModifiersSelectRequiredState shown = cardFor("2002");
  for (const QSize& screen : {QSize(1080, 1920), QSize(1920, 1080)}) {
    SCOPED_TRACE(screen.width() > screen.height() ? "landscape" : "portrait");
    // A new card for each orientation starts again at quantity 1, so the second pass does not
    // inherit the 2 of the first.
    std::unique_ptr<KioskItemCard> fries = card(shown);
    KioskCardWindow window(screen, fries.get());
    ASSERT_TRUE(window.warnings.isEmpty()) << window.warnings.join(u'\n').toStdString();
    EXPECT_NE(window.shown(QStringLiteral("kioskDetailPanel")), nullptr);
    EXPECT_EQ(window.shown(QStringLiteral("kioskModifiersSelector")), nullptr);
    ASSERT_TRUE(window.tap(QStringLiteral("remove")));  // inert at 1
    EXPECT_EQ(fries->quantity(), 1);
    ASSERT_TRUE(window.tap(QStringLiteral("kioskCardMore")));
    EXPECT_EQ(fries->quantity(), 2);
    ASSERT_EQ(fries->offerRows().size(), 2u);
    EXPECT_EQ(QStringList({fries->offerRows()[0].name, fries->offerRows()[1].name}),
              (QStringList{"Lemonade", "Salad"}));
  }
  std::unique_ptr<KioskItemCard> fries = card(shown);
  fries->more();
  // pickOffer toggles. Salad, Lemonade, Salad off, Salad on leaves the order Lemonade, Salad. The
  // lines read top first with the newest on top, so Salad stands above Lemonade and Fries above
  // both.
  fries->pickOffer(1);  // Salad
  fries->pickOffer(0);  // Lemonade
  fries->pickOffer(1);
  fries->pickOffer(1);  // Salad again, now after Lemonade
  // The comma and the full stop are dropped on the way to the line, which ends up with "no salt
  // please".
  fries->editNote(QStringLiteral("no salt, please."));
  const size_t before = states.size();
  // -1 means that no group holds the card back; otherwise add() returns the index of the first
  // group that is short.
  EXPECT_EQ(fries->add(), -1);
  EXPECT_FALSE(fries->isOpen());
  spinUntil([&] { return states.size() > before && last<KioskItemSelectedState>(); });
  settle();
  const std::vector<TOrder>& ordered = bloc->tOrders;
  EXPECT_EQ(lines(ordered), (QStringList{"Fries x2", "Salad x1", "Lemonade x1"}));
  EXPECT_EQ(ordered.front().note, QStringLiteral("no salt please"));
}

TEST_F(KioskItemCardTest, EditingKeepsTheChosenQuantityAndCountsTheLineBackInTheStock) {
  salesPoint("1");
  // Must be in the table before fullLoad, because the stock reaches the card through the loaded
  // item.
  sql("INSERT INTO s_stop_list (id, apid, menu_item_id, mark_deleted, stock_quantity, dtedit) "
      "VALUES ('2', '1', '2002', '0', '3', '2026-01-10 09:00:00')");
  fullLoad();
  KioskItemModifiersSelectRequiredState shown = cardFor("2002");
  ASSERT_TRUE(shown.item && shown.item->stock_quantity == 3 && shown.item->s_stop_list_id);
  std::unique_ptr<KioskItemCard> fries = card(shown);
  fries->more();
  fries->add();
  spinUntil([&] { return last<KioskItemSelectedState>() != nullptr; });
  settle();
  ASSERT_EQ(lines(bloc->tOrders), QStringList{"Fries x2"});

  // The order panel's tap on that line: the stock of 3 less nothing else.
  KioskItemModifiersSelectRequiredState edit;
  // As when the order panel opens a line, tOrder is set and item stays empty. The line's own 2
  // units count as available again: 3 in stock - 2 ordered + 2 of this line = a limit of 3.
  edit.tOrder = bloc->tOrders.front();
  std::unique_ptr<KioskItemCard> editing = card(edit);
  EXPECT_EQ(editing->quantity(), 2);
  EXPECT_EQ(editing->limit(), 3);
  editing->more();
  EXPECT_FALSE(editing->canMore());
  // One call beyond the limit, which must leave the quantity at 3.
  editing->more();
  EXPECT_EQ(editing->quantity(), 3);
  const size_t before = states.size();
  editing->add();
  // Saving a changed quantity brings two states here; after the first the change may be half
  // applied.
  spinUntil([&] { return states.size() >= before + 2; });
  settle();
  EXPECT_EQ(lines(bloc->tOrders), QStringList{"Fries x3"});
  // A new card for the same product has nothing left.
  std::unique_ptr<KioskItemCard> another = card(shown);
  // The order now holds all 3 units and this card has no line to count back, so 3 - 3 = 0.
  EXPECT_EQ(another->limit(), 0);
  EXPECT_FALSE(another->canMore());
}

TEST_F(KioskItemCardTest, TheSelectorHoldsBackUntilTheRequiredGroupsAreMet) {
  salesPoint("1");
  fullLoad();
  const KioskItemModifiersSelectRequiredState shown = cardFor("2001");
  // Lets the preselections arrive; the card state is emitted before them.
  settle();
  std::unique_ptr<KioskItemCard> burger = card(shown);
  KioskCardWindow window({1920, 1080}, burger.get());
  ASSERT_TRUE(window.warnings.isEmpty()) << window.warnings.join(u'\n').toStdString();
  EXPECT_NE(window.shown(QStringLiteral("kioskModifiersSelector")), nullptr);
  QQuickItem* buttons = window.shown(QStringLiteral("kioskCardButtonArea"));
  ASSERT_NE(buttons, nullptr);
  waitUntilHolds([&] { return buttons->width() > 0; });
  EXPECT_NEAR(buttons->width(), 900, 1);
  // Doneness and Bun each need one; the machine may have chosen some itself.
  const std::vector<KioskGroupRow>& groups = burger->groupRows();
  ASSERT_EQ(groups.size(), 4u);
  int shortGroup = -1;
  for (size_t i = 0; i < groups.size(); ++i)
    if (groups[i].unmet && shortGroup < 0) shortGroup = static_cast<int>(i);
  // With Well done and Brioche preselected there may be no short group, and then this block is
  // skipped. If there is one, add() must name it, keep the card open and send nothing to the
  // machine.
  if (shortGroup >= 0) {
    EXPECT_FALSE(burger->allMet());
    EXPECT_GT(burger->requiredTotal(), 0);
    const size_t before = states.size();
    EXPECT_EQ(burger->add(), shortGroup);
    EXPECT_TRUE(burger->isOpen());
    settle();
    EXPECT_EQ(states.size(), before);
    burger->tapTile(shortGroup, 0);
    spinUntil(
        [&] { return !burger->groupRows()[static_cast<size_t>(shortGroup)].unmet || burger->allMet(); });
  }
  // The rows are fetched anew on each pass because a pick changes them, and each pick is awaited
  // before the next group is judged.
  for (size_t i = 0; i < burger->groupRows().size(); ++i) {
    if (!burger->groupRows()[i].unmet) continue;
    const size_t before = states.size();
    burger->tapTile(static_cast<int>(i), 0);
    spinUntil([&] { return states.size() > before; });
  }
  ASSERT_TRUE(burger->allMet());
  EXPECT_EQ(burger->add(), -1);
  spinUntil([&] { return last<KioskItemSelectedState>() != nullptr; });
  settle();
  ASSERT_EQ(bloc->tOrders.size(), 1u);
  EXPECT_EQ(bloc->tOrders.front().name, QStringLiteral("Burger"));
  EXPECT_FALSE(bloc->tOrders.front().modifiers.empty());
}

TEST_F(KioskItemCardTest, AnEditThatChangesTheQuantityStillAddsWhatWasPicked) {
  salesPoint("1");
  fullLoad();
  const KioskItemModifiersSelectRequiredState shown = cardFor("2001");
  settle();
  std::unique_ptr<KioskItemCard> burger = card(shown);
  for (size_t i = 0; i < burger->groupRows().size(); ++i) {
    if (!burger->groupRows()[i].unmet) continue;
    const size_t before = states.size();
    burger->tapTile(static_cast<int>(i), 0);
    spinUntil([&] { return states.size() > before; });
  }
  ASSERT_TRUE(burger->allMet());
  burger->add();
  spinUntil([&] { return last<KioskItemSelectedState>() != nullptr; });
  settle();
  ASSERT_EQ(lines(bloc->tOrders), QStringList{"Burger x1"});

  KioskItemModifiersSelectRequiredState edit = shown;
  edit.tOrder = bloc->tOrders.front();
  // A copy of the line's modifiers, so that changes on the card do not reach the line before it is
  // saved.
  edit.selectedModifiers = std::make_shared<std::vector<TOrder>>(bloc->tOrders.front().modifiers);
  edit.recommendedItems = {*item("1201")};
  std::unique_ptr<KioskItemCard> editing = card(edit);
  ASSERT_EQ(editing->offerRows().size(), 1u);
  {
    // The window lives in this block alone, so the view is gone before the card is changed and
    // closed below.
    KioskCardWindow window({1080, 1920}, editing.get());
    EXPECT_NE(window.shown(QStringLiteral("kioskOffer0")), nullptr) << "offered under the groups";
  }
  editing->more();
  editing->pickOffer(0);
  const size_t before = states.size();
  editing->add();
  // Two states again, as both the quantity and the closing card with its offer have to be handled.
  // The new Lemonade line goes above the existing Burger, which keeps its place with quantity 2.
  spinUntil([&] { return states.size() >= before + 2; });
  settle();
  EXPECT_EQ(lines(bloc->tOrders), (QStringList{"Lemonade x1", "Burger x2"}));
}

}  // namespace kiosk_item_card_test
