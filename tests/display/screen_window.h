#pragma once

#include <functional>
#include <vector>

#include <QQmlComponent>
#include <QQmlEngine>
#include <QQuickItem>
#include <QQuickView>
#include <QStringList>
#include <QTest>

#include <gtest/gtest.h>

#include "display/laid_out_tap.h"
#include "ui_kit/qml_import_path.h"

// One screen in a window of its own, offscreen, with its controller.
class ScreenWindow {
 public:
  ScreenWindow(const char* screen, QObject* controller, QSize size = QSize(1024, 768))
      : ScreenWindow(screen, QStringLiteral("controller"), controller, size) {}
  // A screen whose controller property has another name.
  ScreenWindow(const char* screen, const QString& property, QObject* controller, QSize size = QSize(800, 900)) {
    addModuleImportPath(*view_.engine());
    QObject::connect(view_.engine(), &QQmlEngine::warnings, [this](const QList<QQmlError>& warnings) {
      for (const QQmlError& warning : warnings) warnings_ << warning.toString();
    });
    view_.setResizeMode(QQuickView::SizeRootObjectToView);
    view_.resize(size);
    view_.setInitialProperties({{property, QVariant::fromValue(controller)}});
    view_.setSource(QUrl(QString::fromLatin1(screen)));
    view_.show();
    loaded_ = view_.status() == QQuickView::Ready && QTest::qWaitForWindowExposed(&view_);
  }

  // Loaded, shown and without a QML warning so far.
  ::testing::AssertionResult loaded() const {
    if (!loaded_) return ::testing::AssertionFailure() << "not loaded";
    if (!warnings_.isEmpty()) return ::testing::AssertionFailure() << warnings_.join(u'\n').toStdString();
    return ::testing::AssertionSuccess();
  }
  // The QML warnings so far.
  const QStringList& warnings() const { return warnings_; }
  // Searches the visual tree too: delegates of a Repeater are not QObject
  // children of the page.
  QQuickItem* item(const QString& name) const {
    QQuickItem* root = view_.rootObject();
    if (!root) return nullptr;
    if (QQuickItem* found = root->findChild<QQuickItem*>(name)) return found;
    return visualChild(root, name);
  }
  // A named object of the page that is no item (a platform dialog).
  QObject* object(const QString& name) const {
    QQuickItem* root = view_.rootObject();
    return root ? root->findChild<QObject*>(name) : nullptr;
  }
  // A visible item of a dialog raised over the page: the dialog host puts
  // dialog views beside the page, under the window's content item.
  QQuickItem* raisedItem(const QString& name) {
    std::function<QQuickItem*(QQuickItem*)> find = [&](QQuickItem* parent) -> QQuickItem* {
      for (QQuickItem* child : parent->childItems()) {
        if (child->objectName() == name && child->isVisible()) return child;
        if (QQuickItem* found = find(child)) return found;
      }
      return nullptr;
    };
    return find(view_.contentItem());
  }
  // Taps a visible item of a raised menu or dialog once it stands still: a
  // popup lays its entries out over a few frames after it opens. False when
  // none shows.
  bool tapRaised(const QString& name) {
    QQuickItem* found = nullptr;
    QPointF last(-1, -1);
    const bool settled = QTest::qWaitFor(
        [&] {
          found = raisedItem(name);
          if (!found || found->height() <= 0) return false;
          const QPointF at = found->mapToScene(QPointF(0, 0));
          const bool still = at == last;
          last = at;
          return still;
        },
        2000);
    if (!settled) return false;
    tap(found);
    return true;
  }
  // Opens the menu behind `button` inside `row` and taps its `entry`.
  bool tapMenuEntry(QQuickItem* row, const QString& button, const QString& entry) {
    QQuickItem* opener = row ? visualChild(row, button) : nullptr;
    if (!opener) return false;
    tap(opener);
    return tapRaised(entry);
  }
  QString text(const QString& name) const {
    QQuickItem* found = item(name);
    return found ? found->property("text").toString() : QStringLiteral("<missing>");
  }
  bool shows(const QString& name) const {
    QQuickItem* found = item(name);
    return found && found->isVisible();
  }
  bool shown(const QString& name) const { return shows(name); }
  // Where the named items stand in the window once its positioners laid
  // them out (they do so before the next frame); a name not found fails.
  std::vector<QPointF> places(const QStringList& names) {
    view_.update();
    QTest::qWait(50);
    std::vector<QPointF> at;
    for (const QString& name : names) {
      QQuickItem* found = item(name);
      if (!found) ADD_FAILURE() << "no item " << name.toStdString();
      at.push_back(found ? found->mapToScene(QPointF(0, 0)) : QPointF(-1, -1));
    }
    return at;
  }
  void tapItem(QQuickItem* target) { tap(target); }
  // The delegate of row `row` of a list, created on demand.
  QQuickItem* row(const QString& list, int row) const {
    QQuickItem* view = item(list);
    if (!view) return nullptr;
    QMetaObject::invokeMethod(view, "positionViewAtIndex", Q_ARG(int, row), Q_ARG(int, 0));
    QQuickItem* delegate = nullptr;
    QMetaObject::invokeMethod(view, "itemAtIndex", Q_RETURN_ARG(QQuickItem*, delegate), Q_ARG(int, row));
    return delegate;
  }
  void tap(QQuickItem* target) { (void)tapLaidOut(&view_, target); }
  // A simulated tap at the centre of the named item; false when it is not shown.
  bool tap(const QString& name) {
    QQuickItem* target = item(name);
    if (!target || !target->isVisible()) return false;
    tap(target);
    return true;
  }
  QQuickView& view() { return view_; }
  // A tile under everything else of `parent` that counts the taps its tap
  // handler hears, as a menu tile beneath a dialog would.
  QQuickItem* tileBeneath(QQuickItem* parent) {
    QQmlComponent component(view_.engine());
    component.setData(
        "import QtQuick\nItem { id: tile; property int taps: 0; z: -1000\n"
        "  TapHandler { onTapped: tile.taps++ } }",
        QUrl());
    auto* tile = qobject_cast<QQuickItem*>(component.create());
    if (!tile) return nullptr;
    tile->setParent(parent);
    tile->setParentItem(parent);
    tile->setSize(parent->size());
    return tile;
  }
  // A named item of the visual tree under `parent`.
  static QQuickItem* child(QQuickItem* parent, const QString& name) { return visualChild(parent, name); }

 private:
  static QQuickItem* visualChild(QQuickItem* parent, const QString& name) {
    for (QQuickItem* child : parent->childItems()) {
      if (child->objectName() == name) return child;
      if (QQuickItem* found = visualChild(child, name)) return found;
    }
    return nullptr;
  }

  // Before the view: the view's teardown can still report a warning.
  QStringList warnings_;
  QQuickView view_;
  bool loaded_ = false;
};
