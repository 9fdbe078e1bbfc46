#pragma once

#include <QQmlComponent>
#include <QPointer>
#include <QQuickItem>

#include <gtest/gtest.h>

#include <algorithm>
#include <memory>
#include <vector>

#include "display/screen_window.h"
#include "ui_kit/dialogs/kit_overlay_dialog.h"

// The dialog host over a screen's test window, drawing as the shell's host
// does: each raised dialog's view is made from its source in the kit's
// dialog layer over the page, the layer's size, with the dialog as its
// `dialog`, and goes when the dialog closes; the page takes no tap while one
// is open. With `up` false there is no window to show them in.
class WindowDialogHost : public KitDialogHost {
 public:
  explicit WindowDialogHost(ScreenWindow& window) : window_(window) {}

  bool raise(std::shared_ptr<KitOverlayDialog> dialog) override {
    if (!up) return false;
    QQmlComponent component(window_.view().engine(), dialog->source());
    QObject* made = component.createWithInitialProperties(
        {{QStringLiteral("dialog"), QVariant::fromValue<QObject*>(dialog.get())}});
    auto* view = qobject_cast<QQuickItem*>(made);
    if (!view) {
      ADD_FAILURE() << component.errorString().toStdString();
      delete made;
      return false;
    }
    QQuickItem* over = layer();
    if (!over) {
      delete view;
      return false;
    }
    view->setParent(over);
    view->setParentItem(over);
    view->setSize(over->size());
    QObject::connect(over, &QQuickItem::widthChanged, view, [view, over] { view->setWidth(over->width()); });
    QObject::connect(over, &QQuickItem::heightChanged, view, [view, over] { view->setHeight(over->height()); });
    // Gone at once, as the shell's loader drops it: a view waiting for its
    // deletion would still take the taps meant for the one below.
    QObject::connect(dialog.get(), &KitOverlayDialog::closed, view, [view] {
      view->setVisible(false);
      view->deleteLater();
    });
    QObject::connect(dialog.get(), &KitOverlayDialog::closed, &context_, [this] { followOpen(); });
    raised.push_back(std::move(dialog));
    followOpen();
    return true;
  }

  bool up = true;
  std::vector<std::shared_ptr<KitOverlayDialog>> raised;

 private:
  QQuickItem* layer() {
    if (layer_) return layer_;
    QQmlComponent component(window_.view().engine());
    component.setData("import QtQuick\nimport Velmar.UiKit\nKitDialogLayer { anchors.fill: parent }", QUrl());
    layer_ = qobject_cast<QQuickItem*>(component.create());
    if (!layer_) {
      ADD_FAILURE() << component.errorString().toStdString();
      return nullptr;
    }
    QQuickItem* content = window_.view().contentItem();
    layer_->setParent(content);
    layer_->setParentItem(content);
    layer_->setProperty("covers", QVariant::fromValue<QObject*>(window_.view().rootObject()));
    return layer_;
  }
  void followOpen() {
    const bool open = std::any_of(raised.begin(), raised.end(), [](const auto& d) { return d->isOpen(); });
    if (layer_) layer_->setProperty("raised", open);
  }

  ScreenWindow& window_;
  QPointer<QQuickItem> layer_;
  QObject context_;  // ends the host's connections with it
};
