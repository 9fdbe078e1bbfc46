import QtQuick
import Velmar.UiKit
import Velmar.Display.MiniApp

// The mini app's page in the kit's web view, following web addresses only.
VelmarWebView {
    id: view

    property MiniAppScreenController controller: null

    objectName: "miniAppWebView"
    navigable: url => view.controller !== null && view.controller.navigable(url)
}
