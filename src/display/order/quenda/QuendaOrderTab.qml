import QtQuick
import Velmar.UiKit

// A seat tab: "All Seats" as a rounded rectangle, a numbered seat as a pill
// with its label over "Seat"; green while it is the current seat.
Rectangle {
    id: tab

    required property string label
    required property int index
    required property bool allSeats
    required property bool selected
    property bool compact: false
    property real scale1: 1
    signal tapped(int index)

    width: (tab.allSeats ? 240 : 200) * tab.scale1
    height: (tab.compact ? 60 : 70) * tab.scale1
    radius: tab.allSeats ? 8 * tab.scale1 : height / 2
    color: tab.selected ? KitTheme.screenColors.confirm
                        : (tab.allSeats ? KitTheme.screenColors.sharedTab : KitTheme.screenColors.restTab)

    Column {
        anchors.centerIn: parent
        Text {
            anchors.horizontalCenter: parent.horizontalCenter
            textFormat: Text.PlainText
            text: tab.label
            color: tab.selected ? KitTheme.screenColors.onAction : KitTheme.screenColors.onRestTab
            font.pixelSize: (tab.compact ? 14 : (tab.allSeats ? 24 : 20)) * tab.scale1
            font.weight: Font.DemiBold
        }
        Text {
            anchors.horizontalCenter: parent.horizontalCenter
            visible: !tab.allSeats
            textFormat: Text.PlainText
            text: L10n.tr.format("quendaOrderSeat")
            color: tab.selected ? KitTheme.screenColors.onAction : KitTheme.screenColors.onRestTab
            font.pixelSize: (tab.compact ? 12 : 16) * tab.scale1
        }
    }

    TapHandler { onTapped: tab.tapped(tab.index) }
}
