import QtQuick
import QtWebEngine
import Velmar.Display.MiniApp

// The mini app's page. Its profile is off the record: no cookies or
// storage shared with other pages, nothing kept once the page closes. It
// follows only web addresses and opens no second window.
WebEngineView {
    id: view

    property MiniAppScreenController controller: null

    objectName: "miniAppWebView"
    profile: WebEngineProfile {
        objectName: "miniAppProfile"
        offTheRecord: true
        httpCacheType: WebEngineProfile.MemoryHttpCache
        persistentCookiesPolicy: WebEngineProfile.NoPersistentCookies
    }
    settings.javascriptCanOpenWindows: false
    settings.localContentCanAccessFileUrls: false
    settings.localContentCanAccessRemoteUrls: false

    onNavigationRequested: request => {
        if (!view.controller || !view.controller.navigable(request.url))
            request.action = WebEngineNavigationRequest.IgnoreRequest;
    }
    // A page's request for a new window is left unanswered: none opens.
    onNewWindowRequested: request => {}
}
