pragma ComponentBehavior: Bound
import QtQuick
import Velmar.UiKit
import Velmar.Display.Checkout

// The Tovel edition's checkout: the check, the amount pad and (in the wide
// layout) the payment options; two rows on a phone. The controller decides
// the layout from the window size.
Rectangle {
    id: screen

    required property VantorCheckoutController controller

    color: KitTheme.screenColors.darkGround
    // The page is resized as it is taken down, after its controller went.
    function followSize() {
        if (screen.controller !== null)
            screen.controller.setWindowSize(screen.width, screen.height);
    }
    onWidthChanged: screen.followSize()
    onHeightChanged: screen.followSize()
    Component.onCompleted: screen.followSize()

    readonly property bool loaded: screen.controller.status === VantorCheckoutController.Loaded

    VantorProgressIndicator {
        objectName: "vantorCheckoutProgress"
        anchors.centerIn: parent
        visible: screen.controller.status === VantorCheckoutController.Loading
    }

    CommonErrorWidget {
        objectName: "vantorCheckoutError"
        anchors.centerIn: parent
        visible: screen.controller.status === VantorCheckoutController.Failed
        message: screen.controller.errorText.length > 0 ? screen.controller.errorText
                                                         : L10n.tr.format("vantorCheckoutLoadFailed")
        reloadAction: () => screen.controller.retry()
    }

    readonly property real columnWidth: screen.controller.mobile ? screen.width : screen.width / 3
    readonly property real rowHeight: screen.controller.mobile ? screen.height / 2 : screen.height

    VantorCheckoutOrderData {
        objectName: "vantorCheckoutOrderData"
        visible: screen.loaded
        x: 0
        y: 0
        width: screen.columnWidth
        height: screen.rowHeight
        controller: screen.controller
    }
    VantorCheckoutPad {
        objectName: "vantorCheckoutPad"
        visible: screen.loaded
        x: screen.controller.mobile ? 0 : screen.columnWidth
        y: screen.controller.mobile ? screen.rowHeight : 0
        width: screen.columnWidth
        height: screen.rowHeight
        controller: screen.controller
    }
    VantorCheckoutOptions {
        objectName: "vantorCheckoutOptions"
        visible: screen.loaded && !screen.controller.mobile
        x: screen.columnWidth * 2
        width: screen.columnWidth
        height: screen.height
        controller: screen.controller
    }

    Rectangle {
        objectName: "vantorCheckoutMessage"
        visible: screen.controller.message.length > 0
        anchors { horizontalCenter: parent.horizontalCenter; bottom: parent.bottom; bottomMargin: 24 }
        width: Math.min(screen.width - 32, messageText.implicitWidth + 32)
        height: messageText.implicitHeight + 24
        radius: 6
        color: KitTheme.screenColors.alertError
        z: 10
        Text {
            id: messageText
            anchors.centerIn: parent
            width: parent.width - 32
            wrapMode: Text.Wrap
            horizontalAlignment: Text.AlignHCenter
            textFormat: Text.PlainText
            text: screen.controller.message
            font.pixelSize: 16
            color: KitTheme.screenColors.onDarkGround
        }
    }
}
