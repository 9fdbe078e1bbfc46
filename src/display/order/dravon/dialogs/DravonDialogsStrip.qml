pragma ComponentBehavior: Bound
import QtQuick
import Velmar.UiKit
import Velmar.Display.Order

// The register's ways into its dialogs while its own frame is not there:
// the guest's options, the order discount, the last line's detail and the
// custom item screen.
Row {
    id: strip

    property DravonDialogsPort port: null

    objectName: "dravonDialogsStrip"
    visible: strip.port !== null
    spacing: 8

    DravonDialogButton {
        objectName: "dravonStripOptions"
        text: L10n.tr.format("dravonStripOptions")
        onTapped: strip.port.tableOptions()
    }
    DravonDialogButton {
        objectName: "dravonStripDiscount"
        text: L10n.tr.format("dravonDiscountTitle")
        onTapped: strip.port.orderDiscount()
    }
    DravonDialogButton {
        objectName: "dravonStripDetail"
        text: L10n.tr.format("dravonStripDetail")
        onTapped: strip.port.lastLineDetail()
    }
    DravonDialogButton {
        objectName: "dravonStripCustomItem"
        text: L10n.tr.format("dravonCustomItemTitle")
        onTapped: strip.port.customItem()
    }
}
