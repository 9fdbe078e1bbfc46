pragma ComponentBehavior: Bound
import QtQuick
import Velmar.UiKit
import Velmar.Display.Checkout

// The phone layout's check review over the window; a tap closes it.
Rectangle {
    id: frame

    required property VantorCheckoutDialog dialog

    objectName: "vantorCheckoutReview"
    visible: frame.dialog.open && frame.dialog.controller !== null
    color: KitTheme.screenColors.scrim

    TapHandler { onTapped: frame.dialog.close() }

    Flickable {
        anchors.fill: parent
        contentHeight: Math.max(height, review.height + 32)
        clip: true
        VantorCheckReview {
            id: review
            x: (frame.width - width) / 2
            y: Math.max(16, (frame.height - height) / 2)
            width: frame.width * 0.95
            controller: frame.dialog.controller
        }
    }
}
