pragma ComponentBehavior: Bound
import QtQuick
import Velmar.UiKit
import Velmar.Display.Inventory

// The modifiers dashboard: search, "Add Modifier Group +", the column
// headings and one row per group with Edit, Copy and Delete. The three dots
// open the column chooser, whose Name stays. The whole page scrolls; its
// end brings the next groups.
FocusScope {
    id: screen

    required property ModifiersDashboardController controller

    readonly property real margin: screen.width >= 900 ? 24 : 16
    property bool chooserOpen: false

    function shows(key) {
        return screen.controller.columns.length >= 0 && screen.controller.shows(key);
    }

    focus: true
    Component.onCompleted: screen.forceActiveFocus()

    Rectangle {
        anchors.fill: parent
        color: KitTheme.colors.surface
    }

    Rectangle {
        id: bar
        objectName: "modifiersDashboardBar"
        anchors { left: parent.left; right: parent.right; top: parent.top }
        height: 64
        color: KitTheme.colors.surfaceContainer
        Item {
            id: menuButton
            objectName: "modifiersDashboardMenu"
            anchors { left: parent.left; leftMargin: 8; verticalCenter: parent.verticalCenter }
            width: 48
            height: 48
            KitIcon { anchors.centerIn: parent; name: "menu"; size: 28; color: KitTheme.colors.onSurface }
            MouseArea { anchors.fill: parent; onClicked: screen.controller.openMenu() }
        }
        VelmarText {
            anchors { left: menuButton.right; right: parent.right; margins: 8; rightMargin: 64; verticalCenter: parent.verticalCenter }
            horizontalAlignment: Text.AlignHCenter
            text: L10n.tr.format("reportsContentModifiers")
            textStyle: KitTheme.text.titleLarge
            color: KitTheme.colors.onSurface
        }
        Item {
            objectName: "modifiersDashboardMore"
            anchors { right: parent.right; rightMargin: 8; verticalCenter: parent.verticalCenter }
            width: 48
            height: 48
            KitIcon { anchors.centerIn: parent; name: "more_vert"; size: 28; color: KitTheme.colors.onSurface }
            MouseArea { anchors.fill: parent; onClicked: screen.chooserOpen = true }
        }
    }

    Flickable {
        id: page
        objectName: "modifiersDashboardPage"
        anchors { left: parent.left; right: parent.right; top: bar.bottom; bottom: parent.bottom }
        contentHeight: body.implicitHeight + 2 * screen.margin
        clip: true
        boundsBehavior: Flickable.StopAtBounds
        onContentYChanged: screen.controller.scrolled(page.contentY, page.contentHeight - page.height)

        Column {
            id: body
            x: screen.margin
            y: screen.margin
            width: page.width - 2 * screen.margin
            spacing: 12

            InventorySearchTextField {
                objectName: "modifiersDashboardSearch"
                width: body.width
                changeAction: (text) => screen.controller.setSearch(text)
                clearAction: () => screen.controller.setSearch("")
            }
            InventoryAddNewObjectWidget {
                objectName: "modifiersDashboardAdd"
                width: body.width
                label: L10n.tr.format("reportsContentAddModifierGroupPlus")
                tapAction: () => screen.controller.addGroup()
            }
            ModifierColumnsRow {
                width: body.width - 132
                nameText: L10n.tr.format("visibleFieldsSettingsName")
                priceText: screen.shows("price") ? L10n.tr.format("reportsContentPrice") : ""
                minText: screen.shows("min") ? L10n.tr.format("reportsContentMin") : ""
                maxText: screen.shows("max") ? L10n.tr.format("reportsContentMax") : ""
                heading: true
            }
            CustomLoadingIndicator {
                anchors.horizontalCenter: parent.horizontalCenter
                visible: screen.controller.loading
                color: KitTheme.colors.primary
            }
            Repeater {
                objectName: "modifiersDashboardRows"
                model: screen.controller.groups
                delegate: Item {
                    id: groupRow
                    required property int index
                    required property string name
                    required property string price
                    required property string minCount
                    required property string maxCount
                    width: body.width
                    height: 48
                    ModifierColumnsRow {
                        anchors { left: parent.left; right: actions.left; top: parent.top; bottom: parent.bottom }
                        nameText: groupRow.name
                        priceText: screen.shows("price") ? groupRow.price : ""
                        minText: screen.shows("min") ? groupRow.minCount : ""
                        maxText: screen.shows("max") ? groupRow.maxCount : ""
                        tapAction: () => screen.controller.editGroup(groupRow.index)
                    }
                    Row {
                        id: actions
                        anchors { right: parent.right; verticalCenter: parent.verticalCenter }
                        Repeater {
                            model: [
                                { icon: "edit", role: "edit" },
                                { icon: "content_copy", role: "copy" },
                                { icon: "delete", role: "delete" }
                            ]
                            delegate: Item {
                                id: action
                                required property var modelData
                                objectName: "modifiersDashboardRow" + groupRow.index + "_" + action.modelData.role
                                width: 44
                                height: 44
                                KitIcon {
                                    anchors.centerIn: parent
                                    name: action.modelData.icon
                                    size: 22
                                    color: action.modelData.role === "delete" ? KitTheme.colors.error : KitTheme.colors.onSurface
                                }
                                MouseArea {
                                    anchors.fill: parent
                                    onClicked: {
                                        if (action.modelData.role === "edit") screen.controller.editGroup(groupRow.index);
                                        else if (action.modelData.role === "copy") screen.controller.copyGroup(groupRow.index);
                                        else screen.controller.deleteGroup(groupRow.index);
                                    }
                                }
                            }
                        }
                    }
                }
            }
        }
    }

    // The column chooser: Name stays; Apply hands the choice over.
    ModifierColumnsSheet {
        objectName: "modifiersDashboardChooser"
        columns: screen.controller.columns
        open: screen.chooserOpen
        applyAction: (keys) => screen.controller.applyColumns(keys)
        closeAction: () => screen.chooserOpen = false
    }

    // While a delete runs.
    Rectangle {
        objectName: "modifiersDashboardDeleting"
        anchors.fill: parent
        visible: screen.controller.deleting
        color: KitTheme.screenColors.scrim
        MouseArea { anchors.fill: parent }
        CustomLoadingIndicator {
            anchors.centerIn: parent
            color: KitTheme.colors.onPrimary
        }
    }
}
