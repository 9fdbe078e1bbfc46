pragma ComponentBehavior: Bound
import QtQuick
import QtQuick.Controls
import Velmar.UiKit
import Velmar.Display.Order

// "Select Register View": the two display types as radio rows bound to the
// kept type; a choice stays shown until the arrow or a tap beside the card
// closes it.
Item {
    id: overlay

    required property DravonRegisterDisplayDialog dialog

    anchors.fill: parent
    visible: overlay.dialog.open
    z: 1000

    Rectangle {
        anchors.fill: parent
        color: KitTheme.screenColors.scrim
        MouseArea { anchors.fill: parent; onClicked: overlay.dialog.close() }
    }
    Rectangle {
        objectName: "dravonRegisterDisplaySettings"
        anchors.centerIn: parent
        width: Math.min(overlay.width, overlay.height) >= 600 ? overlay.width / 2 : overlay.width
        height: content.implicitHeight + 48
        radius: 12
        // The display settings wear the Dravon theme.
        color: DravonTheme.background
        MouseArea { anchors.fill: parent }
        Column {
            id: content
            anchors { left: parent.left; right: parent.right; top: parent.top; margins: 24 }
            spacing: 16
            Row {
                spacing: 16
                Text {
                    objectName: "dravonRegisterDisplayClose"
                    textFormat: Text.PlainText
                    font { pixelSize: 22; bold: true }
                    color: DravonMenuTones.accent
                    text: "\u2190"
                    MouseArea { anchors.fill: parent; onClicked: overlay.dialog.close() }
                }
                Text {
                    textFormat: Text.PlainText
                    font { pixelSize: 22; bold: true }
                    color: DravonTheme.text
                    text: L10n.tr.format("dravonMenuSelectRegisterView")
                }
            }
            Repeater {
                model: [
                    { title: "dravonMenuCategoriesAndItems", hint: "dravonMenuCategoriesAndItemsHint", type: 1 },
                    { title: "dravonMenuCategories", hint: "dravonMenuCategoriesHint", type: 0 }
                ]
                delegate: RadioButton {
                    id: choice
                    required property var modelData
                    objectName: "dravonDisplayType" + choice.modelData.type
                    checked: overlay.dialog.display.displayType === choice.modelData.type
                    text: L10n.tr.format(choice.modelData.title) + "\n" + L10n.tr.format(choice.modelData.hint)
                    font.pixelSize: 18
                    onClicked: overlay.dialog.display.choose(choice.modelData.type)
                }
            }
        }
    }
}
