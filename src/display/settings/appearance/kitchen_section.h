#pragma once

#include <QtQml/qqmlregistration.h>
#include <QString>
#include <QStringList>

#include <functional>
#include <memory>
#include <optional>
#include <vector>

#include <qcoro/qcorotask.h>

#include "core/json/json.h"
#include "data/models/order_header.h"
#include "data/models/s_printer.h"
#include "ui_kit/bloc_controller.h"
#include "ui_kit/dialogs/kit_overlay_dialog.h"
#include "ui_kit/record_list_model.h"

class AppearanceSettingsBloc;

// The options of the kitchen display's row "interface.kds" and of the
// order-ready board's row "interface.orderready": what each option shows of
// its key and what it stores back. Every value is a text.
namespace KitchenSection {

enum class Control { colour, interval, sound, orderTypes, printers, toggle, text };

struct Option {
  const char* key;
  Control control;
  const char* label;  // its message key
};

// The eighteen options of "interface.kds", in the page's order.
const std::vector<Option>& kitchenOptions();
// The seven options of "interface.orderready", in the page's order.
const std::vector<Option>& orderReadyOptions();

// What an option shows of its key: the stored text, or the default's where
// the stored one cannot stand for the option's kind (a colour that is no
// colour, an interval that is not HH:MM:SS), which is then offered for
// correction.
struct Shown {
  QString text;
  bool corrected = false;
};
Shown shownValue(const Option& option, const Json& section, const Json& defaults);

// The seconds an interval picker opens on: the parts split at ":" as hours,
// minutes and seconds, a missing or non-number part counting 0.
qint64 intervalSeconds(const QString& text);
// The stored text of a picked duration: at least two hour digits, two
// minute and two second digits ("00:01:30", "09:00:00", "12:00:00").
QString intervalText(qint64 seconds);

// The nine sounds the kitchen display announces with, "notification1" first.
QStringList soundNames();

// The order types a stored list of codes preselects, in the types' order:
// parts that are no number or no selectable type are dropped.
std::vector<DOrderType> orderTypesOf(const QString& codes);

// The positions of `printers` whose ids the stored list names.
std::vector<int> printerPositions(const QString& ids, const std::vector<SPrinter>& printers);
// The stored ids of the ticked positions ("2,0" of the picker), in tick order.
QString printerIds(const QString& positions, const std::vector<SPrinter>& printers);

}  // namespace KitchenSection

// One option row of a kitchen or order-ready page.
struct KitchenSectionRow {
  Q_GADGET
  Q_PROPERTY(QString key MEMBER key)
  Q_PROPERTY(int control MEMBER control)
  Q_PROPERTY(QString title MEMBER title)
  Q_PROPERTY(QString subtitle MEMBER subtitle)
  Q_PROPERTY(bool on MEMBER on)
  Q_PROPERTY(bool corrected MEMBER corrected)

 public:
  QString key;
  int control = 0;
  QString title;
  QString subtitle;
  bool on = false;
  bool corrected = false;

  bool operator==(const KitchenSectionRow&) const = default;
};

// The picker of a colour's age limit: hours (0 to 23), minutes and seconds;
// OK stores the held duration, any other close stores nothing.
class KitchenIntervalDialog : public KitOverlayDialog {
  Q_OBJECT
  QML_ELEMENT
  QML_UNCREATABLE("Raised by the kitchen display section")
  Q_PROPERTY(QString title READ title CONSTANT)
  Q_PROPERTY(int hours READ hours NOTIFY turned)
  Q_PROPERTY(int minutes READ minutes NOTIFY turned)
  Q_PROPERTY(int seconds READ seconds NOTIFY turned)

 public:
  KitchenIntervalDialog(QString title, qint64 seconds, std::function<void(QString)> chosen,
                        QObject* parent = nullptr);

  QUrl source() const override;
  void dismiss() override { close(); }

  QString title() const { return title_; }
  int hours() const { return static_cast<int>(held_ / 3600); }
  int minutes() const { return static_cast<int>(held_ / 60 % 60); }
  int seconds() const { return static_cast<int>(held_ % 60); }

  Q_INVOKABLE void turn(int hours, int minutes, int seconds);
  Q_INVOKABLE void confirm();
  Q_INVOKABLE void cancel() { close(); }

 signals:
  void turned();

 private:
  QString title_;
  qint64 held_ = 0;
  std::function<void(QString)> chosen_;
};

struct KitchenSectionServices {
  std::shared_ptr<AppearanceSettingsBloc> bloc;
  const std::vector<KitchenSection::Option>* options = nullptr;
  // The defaults of the section's row.
  Json defaults;
  KitDialogHostLookup dialogHost;
  // The live printers by name (the subdivisions' choices).
  std::function<QCoro::Task<std::vector<SPrinter>>()> printers;
};

// The kitchen display section ("interface.kds") or the order-ready section
// ("interface.orderready") of the settings: one row per option over the
// appearance machine's open row; each change stores its own key through the
// machine, which writes the whole object. Lives per page.
class KitchenSectionController : public BlocController {
  Q_OBJECT
  QML_ELEMENT
  QML_UNCREATABLE("Made by the settings frame for the kitchen and order-ready sections")
  Q_PROPERTY(QAbstractItemModel* rows READ rows CONSTANT)

 public:
  // The rows' `control`, in the order of KitchenSection::Control.
  enum class OptionKind { Colour, Interval, Sound, OrderTypes, Printers, Toggle, Text };
  Q_ENUM(OptionKind)

  explicit KitchenSectionController(KitchenSectionServices services, QObject* parent = nullptr);

  QAbstractItemModel* rows() { return &rows_; }
  const std::vector<KitchenSectionRow>& rowList() const { return rows_.records(); }

  // Opens the editor of the row at `index` (the switches only toggle).
  Q_INVOKABLE void open(int index);
  Q_INVOKABLE void toggle(int index, bool on);

  // Stores `value` under `key` of the open row.
  void store(const QString& key, const QString& value);

 protected:
  void refresh() override;

 private:
  QCoro::Task<> pickPrinters(QString key, QString title, QString stored);

  KitchenSectionServices services_;
  RecordListModel<KitchenSectionRow> rows_;
};

