pragma ComponentBehavior: Bound
import QtQuick
import Velmar.UiKit
import Velmar.Display.Order

// The Vantor order page's seats and lines (see vantor_order_data_controller.h):
// the kit's panel rows, their taps handed to the page's controller.
VantorOrderLines {
    id: panel

    required property VantorOrderDataController controller

    model: panel.controller.rows
    onHeadTapped: tab => panel.controller.tapHead(tab)
    onAddSeatTapped: panel.controller.addSeat()
    onLineTapped: row => panel.controller.tapLine(row)
}
