/*
 * Builds the register's view states and emits them, each replacing the last as a whole. The
 * setters start from a fresh YorvState rather than a copy, so a field they neither set nor carry
 * over from state_ falls back to its default.
 */
#include "display/order/dravon/yorv_cubit.h"

YorvCubit::YorvCubit(QObject* parent) : BlocBase(parent) {}

void YorvCubit::emitState(YorvState next) {
  // After close() a late call is dropped: the state stays and no signal goes out.
  if (closed_) return;
  state_ = std::move(next);
  emit stateChanged();
}

void YorvCubit::setTotalPrice(const QString& subtotalText, std::optional<double> total) {
  YorvState next;
  // These fields are carried over by hand, so a new field of YorvState that must survive a change
  // of totals has to be added here.
  next.price = state_.price;
  next.quantity = state_.quantity;
  next.name = state_.name;
  next.catalogueItems = state_.catalogueItems;
  next.tOrder = state_.tOrder;
  next.mode = state_.mode;
  next.itemData = state_.itemData;
  next.modifiers = state_.modifiers;
  next.tOrderEdit = state_.tOrderEdit;
  next.subtotalText = subtotalText;
  next.total = total;
  emitState(std::move(next));
}

void YorvCubit::setProductItemValues(QStringList selectedNames, TOrder line,
                                     std::vector<SItem> catalogueItems, QString subtotalText, QString name,
                                     std::optional<double> price, double quantity,
                                     std::optional<double> total) {
  YorvState next;
  next.mode = ModificationProduct::detailProduct;
  next.selectedNames = std::move(selectedNames);
  next.tOrder = std::move(line);
  next.catalogueItems = std::move(catalogueItems);
  next.subtotalText = std::move(subtotalText);
  next.name = std::move(name);
  next.price = price;
  next.quantity = quantity;
  next.total = total;
  emitState(std::move(next));
}

void YorvCubit::setModificationYorvItemProduct(ModificationProduct mode) {
  YorvState next;
  // Price and total start at 0.0 in a fresh state, so they are reset to hold no value at all.
  next.price.reset();
  next.total.reset();
  next.mode = mode;
  next.quantity = 1;
  emitState(std::move(next));
}

void YorvCubit::setProductModificationValue(ModificationProduct mode, SItem item, std::optional<double> price,
                                            double quantity, std::vector<TOrder> modifiers,
                                            std::optional<TOrder> tOrderEdit) {
  YorvState next;
  next.price = price;
  next.total.reset();
  next.mode = mode;
  next.itemData = std::move(item);
  next.quantity = quantity;
  next.modifiers = std::move(modifiers);
  next.tOrderEdit = std::move(tOrderEdit);
  // The caller brings no totals, so the ones on show are carried over.
  next.subtotalText = state_.subtotalText;
  next.total = state_.total;
  emitState(std::move(next));
}

void YorvModificationCubit::set(ModificationYorvState next) {
  if (closed_) return;
  state_ = std::move(next);
  emit stateChanged();
}
