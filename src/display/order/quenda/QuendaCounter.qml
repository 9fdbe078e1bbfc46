import QtQuick
import Velmar.UiKit

// The minus-count-plus counter of the modifier buttons, with the limits
// text ("(1.0/3.0)") the page's counterLimits() makes.
Row {
    id: counter

    property string countText
    property string limitsText
    property bool countIsZero: false
    property bool selected: false
    property bool dark: false
    property bool portrait: false
    property real scale1: 1
    signal decrement()
    signal increment()

    readonly property color edge: counter.selected ? KitTheme.screenColors.onAction
                                                  : KitTheme.screenColors.onRestTab
    readonly property color plusColour: counter.dark ? KitTheme.screenColors.onPaper : counter.edge
    spacing: 8 * counter.scale1

    Repeater {
        model: ["remove", "", "add"]
        delegate: Item {
            id: cell
            required property int index
            required property string modelData
            width: cell.modelData === "" ? count.implicitWidth : (counter.portrait ? 140 : 100) * counter.scale1 * 0.5
            height: (counter.portrait ? 140 : 100) * counter.scale1 * 0.5
            Rectangle {
                anchors.fill: parent
                visible: cell.modelData !== ""
                color: "transparent"
                radius: 4 * counter.scale1
                border.width: 1
                border.color: counter.dark ? KitTheme.screenColors.onPaper : counter.edge
                KitIcon {
                    anchors.centerIn: parent
                    name: cell.modelData
                    size: parent.height * 0.7
                    color: cell.modelData === "add" ? counter.plusColour
                         : (counter.countIsZero ? counter.edge : KitTheme.colors.onSurface)
                }
                TapHandler {
                    onTapped: cell.modelData === "add" ? counter.increment() : counter.decrement()
                }
            }
            Text {
                id: count
                anchors.centerIn: parent
                visible: cell.modelData === ""
                textFormat: Text.PlainText
                text: counter.countText
                color: counter.selected ? KitTheme.screenColors.onAction : KitTheme.colors.onSurface
                font.pixelSize: 24 * counter.scale1
            }
        }
    }
    Text {
        anchors.verticalCenter: parent.verticalCenter
        visible: counter.limitsText !== ""
        textFormat: Text.PlainText
        text: counter.limitsText
        color: counter.selected ? KitTheme.screenColors.onAction : KitTheme.colors.onSurface
        font.pixelSize: 20 * counter.scale1
    }
}
