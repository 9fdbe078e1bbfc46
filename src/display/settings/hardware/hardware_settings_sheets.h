#pragma once

#include <QtQml/qqmlregistration.h>
#include <QPointer>
#include <QString>
#include <QStringList>

#include <memory>
#include <optional>

#include "core/bloc/bloc_base.h"
#include "hardware/settings/hardware_settings_bloc.h"
#include "hardware/settings/hardware_settings_rules.h"
#include "ui_kit/dialogs/kit_overlay_dialog.h"

class HardwareSettingsController;

// What the printer editor's fields hold and the messages under them, as
// one value: the sheet reads a field's text here and writes it through the
// field's setter.
struct HardwarePrinterTexts {
  Q_GADGET
  QML_VALUE_TYPE(hardwarePrinterTexts)
  Q_PROPERTY(QString name MEMBER name)
  Q_PROPERTY(QString codePage MEMBER codePage)
  Q_PROPERTY(QString characters MEMBER characters)
  Q_PROPERTY(QString fontSize MEMBER fontSize)
  Q_PROPERTY(QString address MEMBER address)
  Q_PROPERTY(QString port MEMBER port)
  Q_PROPERTY(QString mac MEMBER mac)
  Q_PROPERTY(QString vendorId MEMBER vendorId)
  Q_PROPERTY(QString productId MEMBER productId)
  Q_PROPERTY(QString sysName MEMBER sysName)
  Q_PROPERTY(QString addressError MEMBER addressError)
  Q_PROPERTY(QString portError MEMBER portError)
  Q_PROPERTY(QString macError MEMBER macError)

 public:
  QString name, codePage, characters, fontSize, address, port, mac, vendorId, productId, sysName;
  QString addressError, portError, macError;
  friend bool operator==(const HardwarePrinterTexts&, const HardwarePrinterTexts&) = default;
};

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
  Q_PROPERTY(HardwarePrinterTexts texts READ texts NOTIFY fieldsChanged)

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
  HardwarePrinterTexts texts() const;

  // The name field's text with its caret and selection.
  Q_INVOKABLE void setName(const QString& text, int selectionStart = -1, int selectionEnd = -1);
  Q_INVOKABLE void setCodePage(const QString& text);
  Q_INVOKABLE void setCharacters(const QString& text);
  Q_INVOKABLE void setFontSize(const QString& text);
  // Address and MAC keep their text when an edit brings anything but
  // hexadecimal digits, "." and ":".
  Q_INVOKABLE void setAddress(const QString& text);
  Q_INVOKABLE void setPort(const QString& text);
  Q_INVOKABLE void setMac(const QString& text);
  Q_INVOKABLE void setVendorId(const QString& text);
  Q_INVOKABLE void setProductId(const QString& text);
  Q_INVOKABLE void setSysName(const QString& text);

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
