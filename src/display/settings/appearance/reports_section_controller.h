#pragma once

#include <QAbstractItemModel>
#include <QtQml/qqmlregistration.h>

#include <functional>
#include <memory>

#include <qcoro/qcorotask.h>

#include "core/bloc/bloc_base.h"
#include "display/settings/general_settings_bloc.h"
#include "domain/settings/appearance_settings_bloc.h"
#include "ui_kit/bloc_controller.h"
#include "ui_kit/dialogs/kit_overlay_dialog.h"
#include "ui_kit/record_list_model.h"

class AccessPinPort;
class PrintTemplateEditor;

struct SettingsTemplateRow {
  Q_GADGET
  Q_PROPERTY(QString key MEMBER key)

 public:
  QString key;
  bool operator==(const SettingsTemplateRow&) const = default;
};

struct ReportsSectionServices {
  std::shared_ptr<AppearanceSettingsBloc> appearance;
  // The report switches' rows.
  std::shared_ptr<GeneralSettingsBloc> general;
  std::shared_ptr<AccessPinPort> accessPin;
  bool fromLogin = false;
  KitDialogHostLookup dialogHost;
  // Prints a template's text without data on the bill printers.
  std::function<QCoro::Task<>(QString text)> printTemplate;
};

// The reports section: the three report switches (flat rows through the
// general settings) and the list of print templates. Choosing a template
// loads it; once loaded the editor opens over the window, and when it
// closes the section returns to its list for the same workplace.
//
// Lives per page; the machines outlive it, and the editor (with what it
// was given) outlives the page when the page goes first.
class ReportsSectionController : public BlocController {
  Q_OBJECT
  QML_ELEMENT
  QML_UNCREATABLE("Made by the settings frame for the reports section")
  Q_PROPERTY(bool loading READ loading NOTIFY stateChanged)
  Q_PROPERTY(QAbstractItemModel* templates READ templates CONSTANT)
  Q_PROPERTY(bool useShift READ useShift NOTIFY switchesChanged)
  Q_PROPERTY(bool sendStamp READ sendStamp NOTIFY switchesChanged)
  Q_PROPERTY(bool printStamp READ printStamp NOTIFY switchesChanged)

 public:
  explicit ReportsSectionController(ReportsSectionServices services, QObject* parent = nullptr);
  ~ReportsSectionController() override;

  bool loading() const { return services_.appearance->state().status == AppearanceSettingsStatus::loading; }
  QAbstractItemModel* templates() { return &templates_; }
  bool useShift() const;
  bool sendStamp() const;
  bool printStamp() const;
  // The editor open now, none while none is.
  PrintTemplateEditor* editor() const { return editor_.get(); }

  Q_INVOKABLE void start();
  Q_INVOKABLE void openTemplate(int position);
  Q_INVOKABLE void setUseShift(bool on);
  Q_INVOKABLE void setSendStamp(bool on);
  Q_INVOKABLE void setPrintStamp(bool on);

  // The time-stamp row's object with `key` set: the other key kept, an
  // empty object for a missing or empty row.
  static QString stampValue(const std::optional<CBaseConfig>& row, const char* key, bool on);

 signals:
  void switchesChanged();

 protected:
  void refresh() override;

 private:
  void write(GeneralSettingsUpdateSetting event);
  void openEditor();

  ReportsSectionServices services_;
  RecordListModel<SettingsTemplateRow> templates_;
  Subscription general_;
  std::shared_ptr<PrintTemplateEditor> editor_;
};
