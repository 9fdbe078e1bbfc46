import QtQuick
import Velmar.UiKit
import Velmar.Display.BarcodeScanner

// The scanner page: the kit's scanner on this page's camera, with the way
// back in its bar; the first capture goes to the opener.
SimpleBarcodeScannerScreen {
    id: screen

    required property SimpleBarcodeScannerPageController controller

    sourceFactory: screen.controller.camera
    backAction: () => screen.controller.back()
    onScan: (capture) => screen.controller.scanned(capture)
}
