pragma ComponentBehavior: Bound
import QtQuick
import Velmar.UiKit
import Velmar.Display.Order

// "Details" of a held menu tile: the pictures, the name, the description,
// and the editor and stop-list rows the employee may see.
Rectangle {
    id: frame

    required property OrderItemDetailWidget dialog

    anchors.fill: parent

    color: KitTheme.screenColors.scrim
    visible: frame.dialog.open

    MouseArea {
        anchors.fill: parent
        onClicked: frame.dialog.close()
    }

    Rectangle {
        objectName: "orderItemDetailPanel"
        anchors.centerIn: parent
        width: Math.min(parent.width - 32, 420)
        height: Math.min(parent.height - 32, heading.height + box.height + 48)
        radius: 12
        color: KitTheme.colors.surface
        clip: true

        MouseArea { anchors.fill: parent }

        Text {
            id: heading
            anchors { left: parent.left; right: parent.right; top: parent.top; margins: 16 }
            textFormat: Text.PlainText
            text: L10n.tr.format("kitDetails")
            font.pixelSize: 18
            font.bold: true
            color: KitTheme.colors.onSurface
        }

        Column {
            id: box
            objectName: "orderItemDetailBox"
            anchors { left: parent.left; right: parent.right; top: heading.bottom; margins: 16 }
            height: frame.dialog.shortBox ? 350 : 500
            spacing: 8

            Item {
                id: carousel
                width: parent.width
                height: 200

                ListView {
                    id: pages
                    objectName: "orderItemDetailPictures"
                    anchors.fill: parent
                    orientation: ListView.Horizontal
                    snapMode: ListView.SnapOneItem
                    highlightRangeMode: ListView.StrictlyEnforceRange
                    boundsBehavior: Flickable.StopAtBounds
                    clip: true
                    model: frame.dialog.pictures
                    onCurrentIndexChanged: frame.dialog.showPicture(pages.currentIndex)
                    delegate: CustomNetworkImage {
                        id: page
                        required property string modelData
                        width: pages.width
                        height: pages.height
                        url: page.modelData
                        radius: 12
                    }
                }
                Row {
                    objectName: "orderItemDetailDots"
                    anchors { horizontalCenter: parent.horizontalCenter; bottom: parent.bottom; bottomMargin: 8 }
                    spacing: 6
                    visible: frame.dialog.dotsShown
                    Repeater {
                        model: frame.dialog.dotsShown ? frame.dialog.pictures.length : 0
                        delegate: Rectangle {
                            id: dot
                            required property int index
                            objectName: "orderItemDetailDot" + dot.index
                            readonly property bool marked: dot.index === frame.dialog.shownPicture
                            width: 8
                            height: 8
                            radius: 4
                            color: dot.marked ? KitTheme.colors.primary : KitTheme.colors.outline
                        }
                    }
                }
            }
            Text {
                id: detailName
                objectName: "orderItemDetailName"
                width: parent.width
                textFormat: Text.PlainText
                wrapMode: Text.Wrap
                text: frame.dialog.name
                font.pixelSize: 14
                color: KitTheme.colors.onSurface
            }
            Rectangle {
                width: parent.width
                height: box.height - carousel.height - detailName.height - 16
                        - (editRow.visible ? editRow.height + 8 : 0) - (stopRow.visible ? stopRow.height + 8 : 0)
                radius: 8
                color: "transparent"
                border.color: KitTheme.colors.outline
                clip: true

                Text {
                    id: header
                    anchors { left: parent.left; right: parent.right; top: parent.top; margins: 8 }
                    textFormat: Text.PlainText
                    horizontalAlignment: Text.AlignHCenter
                    text: L10n.tr.format("orderItemDetailsDescription")
                    font.bold: true
                    color: KitTheme.colors.onSurface
                }
                Flickable {
                    anchors { left: parent.left; right: parent.right; top: header.bottom; bottom: parent.bottom; margins: 8 }
                    contentHeight: description.height
                    clip: true
                    Text {
                        id: description
                        objectName: "orderItemDetailDescription"
                        width: parent.width
                        textFormat: Text.PlainText
                        wrapMode: Text.Wrap
                        text: frame.dialog.description
                        color: KitTheme.colors.onSurface
                    }
                }
            }
            Row {
                id: editRow
                objectName: "orderItemDetailEdit"
                visible: frame.dialog.editShown
                height: 40
                spacing: 8
                VelmarIcon { codePoint: 0xE3C9; anchors.verticalCenter: parent.verticalCenter; color: KitTheme.colors.onSurface }
                Text {
                    anchors.verticalCenter: parent.verticalCenter
                    textFormat: Text.PlainText
                    text: L10n.tr.format("buttonEdit")
                    color: KitTheme.colors.onSurface
                }
                TapHandler { onTapped: frame.dialog.edit() }
            }
            Row {
                id: stopRow
                objectName: "orderItemDetailStopList"
                visible: frame.dialog.stopListShown
                height: 40
                spacing: 8
                VelmarIcon { codePoint: 0xE14B; anchors.verticalCenter: parent.verticalCenter; color: KitTheme.colors.onSurface }
                Text {
                    anchors.verticalCenter: parent.verticalCenter
                    textFormat: Text.PlainText
                    text: L10n.tr.format("orderItemDetailsStopList")
                    color: KitTheme.colors.onSurface
                }
                TapHandler { onTapped: frame.dialog.openStopList() }
            }
        }
    }
}
