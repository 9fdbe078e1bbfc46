/*
 * Checks the inventory widgets at two levels: plain rule functions called directly with values,
 * and QML components run in a real window. For the second level, a helper wraps a QML snippet in a
 * Window, finds items by object name, sends synthetic mouse input and returns a log of strings
 * written by the snippet's callbacks. A window test must assert ready() before it looks up items,
 * sends gestures or reads the log. The log only grows, so later expectations in a test include the
 * earlier entries. Translations live in one shared instance, which the fixture sets to English
 * before each window test.
 */
#include <gtest/gtest.h>

#include <QQmlComponent>
#include <QQmlEngine>
#include <QQuickItem>
#include <QQuickWindow>
#include <QTest>

#include <functional>
#include <memory>

#include "core/l10n/app_localizations.h"
#include "display/inventory/widgets/inventory_widgets.h"
#include "ui_kit/qml_import_path.h"

namespace inventory_widgets_test {

using namespace InventoryWidgetRules;

TEST(InventoryWidgetRulesTest, APrinterSwitchShowsItsDefaultUntilItHasALiveRow) {
  struct Case {
    const char* what;
    std::optional<QString> id;
    bool isActive, isDeleted, isDefault;
    bool on, marked;
  };
  // In the first four rows isActive is the opposite of the expected on, so an implementation that
  // read isActive without a live row would fail. With no id or a deleted row the switch follows
  // isDefault; with a live row it follows isActive. The mark equals isDefault in all six.
  const Case cases[] = {
      {"no row, default printer", std::nullopt, false, false, true, true, true},
      {"no row, other printer", std::nullopt, true, false, false, false, false},
      {"deleted row of a default", QStringLiteral("7"), false, true, true, true, true},
      {"deleted row of another", QStringLiteral("7"), true, true, false, false, false},
      {"live row switched off", QStringLiteral("7"), false, false, true, false, true},
      {"live row switched on", QStringLiteral("7"), true, false, false, true, false},
  };
  for (const Case& c : cases) {
    ItemPrinter entry;
    entry.id = c.id;
    entry.isActive = c.isActive;
    entry.isDeleted = c.isDeleted;
    entry.isDefault = c.isDefault;
    const PrinterSwitch shown = printerSwitch(entry);
    EXPECT_EQ(shown.on, c.on) << c.what;
    EXPECT_EQ(shown.marked, c.marked) << c.what;
  }
}

TEST(InventoryWidgetRulesTest, ADropReportsTheDraggedEntrysFirstPositionAndTheTarget) {
  // "b" appears twice, at 1 and 3, to separate matching by value from matching by position.
  const QVariantList rows{QStringLiteral("a"), QStringLiteral("b"), QStringLiteral("c"), QStringLiteral("b")};
  EXPECT_EQ(droppedReorder(rows, QStringLiteral("c"), 0), std::optional(std::pair{2, 0}));
  // The dragged "b" resolves to position 1 even though the target row 3 holds an equal entry. The
  // drop still counts because the positions 1 and 3 differ; only equal positions, as with "a" onto
  // 0 below, give no result.
  EXPECT_EQ(droppedReorder(rows, QStringLiteral("b"), 3), std::optional(std::pair{1, 3})) << "first by equality";
  EXPECT_EQ(droppedReorder(rows, QStringLiteral("a"), 0), std::nullopt) << "a row never takes its own entry";
  EXPECT_EQ(droppedReorder(rows, QStringLiteral("z"), 0), std::nullopt);
  // Four entries make 3 the last valid target, so 4 is already out of range.
  EXPECT_EQ(droppedReorder(rows, QStringLiteral("a"), 4), std::nullopt);
  EXPECT_EQ(droppedReorder({QStringLiteral("only")}, QStringLiteral("only"), 0), std::nullopt);
}

TEST(InventoryWidgetRulesTest, CarouselPagesDotsAndTheTickedPage) {
  EXPECT_EQ(carouselPages(0), 1);
  // The page count is the image count plus one for the upload page, which is why zero images still
  // give one page. Dots stand for images alone, so three images give four pages but three dots.
  EXPECT_EQ(carouselPages(3), 4);
  EXPECT_EQ(carouselDots(3), 3);
  EXPECT_TRUE(carouselTicked(1, 1, 3));
  EXPECT_FALSE(carouselTicked(0, 1, 3));
  // Page 3 equals the main index here, so equality is not enough: the page must also be below the
  // image count of 3.
  EXPECT_FALSE(carouselTicked(3, 3, 3)) << "the upload page is never ticked";
  for (int page = 0; page < 4; ++page) EXPECT_FALSE(carouselTicked(page, 5, 3)) << "a main index outside ticks none";
}

TEST(InventoryWidgetRulesTest, AnAbsentPictureShowsTheUploadBox) {
  // Absence covers an invalid variant, an empty string, the literal text "null" and an empty byte
  // array.
  for (const QVariant& none : {QVariant(), QVariant(QString()), QVariant(QStringLiteral("null")), QVariant(QByteArray())})
    EXPECT_TRUE(pictureAbsent(none)) << none.toString().toStdString();
  EXPECT_FALSE(pictureAbsent(QStringLiteral("https://cdn.example.com/a.png")));
  EXPECT_FALSE(pictureAbsent(QByteArray("\x89PNG\r\n\x1a\n", 8)));
  EXPECT_EQ(pictureSource(QStringLiteral("https://cdn.example.com/a.png")), "https://cdn.example.com/a.png");
  // Raw bytes have no address to load from, so they are turned into a data URL, while a string
  // address passes through unchanged.
  EXPECT_TRUE(pictureSource(QByteArray("\x89PNG\r\n\x1a\n", 8)).startsWith(u"data:image/png;base64,"));
}

// One component in an offscreen window, with the test's `report` function
// that its callbacks call.
class WidgetWindow {
 public:
  explicit WidgetWindow(const char* body) {
    // The import path has to be on the engine before setData, because the imports in the source
    // are resolved when the component loads.
    addModuleImportPath(engine_);
    QQmlComponent component(&engine_);
    // The body sits inside the Window, so its callbacks can call report by plain name. Each call
    // joins its arguments with commas into one entry: report("main", 0) adds "main,0".
    const QString source =
        QStringLiteral(
            "import QtQuick\nimport Velmar.UiKit\nimport Velmar.Display.Inventory\n"
            "Window { width: 480; height: 600; visible: true\n"
            "property var reports: []\nfunction report(...args) { reports = reports.concat([args.join(',')]); }\n") +
        QString::fromUtf8(body) + QStringLiteral("\n}");
    component.setData(source.toUtf8(), QUrl(QStringLiteral("qrc:/inventory_widgets_test.qml")));
    root_.reset(component.create());
    // The component is local to this constructor, so its error text is copied for ready() to print
    // later.
    error_ = component.errorString();
    window_ = qobject_cast<QQuickWindow*>(root_.get());
    if (window_) exposed_ = QTest::qWaitForWindowExposed(window_);
  }
  ::testing::AssertionResult ready() const {
    if (!window_ || !exposed_) return ::testing::AssertionFailure() << error_.toStdString();
    return ::testing::AssertionSuccess();
  }
  // Searches depth first through visual children, so it also reaches items created by delegates.
  // It returns the first match, or null when no item has the name or there is no window.
  QQuickItem* item(const QString& name) const {
    std::function<QQuickItem*(QQuickItem*)> find = [&](QQuickItem* parent) -> QQuickItem* {
      for (QQuickItem* child : parent->childItems()) {
        if (child->objectName() == name) return child;
        if (QQuickItem* found = find(child)) return found;
      }
      return nullptr;
    };
    return window_ ? find(window_->contentItem()) : nullptr;
  }
  // Mouse events are sent in window coordinates, so the item's own middle is mapped to the scene
  // first.
  QPoint centre(QQuickItem* target) const {
    return target->mapToScene(QPointF(target->width() / 2, target->height() / 2)).toPoint();
  }
  void tap(QQuickItem* target) { QTest::mouseClick(window_, Qt::LeftButton, Qt::NoModifier, centre(target)); }
  // A long press on `from`, a move onto `to` and a release there.
  void longDrag(QQuickItem* from, QQuickItem* to) {
    QTest::mousePress(window_, Qt::LeftButton, Qt::NoModifier, centre(from));
    // The pointer stays still for 650 ms before the first move, so the press can count as a long
    // press rather than a plain drag.
    QTest::qWait(650);
    // Both centres are taken after the hold and then kept, so an item that follows the pointer
    // cannot shift the path while it is being dragged.
    const QPoint start = centre(from), end = centre(to);
    // Moves in fifths so that the target sees a gradual drag. For a vertical distance of -96 the
    // offsets are -19, -38, -58, -77 and -96; the last step lands exactly on the end point.
    for (int step = 1; step <= 5; ++step)
      QTest::mouseMove(window_, start + (end - start) * step / 5);
    QTest::mouseRelease(window_, Qt::LeftButton, Qt::NoModifier, end);
  }
  QStringList reports() const { return root_->property("reports").toStringList(); }

 private:
  QQmlEngine engine_;
  // Declared after the engine and therefore destroyed before it, since QML objects must not
  // outlive their engine.
  std::unique_ptr<QObject> root_;
  // Not owned: it is the same object as root_, or null when creation failed or the root is not a
  // window.
  QQuickWindow* window_ = nullptr;
  QString error_;
  bool exposed_ = false;
};

class InventoryWidgetsTest : public ::testing::Test {
 protected:
  // Some tests compare literal English text and one switches languages, so each test starts from a
  // known language.
  void SetUp() override { AppLocalizations::instance().load(QStringLiteral("en")); }
};

// reorderAction only reports and leaves entries alone, so the row order stays the same across
// several drags in one test.
constexpr const char* kThreeRows = R"(
  CustomDraggableListView {
    width: 300
    entries: ["first", "second", "third"]
    rowDelegate: Rectangle {
      required property var modelData
      required property int index
      height: 48
      color: "white"
    }
    reorderAction: (from, to) => report(from, to)
  })";

TEST_F(InventoryWidgetsTest, ALongPressDragReportsThePositionsOfADropOnAnotherRowOnly) {
  WidgetWindow window(kThreeRows);
  ASSERT_TRUE(window.ready());
  QQuickItem* first = window.item(QStringLiteral("draggableArea0"));
  QQuickItem* third = window.item(QStringLiteral("draggableArea2"));
  ASSERT_TRUE(first && third);
  window.longDrag(third, first);
  EXPECT_EQ(window.reports(), QStringList{QStringLiteral("2,0")});

  window.longDrag(first, first);
  EXPECT_EQ(window.reports(), QStringList{QStringLiteral("2,0")}) << "a row dropped on itself reports nothing";

  // The same press, move and release as a drag, but with no wait after the press. The log must
  // still hold just the entry from the first drag.
  QTest::mousePress(window.item(QStringLiteral("draggableArea1"))->window(), Qt::LeftButton, Qt::NoModifier,
                    window.centre(window.item(QStringLiteral("draggableArea1"))));
  QTest::mouseMove(window.item(QStringLiteral("draggableArea1"))->window(), window.centre(first));
  QTest::mouseRelease(window.item(QStringLiteral("draggableArea1"))->window(), Qt::LeftButton, Qt::NoModifier,
                      window.centre(first));
  EXPECT_EQ(window.reports().size(), 1) << "without the long press nothing is dragged";
}

TEST_F(InventoryWidgetsTest, ACarouselOfThreeImagesHasFourPagesThreeDotsAndTicksTheMainOnly) {
  WidgetWindow window(R"(
    ImagePickerCarouselWidget {
      width: 480
      images: ["qrc:/assets/images/placeholder.png", "qrc:/assets/images/placeholder.png", "qrc:/assets/images/placeholder.png"]
      mainIndex: 1
      mainChangedAction: index => report("main", index)
      deleteAction: index => report("delete", index)
    })");
  ASSERT_TRUE(window.ready());
  QQuickItem* pages = window.item(QStringLiteral("carouselPages"));
  ASSERT_TRUE(pages);
  EXPECT_EQ(pages->property("count").toInt(), 4);
  QQuickItem* dots = window.item(QStringLiteral("carouselDots"));
  ASSERT_TRUE(dots);
  int shownDots = 0;
  // The dots' parent may hold children that are not dots, such as a Repeater, which is itself an
  // item, so only rectangles are counted.
  for (QQuickItem* dot : dots->childItems()) shownDots += dot->inherits("QQuickRectangle") ? 1 : 0;
  EXPECT_EQ(shownDots, 3);

  QQuickItem* main = window.item(QStringLiteral("carouselMain1"));
  QQuickItem* other = window.item(QStringLiteral("carouselMain0"));
  ASSERT_TRUE(main && other);
  EXPECT_EQ(main->property("value").toInt(), 1);
  EXPECT_EQ(other->property("value").toInt(), 0);

  window.tap(main);
  EXPECT_TRUE(window.reports().isEmpty()) << "ticking the main page again does nothing";
  window.tap(other);
  EXPECT_EQ(window.reports(), QStringList{QStringLiteral("main,0")});
  // The callback only reports and does not write mainIndex, so the tick moving from page 1 to page
  // 0 is the widget's own doing.
  EXPECT_EQ(other->property("value").toInt(), 1);
  EXPECT_EQ(main->property("value").toInt(), 0);
}

TEST_F(InventoryWidgetsTest, TheSinglePickerShowsUploadForNull) {
  // The image is the text "null", not a QML null, matching one of the absent values in the rule
  // test above.
  WidgetWindow window(R"(SingleImagePickerWidget { image: "null" })");
  ASSERT_TRUE(window.ready());
  QQuickItem* upload = window.item(QStringLiteral("singlePickerUpload"));
  ASSERT_TRUE(upload);
  EXPECT_TRUE(upload->isVisible());
  EXPECT_EQ(upload->property("text").toString(), "Upload photo");
  EXPECT_FALSE(window.item(QStringLiteral("singlePickerDelete"))->isVisible());
}

TEST_F(InventoryWidgetsTest, PrinterSwitchesShowTheirStateAndReportTheFlip) {
  WidgetWindow window(R"(
    InventoryItemPrintersWidget {
      width: 480
      printers: [{ name: "Grill", isDefault: true, isActive: false, isDeleted: false },
                 { name: "Bar", id: "9", isDefault: false, isActive: true, isDeleted: false }]
      changeAction: (entry, on) => report(entry.name, on)
      restoreAction: () => report("restore")
    })");
  ASSERT_TRUE(window.ready());
  QQuickItem* grill = window.item(QStringLiteral("inventoryPrinter0"));
  QQuickItem* bar = window.item(QStringLiteral("inventoryPrinter1"));
  ASSERT_TRUE(grill && bar);
  EXPECT_TRUE(grill->property("value").toBool());
  EXPECT_TRUE(grill->property("showCheck").toBool());
  EXPECT_TRUE(bar->property("value").toBool());
  EXPECT_FALSE(bar->property("showCheck").toBool());
  window.tap(window.item(QStringLiteral("inventoryPrintersRestore")));
  EXPECT_EQ(window.reports(), QStringList{QStringLiteral("restore")});
}

TEST_F(InventoryWidgetsTest, ThePrimaryButtonIsDisabledWithoutACallback) {
  WidgetWindow window(R"(
    Column {
      CommonPrimaryButton { objectName: "bare"; width: 200; label: "Apply" }
      CommonPrimaryButton { objectName: "wired"; width: 200; label: "Apply"; pressAction: () => report("pressed") }
    })");
  ASSERT_TRUE(window.ready());
  // The two buttons differ only in name and pressAction, so the missing callback alone accounts
  // for the disabled state.
  EXPECT_TRUE(window.item(QStringLiteral("bare"))->property("effectiveDisabled").toBool());
  EXPECT_FALSE(window.item(QStringLiteral("wired"))->property("effectiveDisabled").toBool());
  window.tap(window.item(QStringLiteral("bare")));
  window.tap(window.item(QStringLiteral("wired")));
  EXPECT_EQ(window.reports(), QStringList{QStringLiteral("pressed")});
}

TEST_F(InventoryWidgetsTest, TheAddRowAndSearchFieldReportToTheirScreen) {
  WidgetWindow window(R"(
    Column {
      width: 400
      InventoryAddNewObjectWidget { objectName: "add"; width: 400; label: "Add Category"; tapAction: () => report("add") }
      InventorySearchTextField {
        width: 400
        changeAction: text => report("typed", text)
        clearAction: () => report("cleared")
      }
    })");
  ASSERT_TRUE(window.ready());
  EXPECT_EQ(window.item(QStringLiteral("inventoryAddLabel"))->property("text").toString(), "Add Category");
  window.tap(window.item(QStringLiteral("add")));
  QQuickItem* input = window.item(QStringLiteral("inventorySearchInput"));
  ASSERT_TRUE(input);
  // Key events go to the item with focus, so the field is tapped before typing.
  window.tap(input);
  QTest::keyClick(input->window(), Qt::Key_A);
  QTest::keyClick(input->window(), Qt::Key_B);
  window.tap(window.item(QStringLiteral("inventorySearchClear")));
  // Each keystroke reports the whole text so far, "a" then "ab". Clearing reports once through
  // clearAction, with no extra "typed" entry for the emptied text.
  EXPECT_EQ(window.reports(), (QStringList{QStringLiteral("add"), QStringLiteral("typed,a"), QStringLiteral("typed,ab"),
                                           QStringLiteral("cleared")}));
}

TEST_F(InventoryWidgetsTest, TheSampleSheetsShowTheirMessagesInEachLanguage) {
  for (const char* language : {"en", "es", "kk", "ru", "uz", "zh"}) {
    // Loaded before the window is built, so the components are created with this language already
    // in place.
    AppLocalizations::instance().load(QString::fromLatin1(language));
    WidgetWindow window(R"(
      Column {
        width: 480
        FilterAndSort { width: 480 }
        VisibleFieldsSettings { width: 480 }
      })");
    ASSERT_TRUE(window.ready()) << language;
    const QString show = window.item(QStringLiteral("filterSortShow"))->property("text").toString();
    EXPECT_EQ(show, AppLocalizations::instance().text(u"inventoryShowSixItems")) << language;
    // The comparison above would also hold if both sides fell back to the raw message key, so this
    // rejects empty text and anything that looks like a key.
    EXPECT_FALSE(show.isEmpty() || show.contains(u'.') || show.startsWith(u"inventory")) << language;
    const QString apply = window.item(QStringLiteral("visibleFieldsApply"))->property("text").toString();
    EXPECT_EQ(apply, AppLocalizations::instance().text(u"visibleFieldsSettingsApply")) << language;
  }
  // The translation instance outlives this test, so English is put back for code that runs later
  // without this fixture.
  AppLocalizations::instance().load(QStringLiteral("en"));
}

}  // namespace inventory_widgets_test
