pragma ComponentBehavior: Bound
import QtQuick
import QtQuick.Controls
import Velmar.UiKit
import Velmar.Display.OrderList

// The day and time of the filter sheet's date field being picked: today,
// at 00:00 for the start and 23:59 for the end, until chosen.
Row {
    id: dayPicker

    required property OrderListFiltersDialog dialog

    visible: dayPicker.dialog.picking !== 0
    height: visible ? 140 : 0
    spacing: 8
    onVisibleChanged: {
        if (!visible) return
        day.currentIndex = dayPicker.dialog.pickableDays.length - 1
        hour.currentIndex = dayPicker.dialog.picking === 2 ? 23 : 0
        minute.currentIndex = dayPicker.dialog.picking === 2 ? 59 : 0
    }
    Tumbler {
        id: day
        width: 180
        height: parent.height
        model: dayPicker.dialog.pickableDays
    }
    Tumbler {
        id: hour
        width: 60
        height: parent.height
        model: 24
    }
    Tumbler {
        id: minute
        width: 60
        height: parent.height
        model: 60
    }
    Column {
        spacing: 8
        VelmarTextButton {
            objectName: "orderListDayPickerDone"
            text: L10n.tr.format("orderListHintsApply")
            tapAction: () => dayPicker.dialog.picked(day.currentIndex, hour.currentIndex, minute.currentIndex)
        }
        VelmarTextButton {
            text: L10n.tr.format("orderListHintsCancel")
            tapAction: () => dayPicker.dialog.cancelPick()
        }
    }
}
