import QtQuick
import Velmar.UiKit
import Velmar.Display.Order

// The three-dot menu at the right end of the Vantor order header (see
// vantor_order_options.h); the guests and the waiter go to the header.
VelmarPopupMenu {
    id: optionsMenu

    required property VantorOrderOptions options
    required property VantorOrderHeaderController headerController

    objectName: "vantorOrderOptionsMenu"
    visible: optionsMenu.options !== null && optionsMenu.options.shown
    // The layout's dark look, as its checkout's menu.
    surfaceColor: KitTheme.screenColors.darkMenu
    entryTextColor: KitTheme.screenColors.onDarkGround
    // Light on the panel's dark ground.
    anchor: Component {
        Item {
            id: optionsButton
            // The menu this button opens.
            readonly property VelmarPopupMenu menu: {
                let p = parent;
                while (p && !(p as VelmarPopupMenu))
                    p = p.parent;
                return p as VelmarPopupMenu;
            }
            objectName: "vantorOrderOptionsButton"
            implicitWidth: 40
            implicitHeight: 40
            KitIcon {
                anchors.centerIn: parent
                size: 24
                name: "more_vert"
                color: KitTheme.screenColors.onDarkGround
            }
            TapHandler { onTapped: optionsButton.menu.open() }
        }
    }
    entries: {
        const o = optionsMenu.options;
        const h = optionsMenu.headerController;
        if (o === null || h === null)
            return [];
        const rows = [];
        if (o.orderNumber !== "")
            rows.push({ text: o.orderNumber, tapAction: () => {} });
        rows.push({ text: L10n.tr.format("vantorOptionsSplit"), tapAction: () => o.split() });
        rows.push({ text: h.guestsText, tapAction: () => h.openGuests() });
        rows.push({ text: L10n.tr.format("vantorOptionsChangeEmployee"), tapAction: () => h.openWaiter() });
        rows.push({ text: L10n.tr.format("vantorOptionsTransfer"), tapAction: () => o.transfer() });
        rows.push({ text: L10n.tr.format("vantorOptionsChangeCustomer"), tapAction: () => o.changeCustomer() });
        rows.push({ text: L10n.tr.format("vantorOptionsRemoveOrder"), tapAction: () => o.removeOrder() });
        return rows;
    }
}
