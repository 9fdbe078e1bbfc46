#pragma once

#include <QAbstractItemModel>
#include <QtQml/qqmlregistration.h>

#include <functional>
#include <memory>

#include "display/settings/appearance/setting_dialogs.h"
#include "domain/settings/appearance_settings_bloc.h"
#include "ui_kit/bloc_controller.h"
#include "ui_kit/dialogs/kit_overlay_dialog.h"
#include "ui_kit/record_list_model.h"

// The quick-cash amounts: one digits-only field per amount with its delete
// button, and an add button that adds an empty field unless one is empty.
// Save hands on the amounts ascending, joined by ","; an empty field, or no
// field at all, is refused with an alert and the dialog stays.
class QuickCashDialog : public KitOverlayDialog {
  Q_OBJECT
  QML_ELEMENT
  QML_UNCREATABLE("Raised through the application window's dialog host")
  Q_PROPERTY(QString title READ title CONSTANT)
  Q_PROPERTY(QAbstractItemModel* entries READ entries CONSTANT)

 public:
  QuickCashDialog(QString title, QStringList entries, KitDialogHostLookup alerts, std::function<void(QString)> saved,
                  QObject* parent = nullptr);

  QUrl source() const override;
  void dismiss() override { close(); }

  QString title() const { return title_; }
  QAbstractItemModel* entries() { return &entries_; }
  QStringList entryTexts() const { return texts_; }

  // Keeps the digits of what was typed and answers them.
  Q_INVOKABLE QString edit(int index, const QString& text);
  Q_INVOKABLE void remove(int index);
  Q_INVOKABLE void add();
  Q_INVOKABLE bool save();
  Q_INVOKABLE void cancel() { close(); }
  // "Enter nominal 3".
  Q_INVOKABLE QString hint(int index) const;

 private:
  void show();

  QString title_;
  QStringList texts_;
  KitDialogHostLookup alerts_;
  std::function<void(QString)> saved_;
  RecordListModel<SettingsEntryRow> entries_;
};

// The checkout section: the quick-cash row of "interface.checkout".
//
// Lives per page; the appearance machine outlives it.
class CheckoutSectionController : public BlocController {
  Q_OBJECT
  QML_ELEMENT
  QML_UNCREATABLE("Made by the settings frame for the checkout section")

 public:
  CheckoutSectionController(std::shared_ptr<AppearanceSettingsBloc> bloc, KitDialogHostLookup host,
                            QObject* parent = nullptr);
  Q_INVOKABLE void openQuickCash();

 private:
  std::shared_ptr<AppearanceSettingsBloc> bloc_;
  KitDialogHostLookup host_;
};
