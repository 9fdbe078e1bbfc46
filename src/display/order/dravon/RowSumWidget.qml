pragma ComponentBehavior: Bound
import QtQuick
import Velmar.UiKit

// A label on the left and an amount, already formatted, on the right.
Item {
    id: row

    property string label
    property string value
    property real fontSize: 14
    property bool bold: false
    property color valueColor: KitTheme.colors.onSurface

    objectName: "rowSumWidget"
    implicitHeight: Math.max(labelText.implicitHeight, valueText.implicitHeight) + 8

    Text {
        id: labelText
        anchors { left: parent.left; verticalCenter: parent.verticalCenter }
        textFormat: Text.PlainText
        font { pixelSize: row.fontSize; bold: row.bold }
        color: KitTheme.colors.onSurface
        text: row.label
    }
    Text {
        id: valueText
        anchors { right: parent.right; verticalCenter: parent.verticalCenter }
        textFormat: Text.PlainText
        font { pixelSize: row.fontSize; bold: row.bold }
        color: row.valueColor
        text: row.value
    }
}
