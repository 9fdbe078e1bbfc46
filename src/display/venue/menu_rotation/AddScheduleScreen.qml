pragma ComponentBehavior: Bound
import QtQuick
import Velmar.UiKit
import Velmar.Display.Venue

// The schedule editor ("/add-schedule"): the name, the first and last day
// and the daily times (picked, never typed), "All day", the week's days and
// the sales points, Save at the foot, all of it the editor's form. While the
// write runs the form lies under "PROCESSING PLEASE WAIT"; a failed write
// shows over the form, which keeps the edits; the way back with changes
// asks the editor's question first.
Rectangle {
    id: screen

    required property ScheduleEditorController controller

    readonly property FormEditor editor: screen.controller.editor
    readonly property FormModel formModel: screen.editor.form
    readonly property FormField startDateField: screen.formModel.field("datebegin")
    readonly property FormField endDateField: screen.formModel.field("dateend")
    readonly property FormField allDayField: screen.formModel.field("allDay")
    readonly property FormField startTimeField: screen.formModel.field("timestart")
    readonly property FormField endTimeField: screen.formModel.field("timeend")

    readonly property bool wide: screen.width >= 900
    readonly property real margin: screen.wide ? 24 : 16

    color: KitTheme.colors.surface

    // Each opening starts at the field's values, whatever a cancelled one turned to.
    function openPicker(picker: CustomCupertinoDateTimePicker, from: date, to: date) {
        picker.from = from;
        picker.to = to;
        picker.isOpen = true;
        picker.visible = true;
    }

    // A read-only box with a down arrow that opens a picker.
    component PickedField: Column {
        id: picked
        required property FormField field
        property string value
        property var tapAction: null
        readonly property string error: picked.field.error
        spacing: 6
        Row {
            spacing: 4
            VelmarText {
                text: L10n.tr.format(picked.field.labelKey)
                textStyle: KitTheme.text.labelXSmallSemiBold
                color: KitTheme.colors.onSurface
            }
            VelmarText {
                objectName: picked.objectName + "Required"
                visible: picked.field.required
                text: "*"
                textStyle: KitTheme.text.labelXSmallSemiBold
                color: KitTheme.colors.error
            }
        }
        Rectangle {
            objectName: picked.objectName + "Box"
            width: picked.width
            height: 48
            radius: 8
            color: KitTheme.colors.surface
            border.width: 1
            border.color: picked.error !== "" ? KitTheme.colors.error : KitTheme.colors.outline
            VelmarText {
                anchors { left: parent.left; leftMargin: 12; right: arrow.left; verticalCenter: parent.verticalCenter }
                textFormat: Text.PlainText
                elide: Text.ElideRight
                text: picked.value
                textStyle: KitTheme.text.bodyLarge
                color: KitTheme.colors.onSurface
            }
            VelmarIcon {
                id: arrow
                anchors { right: parent.right; rightMargin: 12; verticalCenter: parent.verticalCenter }
                codePoint: 0xE90B
                color: KitTheme.colors.onSurfaceVariant
            }
            MouseArea {
                anchors.fill: parent
                onClicked: KitFields.call(picked.tapAction)
            }
        }
        VelmarText {
            objectName: picked.objectName + "Error"
            visible: text !== ""
            width: picked.width
            wrapMode: Text.Wrap
            text: picked.error
            textStyle: KitTheme.text.bodySmall
            color: KitTheme.colors.error
        }
    }

    Rectangle {
        id: bar
        anchors { left: parent.left; right: parent.right; top: parent.top }
        height: 64
        color: KitTheme.colors.surfaceContainer
        VelmarIconButton {
            id: backButton
            objectName: "scheduleBack"
            anchors { left: parent.left; leftMargin: 8; verticalCenter: parent.verticalCenter }
            iconCodePoint: 0xE901
            tapAction: () => screen.editor.cancel()
        }
        VelmarText {
            objectName: "scheduleTitle"
            anchors { left: backButton.right; right: parent.right; rightMargin: backButton.width + 16; verticalCenter: parent.verticalCenter }
            horizontalAlignment: Text.AlignHCenter
            elide: Text.ElideRight
            text: L10n.tr.format(screen.editor.titleKey)
            textStyle: KitTheme.text.titleLarge
            color: KitTheme.colors.onSurface
        }
    }

    // Over the foot of the fields, above Save, so no field moves under the
    // operator's finger when it comes or goes; the fields scroll clear of
    // it, and the room it took stays under them.
    Rectangle {
        id: banner
        objectName: "scheduleFailure"
        z: 1
        anchors { left: parent.left; right: parent.right; bottom: footer.top }
        visible: screen.formModel.error !== ""
        height: visible ? bannerText.implicitHeight + 24 : 0
        property real room: 0
        onHeightChanged: if (height > room) room = height
        color: KitTheme.colors.errorContainer
        VelmarText {
            id: bannerText
            objectName: "scheduleFailureText"
            anchors { left: parent.left; right: parent.right; margins: screen.margin; verticalCenter: parent.verticalCenter }
            wrapMode: Text.Wrap
            textFormat: Text.PlainText
            text: screen.formModel.error
            textStyle: KitTheme.text.bodyMedium
            color: KitTheme.colors.onErrorContainer
        }
    }

    Flickable {
        id: scroller
        objectName: "scheduleForm"
        anchors { left: parent.left; right: parent.right; top: bar.bottom; bottom: footer.top }
        visible: screen.controller.status !== ScheduleEditorController.Loading
        contentHeight: form.implicitHeight + 2 * screen.margin
        bottomMargin: banner.room
        clip: true
        boundsBehavior: Flickable.StopAtBounds

        Column {
            id: form
            x: screen.margin
            y: screen.margin
            width: scroller.width - 2 * screen.margin
            spacing: 20

            KitFormField {
                objectName: "scheduleName"
                width: form.width
                field: screen.formModel.field("name")
            }
            Row {
                width: form.width
                spacing: 16
                PickedField {
                    objectName: "scheduleStartDate"
                    width: (form.width - 16) / 2
                    field: screen.startDateField
                    value: screen.controller.shownDate(screen.startDateField.text)
                    tapAction: () => screen.openPicker(datePicker, screen.controller.startDate, screen.controller.endDate)
                }
                PickedField {
                    objectName: "scheduleEndDate"
                    width: (form.width - 16) / 2
                    field: screen.endDateField
                    value: screen.controller.shownDate(screen.endDateField.text)
                    tapAction: () => screen.openPicker(datePicker, screen.controller.startDate, screen.controller.endDate)
                }
            }
            VelmarSwitch {
                objectName: "scheduleAllDay"
                width: Math.min(form.width, 320)
                label: L10n.tr.format(screen.allDayField.labelKey)
                value: screen.allDayField.checked
                changeAction: on => screen.controller.setAllDay(on)
            }
            Row {
                width: form.width
                spacing: 16
                visible: !screen.allDayField.checked
                PickedField {
                    objectName: "scheduleStartTime"
                    width: (form.width - 16) / 2
                    field: screen.startTimeField
                    value: screen.controller.shownTime(screen.startTimeField.text)
                    tapAction: () => screen.openPicker(timePicker, screen.controller.startTime, screen.controller.endTime)
                }
                PickedField {
                    objectName: "scheduleEndTime"
                    width: (form.width - 16) / 2
                    field: screen.endTimeField
                    value: screen.controller.shownTime(screen.endTimeField.text)
                    tapAction: () => screen.openPicker(timePicker, screen.controller.startTime, screen.controller.endTime)
                }
            }
            // Each switch with its day right after it.
            Flow {
                objectName: "scheduleDays"
                width: form.width
                spacing: 30
                Repeater {
                    model: screen.controller.days
                    delegate: CustomSwitchTileWithIconInside {
                        required property int index
                        required property string day
                        required property bool active
                        objectName: "scheduleDay" + index
                        maximumWidth: form.width
                        title: L10n.tr.format("dashboard" + day)
                        value: active
                        changeAction: () => screen.controller.toggleDay(index)
                    }
                }
            }
            VelmarText {
                text: L10n.tr.format("venueApplyToAutomatedPoints")
                textStyle: KitTheme.text.titleSmall
                color: KitTheme.colors.onSurface
            }
            Flow {
                objectName: "schedulePoints"
                width: form.width
                spacing: 30
                Repeater {
                    model: screen.controller.points
                    delegate: CustomSwitchTileWithIconInside {
                        required property int index
                        required property string id
                        required property string name
                        required property bool chosen
                        objectName: "schedulePoint" + index
                        maximumWidth: form.width
                        title: name
                        value: chosen
                        changeAction: () => screen.controller.togglePoint(id)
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
            objectName: "scheduleSave"
            anchors { left: parent.left; right: parent.right; margins: screen.margin; verticalCenter: parent.verticalCenter }
            buttonHeight: 52
            text: L10n.tr.format("formsSave")
            disabled: screen.controller.status !== ScheduleEditorController.Form
            tapAction: () => screen.editor.save()
        }
    }

    CustomLoadingIndicator {
        objectName: "scheduleLoading"
        anchors.centerIn: parent
        visible: screen.controller.status === ScheduleEditorController.Loading
        color: KitTheme.colors.primary
    }

    // The write in progress: nothing under it takes a tap.
    Rectangle {
        objectName: "scheduleProcessing"
        anchors.fill: parent
        visible: screen.controller.status === ScheduleEditorController.Processing
        color: KitTheme.colors.surface
        opacity: 0.94
        MouseArea { anchors.fill: parent }
        Column {
            anchors.centerIn: parent
            spacing: 24
            VelmarText {
                objectName: "scheduleProcessingText"
                anchors.horizontalCenter: parent.horizontalCenter
                text: L10n.tr.format("kioskMessagesProcessing").toUpperCase()
                textStyle: KitTheme.text.headlineSmall
                color: KitTheme.colors.primary
            }
            CustomLoadingIndicator {
                anchors.horizontalCenter: parent.horizontalCenter
                color: KitTheme.colors.primary
            }
        }
    }

    // A question of the editor is open: nothing under it takes a tap.
    MouseArea {
        objectName: "scheduleAsking"
        anchors.fill: parent
        visible: screen.editor.asking
    }

    CustomCupertinoDateTimePicker {
        id: datePicker
        objectName: "scheduleDatePicker"
        visible: false
        isOpen: false
        mode: 1
        portrait: screen.height > screen.width
        dateFormat: screen.controller.dateFormat
        latest: screen.controller.lastDay
        applyAction: (from, to) => screen.controller.pickDates(from, to)
    }
    CustomCupertinoDateTimePicker {
        id: timePicker
        objectName: "scheduleTimePicker"
        visible: false
        isOpen: false
        mode: 0
        allowReversed: true
        portrait: screen.height > screen.width
        timeFormat: screen.controller.timeFormat
        applyAction: (from, to) => screen.controller.pickTimes(from, to)
    }
}
