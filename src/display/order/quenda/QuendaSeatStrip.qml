import QtQuick
import Velmar.UiKit
import Velmar.Display.Order

// The seat strip: the "All Seats" tab, the numbered seats in a scrolling
// pill, then the add (green plus) and remove (red minus) buttons. Removal
// acts on the current seat.
Item {
    id: strip

    required property QuendaAlbumOrderController controller
    property real scale1: 1

    height: 80 * strip.scale1

    QuendaOrderTab {
        id: allSeats
        objectName: "quendaAllSeatsTab"
        anchors { left: parent.left; verticalCenter: parent.verticalCenter }
        visible: strip.controller.allSeatsShown
        width: visible ? 240 * strip.scale1 : 0
        scale1: strip.scale1
        label: L10n.tr.format("quendaOrderAllSeats")
        index: strip.controller.allSeatsIndex
        allSeats: true
        selected: strip.controller.allSeatsSelected
        onTapped: (i) => strip.controller.tapSeat(i)
    }

    Rectangle {
        anchors { left: allSeats.right; leftMargin: allSeats.visible ? 10 * strip.scale1 : 0; right: seatButtons.left
                  rightMargin: 10 * strip.scale1; verticalCenter: parent.verticalCenter }
        height: 76 * strip.scale1
        radius: height / 2
        color: KitTheme.screenColors.restTab

        ListView {
            id: seats
            objectName: "quendaSeatTabs"
            anchors { fill: parent; margins: 3 * strip.scale1 }
            orientation: ListView.Horizontal
            spacing: 6 * strip.scale1
            clip: true
            model: strip.controller.seatTabs
            delegate: QuendaOrderTab {
                scale1: strip.scale1
                height: seats.height
                onTapped: (i) => strip.controller.tapSeat(i)
            }
        }
    }

    Row {
        id: seatButtons
        anchors { right: parent.right; verticalCenter: parent.verticalCenter }
        spacing: 10 * strip.scale1

        Repeater {
            model: [{ name: "quendaAddSeat", icon: "add" }, { name: "quendaRemoveSeat", icon: "remove" }]
            delegate: Rectangle {
                required property var modelData
                objectName: modelData.name
                width: 70 * strip.scale1
                height: width
                radius: width / 2
                color: modelData.icon === "add" ? KitTheme.screenColors.confirm : KitTheme.screenColors.softRemove
                KitIcon {
                    anchors.centerIn: parent
                    name: parent.modelData.icon
                    size: 44 * strip.scale1
                    color: KitTheme.screenColors.onAction
                }
                TapHandler {
                    onTapped: parent.modelData.icon === "add" ? strip.controller.addSeat() : strip.controller.removeSeat()
                }
            }
        }
    }
}
