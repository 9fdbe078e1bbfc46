pragma ComponentBehavior: Bound
import QtQuick
import Velmar.UiKit

// A thin line of the Dravon pages: across the width when horizontal, else
// down the height; the Dravon theme's divider colour unless one is given.
Rectangle {
    id: divider

    property bool horizontal: true
    property color lineColor: DravonTheme.divider

    objectName: "yorvCustomDivider"
    implicitWidth: divider.horizontal ? (parent ? parent.width : 0) : 1
    implicitHeight: divider.horizontal ? 1 : (parent ? parent.height : 0)
    width: implicitWidth
    height: implicitHeight
    color: divider.lineColor
}
