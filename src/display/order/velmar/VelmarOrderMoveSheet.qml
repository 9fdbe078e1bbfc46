pragma ComponentBehavior: Bound
import QtQuick
import Velmar.UiKit
import Velmar.Display.Order

// The lines to move, from the bottom of the window: a tick per line, Cancel
// and Apply, which stays off while nothing is ticked.
Rectangle {
    id: frame

    required property OrderMoveSheet dialog

    width: parent ? parent.width : 0
    height: parent ? parent.height : 0
    color: KitTheme.screenColors.scrim
    visible: frame.dialog.open

    MouseArea {
        anchors.fill: parent
        onClicked: frame.dialog.close()
    }

    Rectangle {
        objectName: "orderMoveSheet"
        anchors { left: parent.left; right: parent.right; bottom: parent.bottom }
        height: Math.min(parent.height * 0.8, content.implicitHeight + 32)
        radius: 16
        color: KitTheme.colors.surface

        MouseArea { anchors.fill: parent }

        Column {
            id: content
            anchors { fill: parent; margins: 16 }
            spacing: 8

            Text {
                width: parent.width
                horizontalAlignment: Text.AlignHCenter
                textFormat: Text.PlainText
                text: L10n.tr.format("orderOrderScreenActionsMoveTitle")
                font.pixelSize: 20
                font.weight: Font.DemiBold
                color: KitTheme.colors.onSurface
            }
            Flickable {
                id: list
                objectName: "orderMoveList"
                width: parent.width
                height: Math.min(rows.implicitHeight, frame.height * 0.8 - 140)
                contentHeight: rows.implicitHeight
                clip: true

                Column {
                    id: rows
                    width: list.width
                    Repeater {
                        model: frame.dialog.lines
                        delegate: Item {
                            id: lineRow

                            required property int index
                            required property string name
                            required property string quantity
                            required property bool picked

                            objectName: "orderMoveLine" + lineRow.index
                            width: list.width
                            height: 48

                            VelmarCheckbox {
                                id: tick
                                anchors { left: parent.left; verticalCenter: parent.verticalCenter }
                                value: lineRow.picked ? 1 : 0
                                changeAction: () => frame.dialog.toggle(lineRow.index)
                            }
                            Text {
                                anchors { left: tick.right; leftMargin: 8; right: count.left; rightMargin: 8
                                          verticalCenter: parent.verticalCenter }
                                elide: Text.ElideRight
                                textFormat: Text.PlainText
                                text: lineRow.name
                                font.pixelSize: 17
                                color: KitTheme.colors.onSurface
                            }
                            Text {
                                id: count
                                anchors { right: parent.right; verticalCenter: parent.verticalCenter }
                                textFormat: Text.PlainText
                                text: lineRow.quantity
                                font.pixelSize: 17
                                color: KitTheme.colors.onSurfaceVariant
                            }
                            MouseArea {
                                anchors { left: tick.right; right: parent.right; top: parent.top; bottom: parent.bottom }
                                onClicked: frame.dialog.toggle(lineRow.index)
                            }
                        }
                    }
                }
            }
            Row {
                anchors.right: parent.right
                spacing: 12

                VelmarTextButton {
                    objectName: "orderMoveCancel"
                    text: L10n.tr.format("orderListHintsCancel")
                    tapAction: () => frame.dialog.close()
                }
                VelmarFilledButton {
                    objectName: "orderMoveApply"
                    buttonHeight: 44
                    disabled: !frame.dialog.anyPicked
                    text: L10n.tr.format("orderListHintsApply")
                    tapAction: () => frame.dialog.apply()
                }
            }
        }
    }
}
