pragma ComponentBehavior: Bound
import QtQuick
import Velmar.UiKit
import Velmar.Display.Inventory

// The modifier group picker: search, a new group, a select-all box over
// the groups shown, one row per group with its check box, and Apply.
Rectangle {
    id: screen

    required property CataloguePicker controller

    readonly property real margin: screen.width >= 900 ? 24 : 16

    color: KitTheme.colors.surface

    ModifierPageBar {
        id: bar
        anchors { left: parent.left; right: parent.right; top: parent.top }
        backObjectName: "groupPickerBack"
        titleObjectName: "groupPickerTitle"
        title: screen.controller.title
        backAction: () => screen.controller.back()
    }

    Column {
        id: head
        anchors { left: parent.left; right: parent.right; top: bar.bottom; margins: screen.margin }
        spacing: 12
        InventorySearchTextField {
            objectName: "groupPickerSearch"
            width: head.width
            changeAction: (text) => screen.controller.search(text)
            clearAction: () => screen.controller.search("")
        }
        InventoryAddNewObjectWidget {
            objectName: "groupPickerAddGroup"
            width: head.width
            label: L10n.tr.format("reportsContentAddModifierGroupPlus")
            tapAction: () => screen.controller.add()
        }
        ModifierColumnsRow {
            objectName: "groupPickerHeading"
            width: head.width
            heading: true
            nameText: L10n.tr.format("visibleFieldsSettingsName")
            priceText: L10n.tr.format("reportsContentPrice")
            minText: L10n.tr.format("reportsContentMin")
            maxText: L10n.tr.format("reportsContentMax")
            checkedState: screen.controller.allTicked
            tickAction: (on) => screen.controller.setAllTicked(on)
        }
    }

    CustomLoadingIndicator {
        objectName: "groupPickerLoading"
        anchors.centerIn: list
        visible: screen.controller.loading
        color: KitTheme.colors.primary
    }

    ListView {
        id: list
        objectName: "groupPickerList"
        anchors { left: parent.left; right: parent.right; top: head.bottom; bottom: applyBar.top; margins: screen.margin }
        clip: true
        visible: !screen.controller.loading
        model: screen.controller.rows
        delegate: ModifierColumnsRow {
            required property int index
            required property string name
            required property string price
            required property string minCount
            required property string maxCount
            required property bool ticked
            nameText: name
            priceText: price
            minText: minCount
            maxText: maxCount
            checkedState: ticked
            width: list.width
            tickAction: () => screen.controller.toggle(index)
        }
    }

    Rectangle {
        id: applyBar
        anchors { left: parent.left; right: parent.right; bottom: parent.bottom }
        height: 72
        color: KitTheme.colors.surfaceContainer
        CommonPrimaryButton {
            objectName: "groupPickerApply"
            anchors { fill: parent; margins: 12 }
            label: L10n.tr.format("orderOrderCheckoutScreenButtonsApply")
            pressAction: () => screen.controller.apply()
        }
    }
}
