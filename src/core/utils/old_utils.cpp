/*
 * Issues row ids that keep rising across restarts, reads the device id and local time, and does
 * decimal arithmetic on doubles. An id is built from the workplace code and the clock, then pushed
 * above the last one issued; a file records a limit ahead of the ids handed out, and it is written
 * before an id beyond that limit is returned. The arithmetic turns each double into an integer
 * mantissa with a power of ten, calculates on integers and goes back to a double once, through
 * strtod.
 */
#include "core/utils/old_utils.h"

#include <QDir>
#include <QFile>
#include <QLocale>
#include <QSaveFile>
#include <QSysInfo>

#include <cmath>
#include <cstdlib>
#include <optional>
#include <stdexcept>

#include "core/clock.h"
#include "core/paths.h"
#include "core/storage/preference_store.h"

ChangeStreams& ChangeStreams::instance() {
  static ChangeStreams streams;
  return streams;
}

namespace OldUtils {

namespace {

constexpr qint64 kEpochOffset = 1699833605;
constexpr qint64 kCodeFactor = 1000000000000000LL;  // 10^15
// Ids are reserved this far ahead on disk: one write per ten seconds of ids.
constexpr qint64 kReserveAhead = 1000;

// Shared by every getUniqueID() call and not locked, so calls must not overlap.
struct IdState {
  qint64 last = 0;
  std::optional<QString> cachedWorkplaceId;
  int code = 0;
  std::optional<qint64> reserved;  // highest id covered by the file
  bool loaded = false;
};

IdState& state() {
  static IdState s;
  return s;
}

QString reservationPath() { return Paths::appDataDir() + QStringLiteral("/unique_id.reserved"); }

// A missing file or one that holds no number reads as 0, which means nothing is reserved.
qint64 readReservation() {
  QFile file(reservationPath());
  if (!file.open(QIODevice::ReadOnly)) return 0;
  bool ok = false;
  const qint64 value = QString::fromLatin1(file.readAll()).trimmed().toLongLong(&ok);
  return ok ? value : 0;
}

void writeReservation(qint64 value) {
  QDir().mkpath(Paths::appDataDir());
  // The new number replaces the file only at commit(), so a failed write leaves the earlier
  // reservation in place.
  QSaveFile file(reservationPath());
  if (!file.open(QIODevice::WriteOnly)) {
    throw std::runtime_error("cannot reserve row ids in " + reservationPath().toStdString());
  }
  file.write(QByteArray::number(value));
  if (!file.commit()) {
    throw std::runtime_error("cannot reserve row ids in " + reservationPath().toStdString());
  }
}

qint64 parseWorkplaceId(const QString& text) {
  bool ok = false;
  const qint64 id = text.toLongLong(&ok);
  if (!ok) throw std::invalid_argument("Invalid radix-10 number (at character 1): " + text.toStdString());
  return id;
}

}  // namespace

int workplaceCode(qint64 id) {
  // 1234567 is above the limit, so 12345 is taken and gives 45; 1000000 itself gives 0. A negative
  // remainder is moved into 0 to 99: -5 gives 95.
  const qint64 base = id <= 1000000 ? id : id / 100;
  qint64 code = base % 100;
  if (code < 0) code += 100;
  return static_cast<int>(code);
}

QString getUniqueID() {
  IdState& s = state();
  const qint64 seconds = Clock::instance().nowMicros() / 1000000;

  QString wpid = PreferenceStore::instance().text(QStringLiteral("wpid"));
  if (wpid.isEmpty()) wpid = QStringLiteral("0");
  if (!s.cachedWorkplaceId || *s.cachedWorkplaceId != wpid) {
    // Parsing comes before the cache is touched, so a bad "wpid" throws and leaves the previous
    // code and id in place.
    const int code = workplaceCode(parseWorkplaceId(wpid));
    s.cachedWorkplaceId = wpid;
    s.code = code;
  }

  if (!s.loaded) {
    // Continue above what an earlier run of this workplace may have issued.
    const qint64 reserved = readReservation();
    // The digits above 10^15 are the workplace code, so a reservation made under another code does
    // not raise the counter.
    if (reserved / kCodeFactor == s.code && reserved > s.last) s.last = reserved;
    s.reserved = reserved;
    s.loaded = true;
  }

  // Code 12 at 100 seconds past the offset gives 12000000000010000. Each second spans 100 ids; a
  // faster run simply moves ahead of the clock.
  qint64 id = s.code * kCodeFactor + (seconds - kEpochOffset) * 100;
  // When the clock stands still, is set back or lags behind the counter, the id continues from the
  // last one plus 1.
  if (id < s.last) id = s.last;
  if (id == s.last) id += 1;

  // The file must be written before the id is returned. If that throws, `last` is unchanged and no
  // id has been issued; otherwise the next 1000 ids need no write.
  if (!s.reserved || id > *s.reserved) {
    const qint64 reserve = id + kReserveAhead;
    writeReservation(reserve);
    s.reserved = reserve;
  }
  s.last = id;
  return QString::number(id);
}

void resetUniqueIdForTests() { state() = IdState{}; }

QString getDeviceID() { return QString::fromLatin1(QSysInfo::machineUniqueId()); }

QString getDateTimeNow() {
  const qint64 micros = Clock::instance().nowMicros();
  const QDateTime time = QDateTime::fromMSecsSinceEpoch(micros / 1000);
  QString text = time.toString(QStringLiteral("yyyy-MM-ddTHH:mm:ss.zzz"));
  // QDateTime holds milliseconds only, so the last three digits are added by hand: 1234567
  // microseconds end in ".234" and then "567".
  const int extra = static_cast<int>(micros % 1000);
  if (extra != 0) text += QStringLiteral("%1").arg(extra, 3, 10, QLatin1Char('0'));
  return text;
}

namespace {

// An exact decimal m x 10^e with a 128-bit mantissa.
struct Decimal {
  __int128 mantissa = 0;
  int exponent = 0;
};

// 12.5 is printed as "1.25e+01"; dropping the point removes two decimals from the exponent, 1 - 2
// = -1, which gives 125 x 10^-1. Infinity and NaN have no such form and give nullopt.
std::optional<Decimal> toDecimal(double value) {
  if (!std::isfinite(value)) return std::nullopt;
  // Shortest text that reads back to the same double, in exponent form.
  const QString text = QString::number(value, 'e', QLocale::FloatingPointShortest);
  const int ePos = text.indexOf(QLatin1Char('e'));
  QString digits = text.left(ePos);
  int exponent = text.mid(ePos + 1).toInt();
  const bool negative = digits.startsWith(QLatin1Char('-'));
  if (negative) digits.remove(0, 1);
  const int dot = digits.indexOf(QLatin1Char('.'));
  if (dot >= 0) {
    exponent -= digits.size() - dot - 1;
    digits.remove(dot, 1);
  }
  Decimal d;
  for (QChar c : digits) d.mantissa = d.mantissa * 10 + (c.unicode() - '0');
  if (negative) d.mantissa = -d.mantissa;
  d.exponent = exponent;
  return d;
}

std::string int128Text(__int128 v) {
  if (v == 0) return "0";
  const bool negative = v < 0;
  // Negating after the cast to unsigned also works for the smallest 128-bit value, which has no
  // positive signed counterpart.
  unsigned __int128 u = negative ? -static_cast<unsigned __int128>(v) : v;
  std::string s;
  while (u > 0) {
    s.insert(s.begin(), static_cast<char>('0' + static_cast<int>(u % 10)));
    u /= 10;
  }
  if (negative) s.insert(s.begin(), '-');
  return s;
}

double nearestDouble(const Decimal& d) {
  // strtod rounds a decimal text correctly to the nearest double.
  const std::string text = int128Text(d.mantissa) + "e" + std::to_string(d.exponent);
  return std::strtod(text.c_str(), nullptr);
}

bool alignable(const Decimal& a, const Decimal& b) {
  // 10^20 times a 17-digit mantissa still fits 128 bits.
  return std::abs(a.exponent - b.exponent) <= 20;
}

__int128 pow10(int n) {
  __int128 r = 1;
  while (n-- > 0) r *= 10;
  return r;
}

}  // namespace

double decimalAddSubtractFunction(double a, double b, bool isAddFunction) {
  auto da = toDecimal(a);
  auto db = toDecimal(b);
  if (!da || !db || !alignable(*da, *db)) return isAddFunction ? a + b : a - b;
  // Both mantissas are brought to the smaller exponent: 1 + 0.25 becomes 100 + 25 at 10^-2, which
  // is 1.25. Values too far apart to align have already been left to plain double arithmetic.
  const int exponent = std::min(da->exponent, db->exponent);
  const __int128 ma = da->mantissa * pow10(da->exponent - exponent);
  const __int128 mb = db->mantissa * pow10(db->exponent - exponent);
  return nearestDouble(Decimal{isAddFunction ? ma + mb : ma - mb, exponent});
}

double decimalMultiplyDivisionFunction(double a, double b, bool isMultiplyFunction) {
  // Checked first, and true for -0.0 as well, so the divisor's mantissa below cannot be zero.
  if (!isMultiplyFunction && b == 0) throw std::domain_error("IntegerDivisionByZeroException");
  auto da = toDecimal(a);
  auto db = toDecimal(b);
  if (!da || !db) return isMultiplyFunction ? a * b : a / b;
  if (isMultiplyFunction) {
    return nearestDouble(Decimal{da->mantissa * db->mantissa, da->exponent + db->exponent});
  }
  // Long division to 36 significant digits, well past a double's 17, then
  // one correct rounding of that decimal.
  const bool negative = (da->mantissa < 0) != (db->mantissa < 0);
  unsigned __int128 num = da->mantissa < 0 ? -da->mantissa : da->mantissa;
  const unsigned __int128 den = db->mantissa < 0 ? -db->mantissa : db->mantissa;
  int exponent = da->exponent - db->exponent;
  std::string digits;
  unsigned __int128 quotient = num / den;
  unsigned __int128 remainder = num % den;
  digits = int128Text(static_cast<__int128>(quotient));
  int fraction = 0;
  // Each round brings down one more decimal. For 1 / 8 the digits grow from "0" to "0125" with
  // `fraction` at 3; the closing "0" makes it 4, and "01250e-4" reads as 0.125.
  while (remainder != 0 && digits.size() < 36) {
    remainder *= 10;
    digits.push_back(static_cast<char>('0' + static_cast<int>(remainder / den)));
    remainder %= den;
    ++fraction;
  }
  if (remainder != 0) digits.push_back('1');  // sticky digit: not an exact tie
  else digits.push_back('0');
  ++fraction;
  const std::string text = (negative ? "-" : "") + digits + "e" + std::to_string(exponent - fraction);
  return std::strtod(text.c_str(), nullptr);
}

std::optional<double> decimalPercentOf(double amount, double percent, int digits) {
  const std::optional<Decimal> a = toDecimal(amount);
  const std::optional<Decimal> p = toDecimal(percent);
  if (!a || !p) return std::nullopt;
  // Two mantissas of at most 17 digits: their product fits 128 bits.
  const Decimal product{a->mantissa * p->mantissa, a->exponent + p->exponent - 2};
  // The product has no more than `digits` decimals already, so there is nothing to round.
  if (product.exponent >= -digits) return nearestDouble(product);
  const int shift = -digits - product.exponent;
  // The product is below 10^34, so here it is under a thousandth of the last kept decimal and
  // rounds to zero; the limit also keeps pow10() within 128 bits.
  if (shift > 36) return 0.0;
  const __int128 divisor = pow10(shift);
  __int128 kept = product.mantissa / divisor;
  const __int128 rest = product.mantissa % divisor;
  // 50 per cent of 10.05 to 2 decimals is 5025 x 10^-3: `kept` is 502, `rest` is 5, and 5 x 2
  // reaches 10, so the result is 5.03. Division truncates towards zero, so a negative product
  // steps down by 1 instead.
  if ((rest < 0 ? -rest : rest) * 2 >= divisor) kept += product.mantissa < 0 ? -1 : 1;
  return nearestDouble(Decimal{kept, -digits});
}

}  // namespace OldUtils
