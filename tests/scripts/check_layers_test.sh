#!/usr/bin/env bash
# Plants one line in a tiny source tree per case and checks whether the
# layer check accepts it, and that a refusal names the file, the line and the
# rule broken. Every case starts from a tree the check accepts. Then the list
# of known findings: what it lets pass and what it still refuses.
set -uo pipefail
check="$1"
work="$(mktemp -d)"
trap 'rm -rf "$work"' EXIT
# The planted trees are checked without the tree's own list of known findings.
none="$work/none.txt"
: >"$none"

# file | planted line | expected exit code (0 accepted, 1 refused) | rule refused
cases=(
  'core/utils/a.cpp|#include "data/models/s_item.h"|1|include-up'
  'data/db/a.cpp|#include "domain/usecases/x.h"|1|include-up'
  'domain/order/a.h|#include "app/registry/service_registry.h"|1|include-up'
  'domain/order/a.h|  #  include "display/logs/x.h"|1|include-up'
  'server/local/a.cpp|#include "ui_kit/list_model.h"|1|include-up'
  'ui_kit/a.cpp|#include "display/logs/x.h"|1|include-up'
  'ui_kit/a.cpp|#include "domain/rights/application_rights.h"|1|include-kit'
  'ui_kit/status/a.h|#include "data/models/order_line.h"|1|include-kit'
  'ui_kit/a.cpp|#include "server/x.h"|1|include-kit'
  'ui_kit/a.cpp|#include "hardware/printer/x.h"|1|include-kit'
  'display/logs/a.cpp|#include "app/router/app_router.h"|1|include-up'
  'platform/x/a.cpp|#include "hardware/printer/x.h"|1|include-up'
  'hardware/printer/a.cpp|#include "server/x.h"|1|include-up'
  'data/db/a.cpp|#include "data/sources/remote/remote_db.h"|1|include-data'
  'data/models/a.h|#include "data/sources/local/x.h"|1|include-data'
  'data/sources/local/a.cpp|#include "data/repositories/x.h"|1|include-data'
  'domain/usecases/sync/a.cpp|#include "data/sources/remote/remote_db.h"|1|include-source'
  'domain/a.h|#include "data/sources/local/x.h"|1|include-source'
  'core/a.cpp|#include <QGuiApplication>|1|include-gui'
  'data/a.cpp|#include <QtGui/QImage>|1|include-gui'
  'domain/a.cpp|#include <QQmlEngine>|1|include-gui'
  'hardware/a.cpp|#include <QQuickItem>|1|include-gui'
  'server/a.cpp|#include <QtQml/qqml.h>|1|include-gui'
  'core/a.cpp|#include "core/clock.h"|0'
  'data/db/a.cpp|#include "core/clock.h"|0'
  'domain/order/a.cpp|#include "data/models/s_item.h"|0'
  'domain/order/a.cpp|#include "data/repositories/x.h"|0'
  'data/repositories/a.cpp|#include "data/sources/local/x.h"|0'
  'app/registry/a.cpp|#include "data/sources/local/x.h"|0'
  'domain/a.cpp|#include "data/db/sql_value.h"|0'
  'data/models/a.h|#include "data/db/local_db.h"|0'
  'data/db/a.cpp|#include "data/models/s_item.h"|0'
  'data/sources/remote/a.cpp|#include "data/db/dio_client.h"|0'
  'hardware/printer/a.cpp|#include "platform/print_bridge/x.h"|0'
  'display/logs/a.cpp|#include "ui_kit/list_model.h"|0'
  'ui_kit/a.cpp|#include "core/values/reason_type.h"|0'
  'ui_kit/scanner/a.cpp|#include "platform/scanner/scan_source.h"|0'
  'ui_kit/a.cpp|#include "ui_kit/list_model.h"|0'
  'display/logs/a.cpp|#include <QQmlEngine>|0'
  'platform/a.cpp|#include <QGuiApplication>|0'
  'app/main.cpp|#include "display/logs/logs_screens.h"|0'
  'app/main.cpp|#include "server/x.h"|0'
  'core/a.cpp|#include "local_helper.h"|0'
  'core/a.cpp|#include <nlohmann/json.hpp>|0'
  'core/a.cpp|// #include "data/models/s_item.h" in a comment line that starts with //|0'
  # A display feature stays out of the others; display/ itself is shared.
  'display/order/a.cpp|#include "display/clock_time/clock_time_bloc.h"|1|feature-include'
  'display/table_service/quenda/a.h|#include "display/printouts/printouts_routes.h"|1|feature-include'
  'display/order/a.cpp|#include "display/order/vantor/x.h"|0'
  'display/order/vantor/a.cpp|#include "display/order/order_screens.h"|0'
  'display/order/a.cpp|#include "display/screen_kit.h"|0'
  # The shell meets a feature through its registration header only.
  'app/main.cpp|#include "display/logs/x.h"|1|app-display-include'
  # ... and the shared headers of display/ itself, the ports it hands over.
  'app/gui/a.h|#include "display/screen_ports.h"|0'
  'app/screens/a.cpp|#include "display/order/order_screens_rows.h"|1|app-display-include'
  'app/screens/a.cpp|#include "display/pin/auth_pin_screens.h"|0'
  'app/screens/a.cpp|#include "display/settings/local_server/local_server_screens.h"|0'
  # Process-wide look-ups where the code gets its services handed in.
  'display/order/a.cpp|  LocalDB::instance().run();|1|instance'
  'domain/order/a.cpp|auto& e = EmployeeUtils::instance();|1|instance'
  'server/token/a.cpp|Throttle& Throttle::instance() { static Throttle t; return t; }|1|instance'
  'hardware/printer/a.cpp|  if (auto* a = QCoreApplication::instance()) a->quit();|1|instance'
  'platform/a.cpp|  x = velmar::StatusNotifier::instance ();|1|instance'
  'display/order/a.cpp|  Clock::instance().now(); LocalDB::instance();|1|instance'
  'display/order/a.cpp|  log(QStringLiteral("//")); LocalDB::instance();|1|instance'
  'display/order/a.cpp|  Clock::instance().now(); SharedDB::instance(); AppLocalizations::instance();|0'
  'display/order/a.cpp|  registry.instance();|0'
  'display/order/a.cpp|// LocalDB::instance() is what the shell hands in|0'
  'display/order/a.cpp|  /* LocalDB::instance() */ int x = 0;|0'
  'app/main.cpp|  LocalDB::instance().open();|0'
  'core/a.cpp|PreferenceStore& PreferenceStore::instance() { static PreferenceStore s; return s; }|0'
  # Lists are models of typed rows.
  'display/order/a.h|  Q_PROPERTY(QVariantList rows READ rows NOTIFY rowsChanged)|1|variantlist-property'
  'display/order/a.h|  Q_PROPERTY(const QList<QVariant>& rows READ rows CONSTANT)|1|variantlist-property'
  'display/order/a.h|  Q_PROPERTY(QVariantMap totals READ totals NOTIFY totalsChanged)|0'
  'display/order/a.h|  Q_PROPERTY(QVariantListModel* rows READ rows CONSTANT)|0'
  'ui_kit/a.h|  Q_PROPERTY(QVariantList model READ model CONSTANT)|0'
  # Colours in display C++ are theme roles.
  'display/table_service/a.cpp|    case TableOwner::free: return 0xFF27AD5D;|1|colour-literal'
  'display/order/a.h|inline constexpr quint32 kTint = 0xfff99227u;|1|colour-literal'
  'display/order/a.cpp|  row.colour = QColor(Qt::black);|1|colour-literal'
  'display/order/a.cpp|  row.colour = QColor(255, 0, 0);|1|colour-literal'
  'display/order/a.cpp|  row.colour = QColor{"#ff0000"};|1|colour-literal'
  'display/order/a.cpp|  row.colour = QColor::fromString(QStringLiteral("red"));|1|colour-literal'
  'display/order/a.cpp|  return qRgb(12, 34, 56);|1|colour-literal'
  'display/order/a.cpp|  const QString tint = QStringLiteral("#FF2196F3");|1|colour-literal'
  'display/order/a.cpp|  row.colour = QColor::fromRgba(paint.fill);|0'
  'display/order/a.cpp|  row.colour = theme.colour(ColourRole::danger);|0'
  'display/order/a.cpp|// red for 0xFFE2100C, green for any other|0'
  'display/order/a.cpp|  const quint64 id = 0x1234567890ABCDEF;|0'
  'display/order/a.cpp|  const QString table = QStringLiteral("#12");|0'
  'display/order/a.cpp|  const QString order = QStringLiteral("#1024");|0'
  'display/order/a.cpp|  const char* kTint = "#2196f3";|1|colour-literal'
  'ui_kit/theme/a.cpp|constexpr quint32 kRed = 0xFFE2100C;|0'
  # A qmllint warning is fixed, never switched off.
  'display/order/OrderScreen.qml|        // qmllint disable unqualified|1|qmllint-disable'
  'ui_kit/KitButton.qml|    x: 1 // qmllint disable|1|qmllint-disable'
  'core/a.cpp|// qmllint disable|1|qmllint-disable'
  # Code is handed its window.
  'app/gui/a.cpp|  for (QWindow* window : QGuiApplication::topLevelWindows())|1|window-list'
  'display/order/a.cpp|  const auto windows = QGuiApplication::allWindows ();|1|window-list'
  'app/gui/a.cpp|  QWindow* shown = view.window();|0'
  # Misspellings, in code, comments and QML alike; the stored spellings kept
  # pass as whole words only.
  'display/order/dravon/a.h|class YirvCubit;|1|misspelling'
  'display/order/OrderScreen.qml|    objectName: "yirvLoader"|1|misspelling'
  'hardware/printer/a.cpp|// the RECIEPT of the day|1|misspelling'
  'domain/settings/a.cpp|QString s = QStringLiteral("DecrimalDigitsUtils");|1|misspelling'
  'core/a.cpp|double particuallyRounded(double v);|1|misspelling'
  'hardware/printer/a.cpp|  labels["recieptTitleShort"] = title;|1|misspelling'
  'domain/settings/a.cpp|  auto it = section.find("input_decrimal_digits");|0'
  'hardware/printer/a.cpp|  labels["recieptTitle"] = title; labels["recieptFooter"] = footer;|0'
  'display/receipt_options/a.cpp|  send(link, QStringLiteral("Your reciept"));|0'
  'display/order/dravon/a.h|class YorvCubit;|0'
  # A table's writes are one generic piece, not a class per table and verb.
  'domain/usecases/devices/a.h|class CreateRemoteTip {|1|remote-write-class'
  'domain/usecases/catalogue/a.h|class UpdateRemoteSMenu : public CatalogueWrite {|1|remote-write-class'
  'domain/a.h|struct DeleteLocalAndRemoteRow final|1|remote-write-class'
  'domain/order/a.h|class UpdateRemoteOrder;|0'
  'domain/usecases/orders/a.h|class GetRemoteOrders {|0'
  'domain/usecases/catalogue/a.h|class DeleteLocalModifierItem : public CatalogueWrite {|0'
  'domain/a.h|// class CreateRemoteTip { was here|0'
  # A row is written through the shared table writes, which keep the change-time rule.
  'display/venue/tip_presets/a.cpp|  co_await repository->updateRemoteRowNew(row, id, "s_tips");|1|remote-row-call'
  'domain/usecases/venue/a.cpp|  return db->deleteRemoteRow (id, table);|1|remote-row-call'
  'hardware/printing/a.cpp|  rows = co_await db.createRemoteRows(rows, table);|1|remote-row-call'
  'data/repositories/a.cpp|  co_return co_await updateRemoteRow(row, id, table);|0'
  'domain/tables/a.h|  co_await db_->updateRemoteRows(changes, ids, table_);|0'
  'domain/usecases/venue/a.cpp|  // updateRemoteRow(row, id, table) went to TableWrites|0'
  'domain/usecases/venue/a.cpp|  co_await writes.updateRemoteRowsLater;|0'
  # An edition's decisions are fields of its description; a registration picks the view.
  'display/table_service/a.cpp|    case EditionLayout::quenda:|1|edition-layout-decision'
  'app/gui/a.cpp|  return edition.themeFamily != EditionLayout ::velmar;|1|edition-layout-decision'
  'display/order/order_screens.h|  bool quenda = ports.edition().layout == EditionLayout::quenda;|1|edition-layout-decision'
  'core/layout/a.cpp|  if (layout == EditionLayout::dravon) return 1;|1|edition-layout-decision'
  'display/order/order_screens.cpp|  if (shown.layout == EditionLayout::dravon) return dravonPage();|0'
  'app/gui/edition_registration.cpp|  e.layout = EditionLayout::velmar;|0'
  'display/kiosk/kiosk_registration.cpp|  if (shown.layout == EditionLayout::vantor) return vantorPage();|0'
  'core/layout/edition/quenda/quenda_edition.cpp|    e.layout = EditionLayout::quenda;|0'
  'display/pin/a.cpp|  switch (edition.pin.page) {|0'
  'display/pin/a.cpp|  // not by EditionLayout::quenda any more|0'
  # QML compares a row's kind with the name of its Q_ENUM value.
  'display/kitchen/KitchenScreen.qml|        visible: line.kind === 0|1|qml-kind-number'
  'display/order/Row.qml|    height: model.type == 1 ? 20 : 30|1|qml-kind-number'
  'display/order/Row.qml|    visible: entry.mode !== 3 && shown|1|qml-kind-number'
  'display/order/Row.qml|    visible: kind != 2|1|qml-kind-number'
  'display/order/Row.qml|    visible: 2 === row.kind|1|qml-kind-number'
  'display/order/Row.qml|    visible: line.kind === KitchenLineKind.Modifier|0'
  'display/order/Row.qml|    visible: row.kindCount === 2 && echoMode === 2|0'
  'display/order/Row.qml|    visible: 2 === row.kinds.length|0'
  'display/order/Row.qml|    // line.kind === 0 is a line|0'
  'ui_kit/KitRow.qml|    width: kind === 3 ? 45 : 32|0'
  # The screens take the kit's inputs; the kit itself wraps the Controls.
  'display/order/Note.qml|        TextField {|1|raw-control'
  'display/settings/Sheet.qml|    ComboBox{|1|raw-control'
  'display/checkout/View.qml|    component Field: Controls.TextField {|1|raw-control'
  'display/order/Note.qml|        CustomTextField {|0'
  'display/order/Note.qml|        KitDropdownField {|0'
  'display/order/Note.qml|        // a TextField { once stood here|0'
  'ui_kit/inputs/KitInput.qml|    TextField {|0'
  # A checkout page follows the engine's loading, error and closing effects
  # through the one piece that does.
  'display/checkout/vantor/a.cpp|  if (live.listener == NewOrderCheckoutListener::showLoading) return;|1|checkout-effects'
  'display/checkout/a.cpp|  case NewOrderCheckoutListener :: showClosing:|1|checkout-effects'
  'display/checkout/dravon/a.h|  bool failed() const { return state().listener == NewOrderCheckoutListener::showError; }|1|checkout-effects'
  'display/checkout/checkout_effects.cpp|    case NewOrderCheckoutListener::hideLoading:|0'
  'display/checkout/a.cpp|  if (effects_.take(listener, state)) return;|0'
  'display/checkout/quenda/a.cpp|    case NewOrderCheckoutListener::showDiscountRestriction:|0'
  'display/checkout/a.cpp|  // not NewOrderCheckoutListener::showError any more|0'
  'display/order_list/a.cpp|  return state.listener == NewOrderCheckoutListener::showLoading;|0'
  # A screen asks the domain for a payment request or row.
  'display/checkout/a.cpp|  hand(TerminalPaymentInfo{.amount = 5, .isCash = true});|1|payment-request-built'
  'display/tips/a.cpp|  write(TOrderPriceType{ .id = id });|1|payment-request-built'
  'display/checkout/a.cpp|  hand(PaymentRequests::cash(target, cash));|0'
  'display/order_list/a.cpp|  const TOrderPriceType first = rows.empty() ? TOrderPriceType{} : rows.front();|0'
  'display/checkout/a.cpp|  // TerminalPaymentInfo{.amount = 5} was built here once|0'
  'domain/payment/a.cpp|  TerminalPaymentInfo r{.amount = 5};|0'
  # A screen's own popups are the kit's, which take every tap on them.
  'display/order/Pad.qml|    Popup {|1|raw-popup'
  'display/settings/Tile.qml|    Menu{|1|raw-popup'
  'display/order/Sheet.qml|    component Side: T.Drawer {|1|raw-popup'
  'display/order/Ask.qml|        Dialog {|1|raw-popup'
  'display/order/Pad.qml|    KitModalPopup {|0'
  'display/settings/Tile.qml|    KitMenu {|0'
  'display/order/Pad.qml|    VelmarPopupMenu {|0'
  'display/order/Ask.qml|        CupertinoAlertDialog {|0'
  'display/order/Pad.qml|        closePolicy: Popup.NoAutoClose|0'
  'ui_kit/popup/KitMenu.qml|Menu {|0'
)

failures=0
# Plants `content` after the first line of `file` in a tiny tree and checks
# the answer: the exit code and, for a refusal, the file, the line `at` and
# the rule.
plant() {
  local file="$1" content="$2" expected="$3" rule="$4" at="$5" tree="$work/tree" output actual
  rm -rf "$tree"
  mkdir -p "$tree/core" "$tree/$(dirname "$file")"
  printf '#include "core/clock.h"\n' >"$tree/core/clock.h"
  # A planted display feature has its logging category (feature-logging).
  if [[ "$file" == display/*/* ]]; then
    feature="${file#display/}"
    printf 'Q_DECLARE_LOGGING_CATEGORY(lcPlanted)\n' >"$tree/display/${feature%%/*}/planted_logging.h"
  fi
  printf '#pragma once\n%s\nint f();\n' "$content" >>"$tree/$file"
  output="$("$check" --known "$none" "$tree" 2>&1)"
  actual=$?
  if [[ "$actual" != "$expected" ]]; then
    echo "FAIL: $file with '$content': exit $actual, expected $expected"
    echo "$output" | sed 's/^/    /'
    failures=$((failures + 1))
  elif [[ "$expected" == 1 && "$output" != *"$file:$at: "*"[$rule]"* ]]; then
    echo "FAIL: $file with '$content': the report does not name $file:$at and [$rule]"
    echo "$output" | sed 's/^/    /'
    failures=$((failures + 1))
  fi
}

for entry in "${cases[@]}"; do
  IFS='|' read -r file line expected rule <<<"$entry"
  plant "$file" "$line" "$expected" "$rule" 2
done

# Rules over a whole class: the planted lines (\n between) start on line 2.
# file | planted lines | expected exit code | rule refused | line refused
props='  Q_PROPERTY(QString a READ a CONSTANT)\n  Q_PROPERTY(const QString& b READ b CONSTANT)\n  Q_PROPERTY(QString c READ c CONSTANT)\n  Q_PROPERTY(QString d READ d CONSTANT)\n  Q_PROPERTY(QString e READ e CONSTANT)\n  Q_PROPERTY(QString f READ f CONSTANT)\n  Q_PROPERTY(QString g READ g CONSTANT)\n  Q_PROPERTY(QString h READ h CONSTANT)\n'
block_cases=(
  "display/settings/a.h|class PrinterEditor : public KitOverlayDialog {\n  Q_OBJECT\n${props}  Q_PROPERTY(QString i READ i CONSTANT)\n};|1|overlay-text-properties|12"
  "display/settings/a.h|class PrinterEditor\n    : public KitOverlayDialog {\n${props}  Q_PROPERTY(QString i READ i CONSTANT)\n};|1|overlay-text-properties|12"
  "display/settings/a.h|class PrinterEditor : public KitOverlayDialog {\n${props}  Q_PROPERTY(QStringList i READ i CONSTANT)\n  Q_PROPERTY(int j READ j CONSTANT)\n};|0"
  "display/settings/a.h|class PrinterEditor : public KitOverlayDialog {\n${props}  // Q_PROPERTY(QString i READ i CONSTANT)\n};|0"
  "display/settings/a.h|class PrinterEditor : public KitOverlayDialog {\n${props}};\nclass PrinterTexts : public QObject {\n  Q_PROPERTY(QString i READ i CONSTANT)\n};|0"
  "display/settings/a.h|class PrinterPage : public QObject {\n${props}  Q_PROPERTY(QString i READ i CONSTANT)\n};|0"
  "ui_kit/dialogs/a.h|class KitForm : public KitOverlayDialog {\n${props}  Q_PROPERTY(QString i READ i CONSTANT)\n};|0"
  # An editor of its own texts with a save is a FormEditor over a form.
  "display/venue/a.h|class TipEditor : public QObject {\n  Q_OBJECT\n${props}  Q_PROPERTY(QString i READ i CONSTANT)\n  Q_INVOKABLE void save();\n};|1|editor-without-form|2"
  "display/venue/a.h|class TipEditor : public QObject {\n${props}  Q_INVOKABLE void saveNow();\n  struct Start {\n    QString i;\n  };\n  Q_PROPERTY(QString i READ i CONSTANT)\n};|1|editor-without-form|2"
  "display/venue/a.h|class TipEditor : public QObject {\n  Q_PROPERTY(FormEditor* editor READ editor CONSTANT)\n${props}  Q_PROPERTY(QString i READ i CONSTANT)\n  Q_INVOKABLE void save();\n};|0"
  "display/venue/a.h|class TipEditor : public QObject {\n${props}  Q_INVOKABLE void save();\n};|0"
  "display/venue/a.h|class TipList : public QObject {\n${props}  Q_PROPERTY(QString i READ i CONSTANT)\n  Q_INVOKABLE void reload();\n};|0"
  "display/venue/a.h|class TipTexts : public QObject {\n${props}  Q_PROPERTY(QString i READ i CONSTANT)\n};\nclass TipSaver : public QObject {\n  Q_INVOKABLE void save();\n};|0"
  "display/venue/a.h|class TipEditor : public QObject {\n${props}  Q_PROPERTY(QString i READ i CONSTANT)\n  // Q_INVOKABLE void save();\n};|0"
  "ui_kit/forms/a.h|class KitEditor : public QObject {\n${props}  Q_PROPERTY(QString i READ i CONSTANT)\n  Q_INVOKABLE void save();\n};|0"
  # A machine that stores rows lives below the screens.
  "display/venue/a.h|class TipBloc : public Bloc<TipEvent, TipState> {\n public:\n  struct Services {\n    std::shared_ptr<TipRepository> repository;\n  };\n};|1|display-storing-machine|2"
  "display/venue/a.h|class TipBloc final\n    : public Bloc<TipEvent, TipState> {\n  explicit TipBloc(const DbRepository& rows);\n};|1|display-storing-machine|2"
  "domain/venue/a.h|class TipBloc : public Bloc<TipEvent, TipState> {\n  std::shared_ptr<TipRepository> repository_;\n};|0"
  "display/venue/a.h|class TipBloc : public Bloc<TipEvent, TipState> {\n  std::shared_ptr<TipsOperations> tips_;\n};|0"
  "display/venue/a.h|class TipPage : public QObject {\n  std::shared_ptr<TipRepository> repository_;\n};\nclass TipBloc : public Bloc<TipEvent, TipState> {\n};|0"
  # A field's text with its error is the kit's FormField, wherever it is.
  "display/master_wizard/a.h|class WizardInput : public QObject {\n  Q_OBJECT\n  Q_PROPERTY(QString text READ text NOTIFY changed)\n  Q_PROPERTY(QString error READ error NOTIFY changed)\n};|1|text-error-object|2"
  "ui_kit/inputs/a.h|struct KitInput : QObject {\n  Q_PROPERTY(const QString& error READ error CONSTANT)\n  Q_PROPERTY(QString text MEMBER text)\n};|1|text-error-object|2"
  "ui_kit/forms/a.h|class FormField : public QObject {\n  Q_PROPERTY(QString text READ text NOTIFY changed)\n  Q_PROPERTY(QString error READ error NOTIFY changed)\n};|0"
  "display/master_wizard/a.h|class WizardInput : public QObject {\n  Q_PROPERTY(QString text READ text NOTIFY changed)\n  Q_PROPERTY(QString errorText READ errorText NOTIFY changed)\n};|0"
  "display/master_wizard/a.h|class WizardInput : public QObject {\n  Q_PROPERTY(QString text READ text NOTIFY changed)\n};\nclass WizardStep : public QObject {\n  Q_PROPERTY(QString error READ error NOTIFY changed)\n};|0"
  # A payment request or row declared empty in a screen and filled there.
  "display/checkout/a.cpp|void pay() {\n  TerminalPaymentInfo request;\n  request.isCash = true;\n}|1|payment-request-built|4"
  "display/tips/a.cpp|void save() {\n  TOrderPriceType row{};\n  save(row);\n  row.tip_amount = 2;\n}|1|payment-request-built|5"
  "display/checkout/a.cpp|void pay() {\n  TerminalPaymentInfo request = PaymentRequests::card(target, id, 5, 5);\n  request.isCash = true;\n}|1|payment-request-built|4"
  "display/checkout/a.cpp|void pay() {\n  const TerminalPaymentInfo request = PaymentRequests::card(target, id, 5, 5);\n  hand(request);\n}|0"
  "display/checkout/a.h|struct Row {\n  TOrderPriceType payment;\n};\nvoid f(Row& r) { r.payment.sum = 5; }|0"
  "display/checkout/a.cpp|void pay() {\n  TerminalPaymentInfo request;\n  if (request.amount == 5) hand(request);\n}|0"
  "domain/payment/a.cpp|void pay() {\n  TerminalPaymentInfo request;\n  request.isCash = true;\n}|0"
)
for entry in "${block_cases[@]}"; do
  IFS='|' read -r file lines expected rule at <<<"$entry"
  plant "$file" "$(printf '%b' "$lines")" "$expected" "$rule" "$at"
done

# Files outside the layers (tests, benchmarks beside src) are not checked.
rm -rf "$work/tree" && mkdir -p "$work/tree/tests/app"
printf '#include "app/main.h"\n' >"$work/tree/tests/app/a_test.cpp"
if ! "$check" --known "$none" "$work/tree" >/dev/null 2>&1; then
  echo "FAIL: a folder that is not a layer was checked"
  failures=$((failures + 1))
fi

# The list of known findings: a.cpp and b.cpp each look up LocalDB, c.cpp
# writes a colour literal.
# entries (; between lines) | planted files | expected exit code | expected in the report
known_cases=(
  'instance display/order/a.cpp  # moves with the sign-out|a|0|known display/order/a.cpp:2:'
  '# still moving;instance display/order/a.cpp  # the sign-out|a|0|every rule holds'
  'instance display/order/a.cpp  # the sign-out|a b|1|display/order/b.cpp:2: looks up LocalDB'
  'instance display/order/a.cpp  # the sign-out|a b|1|instance: 2 finding(s), 1 of them known'
  'colour-literal display/order/a.cpp  # the theme|a|1|display/order/a.cpp:2: looks up LocalDB'
  'instance display/order/a.cpp  # the sign-out|a c|1|display/order/c.cpp:2: writes a colour literal'
  'instance display/order/a.cpp  # the sign-out;instance display/order/gone.cpp  # gone|a|0|no longer needed: instance display/order/gone.cpp'
  'instanse display/order/a.cpp  # the sign-out|a|1|names no rule'
  '|a|1|display/order/a.cpp:2:'
  # An entry says in words what its file waits for.
  'instance display/order/a.cpp|a|1|gives no reason for: instance display/order/a.cpp'
  'instance display/order/a.cpp  #   |a|1|gives no reason for'
  'instance display/order/a.cpp  # 157: the sign-out|a|1|names a piece of work by its number'
  'instance display/order/a.cpp  # moves with #2041|a|1|names a piece of work by its number'
  'instance display/order/a.cpp  # waits for 212|a|1|names a piece of work by its number'
  'instance display/order/a.cpp  # the 2-core build, 1,000 lines, the v1.9 road|a|0|every rule holds'
)
for entry in "${known_cases[@]}"; do
  IFS='|' read -r entries planted expected wanted <<<"$entry"
  tree="$work/tree"
  rm -rf "$tree" && mkdir -p "$tree/display/order"
  printf 'Q_DECLARE_LOGGING_CATEGORY(lcDisplayOrder)\n' >"$tree/display/order/order_logging.h"
  for name in $planted; do
    if [[ "$name" == c ]]; then line='  row.colour = QColor(Qt::black);'; else line='  LocalDB::instance().run();'; fi
    printf 'void f() {\n%s\n}\n' "$line" >"$tree/display/order/$name.cpp"
  done
  tr ';' '\n' <<<"$entries" >"$work/known.txt"
  output="$("$check" --known "$work/known.txt" "$tree" 2>&1)"
  actual=$?
  if [[ "$actual" != "$expected" || "$output" != *"$wanted"* ]]; then
    echo "FAIL: known '$entries' over $planted: exit $actual (expected $expected), report without '$wanted'"
    echo "$output" | sed 's/^/    /'
    failures=$((failures + 1))
  fi
done
# The rules on whole files and folders: a tree that a command plants, the
# list of known findings (; between lines), then the exit code expected and
# what the report says.
# what | command run in the tree | known entries | expected exit code | expected in the report
tree_cases=(
  'a misspelt path|mkdir -p display/order/dravon && echo "int f();" >display/order/dravon/yirv_cubit.h && echo "int g();" >display/order/order_logging.h||1|display/order/dravon/yirv_cubit.h:1: the path spells "yirv": write Yorv [misspelling]'
  'a path spelt right|mkdir -p display/order/dravon && echo "int f();" >display/order/dravon/yorv_cubit.h && echo "int g();" >display/order/order_logging.h||0|every rule holds'
  'a file of 1,000 lines|mkdir -p core && printf "int v%d;\n" $(seq 1000) >core/a.cpp||0|every rule holds'
  'a file of 1,001 lines|mkdir -p domain/order && printf "int v%d;\n" $(seq 1001) >domain/order/a.qml||1|domain/order/a.qml:1001: runs past 1000 lines'
  'a feature without a logging category|mkdir -p display/ai_chat && echo "int f();" >display/ai_chat/a.cpp||1|display/ai_chat: has no logging category'
  'a known feature without one|mkdir -p display/ai_chat && echo "int f();" >display/ai_chat/a.cpp|feature-logging display/ai_chat  # the chat moves below display|0|known display/ai_chat: has no logging category'
  'a feature with its category file|mkdir -p display/ai_chat && echo "int f();" >display/ai_chat/a.cpp && echo "Q_DECLARE_LOGGING_CATEGORY(lcDisplayAiChat)" >display/ai_chat/ai_chat_logging.h||0|every rule holds'
  'a feature whose category lives below it|mkdir -p display/pin && echo "#include \"domain/auth_pin/auth_pin_logging.h\"" >display/pin/a.cpp||0|every rule holds'
  'the shared files of display/|mkdir -p display && echo "int f();" >display/screen_ports.h||0|every rule holds'
  'a payment row of another file|mkdir -p display/order && printf "#include \"a.h\"\nTOrderPriceType row;\n" >display/order/a.cpp && printf "#include \"b.h\"\nvoid f(SItem& row) { row.sum = 1; }\n" >display/order/b.cpp && echo "int g();" >display/order/order_logging.h||0|every rule holds'
)
for entry in "${tree_cases[@]}"; do
  IFS='|' read -r what command entries expected wanted <<<"$entry"
  rm -rf "$work/tree" && mkdir -p "$work/tree"
  (cd "$work/tree" && eval "$command")
  tr ';' '\n' <<<"$entries" >"$work/known.txt"
  output="$("$check" --known "$work/known.txt" "$work/tree" 2>&1)"
  if [[ "$?" != "$expected" || "$output" != *"$wanted"* ]]; then
    echo "FAIL: $what: not exit $expected with '$wanted'"
    echo "$output" | sed 's/^/    /'
    failures=$((failures + 1))
  fi
done
"$check" --known "$work/no-such-list.txt" "$work/tree" >/dev/null 2>&1
if (($? != 2)); then
  echo "FAIL: a missing list of known findings was not refused"
  failures=$((failures + 1))
fi

echo "${#cases[@]} planted lines, ${#block_cases[@]} planted classes, ${#tree_cases[@]} planted trees, ${#known_cases[@]} lists of known findings, $failures failure(s)"
((failures == 0))
