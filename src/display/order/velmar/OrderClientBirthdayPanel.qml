pragma ComponentBehavior: Bound
import QtQuick
import Velmar.UiKit
import Velmar.Display.Order

// The day of birth on day, month and year wheels; a tap beside it closes it
// without a day.
Rectangle {
    id: frame

    required property OrderClientBirthdayPicker dialog

    anchors.fill: parent
    color: KitTheme.screenColors.scrim
    visible: frame.dialog.open

    MouseArea {
        anchors.fill: parent
        onClicked: frame.dialog.close()
    }

    Rectangle {
        objectName: "orderClientBirthdayPicker"
        anchors.centerIn: parent
        width: wheels.width + 32
        height: wheels.height + buttons.height + 48
        radius: 12
        color: KitTheme.colors.surface

        MouseArea { anchors.fill: parent }

        Row {
            id: wheels
            x: 16
            y: 16
            spacing: 8
            KitWheel {
                objectName: "birthdayDay"
                model: frame.dialog.days
                selectedIndex: frame.dialog.dayIndex
                onTurned: (index) => frame.dialog.turnDay(index)
            }
            KitWheel {
                objectName: "birthdayMonth"
                model: frame.dialog.months
                selectedIndex: frame.dialog.monthIndex
                onTurned: (index) => frame.dialog.turnMonth(index)
            }
            KitWheel {
                objectName: "birthdayYear"
                width: 90
                model: frame.dialog.years
                selectedIndex: frame.dialog.yearIndex
                onTurned: (index) => frame.dialog.turnYear(index)
            }
        }
        Row {
            id: buttons
            anchors { right: parent.right; bottom: parent.bottom; margins: 16 }
            spacing: 12
            VelmarOutlinedButton {
                objectName: "birthdayCancel"
                buttonHeight: 48
                text: L10n.tr.format("orderListHintsCancel")
                tapAction: () => frame.dialog.close()
            }
            VelmarFilledButton {
                objectName: "birthdayChoose"
                buttonHeight: 48
                text: L10n.tr.format("orderListHintsApply")
                tapAction: () => frame.dialog.choose()
            }
        }
    }
}
