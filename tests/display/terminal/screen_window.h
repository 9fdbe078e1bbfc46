/*
 * Opens one QML screen in its own window for a test, hands it a controller and gathers QML
 * warnings, so items can be found by object name, read and tapped. The constructor does all the
 * loading, and loaded() should be asserted before items are used. Warnings keep accumulating, so a
 * later loaded() also reports bindings that failed since.
 */
#pragma once

#include <QQmlEngine>
#include <QQuickItem>
#include <QQuickView>
#include <QStringList>
#include <QTest>

#include <gtest/gtest.h>

#include "ui_kit/qml_import_path.h"

// One screen in a window of its own, offscreen, with its controller.
class ScreenWindow {
 public:
  ScreenWindow(const char* screen, const QString& property, QObject* controller) {
    addModuleImportPath(*view_.engine());
    // Connected before setSource(), so that warnings raised while loading are caught too.
    QObject::connect(view_.engine(), &QQmlEngine::warnings, [this](const QList<QQmlError>& warnings) {
      for (const QQmlError& warning : warnings) warnings_ << warning.toString();
    });
    view_.setResizeMode(QQuickView::SizeRootObjectToView);
    view_.resize(800, 900);
    // Has to precede setSource(): initial properties are applied while the root object is created,
    // so bindings see the controller from their first evaluation.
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
  QQuickItem* item(const char* name) const {
    return view_.rootObject() ? view_.rootObject()->findChild<QQuickItem*>(QString::fromLatin1(name)) : nullptr;
  }
  QString text(const char* name) const {
    QQuickItem* found = item(name);
    // The marker tells a missing item from one whose text is empty.
    return found ? found->property("text").toString() : QStringLiteral("<missing>");
  }
  bool shown(const char* name) const {
    QQuickItem* found = item(name);
    return found && found->isVisible();
  }
  // Taps the middle of a shown item; false when it is missing or hidden.
  bool tap(const char* name) {
    QQuickItem* target = item(name);
    if (!target || !target->isVisible()) return false;
    tapItem(target);
    return true;
  }
  void tapItem(QQuickItem* target) {
    const QPointF centre = target->mapToScene(QPointF(target->width() / 2, target->height() / 2));
    QTest::mouseClick(&view_, Qt::LeftButton, Qt::NoModifier, centre.toPoint());
  }
  // The delegate of row `row` of a list, created on demand.
  QQuickItem* row(const char* list, int row) const {
    QQuickItem* view = item(list);
    if (!view) return nullptr;
    // Mode 0 is ListView.Beginning. Scrolling there makes the view create the delegate;
    // itemAtIndex() gives null for a row without one.
    QMetaObject::invokeMethod(view, "positionViewAtIndex", Q_ARG(int, row), Q_ARG(int, 0));
    QQuickItem* delegate = nullptr;
    QMetaObject::invokeMethod(view, "itemAtIndex", Q_RETURN_ARG(QQuickItem*, delegate), Q_ARG(int, row));
    return delegate;
  }
  QQuickView& view() { return view_; }

 private:
  QQuickView view_;
  QStringList warnings_;
  bool loaded_ = false;
};
