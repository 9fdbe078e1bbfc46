pragma ComponentBehavior: Bound
import QtQuick
import QtQuick.Controls
import Velmar.UiKit
import Velmar.Display.Order

// The day of birth on a month calendar: the month with its arrows (a year
// at a time on the outer ones), the weekdays and the days; a day outside
// 1 January 1900 to today is drawn faint and cannot be chosen.
Rectangle {
    id: frame

    required property VantorBirthdayPicker dialog

    anchors.fill: parent
    color: KitTheme.screenColors.scrim
    visible: frame.dialog.open

    MouseArea {
        anchors.fill: parent
        onClicked: frame.dialog.close()
    }

    Rectangle {
        objectName: "vantorBirthdayCalendar"
        anchors.centerIn: parent
        width: Math.min(parent.width - 32, 380)
        height: body.implicitHeight + 32
        radius: 12
        color: KitTheme.screenColors.dialogCard

        MouseArea { anchors.fill: parent }

        Column {
            id: body
            anchors { left: parent.left; right: parent.right; top: parent.top; margins: 16 }
            spacing: 8

            Text {
                textFormat: Text.PlainText
                text: L10n.tr.format("vantorClientsBirthdayTitle")
                font.pixelSize: 18
                font.weight: Font.DemiBold
                color: KitTheme.screenColors.onDialogCard
            }
            Row {
                id: turns
                width: parent.width
                height: 44
                Repeater {
                    model: [{step: -12, glyph: "keyboard_double_arrow_left"}, {step: -1, glyph: "chevron_left"}]
                    delegate: Item {
                        id: back
                        required property var modelData
                        objectName: "vantorBirthdayTurn" + back.modelData.step
                        width: 44
                        height: 44
                        KitIcon { anchors.centerIn: parent; name: back.modelData.glyph; color: KitTheme.screenColors.onDialogCard }
                        TapHandler { onTapped: frame.dialog.turn(back.modelData.step) }
                    }
                }
                Text {
                    objectName: "vantorBirthdayMonth"
                    width: turns.width - 176
                    height: 44
                    horizontalAlignment: Text.AlignHCenter
                    verticalAlignment: Text.AlignVCenter
                    textFormat: Text.PlainText
                    text: frame.dialog.caption
                    font.pixelSize: 16
                    color: KitTheme.screenColors.onDialogCard
                }
                Repeater {
                    model: [{step: 1, glyph: "chevron_right"}, {step: 12, glyph: "keyboard_double_arrow_right"}]
                    delegate: Item {
                        id: ahead
                        required property var modelData
                        objectName: "vantorBirthdayTurn" + ahead.modelData.step
                        width: 44
                        height: 44
                        KitIcon { anchors.centerIn: parent; name: ahead.modelData.glyph; color: KitTheme.screenColors.onDialogCard }
                        TapHandler { onTapped: frame.dialog.turn(ahead.modelData.step) }
                    }
                }
            }
            DayOfWeekRow {
                width: parent.width
            }
            MonthGrid {
                id: grid
                objectName: "vantorBirthdayDays"
                width: parent.width
                month: frame.dialog.month - 1
                year: frame.dialog.year
                delegate: Text {
                    id: day
                    required property var model
                    readonly property bool allowed: day.model.month === grid.month && frame.dialog.selectable(day.model.date)
                    horizontalAlignment: Text.AlignHCenter
                    verticalAlignment: Text.AlignVCenter
                    textFormat: Text.PlainText
                    text: day.model.day
                    font.pixelSize: 15
                    opacity: day.allowed ? 1 : 0.3
                    color: KitTheme.screenColors.onDialogCard
                }
                onClicked: (date) => frame.dialog.choose(date)
            }
            VantorOrderDataButton {
                objectName: "vantorBirthdayCancel"
                width: parent.width
                height: 44
                fill: KitTheme.screenColors.primary
                textColor: KitTheme.screenColors.onDarkGround
                text: L10n.tr.format("buttonCancel")
                tapAction: () => frame.dialog.close()
            }
        }
    }
}
