#include "domain/settings/kiosk_interface_settings.h"

#include <QLoggingCategory>

#include <functional>
#include <optional>

#include "data/models/c_base_config.h"
#include "domain/usecases/settings/get_local_settings.h"

Q_LOGGING_CATEGORY(lcKioskOptions, "velmar.domain.settings.kiosk")

QString KioskInterfaceSettings::mainImageUrl;
QString KioskInterfaceSettings::menuImageUrl;
QString KioskInterfaceSettings::itemsGroup;
HexColor KioskInterfaceSettings::backgroundColor(QStringLiteral("#ffffff"));
HexColor KioskInterfaceSettings::primaryColor(QStringLiteral("#4DB6AC"));
HexColor KioskInterfaceSettings::primaryTextColor(QStringLiteral("#FFFFFF"));
HexColor KioskInterfaceSettings::textColor(QStringLiteral("#000000"));
HexColor KioskInterfaceSettings::borderColor(QStringLiteral("#000000"));
int KioskInterfaceSettings::fontIndex = 0;
int KioskInterfaceSettings::sessionTimeout = 60;
double KioskInterfaceSettings::fontScale = 1.1;
std::vector<int> KioskInterfaceSettings::payOptions;
std::vector<int> KioskInterfaceSettings::languageOptions{0, 1, 2};
std::vector<int> KioskInterfaceSettings::printOptions{0, 1};
std::vector<int> KioskInterfaceSettings::orderOptions{0, 1};
std::vector<int> KioskInterfaceSettings::requiredFields{0, 1, 2, 3, 4, 5};
int KioskInterfaceSettings::transparentBackground = 100;
int KioskInterfaceSettings::showSearchField = 0;
bool KioskInterfaceSettings::alwaysShowStoplist = false;
bool KioskInterfaceSettings::showInDrawer = false;
KioskTextStyle KioskInterfaceSettings::kioskStartButtonTextStyle;
KioskTextStyle KioskInterfaceSettings::displayLargeTextStyle;
KioskTextStyle KioskInterfaceSettings::displayMediumTextStyle;
KioskTextStyle KioskInterfaceSettings::displaySmallTextStyle;
KioskTextStyle KioskInterfaceSettings::headlineLargeTextStyle;
KioskTextStyle KioskInterfaceSettings::headlineMediumTextStyle;
KioskTextStyle KioskInterfaceSettings::headlineSmallTextStyle;
KioskTextStyle KioskInterfaceSettings::lableLargeTextStyle;
KioskTextStyle KioskInterfaceSettings::lableMediumTextStyle;
KioskTextStyle KioskInterfaceSettings::lableSmallTextStyle;

namespace {

// Before the options load, every style is the Raleway one of its role, the
// start button white.
const bool kKioskStylesStarted = [] {
  for (KioskTextRole role : kKioskTextRoles)
    KioskInterfaceSettings::styleOf(role) =
        KioskTextFamily::at(0).style(role, KioskInterfaceSettings::fontScale);
  return true;
}();

// A refused value: its key and why, for the one log line of a load.
struct KioskRefusal {
  const char* key;
  QString why;
};

class KioskOptionReader {
 public:
  explicit KioskOptionReader(const Json& options) : options_(options) {}

  // The text of `key`, or nothing when the key is missing or null; a value
  // that is not a text is refused.
  std::optional<QString> text(const char* key) {
    const auto it = options_.find(key);
    if (it == options_.end() || it->is_null()) return std::nullopt;
    if (!it->is_string()) {
      refuse(key, QStringLiteral("not a text"));
      return std::nullopt;
    }
    return json::qs(it->get<std::string>());
  }

  // A whole number, or `fallback` when the text does not parse.
  std::optional<int> number(const char* key, int fallback) {
    const std::optional<QString> value = text(key);
    if (!value) return std::nullopt;
    bool ok = false;
    const int parsed = value->trimmed().toInt(&ok);
    return ok ? parsed : fallback;
  }

  // A whole number only when the text parses; nothing otherwise.
  std::optional<int> parsedNumber(const char* key) {
    const std::optional<QString> value = text(key);
    if (!value) return std::nullopt;
    bool ok = false;
    const int parsed = value->trimmed().toInt(&ok);
    if (!ok) return std::nullopt;
    return parsed;
  }

  // A list of whole numbers split at ","; the empty text is the empty list.
  // A piece that is not a whole number refuses the whole list.
  std::optional<std::vector<int>> list(const char* key) {
    const std::optional<QString> value = text(key);
    if (!value) return std::nullopt;
    std::vector<int> pieces;
    if (value->isEmpty()) return pieces;
    for (const QString& piece : value->split(QLatin1Char(','))) {
      bool ok = false;
      const int parsed = piece.trimmed().toInt(&ok);
      if (!ok) {
        refuse(key, QStringLiteral("\"%1\" is not a whole number").arg(piece));
        return std::nullopt;
      }
      pieces.push_back(parsed);
    }
    return pieces;
  }

  void refuse(const char* key, QString why) { refused_.push_back({key, std::move(why)}); }
  const std::vector<KioskRefusal>& refused() const { return refused_; }

 private:
  const Json& options_;
  std::vector<KioskRefusal> refused_;
};

QString withoutBlanks(QString text) {
  return text.remove(QLatin1Char(' '));
}

}  // namespace

KioskTextStyle& KioskInterfaceSettings::styleOf(KioskTextRole role) {
  switch (role) {
    case KioskTextRole::kioskStartButton:
      return kioskStartButtonTextStyle;
    case KioskTextRole::displayLarge:
      return displayLargeTextStyle;
    case KioskTextRole::displayMedium:
      return displayMediumTextStyle;
    case KioskTextRole::displaySmall:
      return displaySmallTextStyle;
    case KioskTextRole::headlineMedium:
      return headlineMediumTextStyle;
    case KioskTextRole::headlineSmall:
      return headlineSmallTextStyle;
    case KioskTextRole::headlineLarge:
      return headlineLargeTextStyle;
    case KioskTextRole::lableLarge:
      return lableLargeTextStyle;
    case KioskTextRole::lableMedium:
      return lableMediumTextStyle;
    case KioskTextRole::lableSmall:
      return lableSmallTextStyle;
  }
  return displaySmallTextStyle;
}

std::vector<KioskTextStyle> KioskInterfaceSettings::settingsSample() {
  return {KioskTextFamily::at(0).settingsSample(fontScale), KioskTextFamily::at(1).settingsSample(fontScale),
          KioskTextFamily::at(2).settingsSample(fontScale)};
}

QCoro::Task<Json> KioskInterfaceSettings::init(std::shared_ptr<GetLocalSettings> settings) {
  const std::optional<CBaseConfig> row =
      co_await settings->getSettingByNameConfig(QStringLiteral("interface.kiosk"));
  Json options = Json::object();
  if (row) {
    const Json decoded = json::parseOrNull(row->keyValue);
    if (decoded.is_object()) options = decoded;
  }
  apply(options);
  co_return options;
}

QStringList KioskInterfaceSettings::apply(const Json& options) {
  KioskOptionReader read(options);
  if (const auto url = read.text("main_image_url")) mainImageUrl = withoutBlanks(*url);
  if (const auto group = read.text("items_group")) itemsGroup = *group;
  if (const auto url = read.text("menu_image_url")) menuImageUrl = withoutBlanks(*url);
  read.text("new_start_title");
  const std::pair<const char*, HexColor*> colours[] = {{"background_color", &backgroundColor},
                                                       {"primary_color", &primaryColor},
                                                       {"primary_text_color", &primaryTextColor},
                                                       {"text_color", &textColor},
                                                       {"border_color", &borderColor}};
  for (const auto& [key, colour] : colours) {
    if (const auto value = read.text(key)) *colour = HexColor(*value);
  }
  if (const auto index = read.number("font_index", 0)) {
    // Only the three families exist: another index keeps the one in use.
    if (*index >= 0 && *index <= 2) {
      fontIndex = *index;
    } else {
      read.refuse("font_index", QStringLiteral("%1 is no family (0-2)").arg(*index));
    }
  }
  if (const auto seconds = read.number("session_timeout", 60)) sessionTimeout = *seconds;
  if (const auto scale = read.text("font_scale")) {
    bool ok = false;
    const double parsed = scale->trimmed().toDouble(&ok);
    // A scale of nothing (or less) would draw every letter at no size.
    fontScale = ok && parsed > 0 ? parsed : 1.1;
  }
  const std::pair<const char*, std::vector<int>*> lists[] = {{"pay_options", &payOptions},
                                                             {"language_options", &languageOptions},
                                                             {"print_options", &printOptions},
                                                             {"order_options", &orderOptions},
                                                             {"required_options", &requiredFields}};
  for (const auto& [key, list] : lists) {
    if (auto pieces = read.list(key)) *list = std::move(*pieces);
  }
  if (const auto opacity = read.parsedNumber("transparent_background")) transparentBackground = *opacity;
  read.text("transparent_gradient");
  if (const auto search = read.parsedNumber("show_search")) showSearchField = *search;
  read.text("pin");
  read.text("divide_on_add");
  if (const auto stoplist = read.parsedNumber("always_show_stoplist")) alwaysShowStoplist = *stoplist == 1;
  if (const auto drawer = read.text("show_in_drawer")) showInDrawer = *drawer == QLatin1String("1");
  updateFonts(fontIndex, fontScale);

  QStringList refused;
  for (const KioskRefusal& refusal : read.refused()) {
    refused << QLatin1String(refusal.key);
    qCWarning(lcKioskOptions).noquote()
        << "interface.kiosk:" << refusal.key << refusal.why << "- kept as it was";
  }
  return refused;
}

void KioskInterfaceSettings::updateFonts(int index, double scale) {
  const KioskTextFamily& family = KioskTextFamily::at(index);
  for (KioskTextRole role : kKioskTextRoles) {
    KioskTextStyle style = family.style(role, scale);
    // Every role takes the text colour, the start button's white included.
    style.color = textColor;
    styleOf(role) = std::move(style);
  }
}

Json KioskInterfaceSettings::getKioskInitSettings() {
  Json defaults = Json::object();
  const std::pair<const char*, const char*> keys[] = {
      {"new_start_title", "Your Title Here"},
      {"main_image_url", ""},
      {"menu_image_url", ""},
      {"font_index", "0"},
      {"font_scale", "1.1"},
      {"primary_color", "#4DB6AC"},
      {"background_color", "#FFFFFF"},
      {"text_color", "#000000"},
      {"primary_text_color", "#FFFFFF"},
      {"border_color", "#000000"},
      {"session_timeout", "60"},
      {"required_options", "0,1,2,3,4,5"},
      {"order_options", "0,1"},
      {"transparent_background", "100"},
      {"transparent_gradient", "100"},
      {"pay_options", ""},
      {"items_group", ""},
      {"language_options", "0,1,2"},
      {"print_options", "0,1"},
      {"pin", "0"},
      {"show_search", "0"},
      {"divide_on_add", "0"},
      {"always_show_stoplist", "0"},
      // Nothing reads it (leaving the kiosk asks the access PIN), so a new
      // row carries no exit code anyone could learn from it.
      {"exit_pin_code", ""},
      {"show_in_drawer", "0"},
  };
  for (const auto& [key, value] : keys) defaults[key] = value;
  return defaults;
}

void KioskInterfaceSettings::resetForTests() {
  mainImageUrl.clear();
  menuImageUrl.clear();
  itemsGroup.clear();
  backgroundColor = HexColor(QStringLiteral("#ffffff"));
  primaryColor = HexColor(QStringLiteral("#4DB6AC"));
  primaryTextColor = HexColor(QStringLiteral("#FFFFFF"));
  textColor = HexColor(QStringLiteral("#000000"));
  borderColor = HexColor(QStringLiteral("#000000"));
  fontIndex = 0;
  sessionTimeout = 60;
  fontScale = 1.1;
  payOptions.clear();
  languageOptions = {0, 1, 2};
  printOptions = {0, 1};
  orderOptions = {0, 1};
  requiredFields = {0, 1, 2, 3, 4, 5};
  transparentBackground = 100;
  showSearchField = 0;
  alwaysShowStoplist = false;
  showInDrawer = false;
  KioskTextFamily::resetForTests();
  for (KioskTextRole role : kKioskTextRoles) styleOf(role) = KioskTextFamily::at(0).style(role, fontScale);
}
