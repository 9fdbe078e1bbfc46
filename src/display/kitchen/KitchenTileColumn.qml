import QtQuick

// One column of the kitchen display's tiles. The span of the column that the
// view shows, in the column's own coordinates: a tile outside it leaves its
// running clock unread until it scrolls in, so that a tick lays out the
// clocks in view only.
Column {
    property real viewTop: 0
    property real viewBottom: 0
}
