pragma ComponentBehavior: Bound
import QtQuick
import Velmar.UiKit
import Velmar.Display.Order

// "Order Discounts": the presets, then the custom percentage and amount
// tiles in two columns, and a red cancel under them; a custom tile opens
// the entry pad over the whole window.
Item {
    id: overlay

    required property DravonOrderDiscountDialog dialog

    anchors.fill: parent
    visible: overlay.dialog.open
    z: 1000

    Rectangle {
        anchors.fill: parent
        color: KitTheme.screenColors.scrim
        MouseArea { anchors.fill: parent; onClicked: overlay.dialog.close() }
    }
    Rectangle {
        objectName: "dravonOrderDiscount"
        anchors.centerIn: parent
        width: Math.min(overlay.width, overlay.height) >= 600 ? overlay.width * 0.4 : overlay.width
        height: Math.min(content.implicitHeight + 32, overlay.height - 32)
        radius: 12
        color: KitTheme.screenColors.paper
        MouseArea { anchors.fill: parent }
        Column {
            id: content
            anchors { left: parent.left; right: parent.right; top: parent.top; margins: 16 }
            spacing: 16
            Text {
                width: parent.width
                horizontalAlignment: Text.AlignHCenter
                textFormat: Text.PlainText
                font.pixelSize: 22
                font.bold: true
                color: KitTheme.screenColors.onPaper
                text: L10n.tr.format("dravonDiscountTitle")
            }
            Grid {
                id: grid
                visible: overlay.dialog.loaded
                width: parent.width
                columns: 2
                spacing: 8
                Repeater {
                    model: overlay.dialog.tiles
                    delegate: Item {
                        id: tile
                        required property int index
                        required property string title
                        required property string value
                        required property bool highlighted
                        required property bool works
                        width: (grid.width - grid.spacing) / 2
                        height: 100
                        YirvDiscountSelector {
                            objectName: "dravonDiscountTile" + tile.index
                            anchors.fill: parent
                            opacity: tile.works ? 1 : 0.5
                            title: tile.title
                            percent: tile.value
                            selected: tile.highlighted
                            onTapped: overlay.dialog.tapTile(tile.index)
                        }
                    }
                }
            }
            DravonDialogButton {
                objectName: "dravonDiscountCancel"
                width: parent.width
                face: KitTheme.screenColors.danger
                text: L10n.tr.format("buttonCancel").toUpperCase()
                onTapped: overlay.dialog.close()
            }
        }
    }

    // The entry pad of a custom value: its cap is held in C++.
    Rectangle {
        objectName: "dravonDiscountEntry"
        anchors.fill: parent
        visible: overlay.dialog.entryOpen
        color: KitTheme.screenColors.scrim
        MouseArea { anchors.fill: parent }
        Rectangle {
            anchors.centerIn: parent
            width: 420
            height: entry.implicitHeight + 32
            radius: 12
            color: KitTheme.screenColors.paper
            Column {
                id: entry
                anchors { left: parent.left; right: parent.right; top: parent.top; margins: 16 }
                spacing: 12
                Text {
                    width: parent.width
                    horizontalAlignment: Text.AlignHCenter
                    textFormat: Text.PlainText
                    font.pixelSize: 22
                    font.bold: true
                    color: KitTheme.screenColors.onPaper
                    text: overlay.dialog.entryTitle
                }
                Rectangle {
                    width: parent.width
                    height: 64
                    radius: 8
                    color: KitTheme.screenColors.fieldFill
                    Text {
                        objectName: "dravonDiscountEntryText"
                        anchors { fill: parent; margins: 12 }
                        horizontalAlignment: Text.AlignRight
                        verticalAlignment: Text.AlignVCenter
                        textFormat: Text.PlainText
                        font.pixelSize: 28
                        color: overlay.dialog.entryText === "" ? KitTheme.screenColors.hint : KitTheme.screenColors.onPaper
                        text: overlay.dialog.entryText === "" ? L10n.tr.format("dravonDiscountHint")
                                                              : overlay.dialog.entryText + (overlay.dialog.entryPercent ? "%" : "")
                    }
                }
                Grid {
                    id: keys
                    width: parent.width
                    columns: 3
                    spacing: 8
                    Repeater {
                        model: ["1", "2", "3", "4", "5", "6", "7", "8", "9", ".", "0", ""]
                        delegate: Rectangle {
                            id: key
                            required property string modelData
                            objectName: "dravonDiscountKey" + (key.modelData === "" ? "Back" : key.modelData)
                            width: (keys.width - keys.spacing * 2) / 3
                            height: 60
                            radius: 8
                            color: KitTheme.screenColors.keyFace
                            Text {
                                anchors.centerIn: parent
                                visible: key.modelData !== ""
                                textFormat: Text.PlainText
                                font.pixelSize: 24
                                color: KitTheme.screenColors.onPaper
                                text: key.modelData
                            }
                            KitIcon {
                                anchors.centerIn: parent
                                visible: key.modelData === ""
                                name: "backspace"
                                size: 26
                                color: KitTheme.screenColors.onPaper
                            }
                            MouseArea { anchors.fill: parent; onClicked: overlay.dialog.entryKey(key.modelData) }
                        }
                    }
                }
                Row {
                    width: parent.width
                    spacing: 8
                    DravonDialogButton {
                        objectName: "dravonDiscountEntryCancel"
                        width: (parent.width - 8) / 2
                        face: KitTheme.screenColors.keyFace
                        ink: KitTheme.screenColors.onPaper
                        text: L10n.tr.format("buttonCancel")
                        onTapped: overlay.dialog.entryCancel()
                    }
                    DravonDialogButton {
                        objectName: "dravonDiscountEntryApply"
                        width: (parent.width - 8) / 2
                        active: Number(overlay.dialog.entryText) > 0
                        text: L10n.tr.format("dravonDiscountApply")
                        onTapped: overlay.dialog.entryConfirm()
                    }
                }
            }
        }
    }
}
