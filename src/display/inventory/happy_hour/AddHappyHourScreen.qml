pragma ComponentBehavior: Bound
import QtQuick
import QtQuick.Controls
import Velmar.UiKit
import Velmar.Display.Inventory

// The happy hour form: name, start and end times, the day grid (four
// columns on a wide form, two on a narrow one), the workplaces, the items
// section and Apply, which stores nothing.
Rectangle {
    id: screen

    required property AddHappyHourController controller
    readonly property FormField nameField: controller.form.field("name")

    color: KitTheme.colors.surface

    InventoryTitleBar {
        id: bar
        anchors { left: parent.left; right: parent.right; top: parent.top }
        title: L10n.tr.format("inventoryAddHappyHours")
        tapAction: () => screen.controller.back()
        glyphObjectName: "addHappyHourBack"
        KitIcon {
            anchors { right: parent.right; rightMargin: 12; verticalCenter: parent.verticalCenter }
            size: 28
            name: "more_vert"
            color: KitTheme.colors.onSurface
        }
    }

    Flickable {
        id: form
        anchors { left: parent.left; right: parent.right; top: bar.bottom; bottom: applyButton.top; bottomMargin: 8 }
        contentHeight: body.height + 24
        clip: true
        boundsBehavior: Flickable.StopAtBounds

        Column {
            id: body
            x: 16
            y: 8
            width: form.width - 32
            spacing: 12

            VelmarTextField {
                objectName: "addHappyHourName"
                width: parent.width
                title: L10n.tr.format(screen.nameField.labelKey)
                text: screen.nameField.text
                changeAction: (text) => screen.nameField.setText(text)
            }
            Row {
                width: parent.width
                spacing: 12
                Repeater {
                    model: [true, false]
                    delegate: VelmarTextField {
                        id: timeField
                        required property bool modelData
                        readonly property FormField field: screen.controller.form.field(modelData ? "start_time" : "end_time")
                        objectName: modelData ? "addHappyHourStart" : "addHappyHourEnd"
                        width: (body.width - 12) / 2
                        title: L10n.tr.format(field.labelKey)
                        text: field.text
                        readOnly: true
                        suffixIconCodePoint: 0xe5c5
                        tapAction: () => timePicker.openFor(timeField.modelData)
                    }
                }
            }

            Grid {
                id: dayGrid
                objectName: "addHappyHourDays"
                readonly property bool wide: body.width > 600
                width: parent.width
                columns: screen.controller.columnsFor(body.width)
                spacing: wide ? 16 : 10
                readonly property real cellWidth: (width - (columns - 1) * spacing) / columns
                Repeater {
                    model: screen.controller.dayKeys
                    delegate: Row {
                        id: dayCell
                        required property int index
                        required property string modelData
                        readonly property FormField field: screen.controller.form.field(modelData)
                        objectName: "addHappyHourDay" + index
                        width: dayGrid.cellWidth
                        height: dayGrid.cellWidth / (dayGrid.wide ? 4 : 3.9)
                        spacing: 8
                        CupertinoSwitch {
                            objectName: "addHappyHourDaySwitch" + dayCell.index
                            anchors.verticalCenter: parent.verticalCenter
                            checked: dayCell.field.checked
                            toggleAction: (next) => screen.controller.setDay(dayCell.index, next)
                        }
                        VelmarText {
                            anchors.verticalCenter: parent.verticalCenter
                            text: L10n.tr.format(dayCell.field.labelKey)
                            font.pixelSize: dayGrid.wide ? 18 : 16
                            color: KitTheme.colors.onSurface
                        }
                    }
                }
            }

            VelmarText {
                text: L10n.tr.format("inventoryHappyHourApplyToWorkplaces")
                font.bold: true
                color: KitTheme.colors.onSurface
            }
            Repeater {
                model: screen.controller.workplaceKeys
                delegate: VelmarSwitch {
                    id: workplaceRow
                    required property int index
                    required property string modelData
                    readonly property FormField field: screen.controller.form.field(modelData)
                    objectName: "addHappyHourWorkplace" + index
                    width: body.width
                    label: L10n.tr.format(field.labelKey, {"number": index + 1})
                    value: field.checked
                    changeAction: (next) => screen.controller.setWorkplace(workplaceRow.index, next)
                }
            }
            Rectangle { width: parent.width; height: 1; color: KitTheme.screenColors.divider }
            Item {
                width: parent.width
                height: 32
                Row {
                    objectName: "addHappyHourItemsToggle"
                    anchors { left: parent.left; verticalCenter: parent.verticalCenter }
                    spacing: 6
                    VelmarText {
                        text: L10n.tr.format("reportsContentItems")
                        font.bold: true
                        color: KitTheme.colors.onSurface
                    }
                    KitIcon {
                        objectName: "addHappyHourItemsArrow"
                        anchors.verticalCenter: parent.verticalCenter
                        size: 14
                        name: screen.controller.itemsExpanded ? "expand_less" : "expand_more"
                        color: KitTheme.colors.onSurface
                    }
                    TapHandler { onTapped: screen.controller.toggleItems() }
                }
                Row {
                    anchors { right: parent.right; verticalCenter: parent.verticalCenter }
                    spacing: 6
                    KitIcon {
                        size: 20
                        name: "filter_list"
                        color: KitTheme.colors.onSurface
                    }
                    VelmarText {
                        objectName: "addHappyHourItemsCount"
                        text: L10n.tr.format("inventoryHappyHourItemsCount", {"count": screen.controller.itemCount})
                        color: KitTheme.colors.onSurface
                    }
                }
            }
            InventoryAddNewObjectWidget {
                objectName: "addHappyHourAddItems"
                width: parent.width
                label: L10n.tr.format("reportsContentAddItems")
                tapAction: () => screen.controller.addItems()
            }
            Row {
                objectName: "addHappyHourItemColumns"
                visible: screen.controller.itemsExpanded
                width: parent.width
                Repeater {
                    model: ["inventoryName", "reportsContentCategory", "inventoryFilterPrice"]
                    delegate: VelmarText {
                        required property string modelData
                        width: body.width / 3
                        text: L10n.tr.format(modelData)
                        font.bold: true
                        color: KitTheme.colors.onSurface
                    }
                }
            }
        }
    }

    CommonPrimaryButton {
        id: applyButton
        objectName: "addHappyHourApply"
        anchors { left: parent.left; right: parent.right; bottom: parent.bottom; margins: 16 }
        label: L10n.tr.format("dashboardApply")
        pressAction: () => screen.controller.apply()
    }

    // The time picker: hours and minutes from now; Cancel leaves the field.
    KitModalPopup {
        id: timePicker
        property bool forStart: true
        function openFor(start) {
            forStart = start;
            const now = new Date();
            hours.currentIndex = now.getHours();
            minutes.currentIndex = now.getMinutes();
            open();
        }
        objectName: "addHappyHourTimePicker"
        anchors.centerIn: Overlay.overlay
        width: 300
        height: 290
        padding: 16
        background: Rectangle { radius: 16; color: KitTheme.colors.surface }
        Column {
            anchors.fill: parent
            spacing: 8
            Row {
                anchors.horizontalCenter: parent.horizontalCenter
                Tumbler { id: hours; model: 24; height: 160 }
                Tumbler { id: minutes; model: 60; height: 160 }
            }
            Row {
                anchors.right: parent.right
                spacing: 8
                VelmarTextButton {
                    text: L10n.tr.format("formsCancel")
                    tapAction: () => timePicker.close()
                }
                VelmarTextButton {
                    objectName: "addHappyHourTimeOk"
                    text: L10n.tr.format("kitDialogsOk")
                    tapAction: () => {
                        screen.controller.pickTime(timePicker.forStart, hours.currentIndex, minutes.currentIndex);
                        timePicker.close();
                    }
                }
            }
        }
    }
}
