import QtQuick
import Velmar.UiKit

// The shift-closed page's back key (to the tables) and its drawer key, laid
// over the page's bar; named "<prefix>ShiftClosedBack" and
// "<prefix>ShiftClosedDrawer".
Row {
    id: keys

    property string prefix
    property var backAction: null
    property var drawerAction: null
    property color ink: KitTheme.colors.onSurface

    spacing: 4

    VelmarIconButton {
        objectName: keys.prefix + "ShiftClosedBack"
        width: 48
        height: 48
        label: Text {
            text: "\u2190"
            font.pixelSize: 24
            color: keys.ink
        }
        tapAction: keys.backAction
    }
    VelmarIconButton {
        objectName: keys.prefix + "ShiftClosedDrawer"
        width: 48
        height: 48
        label: Text {
            text: "\u2630"
            font.pixelSize: 24
            color: keys.ink
        }
        tapAction: keys.drawerAction
    }
}
