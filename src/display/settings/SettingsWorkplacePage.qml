pragma ComponentBehavior: Bound
import QtQuick
import Velmar.UiKit
import Velmar.Display.Settings

// The frame's current section page inside the workplace's settings, and the
// progress while the frame makes it.
Item {
    id: page

    required property SettingsScreenController frame

    CustomLoadingIndicator {
        anchors.centerIn: parent
        visible: page.frame.pageLoading
    }
    Loader {
        id: pageLoader
        objectName: "settingsPage"
        anchors.fill: parent
        visible: !page.frame.pageLoading
        function reload() {
            if (page.frame.pageController === null)
                pageLoader.source = "";
            else
                pageLoader.setSource(page.frame.pageSource, {controller: page.frame.pageController});
        }
        Component.onCompleted: pageLoader.reload()
        Connections {
            target: page.frame
            function onPageChanged() {
                pageLoader.reload();
            }
        }
    }
}
