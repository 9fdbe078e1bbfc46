pragma ComponentBehavior: Bound
import QtQuick
import QtQuick.Controls
import Velmar.UiKit
import Velmar.Display.TableService

// The to-go entry: a button that, behind the access PIN, lists the open to-go
// orders of the shift ("+ Create new" first) or opens the create dialog at
// once when there are none. Drawn at 40 % while the employee is not working.
Item {
    id: entry

    required property ToGoMenuController controller

    implicitWidth: button.implicitWidth
    implicitHeight: 44
    opacity: entry.controller.acts ? 1 : 0.4

    Rectangle {
        id: button
        objectName: "toGoButton"
        anchors.fill: parent
        implicitWidth: buttonLabel.implicitWidth + 40
        radius: 8
        color: KitTheme.colors.primary

        Text {
            id: buttonLabel
            anchors.centerIn: parent
            textFormat: Text.PlainText
            color: KitTheme.colors.onPrimary
            text: L10n.tr.format("tableServiceQuendaTogo")
        }
        BusyIndicator {
            anchors.right: parent.right
            anchors.verticalCenter: parent.verticalCenter
            height: parent.height - 8
            running: entry.controller.loading
            visible: entry.controller.loading
        }
        MouseArea {
            anchors.fill: parent
            onClicked: entry.controller.tap()
        }
    }

    Text {
        objectName: "toGoMessage"
        anchors.top: parent.bottom
        visible: entry.controller.message !== ""
        textFormat: Text.PlainText
        color: KitTheme.colors.error
        text: entry.controller.message
    }

    Popup {
        id: list
        objectName: "toGoList"
        parent: Overlay.overlay
        anchors.centerIn: parent
        width: 360
        modal: true
        visible: entry.controller.listShown
        closePolicy: Popup.CloseOnPressOutside
        onClosed: entry.controller.closeList()

        Column {
            width: parent.width
            spacing: 4

            Text {
                width: parent.width
                horizontalAlignment: Text.AlignHCenter
                textFormat: Text.PlainText
                font.pixelSize: 18
                color: KitTheme.colors.onSurface
                text: L10n.tr.format("tableServiceQuendaTogo")
            }
            ItemDelegate {
                objectName: "toGoCreateNew"
                width: parent.width
                text: L10n.tr.format("tableServiceQuendaTogoCreate")
                onClicked: entry.controller.createNew()
            }
            Repeater {
                model: entry.controller.orderTitles
                delegate: ItemDelegate {
                    id: orderRow
                    required property int index
                    required property string modelData
                    objectName: "toGoOrder" + index
                    width: 340
                    contentItem: Text {
                        textFormat: Text.PlainText
                        color: KitTheme.colors.onSurface
                        text: orderRow.modelData
                    }
                    onClicked: entry.controller.chooseOrder(orderRow.index)
                }
            }
        }
    }

    QuendaTablesCreateToGoDialog {
        objectName: "toGoCreate"
        controller: entry.controller
        parent: Overlay.overlay
        anchors.centerIn: parent
        visible: entry.controller.createShown
        onClosed: entry.controller.closeCreate()
    }
}
