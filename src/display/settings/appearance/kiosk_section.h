#pragma once

#include <QtQml/qqmlregistration.h>
#include <QStringList>

#include <functional>
#include <memory>
#include <vector>

#include <qcoro/qcorotask.h>

#include "data/models/s_item.h"
#include "data/models/s_menu.h"
#include "display/settings/appearance/setting_dialogs.h"
#include "domain/settings/appearance_settings_bloc.h"
#include "ui_kit/bloc_controller.h"
#include "ui_kit/dialogs/kit_overlay_dialog.h"
#include "ui_kit/record_list_model.h"

// One row of the two-column choice: its label and the boxes of its two
// columns.
struct SettingsColumnsRow {
  Q_GADGET
  Q_PROPERTY(QString label MEMBER label)
  Q_PROPERTY(bool first MEMBER first)
  Q_PROPERTY(bool second MEMBER second)

 public:
  QString label;
  bool first = false;
  bool second = false;

  bool operator==(const SettingsColumnsRow&) const = default;
};

// The kiosk's required fields: one row per field, a box under each of the
// two column headers. The box of column c in row r is the position
// c * rows + r; ticking appends it to the selection, unticking removes it,
// and confirm hands on the selection joined by "," ("" when none).
class SettingsColumnsChoiceDialog : public SettingsPickerDialog {
  Q_OBJECT
  QML_ELEMENT
  QML_UNCREATABLE("Raised through the application window's dialog host")
  Q_PROPERTY(QStringList headers READ headers CONSTANT)

 public:
  SettingsColumnsChoiceDialog(QString title, QStringList headers, QStringList labels, std::vector<int> selected,
                              std::function<void(QString)> chosen);

  QUrl source() const override;
  QAbstractItemModel* rows() override { return &rows_; }
  const std::vector<SettingsColumnsRow>& rowList() const { return rows_.records(); }
  QStringList headers() const { return headers_; }

  Q_INVOKABLE void toggle(int row, int column);

 private:
  QString result() const override { return selection_.result(); }
  int position(int row, int column) const { return column * static_cast<int>(labels_.size()) + row; }
  void showRows();

  QStringList headers_;
  QStringList labels_;
  SettingControls::SwitchSelection selection_;
  RecordListModel<SettingsColumnsRow> rows_;
};

// One option of the kiosk page, as its row shows it. A stored value that
// is not of its option's form shows the option's default and says so
// (`correction`), and the option's editor opens on the default.
struct KioskOptionRow {
  Q_GADGET
  Q_PROPERTY(QString name MEMBER name)
  Q_PROPERTY(QString key MEMBER key)
  Q_PROPERTY(int kind MEMBER kind)
  Q_PROPERTY(QString title MEMBER title)
  Q_PROPERTY(QString subtitle MEMBER subtitle)
  Q_PROPERTY(QString swatch MEMBER swatch)
  Q_PROPERTY(bool on MEMBER on)
  Q_PROPERTY(QString correction MEMBER correction)

 public:
  QString name;  // the row's object name
  QString key;
  int kind = 0;  // KioskSectionController::Kind
  QString title;
  QString subtitle;
  QString swatch;  // "#AARRGGBB" of a colour option
  bool on = false;
  QString correction;  // empty when the stored value is of its form

  bool operator==(const KioskOptionRow&) const = default;
};

struct KioskSectionServices {
  std::shared_ptr<AppearanceSettingsBloc> appearance;
  KitDialogHostLookup dialogHost;
  // The live menus and the top-level catalogue entries the group of items
  // is chosen among.
  std::function<QCoro::Task<SMenus>()> menus;
  std::function<QCoro::Task<std::vector<SItem>>()> catalogueRoots;
  // The dialog a picture comes from, and the views built again after a
  // typed address.
  SettingsPicturePick pickPicture;
  std::function<void()> restartViews;
};

// The kiosk section: the 22 options of "interface.kiosk" in their page
// order (colours, font, texts, the group of items, the choice lists, the
// pictures and the switches). Every change writes the whole row through the
// appearance machine, which applies it to this terminal's kiosk at once.
//
// Lives per page; the appearance machine outlives it.
class KioskSectionController : public BlocController {
  Q_OBJECT
  QML_ELEMENT
  QML_UNCREATABLE("Made by the settings frame for the kiosk section")
  Q_PROPERTY(QAbstractItemModel* options READ options CONSTANT)
  Q_PROPERTY(QStringList fontNames READ fontNames CONSTANT)
  Q_PROPERTY(QStringList fontFamilies READ fontFamilies CONSTANT)
  Q_PROPERTY(double sampleSize READ sampleSize NOTIFY stateChanged)
  Q_PROPERTY(int fontIndex READ fontIndex NOTIFY stateChanged)

 public:
  enum Kind { Colour, Font, TextField, Group, Choice, Columns, Image, Switch };
  Q_ENUM(Kind)

  explicit KioskSectionController(KioskSectionServices services, QObject* parent = nullptr);

  QAbstractItemModel* options() { return &rows_; }
  const std::vector<KioskOptionRow>& optionList() const { return rows_.records(); }
  // The row of `key`, -1 when the page has none.
  int rowOf(const QString& key) const;

  // "Raleway", "Oswald", "Comfortaa", and the families their samples use.
  QStringList fontNames() const;
  QStringList fontFamilies() const;
  double sampleSize() const;
  // The stored font, Raleway (0) for a value that is no font.
  int fontIndex() const;

  // Opens the editor of the row (colour, text, group, choice, picture).
  Q_INVOKABLE void activate(int row);
  Q_INVOKABLE void setSwitch(int row, bool on);
  Q_INVOKABLE void chooseFont(int index);

 protected:
  void refresh() override;

 private:
  bool ready() const;
  QString stored(const QString& key) const;
  void store(const QString& key, const QString& value);
  bool raise(std::shared_ptr<KitOverlayDialog> dialog);
  QCoro::Task<> openGroups();

  KioskSectionServices services_;
  RecordListModel<KioskOptionRow> rows_;
};
