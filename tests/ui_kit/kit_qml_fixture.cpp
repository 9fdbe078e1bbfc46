/*
 * Holds the engine, window and root item that the kit's QML tests work on, and sends them mouse
 * input. The engine is made once for a suite and the window for each test; load then puts an item
 * into that window, and the find methods search from that item down. The clock variant adds
 * English texts and a fake clock.
 */
#include "kit_qml_fixture.h"

#include <QGuiApplication>
#include <QStyleHints>
#include <QTest>

#include "core/fake_clock.h"
#include "core/l10n/app_localizations.h"
#include "ui_kit/kit_theme.h"
#include "ui_kit/qml_import_path.h"
#include "ui_kit/theme/velmar_font_loader.h"

void KitQmlFixture::SetUpTestSuite() {
  engine = std::make_unique<QQmlEngine>();
  addModuleImportPath(*engine);
}

void KitQmlFixture::TearDownTestSuite() { engine.reset(); }

void KitQmlFixture::SetUp() {
  VelmarFontLoader::loadNow();
  KitTheme::instance().setLight(true);
  // Holds count after 50 ms, which keeps waits short; the hint is application-wide and stays set
  // for later tests.
  QGuiApplication::styleHints()->setMousePressAndHoldInterval(50);
  window = std::make_unique<QQuickWindow>();
  window->resize(800, 600);
}

void KitQmlFixture::TearDown() {
  // The root item goes before the window whose content item is its visual parent.
  root.reset();
  window.reset();
  KitTheme::instance().setLight(true);
}

QQuickItem* KitQmlFixture::load(const QByteArray& body) {
  QQmlComponent component(engine.get());
  component.setData("import QtQuick\nimport Velmar.UiKit\n" + body,
                    QUrl(QStringLiteral("qrc:/kit_test.qml")));
  QObject* made = component.create();
  if (!made) {
    ADD_FAILURE() << component.errorString().toStdString();
    return nullptr;
  }
  // Deletes the item of an earlier load, so pointers into it are dead from here on. The outermost
  // QML element must be an Item, as the cast result is used at once. setParentItem only sets the
  // visual parent; root stays the owner.
  root.reset(qobject_cast<QQuickItem*>(made));
  root->setParentItem(window->contentItem());
  window->show();
  EXPECT_TRUE(QTest::qWaitForWindowExposed(window.get()));
  QCoreApplication::processEvents();
  return root.get();
}

namespace {

// Items a Repeater makes have a parent item but no parent object, so the
// search walks the item tree.
void collectKitQmlFixture(QQuickItem* item, const QString& name, QList<QQuickItem*>& out) {
  // A parent comes before its children, so find returns the outermost match first; hidden items
  // are collected too.
  if (item->objectName() == name) out.append(item);
  for (QQuickItem* child : item->childItems()) collectKitQmlFixture(child, name, out);
}

}  // namespace

QQuickItem* KitQmlFixture::find(const char* objectName) const {
  const QList<QQuickItem*> all = findAll(objectName);
  return all.isEmpty() ? nullptr : all.first();
}

QList<QQuickItem*> KitQmlFixture::findAll(const char* objectName) const {
  QList<QQuickItem*> out;
  if (root) collectKitQmlFixture(root.get(), QString::fromLatin1(objectName), out);
  return out;
}

QList<QQuickItem*> KitQmlFixture::findAllIn(QQuickItem* under, const char* objectName) {
  QList<QQuickItem*> out;
  collectKitQmlFixture(under, QString::fromLatin1(objectName), out);
  return out;
}

QPointF KitQmlFixture::windowPoint(QQuickItem* item, QPointF local) const {
  // A negative x stands for the centre, whatever y is: an item of 200 by 40 gives (100, 20).
  if (local.x() < 0) local = QPointF(item->width() / 2, item->height() / 2);
  return item->mapToScene(local);
}

void KitQmlFixture::tap(QQuickItem* item, QPointF local) {
  QTest::mouseClick(window.get(), Qt::LeftButton, {}, windowPoint(item, local).toPoint());
  QCoreApplication::processEvents();
}

void KitQmlFixture::press(QQuickItem* item) {
  QTest::mousePress(window.get(), Qt::LeftButton, {}, windowPoint(item, {-1, -1}).toPoint());
  QCoreApplication::processEvents();
}

void KitQmlFixture::release(QQuickItem* item) {
  QTest::mouseRelease(window.get(), Qt::LeftButton, {}, windowPoint(item, {-1, -1}).toPoint());
  QCoreApplication::processEvents();
}

// Grabbing the window forces a frame to be rendered at once; the image is dropped, and events
// queued meanwhile run after it.
void KitQmlFixture::settle() {
  (void)window->grabWindow();
  QCoreApplication::processEvents();
}

void KitClockQmlFixture::SetUp() {
  KitQmlFixture::SetUp();
  AppLocalizations::instance().load(QStringLiteral("en"));
  clock = std::make_shared<FakeClock>(QDateTime(QDate(2026, 4, 2), QTime(8, 30, 15)));
  Clock::install(clock);
}

void KitClockQmlFixture::TearDown() {
  // The items are destroyed while the fake clock is still installed.
  KitQmlFixture::TearDown();
  Clock::install(nullptr);
}
