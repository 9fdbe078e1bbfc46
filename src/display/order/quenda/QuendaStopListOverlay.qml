pragma ComponentBehavior: Bound
import QtQuick
import Velmar.UiKit
import Velmar.Display.Order

// The view of a QuendaStopListDialog: a white card with the item's picture,
// name and price, the "Countable" switch, the quantity on hand with minus
// and plus, and "Cancel" and "Apply". A tap beside the card closes it.
Rectangle {
    id: overlay

    required property QuendaStopListDialog dialog
    readonly property real scale1: Math.min(overlay.width / 1080, overlay.height / 1080)

    anchors.fill: parent
    color: KitTheme.screenColors.scrim
    visible: overlay.dialog.open
    z: 1000

    MouseArea {
        anchors.fill: parent
        onClicked: overlay.dialog.cancel()
    }
    Rectangle {
        id: card
        objectName: "quendaStopListCard"
        anchors.centerIn: parent
        width: Math.min(overlay.width - 40, 560 * overlay.scale1)
        height: Math.min(overlay.height - 40, content.implicitHeight + 48 * overlay.scale1)
        radius: 16 * overlay.scale1
        color: KitTheme.screenColors.paper

        MouseArea { anchors.fill: parent }
        Flickable {
            anchors { fill: parent; margins: 24 * overlay.scale1 }
            contentHeight: content.implicitHeight
            clip: true
            Column {
                id: content
                width: parent.width
                spacing: 16 * overlay.scale1

                Image {
                    objectName: "quendaStopListPicture"
                    visible: overlay.dialog.picture !== ""
                    width: parent.width
                    height: visible ? 100 * overlay.scale1 : 0
                    fillMode: Image.PreserveAspectFit
                    source: overlay.dialog.picture
                    asynchronous: true
                    cache: true
                }
                Text {
                    objectName: "quendaStopListTitle"
                    width: parent.width
                    wrapMode: Text.Wrap
                    textFormat: Text.PlainText
                    text: overlay.dialog.title
                    font.pixelSize: 24 * overlay.scale1
                    font.weight: Font.DemiBold
                    color: KitTheme.screenColors.onPaper
                }
                Item {
                    width: parent.width
                    height: 56 * overlay.scale1
                    Text {
                        anchors { left: parent.left; verticalCenter: parent.verticalCenter }
                        textFormat: Text.PlainText
                        text: L10n.tr.format("quendaStopListCountable")
                        font.pixelSize: 22 * overlay.scale1
                        color: KitTheme.screenColors.onPaper
                    }
                    CupertinoSwitch {
                        objectName: "quendaStopListCountable"
                        anchors { right: parent.right; verticalCenter: parent.verticalCenter }
                        checked: overlay.dialog.countable
                        toggleAction: value => overlay.dialog.setCountable(value)
                    }
                }
                Text {
                    textFormat: Text.PlainText
                    text: L10n.tr.format("quendaStopListQuantityOnHand")
                    font.pixelSize: 18 * overlay.scale1
                    color: KitTheme.screenColors.onPaper
                }
                Rectangle {
                    width: parent.width
                    height: 56 * overlay.scale1
                    radius: 8 * overlay.scale1
                    border.color: KitTheme.screenColors.fieldEdge
                    color: KitTheme.screenColors.paper
                    TextInput {
                        id: quantityField
                        objectName: "quendaStopListQuantity"
                        anchors { fill: parent; leftMargin: 12 * overlay.scale1; rightMargin: 12 * overlay.scale1 }
                        verticalAlignment: TextInput.AlignVCenter
                        enabled: overlay.dialog.countable
                        inputMethodHints: Qt.ImhDigitsOnly
                        font.pixelSize: 22 * overlay.scale1
                        color: overlay.dialog.countable ? KitTheme.screenColors.onPaper : KitTheme.screenColors.muted
                        text: overlay.dialog.quantity
                        onTextEdited: {
                            overlay.dialog.type(quantityField.text)
                            if (quantityField.text !== overlay.dialog.quantity)
                                quantityField.text = overlay.dialog.quantity
                        }
                    }
                }
                Row {
                    spacing: 24 * overlay.scale1
                    Repeater {
                        model: [{ name: "quendaStopListMinus", label: "\u2212" }, { name: "quendaStopListPlus", label: "+" }]
                        Rectangle {
                            id: step
                            required property var modelData
                            objectName: step.modelData.name
                            readonly property bool minus: step.modelData.name === "quendaStopListMinus"
                            width: 64 * overlay.scale1
                            height: width
                            radius: width / 2
                            color: "transparent"
                            border.color: KitTheme.screenColors.fieldEdge
                            opacity: overlay.dialog.countable ? 1 : 0.4
                            Text {
                                anchors.centerIn: parent
                                text: step.modelData.label
                                font.pixelSize: 32 * overlay.scale1
                                color: step.minus && overlay.dialog.minusGreyed ? KitTheme.screenColors.muted
                                                                                : KitTheme.screenColors.onPaper
                            }
                            // Quick taps in a row each count.
                            TapHandler {
                                onTapped: step.minus ? overlay.dialog.minus() : overlay.dialog.plus()
                            }
                        }
                    }
                }
                Row {
                    width: parent.width
                    spacing: 8 * overlay.scale1
                    Repeater {
                        model: [{ name: "quendaStopListCancel", key: "quendaStopListCancel" },
                                { name: "quendaStopListApply", key: "quendaStopListApply" }]
                        Rectangle {
                            id: action
                            required property var modelData
                            readonly property bool apply: action.modelData.name === "quendaStopListApply"
                            objectName: action.modelData.name
                            width: (parent.width - 8 * overlay.scale1) / 2
                            height: 64 * overlay.scale1
                            radius: 8 * overlay.scale1
                            color: !action.apply ? KitTheme.screenColors.warning
                                 : overlay.dialog.applyEnabled ? KitTheme.screenColors.positive
                                 : KitTheme.screenColors.muted
                            Text {
                                anchors.centerIn: parent
                                textFormat: Text.PlainText
                                text: L10n.tr.format(action.modelData.key)
                                font.pixelSize: 22 * overlay.scale1
                                color: KitTheme.screenColors.paper
                            }
                            TapHandler {
                                onTapped: action.apply ? overlay.dialog.apply() : overlay.dialog.cancel()
                            }
                        }
                    }
                }
            }
        }
    }
}
