#pragma once

#include <QAbstractItemModel>
#include <QtQml/qqmlregistration.h>

#include <functional>
#include <memory>

#include "core/bloc/bloc_base.h"
#include "display/settings/appearance/section_rules.h"
#include "display/settings/appearance/setting_dialogs.h"
#include "ui_kit/dialogs/kit_overlay_dialog.h"
#include "ui_kit/record_list_model.h"

class AppearanceSettingsBloc;

// The order timeout's sheet: hours (0 to 23), minutes and seconds set to
// the stored duration; OK hands on "HH:MM:SS", any other close nothing.
class OrderTimeoutDialog : public KitOverlayDialog {
  Q_OBJECT
  QML_ELEMENT
  QML_UNCREATABLE("Raised through the application window's dialog host")
  Q_PROPERTY(QString title READ title CONSTANT)
  Q_PROPERTY(int hours READ hours NOTIFY durationChanged)
  Q_PROPERTY(int minutes READ minutes NOTIFY durationChanged)
  Q_PROPERTY(int seconds READ seconds NOTIFY durationChanged)

 public:
  OrderTimeoutDialog(QString title, const QString& stored, std::function<void(QString)> chosen,
                     QObject* parent = nullptr);

  QUrl source() const override;
  void dismiss() override { close(); }

  QString title() const { return title_; }
  int hours() const { return seconds_ / 3600; }
  int minutes() const { return seconds_ % 3600 / 60; }
  int seconds() const { return seconds_ % 60; }

  Q_INVOKABLE void set(int hours, int minutes, int seconds);
  Q_INVOKABLE void ok();
  Q_INVOKABLE void cancel() { close(); }

 signals:
  void durationChanged();

 private:
  QString title_;
  int seconds_ = 0;
  std::function<void(QString)> chosen_;
};

// The dual-pricing dialog: the price increase and the cash discount. Each
// field is checked against the other; while the discount is 0, leaving the
// increase field fills the discount a cash payer gets back. Save hands on
// both trimmed texts, discount first, once both pass.
class CashDiscountDialog : public KitOverlayDialog {
  Q_OBJECT
  QML_ELEMENT
  QML_UNCREATABLE("Raised through the application window's dialog host")
  Q_PROPERTY(QString increase READ increase NOTIFY fieldsChanged)
  Q_PROPERTY(QString discount READ discount NOTIFY fieldsChanged)
  Q_PROPERTY(QString increaseRefusal READ increaseRefusal NOTIFY fieldsChanged)
  Q_PROPERTY(QString discountRefusal READ discountRefusal NOTIFY fieldsChanged)

 public:
  using Saved = std::function<void(QString discount, QString increase)>;
  CashDiscountDialog(QString discount, QString increase, Saved saved, QObject* parent = nullptr);

  QUrl source() const override;
  void dismiss() override { close(); }

  QString increase() const { return increase_; }
  QString discount() const { return discount_; }
  QString increaseRefusal() const { return increaseRefusal_; }
  QString discountRefusal() const { return discountRefusal_; }

  Q_INVOKABLE void setIncrease(const QString& text);
  Q_INVOKABLE void setDiscount(const QString& text);
  // The increase field lost the focus.
  Q_INVOKABLE void increaseLeft();
  Q_INVOKABLE bool save();
  Q_INVOKABLE void cancel() { close(); }

 signals:
  void fieldsChanged();

 private:
  // Refusals show once a field was edited or a save was tried.
  void check();

  QString discount_;
  QString increase_;
  QString discountRefusal_;
  QString increaseRefusal_;
  bool shown_ = false;
  Saved saved_;
};

// The auto-gratuity editor. It asks the machine for the record as it opens
// and takes the record's values once, at the first state that carries it;
// later states leave what was typed. Confirm creates the record when there
// is none and updates it otherwise; it closes only with a name and a
// percent.
class AutoGratuityDialog : public KitOverlayDialog {
  Q_OBJECT
  QML_ELEMENT
  QML_UNCREATABLE("Raised through the application window's dialog host")
  Q_PROPERTY(bool enabled READ enabled NOTIFY fieldsChanged)
  Q_PROPERTY(QString name READ name NOTIFY fieldsChanged)
  Q_PROPERTY(QString percent READ percent NOTIFY fieldsChanged)
  Q_PROPERTY(QString partySize READ partySize NOTIFY fieldsChanged)
  Q_PROPERTY(QAbstractItemModel* orderTypes READ orderTypes CONSTANT)

 public:
  explicit AutoGratuityDialog(std::shared_ptr<AppearanceSettingsBloc> bloc, QObject* parent = nullptr);
  ~AutoGratuityDialog() override;

  QUrl source() const override;
  void dismiss() override { close(); }

  const SectionRules::GratuityFields& fields() const { return fields_; }
  bool enabled() const { return fields_.enabled; }
  QString name() const { return fields_.name; }
  QString percent() const { return fields_.percent; }
  QString partySize() const { return fields_.partySize; }
  QAbstractItemModel* orderTypes() { return &types_; }

  Q_INVOKABLE void setEnabled(bool on);
  Q_INVOKABLE void setName(const QString& text);
  // Keeps the leading number of what was typed and answers it.
  Q_INVOKABLE QString setPercent(const QString& text);
  Q_INVOKABLE void setPartySize(const QString& text);
  Q_INVOKABLE void toggle(int position);
  Q_INVOKABLE void confirm();
  Q_INVOKABLE void cancel() { close(); }

 signals:
  void fieldsChanged();

 private:
  void take();
  void showTypes();

  std::shared_ptr<AppearanceSettingsBloc> bloc_;
  SectionRules::GratuityFields fields_;
  bool taken_ = false;
  Subscription following_;
  RecordListModel<SettingsChoiceRow> types_;
};
