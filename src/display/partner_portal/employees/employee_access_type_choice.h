#pragma once

#include <QtQml/qqmlregistration.h>
#include <QObject>
#include <QStringList>

#include <vector>

#include "data/models/partner_portal_access_type.h"

// The access type an invitation or an employee's page gives, chosen from
// the partner's list. A new list that lacks the chosen id moves the choice
// to its first type; an empty one leaves none to give, which the field says
// once a save was tried.
class PartnerEmployeeAccessTypeChoice : public QObject {
  Q_OBJECT
  QML_ELEMENT
  QML_UNCREATABLE("Made by the employee pages")
  Q_PROPERTY(QString chosenName READ chosenName NOTIFY changed)
  // The menu's entries in the list's order, and the chosen one's place
  // (-1 when the chosen type is not listed).
  Q_PROPERTY(QStringList names READ names NOTIFY changed)
  Q_PROPERTY(int chosenIndex READ chosenIndex NOTIFY changed)
  Q_PROPERTY(QString error READ error NOTIFY changed)

 public:
  explicit PartnerEmployeeAccessTypeChoice(QObject* parent = nullptr) : QObject(parent) {}

  // The chosen type when nothing can be given: id -1, no name.
  static PartnerAccessType placeholder() { return {-1, QString()}; }

  const PartnerAccessType& chosen() const { return chosen_; }
  bool hasTypes() const { return !types_.empty(); }
  QString chosenName() const { return chosen_.name; }
  QStringList names() const;
  int chosenIndex() const;
  QString error() const;

  // A list read again; keeps the choice while the list holds its id.
  void setTypes(std::vector<PartnerAccessType> types);
  // The employee's own type, listed or not.
  void setChosen(PartnerAccessType type);
  Q_INVOKABLE void choose(int index);
  // A save was tried: from now on an empty list shows its message.
  void touch();

 Q_SIGNALS:
  void changed();

 private:
  std::vector<PartnerAccessType> types_;
  PartnerAccessType chosen_ = placeholder();
  bool touched_ = false;
};
