#pragma once

class ServiceRegistry;

// The use cases over the catalogue, the staff and the venue (sales points,
// rooms, tables, floor plans, workplaces).
void registerReferenceUseCases(ServiceRegistry& r);
