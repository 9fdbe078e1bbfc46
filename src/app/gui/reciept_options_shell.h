#pragma once

#include <QObject>
#include <QVariantMap>

#include <memory>

class ServiceRegistry;

// The receipt-options page's controller for the route's arguments, over the
// one application-wide receipt-options state machine, with the shell's side
// of the page: printing, the customer display and the way out.
std::unique_ptr<QObject> makeRecieptOptionsController(ServiceRegistry& registry, const QVariantMap& arguments);
