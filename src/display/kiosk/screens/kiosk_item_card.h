#pragma once

#include <QtQml/qqmlregistration.h>
#include <QAbstractItemModel>
#include <QString>

#include <functional>
#include <memory>
#include <optional>
#include <vector>

#include "core/bloc/bloc.h"
#include "display/kiosk/engine/kiosk_menu_selected_bloc.h"
#include "ui_kit/dialogs/kit_overlay_dialog.h"
#include "ui_kit/record_list_model.h"

// One product offered under "Also good with".
struct KioskOfferRow {
  Q_GADGET
  Q_PROPERTY(QString name MEMBER name)
  Q_PROPERTY(QString price MEMBER price)
  Q_PROPERTY(QString picture MEMBER picture)
  Q_PROPERTY(bool chosen MEMBER chosen)

 public:
  QString name;
  QString price;
  QString picture;
  bool chosen = false;
  friend bool operator==(const KioskOfferRow&, const KioskOfferRow&) = default;
};

// One modifier group's section.
struct KioskGroupRow {
  Q_GADGET
  Q_PROPERTY(QString title MEMBER title)
  Q_PROPERTY(QString required MEMBER required)
  Q_PROPERTY(bool unmet MEMBER unmet)
  Q_PROPERTY(bool hasMinimum MEMBER hasMinimum)

 public:
  QString title;
  QString required;
  bool unmet = false;
  bool hasMinimum = false;
  friend bool operator==(const KioskGroupRow&, const KioskGroupRow&) = default;
};

// One modifier tile, by its group's place and its own place in the group.
struct KioskTileRow {
  Q_GADGET
  Q_PROPERTY(int group MEMBER group)
  Q_PROPERTY(int slot MEMBER slot)
  Q_PROPERTY(QString name MEMBER name)
  Q_PROPERTY(QString description MEMBER description)
  Q_PROPERTY(QString picture MEMBER picture)
  Q_PROPERTY(QString price MEMBER price)
  Q_PROPERTY(int count MEMBER count)
  Q_PROPERTY(bool counted MEMBER counted)
  Q_PROPERTY(bool dimmed MEMBER dimmed)

 public:
  int group = 0;
  int slot = 0;
  QString name;
  QString description;
  QString picture;
  QString price;  // empty for none
  int count = 0;
  bool counted = false;
  bool dimmed = false;
  friend bool operator==(const KioskTileRow&, const KioskTileRow&) = default;
};

// The item card of one product: its quantity, note and the products offered
// with it; with modifier groups, their tiles and what they still require.
// Given an order line it edits that line. It closes once the kiosk's state
// machine has taken what it sent, or when the session ends.
class KioskItemCard : public KitOverlayDialog {
  Q_OBJECT
  QML_ELEMENT
  QML_UNCREATABLE("Raised through the application window's dialog host")
  Q_PROPERTY(bool editing READ editing CONSTANT)
  Q_PROPERTY(bool hasGroups READ hasGroups CONSTANT)
  Q_PROPERTY(QString name READ name CONSTANT)
  Q_PROPERTY(QString price READ price CONSTANT)
  Q_PROPERTY(QString description READ description CONSTANT)
  Q_PROPERTY(QString picture READ picture CONSTANT)
  Q_PROPERTY(bool showOffers READ showOffers CONSTANT)
  Q_PROPERTY(QAbstractItemModel* offers READ offers CONSTANT)
  Q_PROPERTY(QAbstractItemModel* groups READ groups CONSTANT)
  Q_PROPERTY(QAbstractItemModel* tiles READ tiles CONSTANT)
  Q_PROPERTY(int quantity READ quantity NOTIFY choiceChanged)
  Q_PROPERTY(bool canLess READ canLess NOTIFY choiceChanged)
  Q_PROPERTY(bool canMore READ canMore NOTIFY choiceChanged)
  Q_PROPERTY(QString note READ note NOTIFY choiceChanged)
  Q_PROPERTY(bool allMet READ allMet NOTIFY choiceChanged)
  Q_PROPERTY(int requiredTotal READ requiredTotal NOTIFY choiceChanged)

 public:
  struct Services {
    std::shared_ptr<KioskMenuSelectedBloc> bloc;
    std::function<QString(double)> formatPrice;
  };
  KioskItemCard(Services services, const KioskItemModifiersSelectRequiredState& card,
                QObject* parent = nullptr);
  ~KioskItemCard() override;
  QUrl source() const override;
  void dismiss() override { back(); }

  bool editing() const { return line_.has_value(); }
  bool hasGroups() const { return groups_ && !groups_->empty(); }
  QString name() const;
  QString price() const;
  QString description() const;
  QString picture() const;
  bool showOffers() const { return !offered_.empty(); }
  QAbstractItemModel* offers() { return &offerRows_; }
  QAbstractItemModel* groups() { return &groupRows_; }
  QAbstractItemModel* tiles() { return &tileRows_; }
  const std::vector<KioskOfferRow>& offerRows() const { return offerRows_.records(); }
  const std::vector<KioskGroupRow>& groupRows() const { return groupRows_.records(); }
  const std::vector<KioskTileRow>& tileRows() const { return tileRows_.records(); }
  int quantity() const { return quantity_; }
  bool canLess() const { return quantity_ >= 2; }
  bool canMore() const;
  QString note() const { return note_; }
  bool allMet() const;
  int requiredTotal() const;
  std::optional<int> limit() const { return limit_; }

  Q_INVOKABLE void less();
  Q_INVOKABLE void more();
  // The note as typed: what the filter lets in.
  Q_INVOKABLE QString editNote(const QString& typed);
  Q_INVOKABLE void touched();
  Q_INVOKABLE void pickOffer(int row);
  // A tile's body, its plus and its minus.
  Q_INVOKABLE void tapTile(int group, int tile);
  Q_INVOKABLE void tileMore(int group, int tile);
  Q_INVOKABLE void tileLess(int group, int tile);
  // Adds, or confirms the edit; answers the group still short of its
  // minimum to scroll to (-1 when it was sent).
  Q_INVOKABLE int add();
  Q_INVOKABLE void back();

 signals:
  void choiceChanged();

 private:
  void onState(const KioskMenuState& state);
  void rebuild();
  void sendTile(int group, int tile, ModifiersOrderChangeType type);
  const SModifier* modifierAt(int group, int tile) const;
  std::vector<SItem> pickedOffers() const;
  QString formatted(double price) const;

  Services s_;
  std::optional<SItem> item_;
  std::optional<TOrder> line_;
  SharedGroups groups_;
  SharedLines chosen_;
  std::vector<SItem> offered_;
  std::vector<QString> picks_;
  std::optional<int> limit_;
  int quantity_ = 1;
  QString note_;
  bool sent_ = false;
  Subscription watching_;
  RecordListModel<KioskOfferRow> offerRows_;
  RecordListModel<KioskGroupRow> groupRows_;
  RecordListModel<KioskTileRow> tileRows_;
};
