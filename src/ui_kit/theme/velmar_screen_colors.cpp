#include "ui_kit/theme/velmar_screen_colors.h"

namespace {

VelmarScreenColors build(bool light) {
  VelmarScreenColors c;
  // The dark page needs a deeper shade to set the dialog apart.
  c.scrim = QColor::fromRgba(light ? 0x80000000 : 0xB3000000);
  c.bankMark = QColor::fromRgba(0xFF00805F);
  c.onBankMark = QColor::fromRgba(0xFFFFFFFF);
  return c;
}

}  // namespace

VelmarScreenColors VelmarScreenColors::light() {
  return build(true);
}
VelmarScreenColors VelmarScreenColors::dark() {
  return build(false);
}
