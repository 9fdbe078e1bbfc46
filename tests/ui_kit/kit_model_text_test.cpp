/*
 * Drives one KitModelText through a chain of model and property changes and reads the text of its
 * target item after each. The target and the filler come from QML, the model is filled in C++. The
 * steps are cumulative: each starts from the state the one before it left, so their order is part
 * of the test.
 */
#include <QQuickItem>
#include <QStandardItemModel>

#include <functional>
#include <string>

#include "kit_qml_fixture.h"
#include "ui_kit/text/kit_model_text.h"

namespace {

constexpr int kName = Qt::UserRole + 1;
constexpr int kLogin = Qt::UserRole + 2;

// The model takes ownership of the item; rows from `at` on move down by one.
void addAccount(QStandardItemModel& model, int at, const QString& name, const QString& login) {
  auto* item = new QStandardItem;
  item->setData(name, kName);
  item->setData(login, kLogin);
  model.insertRow(at, item);
}

}  // namespace

using KitModelText_ = KitQmlFixture;

// The text shows the role of its row as the model holds it after each
// change: its row moved, its value changed (another role's or row's change
// leaves it be), rows put before it or taken away, the model reset, and a
// row or role the model does not have shows nothing.
TEST_F(KitModelText_, TheTextFollowsItsRowsValueThroughEveryChangeOfTheModel) {
  QQuickItem* top = load(R"(
    Item {
      VelmarSelectableText { id: shown; objectName: "shown" }
      KitModelText { objectName: "filler"; target: shown; role: "name" }
    })");
  ASSERT_NE(top, nullptr);
  QQuickItem* shown = find("shown");
  auto* filler = top->findChild<KitModelText*>(QStringLiteral("filler"));
  ASSERT_NE(shown, nullptr);
  ASSERT_NE(filler, nullptr);
  // The model dies at the end of the test, before the filler, which root keeps until TearDown; the
  // last step therefore takes it off the filler.
  QStandardItemModel model;
  model.setItemRoleNames({{kName, "name"}, {kLogin, "login"}});
  addAccount(model, 0, "Anna", "anna.1");
  addAccount(model, 1, "Boris", "boris.2");
  addAccount(model, 2, "Carla", "carla.3");

  // The filler keeps a row number, not an item. With "Abel" put in at 0 the rows are Abel, Anne,
  // Boris, Carla B., so row 2 shows "Boris"; removing row 0 brings "Carla B." back.
  const struct {
    const char* what;
    std::function<void()> change;
    const char* shows;
  } steps[] = {
      {"no model yet", [] {}, ""},
      {"the model given, row 1", [&] { filler->setModel(&model); filler->setRow(1); }, "Boris"},
      {"another row", [&] { filler->setRow(2); }, "Carla"},
      {"its value changed", [&] { model.item(2)->setData(QStringLiteral("Carla B."), kName); }, "Carla B."},
      {"another role of its row changed", [&] { model.item(2)->setData(QStringLiteral("c.3"), kLogin); },
       "Carla B."},
      {"another row changed", [&] { model.item(0)->setData(QStringLiteral("Anne"), kName); }, "Carla B."},
      {"a row put before it", [&] { addAccount(model, 0, "Abel", "abel.0"); }, "Boris"},
      {"a row taken away before it", [&] { model.removeRow(0); }, "Carla B."},
      {"past the last row", [&] { filler->setRow(3); }, ""},
      {"the model reset with more rows", [&] {
         // The filler still stands at row 3 from the step before, so the text goes from nothing to
         // "New 3" without another setRow.
         model.clear();
         model.setItemRoleNames({{kName, "name"}, {kLogin, "login"}});
         for (int i = 0; i < 5; ++i) addAccount(model, i, QStringLiteral("New %1").arg(i), "x");
       },
       "New 3"},
      {"another role", [&] { filler->setRole(QStringLiteral("login")); }, "x"},
      {"a role the model does not have", [&] { filler->setRole(QStringLiteral("phone")); }, ""},
      {"the model taken away", [&] { filler->setRole(QStringLiteral("name")); filler->setModel(nullptr); }, ""},
  };
  for (const auto& step : steps) {
    // No events run between the change and the check, so the target has to be updated within the
    // change itself.
    step.change();
    EXPECT_EQ(shown->property("text").toString().toStdString(), std::string(step.shows)) << step.what;
  }
}
