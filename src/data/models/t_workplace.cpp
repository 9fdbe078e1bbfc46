#include "data/models/t_workplace.h"

using json::text;

TWorkplace TWorkplace::fromJson(const Json& row) {
  return TWorkplace{text(row, "id"),    text(row, "idlink"),   text(row, "parentid"), text(row, "name"),
                    text(row, "login"), text(row, "password"), text(row, "apid")};
}

CustomerScreenWorkplaceModel CustomerScreenWorkplaceModel::fromJson(const Json& row) {
  return CustomerScreenWorkplaceModel{text(row, "workplaceId"), text(row, "workplaceName")};
}
