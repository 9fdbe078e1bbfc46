import QtQuick
import Velmar.UiKit
// The inline components below are made in this file's context and read its ids;
// the linter cannot follow a component handed to another type's property.
// qmllint disable unqualified

// The closed face and the list of the application's drop-down fields; the
// selected value is the owner's.
//   items: [{value, text, printerKind}]: a printer kind shows its name with a
//   capital first letter when closed.
Item {
    id: dropdown

    property var items: []
    property var value
    property var changeAction: null
    property string hint
    property color hintColor: "#FF9DABB5"
    property color fillColor: "transparent"
    property real radius: 12
    property bool underline: false
    property color lineColor: "transparent"
    property color focusedLineColor: lineColor
    property color errorLineColor: lineColor
    property string errorText
    property color textColor: "black"
    property real fontSize: 16
    property color listColor: "white"
    property color arrowColor: "black"
    readonly property bool opened: popup.opened
    readonly property var selectedItem: {
        for (const item of items) {
            if (item.value === value)
                return item;
        }
        return null;
    }
    readonly property string shownText: selectedItem
        ? (selectedItem.printerKind ? KitFields.printerKindText(String(selectedItem.value)) : selectedItem.text) : ""

    implicitWidth: 300
    implicitHeight: 48 + (errorText !== "" ? message.height : 0)

    VelmarPopup {
        id: popup
        width: dropdown.width
        height: 48
        enforceLeaderWidth: true
        maxHeight: 300
        anchor: Component {
            Rectangle {
                objectName: "dropdownFace"
                color: dropdown.fillColor
                radius: dropdown.underline ? 0 : dropdown.radius
                border.width: dropdown.underline ? 0 : 1
                border.color: dropdown.errorText !== "" ? dropdown.errorLineColor
                                                        : popup.opened ? dropdown.focusedLineColor : dropdown.lineColor
                Rectangle {
                    visible: dropdown.underline
                    anchors.bottom: parent.bottom
                    width: parent.width
                    height: 1
                    color: dropdown.errorText !== "" ? dropdown.errorLineColor : dropdown.lineColor
                }
                Text {
                    objectName: "dropdownText"
                    anchors.verticalCenter: parent.verticalCenter
                    x: 16
                    width: parent.width - 56
                    textFormat: Text.PlainText
                    elide: Text.ElideRight
                    text: dropdown.selectedItem ? dropdown.shownText : dropdown.hint
                    color: dropdown.selectedItem ? dropdown.textColor : dropdown.hintColor
                    font.pixelSize: dropdown.fontSize
                }
                VelmarIcon {
                    anchors.verticalCenter: parent.verticalCenter
                    anchors.right: parent.right
                    anchors.rightMargin: 12
                    codePoint: 0xE90B
                    color: dropdown.arrowColor
                }
                MouseArea {
                    anchors.fill: parent
                    enabled: dropdown.enabled
                    onClicked: popup.open()
                }
            }
        }
        content: Component {
            Rectangle {
                implicitWidth: dropdown.width
                implicitHeight: dropdown.items.length * 48
                color: dropdown.listColor
                Repeater {
                    model: dropdown.items
                    delegate: VelmarMenuItem {
                        objectName: "dropdownEntry"
                        required property var modelData
                        required property int index
                        y: index * 48
                        width: dropdown.width
                        dense: 1
                        text: modelData.text
                        textColor: dropdown.textColor
                        selected: modelData.value === dropdown.value
                        tapAction: () => {
                            popup.close();
                            if (typeof dropdown.changeAction === "function")
                                KitFields.call(dropdown.changeAction, modelData.value);
                        }
                    }
                }
            }
        }
    }
    Text {
        id: message
        objectName: "dropdownError"
        y: 52
        visible: dropdown.errorText !== ""
        width: dropdown.width
        textFormat: Text.PlainText
        text: dropdown.errorText
        color: "#FFE2100C"
        font.pixelSize: 12
        wrapMode: Text.Wrap
    }
}
