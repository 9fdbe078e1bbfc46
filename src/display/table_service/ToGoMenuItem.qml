import QtQuick
import QtQuick.Controls
import Velmar.UiKit
import Velmar.Display.TableService

// The to-go entry: a button (portrait) or a side-menu row (landscape) that,
// behind the access PIN, lists the open to-go orders of the shift ("+ Create
// new" first) or opens the create dialog at once when there are none; both
// are raised through the dialog host. Drawn at 40 % while the employee is
// not working.
Item {
    id: entry

    required property ToGoMenuController controller
    // The side-menu row of the landscape layouts in place of the button.
    property bool landscape: false

    implicitWidth: entry.landscape ? 280 : button.implicitWidth
    implicitHeight: entry.landscape ? 48 : 44
    opacity: entry.controller.acts ? 1 : 0.4

    Rectangle {
        id: button
        objectName: "toGoButton"
        visible: !entry.landscape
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
        MouseArea {
            anchors.fill: parent
            onClicked: entry.controller.tap()
        }
    }

    Rectangle {
        objectName: "toGoMenuRow"
        visible: entry.landscape
        anchors.fill: parent
        color: rowArea.pressed ? KitTheme.colors.surfaceContainerHigh : "transparent"

        Text {
            anchors { left: parent.left; leftMargin: 16; right: rowBusy.left; verticalCenter: parent.verticalCenter }
            elide: Text.ElideRight
            textFormat: Text.PlainText
            font.pixelSize: 16
            color: KitTheme.colors.onSurface
            text: L10n.tr.format("tableServiceQuendaTogo")
        }
        BusyIndicator {
            id: rowBusy
            objectName: "toGoMenuRowBusy"
            anchors { right: parent.right; rightMargin: 12; verticalCenter: parent.verticalCenter }
            width: 32
            height: 32
            running: entry.controller.loading
            visible: entry.controller.loading
        }
        MouseArea {
            id: rowArea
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
}
