import QtQuick
import Velmar.UiKit

// The web page of `address` inside a screen. The web engine is loaded when
// the page is first shown, never before, and kept while the page stays; it
// loads the address once and follows only what `navigable` allows. A page
// that cannot be shown (no web engine on the device, an address that is not
// allowed, a failed load) shows `failureText` instead.
Item {
    id: page

    property url address
    // Whether the view may go to an address: a function of the address.
    property var navigable: null
    property string failureText
    readonly property bool allowed: KitFields.call(page.navigable, page.address) === true
    // Set by the view when a load fails.
    property bool loadFailed: false
    readonly property bool failed: !page.allowed || !KitWebAddress.engineStarted || web.status === Loader.Error
                                   || page.loadFailed
    property bool shownOnce: false

    onVisibleChanged: if (page.visible) page.shownOnce = true
    Component.onCompleted: if (page.visible) page.shownOnce = true

    Loader {
        id: web
        objectName: "webPageView"
        anchors.fill: parent
        active: page.shownOnce && page.allowed && KitWebAddress.engineStarted
        visible: !page.failed
        source: "VelmarWebView.qml"
        onLoaded: {
            web.item.navigable = page.navigable;
            web.item.url = page.address;
        }
        Connections {
            target: web.item
            ignoreUnknownSignals: true
            function onLoadEnded(failed) { page.loadFailed = failed; }
        }
    }
    VelmarText {
        objectName: "webPageFailure"
        anchors.centerIn: parent
        width: parent.width - 48
        visible: page.failed
        horizontalAlignment: Text.AlignHCenter
        wrapMode: Text.Wrap
        text: page.failureText
        textStyle: KitTheme.text.bodyLarge
        color: KitTheme.colors.onSurfaceVariant
    }
}
