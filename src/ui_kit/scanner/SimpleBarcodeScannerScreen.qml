import QtQuick
import Velmar.UiKit

// "Scan barcodes!": the camera view with its centred scan window outlined in
// green. The first capture inside the window stops the camera and raises
// `scan` (handled as onScan); closing the page is its opener's task.
Item {
    id: page

    // A ScanSourceFactory; without one the terminal's own camera is used.
    property QtObject sourceFactory: null
    // The bar's back arrow runs it; none shows no arrow.
    property var backAction: null
    readonly property alias controller: controller

    signal scan(var capture)

    CustomScaffold {
        anchors.fill: parent
        title: L10n.tr.format("kitbasicScanBarcodes")
        noPadding: true
        leading: typeof page.backAction === "function" ? backArrow : null

        Rectangle {
            id: cameraView
            objectName: "cameraView"
            width: parent.width
            height: parent.height
            color: KitTheme.screenColors.darkGround

            VelmarText {
                objectName: "noCamera"
                anchors.centerIn: parent
                width: Math.min(implicitWidth, parent.width - 32)
                visible: !controller.available
                horizontalAlignment: Text.AlignHCenter
                wrapMode: Text.Wrap
                text: L10n.tr.format("kitbasicNoCamera")
                textStyle: KitTheme.appTheme.textTheme.bodyLarge
                color: KitTheme.screenColors.onDarkGround
            }
            Rectangle {
                objectName: "scanWindow"
                // Without a camera there is nothing to aim at.
                visible: controller.available
                x: controller.scanWindow.x
                y: controller.scanWindow.y
                width: controller.scanWindow.width
                height: controller.scanWindow.height
                color: "transparent"
                border.width: 2
                border.color: KitTheme.screenColors.scanFrame
            }
        }
    }
    Component {
        id: backArrow
        VelmarIconButton {
            objectName: "scannerBack"
            width: 48
            height: 48
            iconCodePoint: 0xE901
            tapAction: () => page.backAction()
        }
    }
    SimpleBarcodeScannerController {
        id: controller
        viewSize: Qt.size(cameraView.width, cameraView.height)
        onCaptured: capture => page.scan(capture)
    }
    Component.onCompleted: controller.open(sourceFactory)
}
