pragma ComponentBehavior: Bound
import QtQuick
import Velmar.UiKit
import Velmar.Display.Order

// Why an operation is done: the reasons of its kind with "Your reason", or
// a field for an own reason; "Cancel" and "Add".
Rectangle {
    id: frame

    required property OrderReasonDialog dialog

    anchors.fill: parent

    color: KitTheme.screenColors.scrim
    visible: frame.dialog.open

    MouseArea {
        anchors.fill: parent
        onClicked: frame.dialog.close()
    }

    VelmarTextController { id: typed }

    Connections {
        target: frame.dialog
        function onTypedCleared() { typed.clear(); }
    }

    Rectangle {
        objectName: "orderReasonPicker"
        anchors.centerIn: parent
        width: 350
        height: content.implicitHeight + 32
        radius: 12
        color: KitTheme.colors.surface

        MouseArea { anchors.fill: parent }

        Column {
            id: content
            anchors { left: parent.left; right: parent.right; top: parent.top; margins: 16 }
            spacing: 12

            Text {
                width: parent.width
                wrapMode: Text.Wrap
                textFormat: Text.PlainText
                text: frame.dialog.title
                font.pixelSize: 22
                color: KitTheme.colors.onSurface
            }
            ListView {
                id: reasonList
                objectName: "orderReasonList"
                visible: !frame.dialog.ownReason
                width: parent.width
                height: 150
                clip: true
                model: frame.dialog.reasons
                delegate: Item {
                    id: reasonRow

                    required property int index
                    required property string name
                    required property bool selected

                    objectName: "orderReason" + reasonRow.index
                    width: reasonList.width
                    height: 44

                    Text {
                        anchors { left: parent.left; right: check.left; verticalCenter: parent.verticalCenter }
                        elide: Text.ElideRight
                        textFormat: Text.PlainText
                        text: reasonRow.name
                        font.pixelSize: 18
                        color: KitTheme.colors.onSurface
                    }
                    Text {
                        id: check
                        objectName: "orderReasonCheck"
                        visible: reasonRow.selected
                        anchors { right: parent.right; verticalCenter: parent.verticalCenter }
                        textFormat: Text.PlainText
                        text: "\u2713"
                        font.pixelSize: 18
                        color: KitTheme.screenColors.checked
                    }
                    Rectangle {
                        anchors { left: parent.left; right: parent.right; bottom: parent.bottom }
                        height: 1
                        color: KitTheme.screenColors.hairline
                    }
                    MouseArea {
                        anchors.fill: parent
                        onClicked: frame.dialog.pick(reasonRow.index)
                    }
                }
            }
            VelmarTextField {
                objectName: "orderReasonField"
                visible: frame.dialog.ownReason
                width: parent.width
                controller: typed
                formatter: (oldText, start, end, newText) => frame.dialog.formatTyped(oldText, start, end, newText)
            }
            Row {
                anchors.right: parent.right
                spacing: 12

                VelmarTextButton {
                    objectName: "orderReasonCancel"
                    text: L10n.tr.format("buttonCancel")
                    tapAction: () => frame.dialog.close()
                }
                VelmarFilledButton {
                    objectName: "orderReasonAdd"
                    buttonHeight: 44
                    text: L10n.tr.format("orderLineReasonAdd")
                    tapAction: () => frame.dialog.add()
                }
            }
        }
    }
}
