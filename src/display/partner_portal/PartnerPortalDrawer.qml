pragma ComponentBehavior: Bound

import QtQuick
import Velmar.UiKit
import Velmar.Display.PartnerPortal

// The portal's side drawer: its title, the language picker, the five
// sections, "Log Out" and the application's version. A tap beside it closes it.
Item {
    id: drawer

    required property PartnerPortalController controller

    visible: drawer.controller.drawerOpen
    z: 10

    function close() { drawer.controller.closeDrawer(); }

    Rectangle {
        anchors.fill: parent
        color: KitTheme.screenColors.scrim
        MouseArea { anchors.fill: parent; onClicked: drawer.close() }
    }
    Rectangle {
        objectName: "portalDrawer"
        anchors { left: parent.left; top: parent.top; bottom: parent.bottom }
        width: Math.min(parent.width - 56, 304)
        color: KitTheme.colors.surface
        MouseArea { anchors.fill: parent }

        Flickable {
            anchors.fill: parent
            contentHeight: entries.implicitHeight
            clip: true
            Column {
                id: entries
                width: parent.width
                Item {
                    width: parent.width
                    height: 56
                    VelmarText {
                        anchors { left: parent.left; leftMargin: 16; right: picker.left; verticalCenter: parent.verticalCenter }
                        text: L10n.tr.format("partnerPortalDrawerTitle")
                        textStyle: KitTheme.text.titleMedium
                        color: KitTheme.colors.onSurface
                        elide: Text.ElideRight
                    }
                    VelmarLanguagePicker {
                        id: picker
                        objectName: "portalLanguagePicker"
                        anchors { right: back.left; verticalCenter: parent.verticalCenter }
                        changeAction: code => drawer.controller.changeLanguage(code)
                    }
                    VelmarIconButton {
                        id: back
                        objectName: "portalDrawerClose"
                        anchors { right: parent.right; verticalCenter: parent.verticalCenter }
                        iconCodePoint: 0xE901
                        tapAction: () => drawer.close()
                    }
                }
                Rectangle { width: parent.width; height: 1; color: KitTheme.colors.outlineVariant }
                Repeater {
                    model: [
                        { key: "partnerPortalDrawerPartnersLabel", section: PartnerPortalController.Partners, icon: "business_center" },
                        { key: "partnerPortalDrawerProfileLabel", section: PartnerPortalController.Profile, icon: "person" },
                        { key: "partnerPortalAccessTypesCatalogTitle", section: PartnerPortalController.AccessTypes, icon: "settings_accessibility" },
                        { key: "partnerPortalDrawerEmployeesLabel", section: PartnerPortalController.Employees, icon: "people" },
                        { key: "partnerPortalDrawerMenuItemKnowledge", section: PartnerPortalController.Knowledge, icon: "book" }
                    ]
                    delegate: VelmarListTile {
                        id: entry
                        required property var modelData
                        required property int index
                        objectName: "portalDrawerEntry" + index
                        width: entries.width
                        title: L10n.tr.format(entry.modelData.key)
                        titleStyle: KitTheme.text.bodyLarge
                        leading: KitIcon {
                            name: entry.modelData.icon
                            color: KitTheme.colors.onSurfaceVariant
                        }
                        selected: drawer.controller.section === entry.modelData.section
                        tapAction: () => drawer.controller.show(entry.modelData.section)
                    }
                }
                Rectangle { width: parent.width; height: 1; color: KitTheme.colors.outlineVariant }
                VelmarListTile {
                    objectName: "portalLogOut"
                    width: entries.width
                    title: L10n.tr.format("settingsAccountLogOut")
                    titleStyle: KitTheme.text.bodyLarge
                    tapAction: () => drawer.controller.logOut()
                }
                VelmarText {
                    objectName: "portalVersion"
                    x: 16
                    topPadding: 16
                    text: drawer.controller.versionText
                    textStyle: KitTheme.text.bodySmall
                    color: KitTheme.colors.onSurfaceVariant
                }
            }
        }
    }
}
