import QtQuick
import Velmar.UiKit

// One column of a wheel picker: the centred row is the chosen one; a flick
// or a tap on a row turns the wheel and reports the row.
ListView {
    id: kitWheel

    property int selectedIndex: 0
    signal turned(int index)

    implicitWidth: 70
    implicitHeight: 150
    clip: true
    snapMode: ListView.SnapToItem
    highlightRangeMode: ListView.StrictlyEnforceRange
    preferredHighlightBegin: height / 2 - 16
    preferredHighlightEnd: height / 2 + 16
    highlightMoveDuration: 0
    currentIndex: selectedIndex
    onCurrentIndexChanged: {
        if (currentIndex !== selectedIndex)
            turned(currentIndex);
    }
    onSelectedIndexChanged: currentIndex = selectedIndex
    highlight: Rectangle { color: KitTheme.screenColors.chosenBand; radius: 6 }
    delegate: Item {
        id: row
        required property int index
        required property var modelData
        readonly property KitWheel wheel: ListView.view as KitWheel
        objectName: "wheelRow"
        width: row.wheel ? row.wheel.width : 0
        height: 32
        Text {
            objectName: "wheelRowText"
            anchors.centerIn: parent
            textFormat: Text.PlainText
            font.pixelSize: row.wheel && row.index === row.wheel.currentIndex ? 18 : 15
            color: KitTheme.colors.onSurface
            text: row.modelData
        }
        MouseArea {
            anchors.fill: parent
            onClicked: row.wheel.turned(row.index)
        }
    }
}
