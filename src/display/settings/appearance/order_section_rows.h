#pragma once

#include <QAbstractItemModel>
#include <QtQml/qqmlregistration.h>

#include <memory>

#include "core/bloc/bloc_base.h"
#include "display/settings/general_settings_bloc.h"
#include "domain/settings/appearance_settings_bloc.h"
#include "ui_kit/bloc_controller.h"
#include "ui_kit/dialogs/kit_overlay_dialog.h"
#include "ui_kit/record_list_model.h"

class AccessPinPort;

// One option row of the order section: its key, label and, for a value
// row, the stored value under the label; a switch row's position.
struct OrderOptionRow {
  Q_GADGET
  Q_PROPERTY(QString key MEMBER key)
  Q_PROPERTY(QString label MEMBER label)
  Q_PROPERTY(QString subtitle MEMBER subtitle)
  Q_PROPERTY(bool on MEMBER on)

 public:
  QString key;
  QString label;
  QString subtitle;
  bool on = false;
  bool operator==(const OrderOptionRow&) const = default;
};

struct OrderSectionServices {
  std::shared_ptr<AppearanceSettingsBloc> appearance;
  // The dual-pricing rows are flat rows of the general settings.
  std::shared_ptr<GeneralSettingsBloc> general;
  std::shared_ptr<AccessPinPort> accessPin;
  KitDialogHostLookup dialogHost;
  // The signed-in employee sees the auto-gratuity row (the view flag of
  // "pos.order.auto_gratuity", read when the page is made).
  bool showsAutoGratuity = false;
};

// The rows of the order section that live in its "interface.order" row,
// the order-number restart and the dual-pricing and auto-gratuity dialogs.
// Every section-row change joins the section object with the changes
// before it and is written through the appearance machine.
//
// Lives per page, a part of the page's controller; the machines outlive it.
class OrderSectionRows : public BlocController {
  Q_OBJECT
  QML_ELEMENT
  QML_UNCREATABLE("A part of the order section's controller")
  Q_PROPERTY(bool ready READ ready NOTIFY stateChanged)
  Q_PROPERTY(bool rollover READ rollover NOTIFY stateChanged)
  Q_PROPERTY(QString timeout READ timeout NOTIFY stateChanged)
  Q_PROPERTY(QAbstractItemModel* valueRows READ valueRows CONSTANT)
  Q_PROPERTY(QAbstractItemModel* prefixRows READ prefixRows CONSTANT)
  Q_PROPERTY(bool autoPrintCheck READ autoPrintCheck NOTIFY stateChanged)
  Q_PROPERTY(QAbstractItemModel* printSwitches READ printSwitches CONSTANT)
  Q_PROPERTY(QString cashDiscount READ cashDiscount NOTIFY generalChanged)
  Q_PROPERTY(bool showsAutoGratuity READ showsAutoGratuity CONSTANT)

 public:
  explicit OrderSectionRows(OrderSectionServices services, QObject* parent = nullptr);
  ~OrderSectionRows() override;

  // The order row is the one loaded: the section's writes go to it only.
  bool ready() const;
  bool rollover() const;
  QString timeout() const;
  QAbstractItemModel* valueRows() { return &valueRows_; }
  QAbstractItemModel* prefixRows() { return &prefixRows_; }
  const std::vector<OrderOptionRow>& valueRowList() const { return valueRows_.records(); }
  bool autoPrintCheck() const;
  QAbstractItemModel* printSwitches() { return &printSwitches_; }
  const std::vector<OrderOptionRow>& printSwitchList() const { return printSwitches_.records(); }
  QString cashDiscount() const;
  bool showsAutoGratuity() const { return services_.showsAutoGratuity; }

  Q_INVOKABLE void setSwitch(const QString& key, bool on);
  Q_INVOKABLE void editValue(const QString& key);
  Q_INVOKABLE void openRequiredFields();
  Q_INVOKABLE void openTimeout();
  Q_INVOKABLE void setRollover(bool on);
  Q_INVOKABLE void openCashDiscount();
  Q_INVOKABLE void openAutoGratuity();

 signals:
  void generalChanged();

 protected:
  void refresh() override;

 private:
  bool raise(std::shared_ptr<KitOverlayDialog> dialog);

  OrderSectionServices services_;
  RecordListModel<OrderOptionRow> valueRows_;
  RecordListModel<OrderOptionRow> prefixRows_;
  RecordListModel<OrderOptionRow> printSwitches_;
  Subscription general_;
};
