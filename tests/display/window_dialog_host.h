#pragma once

#include <QQmlComponent>
#include <QQuickItem>

#include <gtest/gtest.h>

#include <memory>
#include <vector>

#include "display/screen_window.h"
#include "ui_kit/dialogs/kit_overlay_dialog.h"

// The dialog host over a screen's test window, drawing as the shell's host
// does: each raised dialog's view is made from its source over the page,
// with the dialog as its `dialog`, and goes when the dialog closes. With
// `up` false there is no window to show them in.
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
    QQuickItem* page = window_.view().contentItem();
    view->setParent(page);
    view->setParentItem(page);
    QObject::connect(dialog.get(), &KitOverlayDialog::closed, view, &QObject::deleteLater);
    raised.push_back(std::move(dialog));
    return true;
  }

  bool up = true;
  std::vector<std::shared_ptr<KitOverlayDialog>> raised;

 private:
  ScreenWindow& window_;
};
