pragma ComponentBehavior: Bound
import QtQuick
import Velmar.UiKit
import Velmar.Display.MiniApp

// A mini app under an app bar with its name: the loading indicator, the
// error text, or its page in the web view once its address is known.
Rectangle {
    id: page

    required property MiniAppScreenController controller

    color: KitTheme.colors.surface

    VelmarAppBar {
        id: bar
        anchors { left: parent.left; right: parent.right; top: parent.top }
        title: page.controller.title
        routeCanPop: true
        onBackRequested: page.controller.back()
    }
    Item {
        anchors { left: parent.left; right: parent.right; top: bar.bottom; bottom: parent.bottom }

        VelmarCircularLoadingIndicator {
            objectName: "miniAppLoading"
            anchors.centerIn: parent
            visible: page.controller.status === MiniAppScreenController.Loading
        }
        Text {
            objectName: "miniAppError"
            anchors.centerIn: parent
            width: parent.width - 48
            // A device without the web engine cannot show the page either.
            visible: page.controller.status === MiniAppScreenController.Error
                     || (page.controller.status === MiniAppScreenController.Loaded && !KitWebAddress.engineStarted)
            horizontalAlignment: Text.AlignHCenter
            wrapMode: Text.Wrap
            textFormat: Text.PlainText
            text: L10n.tr.format("webViewInvalidUrl")
            font.pixelSize: KitTheme.text.titleLarge.pixelSize
            color: KitTheme.colors.onSurface
        }
        // The web engine loads only when there is a page to show.
        Loader {
            objectName: "miniAppBody"
            anchors.fill: parent
            active: page.controller.status === MiniAppScreenController.Loaded && KitWebAddress.engineStarted
            source: "MiniAppWebView.qml"
            onLoaded: {
                item.controller = page.controller;
                item.url = page.controller.address;
            }
        }
    }
}
