import QtQuick
import QtWebEngine
import Velmar.UiKit

// A web page inside a screen. Its profile is off the record: no cookies or
// storage shared with other pages, nothing kept once the page closes. It
// opens no second window, reads no local file and has no bridge to the
// application's objects; it follows only the addresses `navigable` allows
// (none when it is not set).
WebEngineView {
    id: view

    // Whether the page may go to an address: a function of the address.
    property var navigable: null

    // The last load failed (no answer, a refused certificate, ...).
    property bool loadFailed: false

    profile: WebEngineProfile {
        objectName: "webViewProfile"
        offTheRecord: true
        httpCacheType: WebEngineProfile.MemoryHttpCache
        persistentCookiesPolicy: WebEngineProfile.NoPersistentCookies
    }
    settings.javascriptCanOpenWindows: false
    settings.localContentCanAccessFileUrls: false
    settings.localContentCanAccessRemoteUrls: false

    onNavigationRequested: request => {
        if (KitFields.call(view.navigable, request.url) !== true)
            request.action = WebEngineNavigationRequest.IgnoreRequest;
    }
    // A page's request for a new window is left unanswered: none opens.
    onNewWindowRequested: request => {}
    // A load ended, failed or not.
    signal loadEnded(bool failed)

    onLoadingChanged: info => {
        if (info.status === WebEngineView.LoadFailedStatus || info.status === WebEngineView.LoadSucceededStatus) {
            view.loadFailed = info.status === WebEngineView.LoadFailedStatus;
            view.loadEnded(view.loadFailed);
        }
    }
}
