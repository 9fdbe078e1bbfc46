#pragma once

class AppRouter;
class ServiceRegistry;
class ShellTerminalFlow;

// Puts every feature's screens into the router's table, each with what it
// is built from: the one place where the shell meets the features. The
// services are looked up when a screen opens, since the root view exists
// before start-up has registered the use cases. Without a terminal flow
// the terminal screen never gets a request and shows no controller.
void registerScreens(AppRouter& router, ServiceRegistry& registry, ShellTerminalFlow* terminalFlow = nullptr);
