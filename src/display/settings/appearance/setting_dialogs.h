#pragma once

#include <QtQml/qqmlregistration.h>
#include <QColor>
#include <QString>
#include <QStringList>

#include <functional>
#include <optional>
#include <vector>

#include "display/settings/appearance/setting_controls.h"
#include "ui_kit/dialogs/kit_overlay_dialog.h"
#include "ui_kit/record_list_model.h"

// One row of a choice dialog: its label and whether it is ticked.
struct SettingsChoiceRow {
  Q_GADGET
  Q_PROPERTY(QString label MEMBER label)
  Q_PROPERTY(bool ticked MEMBER ticked)

 public:
  QString label;
  bool ticked = false;

  bool operator==(const SettingsChoiceRow&) const = default;
};

// The dialog of several positions of a list (the required fields, the
// kiosk's options, the order types): tick and untick rows, then confirm
// hands the selection on, as the row stores it, and closes; cancel and a
// tap beside only close.
class SettingsChoiceDialog : public KitOverlayDialog {
  Q_OBJECT
  QML_ELEMENT
  QML_UNCREATABLE("Raised through the application window's dialog host")
  Q_PROPERTY(QString title READ title CONSTANT)
  Q_PROPERTY(QAbstractItemModel* rows READ rows CONSTANT)

 public:
  // Positions of `labels`, handed on as "2,0,1".
  static std::shared_ptr<SettingsChoiceDialog> switchPicker(QString title, std::vector<int> selected, QStringList labels,
                                                            std::function<void(QString)> chosen);
  // The order types but all types, handed on as their stored codes ("1,3").
  static std::shared_ptr<SettingsChoiceDialog> orderTypes(const std::vector<DOrderType>& selected,
                                                          std::function<void(QString)> chosen);

  QUrl source() const override;
  void dismiss() override { close(); }

  QString title() const { return title_; }
  QAbstractItemModel* rows() { return &rows_; }
  const std::vector<SettingsChoiceRow>& rowList() const { return rows_.records(); }

  Q_INVOKABLE void toggle(int index);
  Q_INVOKABLE void confirm();
  Q_INVOKABLE void cancel() { close(); }

 private:
  SettingsChoiceDialog(QString title, QStringList labels, std::vector<int> selected,
                       std::function<QString(const SettingControls::SwitchSelection&)> result,
                       std::function<void(QString)> chosen);
  void showRows();

  QString title_;
  QStringList labels_;
  SettingControls::SwitchSelection selection_;
  std::function<QString(const SettingControls::SwitchSelection&)> result_;
  std::function<void(QString)> chosen_;
  RecordListModel<SettingsChoiceRow> rows_;
};

// One entry of the list editor.
struct SettingsEntryRow {
  Q_GADGET
  Q_PROPERTY(QString text MEMBER text)

 public:
  QString text;

  bool operator==(const SettingsEntryRow&) const = default;
};

// The editor of a list of delays in minutes: one field per entry and an add
// button; confirm hands on the filled entries joined by "," once each is a
// whole number of minutes, and says which is not otherwise.
class SettingsDelayDialog : public KitOverlayDialog {
  Q_OBJECT
  QML_ELEMENT
  QML_UNCREATABLE("Raised through the application window's dialog host")
  Q_PROPERTY(QString title READ title CONSTANT)
  Q_PROPERTY(QAbstractItemModel* entries READ entries CONSTANT)
  Q_PROPERTY(QString refusal READ refusal NOTIFY refusalChanged)

 public:
  SettingsDelayDialog(QString title, QStringList entries, std::function<void(QString)> chosen,
                      QObject* parent = nullptr);

  QUrl source() const override;
  void dismiss() override { close(); }

  QString title() const { return title_; }
  QAbstractItemModel* entries() { return &entries_; }
  QString refusal() const { return refusal_; }

  Q_INVOKABLE void edit(int index, const QString& text);
  Q_INVOKABLE void add();
  Q_INVOKABLE void confirm();
  Q_INVOKABLE void cancel() { close(); }

 signals:
  void refusalChanged();

 private:
  QString title_;
  std::function<void(QString)> chosen_;
  RecordListModel<SettingsEntryRow> entries_;
  QString refusal_;
};

// Raises the colour editor on `colour` (the standard blue without one); a
// saved text that is no colour is not handed on: an alert says why.
bool showColorEditDialog(const KitDialogHostLookup& host, std::optional<QColor> colour, QString title,
                         std::function<void(QString)> chosen);
