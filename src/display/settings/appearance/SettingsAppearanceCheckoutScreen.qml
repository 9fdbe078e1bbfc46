import QtQuick
import Velmar.UiKit
import Velmar.Display.Settings

// The checkout section: the quick-cash amounts row.
Item {
    id: page

    required property CheckoutSectionController controller

    Column {
        anchors { fill: parent; leftMargin: 16; rightMargin: 16; topMargin: 8 }
        SettingsActionTile {
            objectName: "SettingsAppearanceCheckoutQuckCashNominal"
            width: parent.width
            title: L10n.tr.format("settingsCheckoutQuickCashNominal")
            onActivated: page.controller.openQuickCash()
        }
    }
}
