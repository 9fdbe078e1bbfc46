import QtQuick

// The report preview as a report screen lays it out: the printed lines a
// third of the width plus 200 in landscape, the whole width in portrait.
ReportPreviewLines {
    // The width the rows are laid out for (the screen's).
    property real screenWidth: width
    property real screenHeight: height

    width: screenWidth > screenHeight ? Math.min(screenWidth, screenWidth / 3 + 200) : screenWidth - 10
}
