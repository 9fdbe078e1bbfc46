#pragma once

#include <QtQml/qqml.h>
#include <QObject>
#include <QQmlParserStatus>
#include <QStringList>
#include <QVariantList>

#include "core/values/reason_type.h"

// What the reason picker offers: the reasons of its kind among the loaded
// notes (by their `itemid`), and whether it asks for the operator's own
// reason instead. Own-reason mode, once on, stays on until the picker closes.
class ReasonPickerState : public QObject, public QQmlParserStatus {
  Q_OBJECT
  Q_INTERFACES(QQmlParserStatus)
  QML_ELEMENT
  // ReasonType: 0 compliment, 1 customDiscount, 2 priceAdjustment, 3 surcharge, 4 voided.
  Q_PROPERTY(int kind READ kind WRITE setKind NOTIFY changed)
  // Note rows {id, name, itemid, parentid}.
  Q_PROPERTY(QVariantList notes READ notes WRITE setNotes NOTIFY changed)
  Q_PROPERTY(QStringList reasons READ reasons NOTIFY changed)
  Q_PROPERTY(bool customMode READ customMode NOTIFY changed)
  Q_PROPERTY(QString title READ title NOTIFY changed)

 public:
  explicit ReasonPickerState(QObject* parent = nullptr);

  // The `itemid` that the reasons of a kind carry.
  static QString reasonCode(ReasonType kind);
  // The typed text without the characters a reason may not hold.
  static QString withoutForbidden(const QString& typed);

  int kind() const { return static_cast<int>(kind_); }
  void setKind(int kind);
  const QVariantList& notes() const { return notes_; }
  void setNotes(const QVariantList& notes);
  const QStringList& reasons() const { return reasons_; }
  bool customMode() const { return customMode_; }
  QString title() const;

  // The first build, once the kind and the notes of the moment are set:
  // without reasons of the kind the picker asks for an own reason.
  void classBegin() override {}
  void componentComplete() override;

  Q_INVOKABLE void chooseOwnReason();
  // The field's input formatter: (old text, selection, new text) -> kept text.
  Q_INVOKABLE QString formatTyped(const QString& oldText, int selectionStart, int selectionEnd,
                                  const QString& newText) const;
  // The reason "Add" passes on: trimmed; empty when there is nothing to add.
  Q_INVOKABLE QString added(const QString& typed) const;

 signals:
  void changed();

 private:
  void update();

  ReasonType kind_ = ReasonType::voided;
  QVariantList notes_;
  QStringList reasons_;
  bool customMode_ = false;
  bool built_ = false;
};
