pragma ComponentBehavior: Bound
import QtQuick
import Velmar.UiKit
import Velmar.Display.TableService

// The open to-go orders of the shift over a scrim: "+ Create new" first,
// then one row per order; a tap beside the list closes it.
Rectangle {
    id: frame

    required property ToGoListDialog dialog

    // The host's layer sizes it; a bare parent is filled.
    width: parent ? parent.width : 0
    height: parent ? parent.height : 0
    color: KitTheme.screenColors.scrim
    visible: frame.dialog.open

    MouseArea {
        anchors.fill: parent
        onClicked: frame.dialog.close()
    }

    Rectangle {
        objectName: "toGoList"
        anchors.centerIn: parent
        width: Math.min(parent.width - 32, 360)
        height: Math.min(parent.height - 48, content.implicitHeight + 16)
        radius: 14
        color: KitTheme.colors.surface

        MouseArea { anchors.fill: parent }

        Flickable {
            anchors { fill: parent; margins: 8 }
            contentHeight: content.implicitHeight
            clip: true

            Column {
                id: content
                width: parent.width
                spacing: 4

                Text {
                    width: parent.width
                    height: 40
                    verticalAlignment: Text.AlignVCenter
                    horizontalAlignment: Text.AlignHCenter
                    textFormat: Text.PlainText
                    font.pixelSize: 18
                    color: KitTheme.colors.onSurface
                    text: L10n.tr.format("tableServiceQuendaTogo")
                }
                Rectangle {
                    objectName: "toGoCreateNew"
                    width: parent.width
                    height: 48
                    color: "transparent"

                    Text {
                        anchors.centerIn: parent
                        textFormat: Text.PlainText
                        font.pixelSize: 17
                        font.weight: Font.DemiBold
                        color: KitTheme.colors.primary
                        text: L10n.tr.format("tableServiceQuendaTogoCreate")
                    }
                    MouseArea {
                        anchors.fill: parent
                        onClicked: frame.dialog.createNew()
                    }
                }
                Repeater {
                    model: frame.dialog.titles
                    delegate: Rectangle {
                        id: orderRow

                        required property int index
                        required property string modelData

                        objectName: "toGoOrder" + orderRow.index
                        width: content.width
                        height: 48
                        color: "transparent"

                        Rectangle {
                            anchors { left: parent.left; right: parent.right; top: parent.top }
                            height: 1
                            color: KitTheme.colors.outlineVariant
                        }
                        Text {
                            anchors { fill: parent; leftMargin: 8; rightMargin: 8 }
                            verticalAlignment: Text.AlignVCenter
                            horizontalAlignment: Text.AlignHCenter
                            elide: Text.ElideRight
                            textFormat: Text.PlainText
                            font.pixelSize: 16
                            color: KitTheme.colors.primary
                            text: orderRow.modelData
                        }
                        MouseArea {
                            anchors.fill: parent
                            onClicked: frame.dialog.choose(orderRow.index)
                        }
                    }
                }
            }
        }
    }
}
