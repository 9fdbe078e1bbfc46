#pragma once

#include <QAbstractItemModel>
#include <QString>
#include <QStringList>
#include <QtQml/qqmlregistration.h>

#include <functional>
#include <memory>

#include <qcoro/qcorotask.h>

#include "core/bloc/bloc_base.h"
#include "display/settings/general_settings_bloc.h"
#include "display/settings/general_settings_rules.h"
#include "display/settings/taxes_and_fees_setting.h"
#include "domain/tables/table_writes.h"
#include "ui_kit/bloc_controller.h"
#include "ui_kit/dialogs/kit_overlay_dialog.h"
#include "ui_kit/record_list_model.h"
#include "ui_kit/timed_message.h"

class AccessPinPort;
class Clock;

// One choice of a settings drop-down or menu.
struct SettingsOptionRow {
  Q_GADGET
  Q_PROPERTY(QString value MEMBER value)
  Q_PROPERTY(QString label MEMBER label)

 public:
  QString value;
  QString label;

  bool operator==(const SettingsOptionRow&) const = default;
};

// The dialog of one value row (phone format, currency symbol, second
// currency, server ping, inactivity timer): its fields as typed, its menu
// and its checks. Confirm closes it first, then hands on what it decided.
class GeneralSettingsValueDialog : public KitOverlayDialog {
  Q_OBJECT
  QML_ELEMENT
  QML_UNCREATABLE("Raised by the general settings page")
  Q_PROPERTY(Kind kind READ kind CONSTANT)
  Q_PROPERTY(QString title READ title CONSTANT)
  Q_PROPERTY(QString text READ text WRITE setText NOTIFY fieldsChanged)
  Q_PROPERTY(QString ratio READ ratio WRITE setRatio NOTIFY fieldsChanged)
  Q_PROPERTY(bool enabled READ enabled WRITE setEnabled NOTIFY fieldsChanged)
  Q_PROPERTY(int maxLength READ maxLength CONSTANT)
  Q_PROPERTY(bool digitsOnly READ digitsOnly CONSTANT)
  Q_PROPERTY(QStringList menu READ menu CONSTANT)

 public:
  enum class Kind { Phone, Symbol, SecondCurrency, Ping, Inactivity };
  Q_ENUM(Kind)

  struct Answer {
    std::optional<GeneralSettingsEvent> event;
    bool tooSmall = false;
  };

  GeneralSettingsValueDialog(Kind kind, QString title, QString text, QString ratio, bool enabled,
                             std::vector<GeneralSettingsRules::Option> menu, std::function<void(Answer)> confirmed,
                             QObject* parent = nullptr);
  QUrl source() const override;
  void dismiss() override { close(); }

  Kind kind() const { return kind_; }
  QString title() const { return title_; }
  QString text() const { return text_; }
  QString ratio() const { return ratio_; }
  bool enabled() const { return enabled_; }
  int maxLength() const;
  bool digitsOnly() const { return kind_ == Kind::Ping || kind_ == Kind::Inactivity; }
  QStringList menu() const;
  void setText(const QString& text);
  void setRatio(const QString& ratio);
  void setEnabled(bool enabled);

  // A menu entry puts its value into the field.
  Q_INVOKABLE void pick(int position);
  Q_INVOKABLE void confirm();
  Q_INVOKABLE void cancel() { close(); }

 signals:
  void fieldsChanged();

 private:
  Kind kind_;
  QString title_;
  QString text_;
  QString ratio_;
  bool enabled_;
  std::vector<GeneralSettingsRules::Option> menu_;
  std::function<void(Answer)> confirmed_;
};

struct GeneralSettingsScreenServices {
  std::shared_ptr<GeneralSettingsBloc> bloc;
  std::shared_ptr<AccessPinPort> accessPin;
  // Opened from the sign-in screens, before any employee signed in: every
  // write asks the PIN then.
  bool fromLogin = false;
  KitDialogHostLookup dialogHost;
  // The log screen ("/logs") and the diagnostics screen.
  std::function<void()> openLogs;
  std::function<void()> openDiagnostics;
  std::shared_ptr<Clock> clock;
  // The preference "country".
  QString country;
  // The language of the interface of the moment.
  std::function<QString()> interfaceLanguage;
  // Switches the interface language at once.
  std::function<void(QString code)> setInterfaceLanguage;
  // Builds every view again; the application-wide machines keep their state.
  std::function<void()> restartViews;
  std::function<void(UIEventLoaded)> interfaceState;
  // The live taxes and fees, id and name, in their order.
  std::function<QCoro::Task<std::vector<TaxesAndFeesTax>>()> taxes;
  // The writes of the settings rows, which the taxes-and-fees sheet stores through.
  std::shared_ptr<const TableWrites<CBaseConfig>> settingRows;
  // Ends the process with code 0 (the update alert's Restart).
  std::function<void()> exitProcess;
};

// The general section of the settings screen over the application-wide
// general settings machine: one row per setting, each choice one event of
// it. Every write asks the access PIN of "pos.interface.settings" first.
//
// Lives per page: the settings frame makes one each time the general page
// is shown; the machine outlives it.
class GeneralSettingsController : public BlocController {
  Q_OBJECT
  QML_ELEMENT
  QML_UNCREATABLE("Made by the settings frame with the general settings machine")
  Q_PROPERTY(Status status READ status NOTIFY stateChanged)
  Q_PROPERTY(QAbstractItemModel* dateOptions READ dateOptions CONSTANT)
  Q_PROPERTY(QAbstractItemModel* timeOptions READ timeOptions CONSTANT)
  Q_PROPERTY(QAbstractItemModel* editionOptions READ editionOptions CONSTANT)
  Q_PROPERTY(QAbstractItemModel* brightnessOptions READ brightnessOptions CONSTANT)
  Q_PROPERTY(QAbstractItemModel* languageOptions READ languageOptions CONSTANT)
  Q_PROPERTY(int dateIndex READ dateIndex NOTIFY stateChanged)
  Q_PROPERTY(int timeIndex READ timeIndex NOTIFY stateChanged)
  Q_PROPERTY(int editionIndex READ editionIndex NOTIFY stateChanged)
  Q_PROPERTY(bool brightnessKnown READ brightnessKnown NOTIFY stateChanged)
  Q_PROPERTY(int brightnessIndex READ brightnessIndex NOTIFY stateChanged)
  Q_PROPERTY(int languageIndex READ languageIndex NOTIFY stateChanged)
  Q_PROPERTY(QString phoneText READ phoneText NOTIFY stateChanged)
  Q_PROPERTY(QString symbolText READ symbolText NOTIFY stateChanged)
  Q_PROPERTY(QString secondCurrencyText READ secondCurrencyText NOTIFY stateChanged)
  Q_PROPERTY(bool symbolAtEnd READ symbolAtEnd NOTIFY stateChanged)
  Q_PROPERTY(QString pingText READ pingText NOTIFY stateChanged)
  Q_PROPERTY(bool exitToPin READ exitToPin NOTIFY stateChanged)
  Q_PROPERTY(QString inactivityText READ inactivityText NOTIFY stateChanged)
  Q_PROPERTY(bool autoUpdate READ autoUpdate NOTIFY stateChanged)
  Q_PROPERTY(bool patchAvailable READ patchAvailable NOTIFY stateChanged)
  Q_PROPERTY(QString patchText READ patchText NOTIFY stateChanged)
  Q_PROPERTY(QString message READ message NOTIFY messageChanged)

 public:
  enum class Status { Loading, Completed, Failure };
  Q_ENUM(Status)
  static constexpr qint64 kMessageMs = 4000;

  explicit GeneralSettingsController(GeneralSettingsScreenServices services, QObject* parent = nullptr);
  ~GeneralSettingsController() override;

  Status status() const;
  QAbstractItemModel* dateOptions() { return &dates_; }
  QAbstractItemModel* timeOptions() { return &times_; }
  QAbstractItemModel* editionOptions() { return &editions_; }
  QAbstractItemModel* brightnessOptions() { return &brightnesses_; }
  QAbstractItemModel* languageOptions() { return &languages_; }
  const std::vector<SettingsOptionRow>& editionRows() const { return editions_.records(); }
  const std::vector<SettingsOptionRow>& languageRows() const { return languages_.records(); }
  int dateIndex() const;
  int timeIndex() const;
  int editionIndex() const;
  bool brightnessKnown() const { return state().appBrightness.has_value(); }
  int brightnessIndex() const;
  int languageIndex() const;
  QString phoneText() const { return GeneralSettingsRules::phoneText(state().phoneFormatConfig); }
  QString symbolText() const { return GeneralSettingsRules::symbolText(state().currencySymbolConfig); }
  QString secondCurrencyText() const {
    return GeneralSettingsRules::secondCurrencyText(state().currencySymbolSecondConfig);
  }
  bool symbolAtEnd() const { return GeneralSettingsRules::switchOn(state().currencyPositionConfig, false); }
  QString pingText() const { return GeneralSettingsRules::pingText(state().serverPingConfig); }
  bool exitToPin() const { return GeneralSettingsRules::switchOn(state().exitToPinConfig, true); }
  QString inactivityText() const { return GeneralSettingsRules::inactivityText(state().inactivityTimer); }
  bool autoUpdate() const { return GeneralSettingsRules::switchOn(state().codePush, false); }
  bool patchAvailable() const { return state().patchInfo && state().patchInfo->available; }
  QString patchText() const;
  QString message() const { return message_.text(); }

  Q_INVOKABLE void start();
  Q_INVOKABLE void chooseDate(int position);
  Q_INVOKABLE void chooseTime(int position);
  Q_INVOKABLE void chooseEdition(int position);
  Q_INVOKABLE void chooseBrightness(int position);
  Q_INVOKABLE void chooseLanguage(int position);
  Q_INVOKABLE void setSymbolAtEnd(bool on);
  Q_INVOKABLE void setExitToPin(bool on);
  Q_INVOKABLE void setAutoUpdate(bool on);
  Q_INVOKABLE void openPhoneFormat();
  Q_INVOKABLE void openSymbol();
  Q_INVOKABLE void openSecondCurrency();
  Q_INVOKABLE void openPing();
  Q_INVOKABLE void openInactivity();
  Q_INVOKABLE void openTaxesAndFees();
  // "stable" or "beta".
  Q_INVOKABLE void checkUpdate(const QString& track);
  Q_INVOKABLE void openLogs();
  Q_INVOKABLE void openDiagnostics();

  // The guarded write, awaitable for tests: true when the event was sent.
  QCoro::Task<bool> writeFlow(GeneralSettingsEvent event, std::function<void()> after = {});
  QCoro::Task<> openTaxesAndFeesFlow();

 signals:
  void messageChanged();

 private:
  const GeneralSettingsState& state() const { return services_.bloc->state(); }
  void fillOptions();
  void write(GeneralSettingsEvent event, std::function<void()> after = {});
  void raise(std::shared_ptr<KitOverlayDialog> dialog);
  void answered(GeneralSettingsValueDialog::Answer answer, std::function<void()> after = {});
  void told(GeneralSettingsNotice notice);

  GeneralSettingsScreenServices services_;
  RecordListModel<SettingsOptionRow> dates_;
  RecordListModel<SettingsOptionRow> times_;
  RecordListModel<SettingsOptionRow> editions_;
  RecordListModel<SettingsOptionRow> brightnesses_;
  RecordListModel<SettingsOptionRow> languages_;
  TimedMessage message_;
  Subscription notices_;
  Subscription failures_;
};
