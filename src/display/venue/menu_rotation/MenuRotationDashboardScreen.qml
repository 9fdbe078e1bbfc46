pragma ComponentBehavior: Bound
import QtQuick
import Velmar.UiKit
import Velmar.Display.Venue

// The menu list ("/menu-rotation-dashboard"): the search, "Add Menu +", the
// caption "Name" and one framed row per menu with its "more" menu of Edit
// and Delete; a tap on a row opens its editor.
Rectangle {
    id: screen

    required property MenuListController controller

    readonly property real margin: screen.width >= 900 ? 24 : 16

    color: KitTheme.colors.surface

    Rectangle {
        id: bar
        anchors { left: parent.left; right: parent.right; top: parent.top }
        height: 64
        color: KitTheme.colors.surfaceContainer
        VelmarIconButton {
            id: lead
            objectName: "menusLead"
            anchors { left: parent.left; leftMargin: 8; verticalCenter: parent.verticalCenter }
            iconCodePoint: screen.controller.hasDrawer ? 0xE900 : 0xE901
            tapAction: () => screen.controller.hasDrawer ? screen.controller.openDrawer() : screen.controller.back()
        }
        VelmarText {
            objectName: "menusTitle"
            anchors { left: lead.right; right: parent.right; rightMargin: lead.width + 16; verticalCenter: parent.verticalCenter }
            horizontalAlignment: Text.AlignHCenter
            elide: Text.ElideRight
            text: L10n.tr.format("drawerContentMenuRotation")
            textStyle: KitTheme.text.titleLarge
            color: KitTheme.colors.onSurface
        }
    }

    Column {
        id: top
        anchors { left: parent.left; right: parent.right; top: bar.bottom; margins: screen.margin }
        spacing: 12
        VelmarSearchField {
            objectName: "menusSearch"
            width: top.width
            leftPadding: 0
            rightPadding: 0
            field.label: L10n.tr.format("kioskButtonsSearch")
            changeAction: text => screen.controller.setSearch(text)
        }
        VelmarOutlinedButton {
            objectName: "menusAdd"
            buttonHeight: 48
            text: L10n.tr.format("reportsContentAddMenuPlus")
            tapAction: () => screen.controller.add()
        }
        VelmarText {
            text: L10n.tr.format("inventoryItemName")
            textStyle: KitTheme.text.labelSmall
            color: KitTheme.colors.onSurfaceVariant
        }
    }

    CustomLoadingIndicator {
        objectName: "menusLoading"
        anchors.centerIn: list
        visible: screen.controller.loading
        color: KitTheme.colors.primary
    }

    ListView {
        id: list
        objectName: "menusList"
        anchors { left: parent.left; right: parent.right; top: top.bottom; bottom: parent.bottom; margins: screen.margin }
        visible: !screen.controller.loading
        clip: true
        spacing: 8
        model: screen.controller.rows
        delegate: Rectangle {
            id: line
            required property int index
            required property string id
            required property string name
            objectName: "menuLine" + index
            width: list.width
            height: Math.max(56, lineName.implicitHeight + 16)
            radius: 8
            color: KitTheme.colors.surface
            border.width: 1
            border.color: KitTheme.colors.outlineVariant
            MouseArea {
                anchors.fill: parent
                onClicked: screen.controller.open(line.id)
            }
            VelmarText {
                id: lineName
                objectName: "menuLineName"
                anchors { left: parent.left; leftMargin: 16; right: lineMenu.left; verticalCenter: parent.verticalCenter }
                textFormat: Text.PlainText
                wrapMode: Text.Wrap
                maximumLineCount: 2
                elide: Text.ElideRight
                text: line.name
                textStyle: KitTheme.text.bodyLarge
                color: KitTheme.colors.onSurface
            }
            VelmarPopupMenu {
                id: lineMenu
                objectName: "menuLineMore"
                anchors { right: parent.right; rightMargin: 4; verticalCenter: parent.verticalCenter }
                entries: [
                    {text: L10n.tr.format("settingsHardwareSettingsButtonsEdit"), tapAction: () => screen.controller.open(line.id)},
                    {text: L10n.tr.format("reportsContentDelete"), tapAction: () => screen.controller.remove(line.id)}
                ]
            }
        }
    }
}
