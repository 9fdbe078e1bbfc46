pragma ComponentBehavior: Bound
import QtQuick
import Velmar.UiKit
import Velmar.Display.Venue

// The menu editor ("/add-menu-rotation"): the name (its editor's form),
// then the categories, the items and the schedules in sections that open
// and close, Save at the foot. A stored menu has Delete in the bar. While
// the write runs the waiting card lies over the page; a failed write shows
// over the form, which keeps the edits.
Rectangle {
    id: screen

    required property MenuEditorController controller
    readonly property FormEditor editor: screen.controller.editor
    readonly property FormModel formModel: screen.editor.form

    readonly property real margin: screen.width >= 900 ? 24 : 16

    color: KitTheme.colors.surface

    // A section's heading: its caption, an optional count and the arrow.
    component SectionHeader: Item {
        id: header
        property string caption
        property string count
        property bool open: true
        property var tapAction: null
        width: parent ? parent.width : 0
        height: 48
        MouseArea {
            anchors.fill: parent
            onClicked: KitFields.call(header.tapAction)
        }
        VelmarText {
            anchors { left: parent.left; verticalCenter: parent.verticalCenter }
            text: header.caption
            textStyle: KitTheme.text.titleSmall
            color: KitTheme.colors.onSurface
        }
        VelmarText {
            anchors { right: arrow.left; rightMargin: 12; verticalCenter: parent.verticalCenter }
            text: header.count
            textStyle: KitTheme.text.bodyMedium
            color: KitTheme.colors.onSurfaceVariant
        }
        VelmarIcon {
            id: arrow
            anchors { right: parent.right; verticalCenter: parent.verticalCenter }
            codePoint: 0xE90B
            rotation: header.open ? 180 : 0
            color: KitTheme.colors.onSurfaceVariant
        }
    }

    // The entries of one section, each with its remove mark.
    component EntryList: Column {
        id: entries
        property var model
        property string prefix
        property var removeAction: null
        spacing: 4
        Repeater {
            model: entries.model
            delegate: Rectangle {
                id: entry
                required property int index
                required property string id
                required property string name
                required property string price
                objectName: entries.prefix + index
                width: entries.width
                height: 48
                radius: 8
                color: KitTheme.colors.surface
                border.width: 1
                border.color: KitTheme.colors.outlineVariant
                VelmarText {
                    anchors { left: parent.left; leftMargin: 12; right: entryPrice.left; verticalCenter: parent.verticalCenter }
                    textFormat: Text.PlainText
                    elide: Text.ElideRight
                    text: entry.name
                    textStyle: KitTheme.text.bodyMedium
                    color: KitTheme.colors.onSurface
                }
                VelmarText {
                    id: entryPrice
                    anchors { right: removeMark.left; rightMargin: 8; verticalCenter: parent.verticalCenter }
                    textFormat: Text.PlainText
                    text: entry.price
                    textStyle: KitTheme.text.bodyMedium
                    color: KitTheme.colors.onSurfaceVariant
                }
                VelmarIconButton {
                    id: removeMark
                    anchors { right: parent.right; verticalCenter: parent.verticalCenter }
                    iconCodePoint: 0xE912
                    tapAction: () => KitFields.call(entries.removeAction, entry.id)
                }
            }
        }
    }

    Rectangle {
        id: bar
        anchors { left: parent.left; right: parent.right; top: parent.top }
        height: 64
        color: KitTheme.colors.surfaceContainer
        VelmarIconButton {
            id: backButton
            objectName: "menuBack"
            anchors { left: parent.left; leftMargin: 8; verticalCenter: parent.verticalCenter }
            iconCodePoint: 0xE901
            tapAction: () => screen.editor.cancel()
        }
        VelmarText {
            objectName: "menuTitle"
            anchors { left: backButton.right; right: deleteButton.left; margins: 8; verticalCenter: parent.verticalCenter }
            horizontalAlignment: Text.AlignHCenter
            elide: Text.ElideRight
            text: L10n.tr.format(screen.editor.titleKey)
            textStyle: KitTheme.text.titleLarge
            color: KitTheme.colors.onSurface
        }
        VelmarTextButton {
            id: deleteButton
            objectName: "menuDelete"
            anchors { right: parent.right; rightMargin: 8; verticalCenter: parent.verticalCenter }
            visible: screen.editor.canDelete
            buttonHeight: 48
            text: L10n.tr.format("reportsContentDelete")
            tapAction: () => screen.controller.status === MenuEditorController.Form && screen.editor.remove()
        }
    }

    // Over the foot of the fields, above Save, so no field moves under the
    // operator's finger when it comes or goes; the fields scroll clear of
    // it, and the room it took stays under them.
    KitFormBanner {
        id: banner
        objectName: "menuFailure"
        anchors { left: parent.left; right: parent.right; bottom: footer.top }
        text: screen.formModel.error
        notice: screen.formModel.notice
        margin: screen.margin
    }

    Flickable {
        id: scroller
        objectName: "menuForm"
        anchors { left: parent.left; right: parent.right; top: bar.bottom; bottom: footer.top }
        visible: screen.controller.status !== MenuEditorController.Loading
        contentHeight: form.implicitHeight + 2 * screen.margin
        bottomMargin: banner.room
        clip: true
        boundsBehavior: Flickable.StopAtBounds

        Column {
            id: form
            x: screen.margin
            y: screen.margin
            width: scroller.width - 2 * screen.margin
            spacing: 12

            KitFormField {
                objectName: "menuName"
                width: form.width
                field: screen.formModel.field("name")
            }

            Rectangle { width: form.width; height: 1; color: KitTheme.colors.outlineVariant }
            SectionHeader {
                objectName: "menuCategoriesHeader"
                caption: L10n.tr.format("reportsContentCategory")
                count: L10n.tr.format("venueMenuCount", {count: screen.controller.categoryCount})
                open: screen.controller.categoriesOpen
                tapAction: () => screen.controller.toggleSection(0)
            }
            Column {
                width: form.width
                spacing: 8
                visible: screen.controller.categoriesOpen
                EntryList {
                    objectName: "menuCategories"
                    width: form.width
                    model: screen.controller.categories
                    prefix: "menuCategory"
                    removeAction: id => screen.controller.removeCategory(id)
                }
                VelmarOutlinedButton {
                    objectName: "menuAddCategories"
                    width: form.width
                    buttonHeight: 48
                    text: L10n.tr.format("reportsContentAddToCategories")
                    tapAction: () => screen.controller.addCategories()
                }
            }

            Rectangle { width: form.width; height: 1; color: KitTheme.colors.outlineVariant }
            SectionHeader {
                objectName: "menuItemsHeader"
                caption: L10n.tr.format("reportsContentItems")
                count: L10n.tr.format("venueMenuCount", {count: screen.controller.itemCount})
                open: screen.controller.itemsOpen
                tapAction: () => screen.controller.toggleSection(1)
            }
            Column {
                width: form.width
                spacing: 8
                visible: screen.controller.itemsOpen
                EntryList {
                    objectName: "menuItems"
                    width: form.width
                    model: screen.controller.items
                    prefix: "menuItem"
                    removeAction: id => screen.controller.removeItem(id)
                }
                VelmarOutlinedButton {
                    objectName: "menuAddItems"
                    width: form.width
                    buttonHeight: 48
                    text: L10n.tr.format("reportsContentAddToItems")
                    tapAction: () => screen.controller.addItems()
                }
            }

            Rectangle { width: form.width; height: 1; color: KitTheme.colors.outlineVariant }
            SectionHeader {
                objectName: "menuSchedulesHeader"
                caption: L10n.tr.format("reportsContentSchedule")
                open: screen.controller.schedulesOpen
                tapAction: () => screen.controller.toggleSection(2)
            }
            Column {
                objectName: "menuSchedules"
                width: form.width
                spacing: 8
                visible: screen.controller.schedulesOpen
                VelmarOutlinedButton {
                    objectName: "menuAddSchedule"
                    width: form.width
                    buttonHeight: 48
                    text: L10n.tr.format("reportsContentAddSchedule")
                    tapAction: () => screen.controller.addSchedules()
                }
                InventorySheduleTitleRowWidget {
                    width: form.width
                }
                Repeater {
                    model: screen.controller.schedules
                    delegate: Rectangle {
                        id: scheduleLine
                        required property int index
                        required property string id
                        required property string name
                        required property var shortDays
                        required property var activeDays
                        required property string startDate
                        required property string startTime
                        required property string endDate
                        required property string endTime
                        objectName: "menuSchedule" + index
                        width: form.width
                        height: scheduleRow.implicitHeight + 8
                        radius: 8
                        color: KitTheme.colors.surface
                        border.width: 1
                        border.color: KitTheme.colors.outlineVariant
                        InventoryScheduleListItem {
                            id: scheduleRow
                            anchors { left: parent.left; right: parent.right; leftMargin: 8; verticalCenter: parent.verticalCenter }
                            name: scheduleLine.name
                            shortDays: scheduleLine.shortDays
                            activeDays: scheduleLine.activeDays
                            startDate: scheduleLine.startDate
                            startTime: scheduleLine.startTime
                            endDate: scheduleLine.endDate
                            endTime: scheduleLine.endTime
                            editAction: () => screen.controller.editSchedule(scheduleLine.id)
                            deleteAction: () => screen.controller.removeSchedule(scheduleLine.id)
                        }
                    }
                }
            }
        }
    }

    Rectangle {
        id: footer
        anchors { left: parent.left; right: parent.right; bottom: parent.bottom }
        height: 80
        color: KitTheme.colors.surface
        VelmarFilledButton {
            objectName: "menuSave"
            anchors { left: parent.left; right: parent.right; margins: screen.margin; verticalCenter: parent.verticalCenter }
            buttonHeight: 52
            text: L10n.tr.format("formsSave")
            disabled: screen.controller.status !== MenuEditorController.Form
            tapAction: () => screen.editor.save()
        }
    }

    CustomLoadingIndicator {
        objectName: "menuLoading"
        anchors.centerIn: parent
        visible: screen.controller.status === MenuEditorController.Loading
        color: KitTheme.colors.primary
    }

    // While the back office is waited for, the page says so and Cancel
    // stops waiting; the menu stays as it was edited.
    KitWaitingCard {
        objectName: "menuProcessing"
        visible: screen.controller.status === MenuEditorController.Processing
        textObjectName: "menuWaitingText"
        stopObjectName: "menuStopWaiting"
        stopAction: () => screen.editor.cancel()
    }
    // A question of the editor is open: its taps go to it alone.
    MouseArea {
        anchors.fill: parent
        visible: screen.editor.asking
    }
}
