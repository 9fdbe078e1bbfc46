pragma ComponentBehavior: Bound
import QtQuick
import Velmar.UiKit
import Velmar.Display.SupportScreen

// The Yorv help screen: two back-office tasks, then the support contacts
// as plain rows and the call-back row.
Rectangle {
    id: page

    required property SupportContactsController controller

    // The help page wears the Dravon theme.
    color: DravonTheme.background

    // The bar of the Dravon detail screens: a light band with a shadow, the
    // menu button that opens the drawer, the title and the application's badge.
    Rectangle {
        id: bar
        objectName: "yorvHelpBar"
        anchors { left: parent.left; right: parent.right; top: parent.top }
        height: 64
        z: 1
        color: DravonTheme.appBar

        VelmarIconButton {
            id: menuButton
            objectName: "yorvHelpMenu"
            anchors { left: parent.left; leftMargin: 8; verticalCenter: parent.verticalCenter }
            iconCodePoint: 0xE900
            Accessible.name: L10n.tr.format("kitAppBarMenu")
            tapAction: () => page.controller.openDrawer()
        }
        VelmarText {
            objectName: "yorvHelpTitle"
            anchors { left: menuButton.right; leftMargin: 8; right: badge.left; rightMargin: 8; verticalCenter: parent.verticalCenter }
            text: L10n.tr.format("yorvDrawerHelp")
            textStyle: KitTheme.text.titleLarge
            color: DravonTheme.text
            elide: Text.ElideRight
        }
        VelmarLogoPainter {
            id: badge
            objectName: "yorvHelpBadge"
            anchors { right: parent.right; rightMargin: 16; verticalCenter: parent.verticalCenter }
            width: 40
            height: 40
        }
        Rectangle {
            anchors { left: parent.left; right: parent.right; top: parent.bottom }
            height: 4
            gradient: Gradient {
                GradientStop { position: 0; color: KitTheme.screenColors.barShadow }
                GradientStop { position: 1; color: "transparent" }
            }
        }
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
                        color: DravonTheme.text
                    }
                    Text {
                        anchors { right: parent.right; verticalCenter: parent.verticalCenter }
                        textFormat: Text.PlainText
                        text: String.fromCodePoint(0xE910)
                        font.family: KitTheme.iconFamily
                        font.pixelSize: 24
                        color: DravonTheme.text
                    }
                    TapHandler {
                        onTapped: task.index === 0 ? page.controller.openEmployees() : page.controller.openInventory()
                    }
                }
            }
            Rectangle {
                width: parent.width
                height: 1
                color: DravonTheme.divider
            }
            SupportContactsList {
                width: parent.width
                contacts: page.controller
                withHeader: false
                textColor: DravonTheme.text
                mutedColor: DravonTheme.text
            }
        }
    }
}
