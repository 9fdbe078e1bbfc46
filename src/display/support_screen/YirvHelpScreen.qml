pragma ComponentBehavior: Bound
import QtQuick
import Velmar.UiKit
import Velmar.Display.SupportScreen

// The Yorv help screen: two back-office tasks, then the support contacts
// as plain rows and the call-back row.
Rectangle {
    id: page

    required property SupportContactsController controller

    color: KitTheme.colors.surface

    VelmarAppBar {
        id: bar
        anchors { left: parent.left; right: parent.right; top: parent.top }
        title: L10n.tr.format("yorvDrawerHelp")
    }
    Flickable {
        anchors { left: parent.left; right: parent.right; top: bar.bottom; bottom: parent.bottom; margins: 24 }
        contentHeight: body.height
        clip: true

        Column {
            id: body
            width: parent.width
            spacing: 24

            Repeater {
                model: [
                    {key: "yorvHelpAddEmployees", name: "helpEmployees"},
                    {key: "yorvHelpManageInventory", name: "helpInventory"}
                ]
                delegate: Item {
                    id: task
                    required property var modelData
                    required property int index
                    objectName: task.modelData.name
                    width: body.width
                    height: 48
                    Text {
                        anchors { left: parent.left; verticalCenter: parent.verticalCenter }
                        textFormat: Text.PlainText
                        text: L10n.tr.format(task.modelData.key)
                        font.pixelSize: KitTheme.text.titleMedium.pixelSize
                        color: KitTheme.colors.onSurface
                    }
                    Text {
                        anchors { right: parent.right; verticalCenter: parent.verticalCenter }
                        textFormat: Text.PlainText
                        text: String.fromCodePoint(59656)
                        font.family: KitTheme.iconFamily
                        color: KitTheme.colors.onSurface
                    }
                    TapHandler {
                        onTapped: task.index === 0 ? page.controller.openEmployees() : page.controller.openInventory()
                    }
                }
            }
            Rectangle {
                width: parent.width
                height: 1
                color: KitTheme.screenColors.hairline
            }
            SupportContactsList {
                width: parent.width
                contacts: page.controller
                withHeader: false
            }
        }
    }
}
