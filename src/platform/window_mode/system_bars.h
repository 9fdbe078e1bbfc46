#pragma once

class QObject;

// The operating system's bars around the terminal's window: shown, the
// window stays an ordinary one; hidden, it runs full screen.
namespace SystemBars {

// `window` is the application's top-level window (a QWindow); anything
// else is left alone.
void apply(QObject* window, bool shown);

}  // namespace SystemBars
