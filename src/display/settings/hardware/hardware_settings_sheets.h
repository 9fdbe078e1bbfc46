#pragma once

#include <QtQml/qqmlregistration.h>
#include <QPointer>
#include <QString>
#include <QStringList>

#include <memory>
#include <optional>

#include "core/bloc/bloc_base.h"
#include "display/settings/hardware/hardware_settings_bloc.h"
#include "display/settings/hardware/hardware_settings_rules.h"
#include "ui_kit/dialogs/kit_overlay_dialog.h"

class HardwareSettingsController;

// The printer editor: the fields the chosen kind needs, filled by their
// rules from the hardware state, each change one event of the machine. The
// sheet keeps only its fields' texts and whether each has been built; a
// field that leaves the sheet forgets its text and is built again when it
// comes back. The footer validates the connection fields, asks the access
// PIN and saves.
//
// Lives while it is raised; the page's controller outlives it.
class HardwarePrinterEditor : public KitOverlayDialog {
  Q_OBJECT
  QML_ELEMENT
  QML_UNCREATABLE("Raised by the hardware settings page")
  Q_PROPERTY(bool editing READ editing CONSTANT)
  Q_PROPERTY(bool loading READ loading NOTIFY fieldsChanged)
  Q_PROPERTY(QStringList kinds READ kinds CONSTANT)
  Q_PROPERTY(int kindIndex READ kindIndex NOTIFY fieldsChanged)
  Q_PROPERTY(QStringList printTypes READ printTypes NOTIFY fieldsChanged)
  Q_PROPERTY(int printTypeIndex READ printTypeIndex NOTIFY fieldsChanged)
  Q_PROPERTY(QStringList paperSizes READ paperSizes CONSTANT)
  Q_PROPERTY(int paperIndex READ paperIndex NOTIFY fieldsChanged)
  Q_PROPERTY(bool showsTextRow READ showsTextRow NOTIFY fieldsChanged)
  Q_PROPERTY(bool showsCodePage READ showsCodePage NOTIFY fieldsChanged)
  Q_PROPERTY(Connection connection READ connection NOTIFY fieldsChanged)
  Q_PROPERTY(bool showsSysName READ showsSysName NOTIFY fieldsChanged)
  Q_PROPERTY(bool sysNameChoice READ sysNameChoice NOTIFY fieldsChanged)
  Q_PROPERTY(QStringList sysNames READ sysNames NOTIFY fieldsChanged)
  Q_PROPERTY(QString fontSizeTitle READ fontSizeTitle NOTIFY fieldsChanged)
  Q_PROPERTY(QString addressLabel READ addressLabel NOTIFY fieldsChanged)
  Q_PROPERTY(QString name READ name NOTIFY fieldsChanged)
  Q_PROPERTY(QString codePage READ codePage WRITE setCodePage NOTIFY fieldsChanged)
  Q_PROPERTY(QString characters READ characters WRITE setCharacters NOTIFY fieldsChanged)
  Q_PROPERTY(QString fontSize READ fontSize WRITE setFontSize NOTIFY fieldsChanged)
  Q_PROPERTY(QString address READ address WRITE setAddress NOTIFY fieldsChanged)
  Q_PROPERTY(QString port READ port WRITE setPort NOTIFY fieldsChanged)
  Q_PROPERTY(QString mac READ mac WRITE setMac NOTIFY fieldsChanged)
  Q_PROPERTY(QString vendorId READ vendorId WRITE setVendorId NOTIFY fieldsChanged)
  Q_PROPERTY(QString productId READ productId WRITE setProductId NOTIFY fieldsChanged)
  Q_PROPERTY(QString sysName READ sysName WRITE setSysName NOTIFY fieldsChanged)
  Q_PROPERTY(QString addressError READ addressError NOTIFY fieldsChanged)
  Q_PROPERTY(QString portError READ portError NOTIFY fieldsChanged)
  Q_PROPERTY(QString macError READ macError NOTIFY fieldsChanged)

 public:
  enum class Connection { AddressPort, VendorProduct, AddressPortRefresh, AddressMac, None };
  Q_ENUM(Connection)

  HardwarePrinterEditor(HardwareSettingsController* controller, bool editing, QObject* parent = nullptr);
  ~HardwarePrinterEditor() override;
  QUrl source() const override;
  void dismiss() override { close(); }

  bool editing() const { return editing_; }
  bool loading() const;
  QStringList kinds() const;
  int kindIndex() const;
  QStringList printTypes() const;
  int printTypeIndex() const;
  QStringList paperSizes() const;
  int paperIndex() const;
  bool showsTextRow() const;
  bool showsCodePage() const;
  Connection connection() const;
  bool showsSysName() const { return state().printerType == AppPrinterType::windows; }
  bool sysNameChoice() const;
  QStringList sysNames() const { return state().sysNameList; }
  QString fontSizeTitle() const;
  QString addressLabel() const;

  QString name() const { return name_.text; }
  QString codePage() const { return codePage_.text; }
  QString characters() const { return characters_.text; }
  QString fontSize() const { return fontSize_.text; }
  QString address() const { return address_.text; }
  QString port() const { return port_.text; }
  QString mac() const { return mac_.text; }
  QString vendorId() const { return vendorId_.text; }
  QString productId() const { return productId_.text; }
  QString sysName() const { return sysName_.text; }
  QString addressError() const { return addressError_; }
  QString portError() const { return portError_; }
  QString macError() const { return macError_; }

  // The name field's text with its caret and selection.
  Q_INVOKABLE void setName(const QString& text, int selectionStart = -1, int selectionEnd = -1);
  void setCodePage(const QString& text);
  void setCharacters(const QString& text);
  void setFontSize(const QString& text);
  // Address and MAC keep their text when an edit brings anything but
  // hexadecimal digits, "." and ":".
  void setAddress(const QString& text);
  void setPort(const QString& text);
  void setMac(const QString& text);
  void setVendorId(const QString& text);
  void setProductId(const QString& text);
  void setSysName(const QString& text);

  Q_INVOKABLE void chooseKind(int position);
  Q_INVOKABLE void choosePrintType(int position);
  Q_INVOKABLE void choosePaper(int position);
  Q_INVOKABLE void chooseSysName(int position);
  // The print bridge's printers at the address and port of the last build.
  Q_INVOKABLE void refreshSysNames();
  // The printer search, as a second sheet over this one.
  Q_INVOKABLE void search();
  // Validates; a valid form asks the PIN, then saves and closes.
  Q_INVOKABLE void save();
  QCoro::Task<bool> saveFlow();
  Q_INVOKABLE void cancel() { close(); }

 signals:
  void fieldsChanged();

 private:
  struct Field {
    QString text;
    bool built = false;
  };
  const HardwareSettingsState& state() const;
  void send(HardwareSettingsEvent event);
  // Applies the fill rules of the fields in view to the state of the moment.
  void build();
  void scheduleBuild();

  QPointer<HardwareSettingsController> controller_;
  std::shared_ptr<HardwareSettingsBloc> bloc_;
  bool editing_;
  Field name_, codePage_, characters_, fontSize_, address_, port_, mac_, vendorId_, productId_, sysName_;
  // The state's address and MAC at the last build: a Star printer needs one.
  QString addressSeen_;
  QString macSeen_;
  QString addressSeenForBridge_;
  QString portSeenForBridge_;
  QString addressError_, portError_, macError_;
  bool buildPending_ = false;
  bool saving_ = false;
  Subscription following_;
  std::shared_ptr<bool> alive_ = std::make_shared<bool>(true);
};

// The fiscal service sheet: the service drop-down, the serial number, the
// login (not for ReKassa), the password and the PIN (ReKassa only). Each
// field is filled once when the sheet opens and keeps its own text; a
// stored password or PIN is never put back into a field: the field opens
// empty and says that a value is stored, an empty field keeps it.
class HardwareFiscalEditor : public KitOverlayDialog {
  Q_OBJECT
  QML_ELEMENT
  QML_UNCREATABLE("Raised by the hardware settings page")
  Q_PROPERTY(bool editing READ editing CONSTANT)
  Q_PROPERTY(QStringList kinds READ kinds CONSTANT)
  Q_PROPERTY(int kindIndex READ kindIndex NOTIFY fieldsChanged)
  Q_PROPERTY(bool showsLogin READ showsLogin NOTIFY fieldsChanged)
  Q_PROPERTY(bool showsPin READ showsPin NOTIFY fieldsChanged)
  Q_PROPERTY(QString serial READ serial WRITE setSerial NOTIFY fieldsChanged)
  Q_PROPERTY(QString login READ login WRITE setLogin NOTIFY fieldsChanged)
  Q_PROPERTY(QString password READ password WRITE setPassword NOTIFY fieldsChanged)
  Q_PROPERTY(QString pin READ pin WRITE setPin NOTIFY fieldsChanged)
  Q_PROPERTY(bool passwordStored READ passwordStored NOTIFY fieldsChanged)
  Q_PROPERTY(bool pinStored READ pinStored NOTIFY fieldsChanged)
  Q_PROPERTY(bool passwordShown READ passwordShown NOTIFY fieldsChanged)
  Q_PROPERTY(bool pinShown READ pinShown NOTIFY fieldsChanged)

 public:
  HardwareFiscalEditor(HardwareSettingsController* controller, bool editing, QObject* parent = nullptr);
  ~HardwareFiscalEditor() override;
  QUrl source() const override;
  void dismiss() override { close(); }

  bool editing() const { return editing_; }
  QStringList kinds() const;
  int kindIndex() const;
  bool showsLogin() const { return state().fiscalType != AppFiscalName::reKassa; }
  bool showsPin() const { return state().fiscalType == AppFiscalName::reKassa; }
  QString serial() const { return serial_; }
  QString login() const { return login_; }
  QString password() const { return password_; }
  QString pin() const { return pin_; }
  bool passwordStored() const { return state().fiscalPasswordStored; }
  bool pinStored() const { return state().fiscalPinStored; }
  bool passwordShown() const { return passwordShown_; }
  bool pinShown() const { return pinShown_; }

  // Serial, login and password refuse whitespace as typed; the PIN takes it.
  // Each change reaches the machine trimmed.
  void setSerial(const QString& text);
  void setLogin(const QString& text);
  void setPassword(const QString& text);
  void setPin(const QString& text);

  Q_INVOKABLE void chooseKind(int position);
  Q_INVOKABLE void togglePassword();
  Q_INVOKABLE void togglePin();
  // "Add" or "Save Changes": asks the PIN, then stores and closes.
  Q_INVOKABLE void confirm();
  QCoro::Task<bool> confirmFlow();
  Q_INVOKABLE void cancel() { close(); }

 signals:
  void fieldsChanged();

 private:
  const HardwareSettingsState& state() const;
  void send(HardwareSettingsEvent event);
  bool typed(QString& field, const QString& text, bool refusesBlanks);

  QPointer<HardwareSettingsController> controller_;
  std::shared_ptr<HardwareSettingsBloc> bloc_;
  bool editing_;
  QString serial_, login_, password_, pin_;
  bool passwordShown_ = false;
  bool pinShown_ = false;
  Subscription following_;
};
