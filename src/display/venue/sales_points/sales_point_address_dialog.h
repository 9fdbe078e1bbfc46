#pragma once

#include <QString>
#include <QStringList>
#include <QVariantMap>
#include <QtQml/qqmlregistration.h>

#include <functional>
#include <memory>

#include "core/bloc/bloc.h"
#include "ui_kit/dialogs/kit_overlay_dialog.h"

class LocationRepository;
class LocationScope;

// The eight parts of a sales point's postal address, as typed.
struct SalesPointAddressParts {
  QString street;
  QString floor;
  QString building;
  QString city;
  QString state;
  QString zipCode;
  QString unit;
  QString entryCode;

  bool operator==(const SalesPointAddressParts&) const = default;
};

// The address dialog of the sales point editor: the country (shown only),
// the zip code, the state and the city (offered from the location look-up of
// the sales point's country), the unit, street, floor, building and entry
// code. Leaving the zip code looks it up; choosing a state empties the city
// and asks for that state's cities. Done checks every row and, when all
// pass, hands the parts back and closes; dismissing it hands back nothing.
//
// Raised through the dialog host, which holds it until it closes; owns its
// location look-up.
class SalesPointAddressDialog : public KitOverlayDialog {
  Q_OBJECT
  QML_ELEMENT
  QML_UNCREATABLE("Raised by the sales point editor")
  Q_PROPERTY(QString countryName READ countryName NOTIFY locationChanged)
  Q_PROPERTY(QStringList regionNames READ regionNames NOTIFY locationChanged)
  Q_PROPERTY(QStringList cityNames READ cityNames NOTIFY locationChanged)
  // Why the lists could not be read (the back office's time-out among
  // others); empty while they read or once they are in.
  Q_PROPERTY(QString listsFailure READ listsFailure NOTIFY locationChanged)
  // The texts and the shown messages by key: "zipCode", "state", "city",
  // "unit", "street", "floor", "building", "entryCode".
  Q_PROPERTY(QVariantMap parts READ parts NOTIFY partsChanged)
  Q_PROPERTY(QVariantMap errors READ errors NOTIFY partsChanged)

 public:
  using Saved = std::function<void(const SalesPointAddressParts&)>;

  SalesPointAddressDialog(std::shared_ptr<LocationRepository> locations, qint64 countryId,
                          SalesPointAddressParts parts, Saved saved, QObject* parent = nullptr);
  ~SalesPointAddressDialog() override;

  QUrl source() const override;
  void dismiss() override { close(); }

  QString countryName() const;
  QString listsFailure() const;
  QStringList regionNames() const;
  QStringList cityNames() const;
  QVariantMap parts() const;
  QVariantMap errors() const { return shownErrors_; }
  const SalesPointAddressParts& current() const { return parts_; }

  Q_INVOKABLE void edit(const QString& key, const QString& text);
  // The offered names that hold the typed text, in any case.
  Q_INVOKABLE QStringList regionOptions(const QString& typed) const;
  Q_INVOKABLE QStringList cityOptions(const QString& typed) const;
  Q_INVOKABLE void pickRegion(const QString& name);
  Q_INVOKABLE void pickCity(const QString& name);
  // The zip code field lost the focus.
  Q_INVOKABLE void leaveZipCode();
  Q_INVOKABLE void done();
  // Reads the lists again after they failed.
  Q_INVOKABLE void reloadLists();

  // The message of each row that refuses its text; empty when all pass.
  static QVariantMap check(const SalesPointAddressParts& parts);

 signals:
  void locationChanged();
  void partsChanged();

 private:
  QString* partOf(const QString& key);

  std::unique_ptr<LocationScope> scope_;
  qint64 countryId_;
  SalesPointAddressParts parts_;
  Saved saved_;
  QVariantMap shownErrors_;
  bool tried_ = false;
  Subscription following_;
};
