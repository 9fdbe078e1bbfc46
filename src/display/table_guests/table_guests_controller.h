#pragma once

#include <QObject>
#include <QString>
#include <QtQml/qqmlregistration.h>

#include <functional>
#include <optional>

#include "core/layout/edition/edition.h"
#include "domain/navigation/table_guests_routes.h"
#include "ui_kit/inputs/velmar_text_controller.h"

class Navigator;
class UiAppearance;

// The guest count asked before a new order opens on a free table: preset
// "1", the first typed digit replaces the preset, a whole number from 1 to
// 99 replaces this page by the order page for the table.
//
// Lives per screen: the shell makes one each time "/table-guests" opens.
class TableGuestsController : public QObject {
  Q_OBJECT
  QML_ELEMENT
  QML_UNCREATABLE("Made by the application shell for the guest-count page")
  Q_PROPERTY(VelmarTextController* field READ field CONSTANT)
  Q_PROPERTY(Layout layout READ layout NOTIFY layoutChanged)
  Q_PROPERTY(QString tableName READ tableName CONSTANT)

 public:
  enum class Layout { Velmar, Quenda, Vantor, Yorv };
  Q_ENUM(Layout)

  struct Services {
    Navigator* navigator = nullptr;
    // The shown edition; `appearance` tells of its changes.
    EditionLookup edition;
    UiAppearance* appearance = nullptr;
    std::function<void(const QString& text)> showMessage;
  };

  TableGuestsController(Services services, TableGuestsRouteArgs args, QObject* parent = nullptr);

  VelmarTextController* field() { return &field_; }
  Layout layout() const;
  QString tableName() const { return args_.tableName; }

  // The keypad's submit.
  Q_INVOKABLE void submit();
  Q_INVOKABLE void back();

  // A whole number of guests from 1 to 99 in `text`, or none.
  static std::optional<int> guestsOf(const QString& text);

 signals:
  void layoutChanged();

 private:
  void firstTimeListener();

  Services s_;
  TableGuestsRouteArgs args_;
  VelmarTextController field_;
  bool firstEdit_ = true;
};
