import QtQuick
import Velmar.UiKit
import Velmar.Display.Drawer

// The side drawer's content: the header, "Last sync", the employee's
// entries (or "Settings" before a sign-in), the server part with the mode
// switches, the account sign-out and the version block, in one scrolling
// column.
Rectangle {
    id: panel

    required property DrawerController controller

    color: KitTheme.colors.surface

    component DrawerDivider: Rectangle {
        width: parent ? parent.width : 0
        height: 1
        color: KitTheme.colors.outlineVariant
    }

    component DrawerEntryItem: Rectangle {
        id: entry

        property string label
        property string asset
        property int glyph: 0
        property string iconName
        property var tapAction: null
        property var longPressAction: null

        width: parent ? parent.width : 0
        height: 48
        radius: 8
        color: entryArea.pressed ? KitTheme.colors.surfaceContainerHigh : "transparent"

        Row {
            anchors { left: parent.left; leftMargin: 16; verticalCenter: parent.verticalCenter }
            spacing: 12

            CustomSvgIcon {
                visible: entry.asset !== ""
                anchors.verticalCenter: parent.verticalCenter
                asset: entry.asset
                color: KitTheme.colors.onSurface
            }
            Text {
                visible: entry.glyph !== 0
                anchors.verticalCenter: parent.verticalCenter
                textFormat: Text.PlainText
                font.family: KitTheme.iconFamily
                font.pixelSize: 20
                text: entry.glyph !== 0 ? String.fromCodePoint(entry.glyph) : ""
                color: KitTheme.colors.onSurface
            }
            KitIcon {
                visible: entry.iconName !== ""
                anchors.verticalCenter: parent.verticalCenter
                size: 20
                name: entry.iconName
                color: KitTheme.colors.onSurface
            }
            VelmarText {
                anchors.verticalCenter: parent.verticalCenter
                text: entry.label
                maximumLineCount: 1
                textStyle: KitTheme.text.bodyLarge
                color: KitTheme.colors.onSurface
            }
        }
        MouseArea {
            id: entryArea
            anchors.fill: parent
            onClicked: KitFields.call(entry.tapAction)
            onPressAndHold: KitFields.call(entry.longPressAction)
        }
    }

    // The Yorv edition's employee drawer stands in for the rest.
    Loader {
        anchors.fill: parent
        z: 1
        active: panel.controller.yorv !== null
        sourceComponent: YorvDrawerPanel {
            id: yorvPanel
            objectName: "yorvDrawer"
            // The side drawer whose loader shows this panel.
            readonly property SideDrawerPanel drawer: {
                let p = parent;
                while (p && !(p as SideDrawerPanel))
                    p = p.parent;
                return p as SideDrawerPanel;
            }
            controller: yorvPanel.drawer.controller.yorv
            syncAction: () => yorvPanel.drawer.controller.sync()
        }
    }

    Flickable {
        visible: panel.controller.yorv === null
        objectName: "drawer_scroll"
        anchors.fill: parent
        contentHeight: content.implicitHeight
        clip: true

        Column {
            id: content
            width: parent.width
            padding: 8
            spacing: 4

            // The header: the workplace and employee, the account and the workplace rows.
            Item {
                width: content.width - 16
                height: 64

                Rectangle {
                    id: appIcon
                    anchors { left: parent.left; verticalCenter: parent.verticalCenter }
                    width: 40
                    height: 40
                    radius: 20
                    color: KitTheme.colors.primary
                }
                Column {
                    anchors { left: appIcon.right; leftMargin: 12; right: languagePicker.left; verticalCenter: parent.verticalCenter }

                    VelmarText {
                        objectName: "drawerHeaderWorkplaceName"
                        width: parent.width
                        text: panel.controller.workplaceName
                        textStyle: KitTheme.text.titleMedium
                        color: KitTheme.colors.onSurface
                    }
                    VelmarText {
                        objectName: "drawerHeaderEmployeeName"
                        width: parent.width
                        visible: panel.controller.employeeName !== ""
                        text: panel.controller.employeeName
                        color: KitTheme.colors.onSurfaceVariant
                    }
                }
                VelmarLanguagePicker {
                    id: languagePicker
                    objectName: "drawerLanguagePicker"
                    anchors { right: back.left; verticalCenter: parent.verticalCenter }
                    changeAction: code => panel.controller.changeLanguage(code)
                }
                VelmarIconButton {
                    id: back
                    objectName: "drawerBack"
                    anchors { right: parent.right; verticalCenter: parent.verticalCenter }
                    width: 48
                    height: 48
                    iconCodePoint: 0xE901
                    tapAction: () => panel.controller.close()
                }
            }
            Row {
                width: content.width - 16
                spacing: 8

                KitIcon {
                    objectName: "drawerServerMark"
                    visible: panel.controller.isServer
                    size: 20
                    name: "cast_connected"
                    color: KitTheme.colors.success
                }
                KitIcon {
                    objectName: "drawerClientMark"
                    visible: panel.controller.isClient
                    size: 20
                    name: "connect_without_contact"
                    color: KitTheme.colors.success
                }
                VelmarText {
                    text: L10n.tr.format("drawerAccount")
                    color: KitTheme.colors.onSurface
                }
                VelmarText {
                    objectName: "drawerAccountLogin"
                    text: panel.controller.accountLogin
                    color: KitTheme.colors.onSurface
                }
            }
            Row {
                width: content.width - 16
                spacing: 8

                VelmarText {
                    text: L10n.tr.format("drawerHeaderWorkplace")
                    color: KitTheme.colors.onSurface
                }
                VelmarText {
                    objectName: "drawerWorkplaceValue"
                    text: panel.controller.workplaceName
                    color: KitTheme.colors.onSurfaceVariant
                }
            }
            DrawerDivider {}
            DrawerEntryItem {
                objectName: "drawerLastSync"
                label: L10n.tr.format("drawerContentLastSync")
                asset: "assets/images/icons/refresh-2.svg"
                tapAction: () => panel.controller.sync()
                longPressAction: () => panel.controller.fullSync()
            }
            DrawerEntryItem {
                objectName: "drawerSettingsBeforeSignIn"
                visible: !panel.controller.employeeMode
                label: L10n.tr.format("drawerSettings")
                asset: "assets/images/icons/setting-2.svg"
                tapAction: () => panel.controller.openSettings()
            }
            Repeater {
                model: panel.controller.entries

                DrawerEntryItem {
                    id: row

                    required property int index
                    required property string titleKey
                    required property string title
                    required property string icon
                    // The entry's own glyph and icon name take the row's.
                    required glyph
                    required iconName
                    required property string automationKey

                    objectName: automationKey !== "" ? automationKey : "drawerEntry"
                    label: titleKey !== "" ? L10n.tr.format(titleKey) : title
                    asset: icon
                    tapAction: () => panel.controller.activate(row.index)
                }
            }
            DrawerDivider {}
            // The server part.
            CustomButton {
                objectName: "kiosk_button"
                visible: panel.controller.showKiosk
                width: content.width - 16
                text: L10n.tr.format("drawerFooterKiosk")
                tapAction: () => panel.controller.startKiosk()
            }
            CustomButton {
                objectName: "customer_screen_button"
                visible: panel.controller.showCustomerScreen
                width: content.width - 16
                text: L10n.tr.format("drawerFooterCustomerScreen")
                tapAction: () => panel.controller.openCustomerScreen()
            }
            CustomButton {
                objectName: "order_ready_button"
                visible: panel.controller.showOrderReady
                width: content.width - 16
                text: L10n.tr.format("orderReadyScreenTitle")
                tapAction: () => panel.controller.openOrderReady()
            }
            DrawerDivider {}
            VelmarTextButton {
                objectName: "drawerLogOut"
                visible: panel.controller.showLogOut
                text: L10n.tr.format("settingsAccountLogOut")
                tapAction: () => panel.controller.logOut()
            }
            // The version block.
            Repeater {
                model: [panel.controller.versionLine, panel.controller.buildDate,
                    L10n.tr.format("drawerFooterLastSync", {time: panel.controller.lastSyncTime})]

                VelmarText {
                    required property string modelData

                    width: parent ? parent.width - 16 : 0
                    horizontalAlignment: Text.AlignHCenter
                    text: modelData
                    color: KitTheme.colors.onSurfaceVariant
                }
            }
        }
    }
}
