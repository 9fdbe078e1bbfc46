#pragma once

#include <QString>
#include <QStringList>
#include <QtQml/qqmlregistration.h>

#include <functional>

#include "ui_kit/dialogs/kit_overlay_dialog.h"

#include "display/table_service/to_go_menu_controller.h"

// The open to-go orders of the shift, "+ Create new" first, raised through
// the dialog host; a tap beside it closes it.
class ToGoListDialog : public KitOverlayDialog {
  Q_OBJECT
  QML_ELEMENT
  QML_UNCREATABLE("Raised by the to-go entry")
  Q_PROPERTY(QStringList titles READ titles CONSTANT)

 public:
  struct Actions {
    std::function<void()> createNew;
    std::function<void(int index)> choose;
  };

  ToGoListDialog(QStringList titles, Actions actions, QObject* parent = nullptr);

  QUrl source() const override;
  void dismiss() override { close(); }

  QStringList titles() const { return titles_; }
  Q_INVOKABLE void createNew();
  Q_INVOKABLE void choose(int index);

 private:
  QStringList titles_;
  Actions actions_;
};

// The client of a new to-go order. Its fields and their errors are the
// entry's, which outlives it (the entry closes it when it goes).
class ToGoCreateDialog : public KitOverlayDialog {
  Q_OBJECT
  QML_ELEMENT
  QML_UNCREATABLE("Raised by the to-go entry")
  Q_PROPERTY(ToGoMenuController* form READ form CONSTANT)

 public:
  explicit ToGoCreateDialog(ToGoMenuController* form, QObject* parent = nullptr);

  QUrl source() const override;
  void dismiss() override { close(); }

  ToGoMenuController* form() const { return form_; }

 private:
  ToGoMenuController* form_;
};
