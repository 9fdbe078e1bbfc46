#pragma once

#include <QPoint>
#include <QSize>
#include <QString>
#include <QStringList>

#include <optional>

// The three ways the terminal's executable starts. They are command-line
// switches of the one executable, so that one installed program serves the
// till, the customer display beside it and the customer-facing display of a
// payment device:
//   velmar-pos                     the terminal
//   velmar-pos --customer-display  the terminal as the customer display
//   velmar-pos --cfd               the one-screen customer-facing display
enum class EntryPoint { terminal, customerDisplay, cfd };

EntryPoint entryPointFromArguments(const QStringList& arguments);

// The window size the terminal opens at, from "--window WIDTHxHEIGHT" (or
// "--window=WIDTHxHEIGHT"), so that a portrait layout can be seen as it
// starts ("--window 1080x1920"); none without the switch, and none for a
// size that is not two whole numbers from 200 to 8000.
std::optional<QSize> windowSizeFromArguments(const QStringList& arguments);

// Where the window's top left corner goes, from "--window-position X,Y" (or
// "--window-position=X,Y"), so that two terminals on one desktop (a venue
// server and its client) open side by side; none without the switch, and
// none for a place that is not two whole numbers from 0 to 16000.
std::optional<QPoint> windowPositionFromArguments(const QStringList& arguments);

// What an entry point sets before the start-up runs: the customer display
// marks the process as the customer's side of the pairing.
void prepareEntryPoint(EntryPoint entry);

// The name of an entry point's log file: a till and the customer display
// beside it may share one profile, and each keeps a log of its own.
QString logName(EntryPoint entry);

// Starts this executable anew with the same arguments, so the same entry
// point, and ends this process: an installed update takes effect so.
void restartEntryPoint();
