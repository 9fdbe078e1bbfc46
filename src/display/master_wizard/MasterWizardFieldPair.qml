import QtQuick

// Two inputs of a wizard step side by side, one above the other when
// compact; `cell` is the width of each.
Grid {
    property bool compact: false
    readonly property real cell: compact ? width : (width - 16) / 2

    columns: compact ? 1 : 2
    columnSpacing: 16
    rowSpacing: 16
    width: parent ? parent.width : 0
}
