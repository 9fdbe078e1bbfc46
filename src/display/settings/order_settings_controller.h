#pragma once

#include <QAbstractItemModel>
#include <QQuickItem>
#include <QtQml/qqmlregistration.h>

#include <functional>
#include <memory>

#include "display/settings/appearance/order_section_rows.h"
#include "display/settings/general_settings_bloc.h"
#include "display/settings/general_settings_controller.h"
#include "display/settings/settings_entry_tile.h"
#include "domain/settings/app_settings_in_view.h"
#include "ui_kit/bloc_controller.h"
#include "ui_kit/record_list_model.h"

class AccessPinPort;

struct OrderSettingsScreenServices {
  // The application-wide general settings: the page's own tip-use switch.
  std::shared_ptr<GeneralSettingsBloc> general;
  std::shared_ptr<AccessPinPort> accessPin;
  // Opened from the sign-in screens: every write asks the PIN then.
  bool fromLogin = false;
  // The settings the frame's provider loaded, found from the page's view.
  AppSettingsInViewLookup settingsOf;
  // The rows of the section's own row; none leaves them out.
  std::optional<OrderSectionServices> section;
};

// The order section of the settings screen: the tip-use switch over the
// general settings machine ("tip_use"), then the tip rows and the receipt
// copies over the order settings that the frame's provider loaded for the
// workplace it edits, each in its level menu (every one of these writes asks
// the access PIN of "pos.interface.settings" first), and the rows of the
// section's own row (OrderSectionRows).
//
// Lives per page: the frame makes one each time the section is shown; the
// page binds it to the settings in scope when it is built (and again when
// the frame loads another workplace's settings).
class OrderSettingsController : public BlocController {
  Q_OBJECT
  QML_ELEMENT
  QML_UNCREATABLE("Made by the settings frame for the order section")
  Q_PROPERTY(bool tipUse READ tipUse NOTIFY stateChanged)
  Q_PROPERTY(SettingsEntryTile* tipAsk READ tipAsk CONSTANT)
  Q_PROPERTY(SettingsEntryTile* tipAskSignature READ tipAskSignature CONSTANT)
  Q_PROPERTY(SettingsEntryTile* printTipsSuggestion READ printTipsSuggestion CONSTANT)
  Q_PROPERTY(SettingsEntryTile* merchantCopy READ merchantCopy CONSTANT)
  Q_PROPERTY(SettingsEntryTile* customerCopy READ customerCopy CONSTANT)
  Q_PROPERTY(QAbstractItemModel* receiptOptions READ receiptOptions CONSTANT)
  Q_PROPERTY(OrderSectionRows* section READ section CONSTANT)

 public:
  explicit OrderSettingsController(OrderSettingsScreenServices services, QObject* parent = nullptr);

  bool tipUse() const;
  SettingsEntryTile* tipAsk() { return &tipAsk_; }
  SettingsEntryTile* tipAskSignature() { return &tipAskSignature_; }
  SettingsEntryTile* printTipsSuggestion() { return &printTipsSuggestion_; }
  SettingsEntryTile* merchantCopy() { return &merchantCopy_; }
  SettingsEntryTile* customerCopy() { return &customerCopy_; }
  // "Do not print", "Always print", "Always ask": the receipt rows' choices,
  // each at the position of its stored number.
  QAbstractItemModel* receiptOptions() { return &receiptOptions_; }
  OrderSectionRows* section() const { return section_.get(); }

  // The general settings load of the tip-use switch.
  Q_INVOKABLE void start();
  // Binds the rows to the settings of the provider around `view`.
  Q_INVOKABLE void attach(QQuickItem* view);
  Q_INVOKABLE void setTipUse(bool on);

 private:
  const GeneralSettingsState& state() const { return services_.general->state(); }
  void nameReceiptOptions();
  void guarded(std::function<void()> write);
  // The tiles' writes, each behind the settings PIN.
  SettingsEntryTile::Gate gate() {
    return [this](std::function<void()> write) { guarded(std::move(write)); };
  }

  OrderSettingsScreenServices services_;
  SettingsEntryTile tipAsk_;
  SettingsEntryTile tipAskSignature_;
  SettingsEntryTile printTipsSuggestion_;
  SettingsEntryTile merchantCopy_;
  SettingsEntryTile customerCopy_;
  RecordListModel<SettingsOptionRow> receiptOptions_;
  std::unique_ptr<OrderSectionRows> section_;
};
