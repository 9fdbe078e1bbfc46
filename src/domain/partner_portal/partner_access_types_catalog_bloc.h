#pragma once

#include <QString>

#include <exception>
#include <functional>
#include <memory>
#include <vector>

#include "core/bloc/record_list.h"
#include "data/models/partner_portal_access_type.h"

class PartnerAccessTypesRepository;

using PartnerAccessTypesCatalogReload = RecordListLoad;
using PartnerAccessTypesCatalogState = RecordListState<PartnerAccessType>;

// The partner's access types, shared by the section's side panel and its
// pages (and by the employees' pickers). A reload that comes while one runs
// is dropped: it has no effect at all. A failed reload keeps the list shown
// before, when there was one. The failure's details go to the log and to
// `onError`; the list says it in the general words.
class PartnerAccessTypesCatalogBloc : public RecordList<PartnerAccessType> {
 public:
  using ErrorHook = std::function<void(std::exception_ptr)>;

  explicit PartnerAccessTypesCatalogBloc(std::shared_ptr<PartnerAccessTypesRepository> repository,
                                         ErrorHook onError = {});
  QString name() const override { return QStringLiteral("PartnerAccessTypesCatalogBloc"); }
};

// Whether the state holds a read list: the newest one, or the one kept
// through a failure after it.
inline bool partnerAccessTypesListed(const PartnerAccessTypesCatalogState& state) {
  return state.status == RecordListStatus::ready || state.status == RecordListStatus::empty ||
         (state.status == RecordListStatus::failed && !state.records.empty());
}
