import QtQuick

// One column of the kitchen display's tiles: a tile shows in the column its
// position falls in.
Column {
    property int columnIndex: 0
    property int columnCount: 1
}
