import QtQuick
import Velmar.UiKit
import Velmar.Display.AppSettings

// Loads the typed settings of a workplace and builds its content inside
// their scope once they are there: an empty area before the load starts, a
// centred progress indicator while it runs, the error view with a Reload
// when it failed.
Item {
    id: provider

    required property AppSettingsProviderController controller
    // The file of the content, made only inside the scope, so that every view
    // of it finds its settings; `properties` are its initial (and required)
    // properties. The owner resolves the file against its own
    // (Qt.resolvedUrl), and hands what the content reaches of it in the
    // properties, as a file of its own never sees the owner's ids.
    property url source
    property var properties: ({})

    Component.onCompleted: provider.controller.start()

    Item {
        objectName: "appSettingsIdle"
        anchors.fill: parent
        visible: provider.controller.status === AppSettingsProviderController.Idle
    }
    CustomLoadingIndicator {
        objectName: "appSettingsProgress"
        anchors.centerIn: parent
        visible: provider.controller.status === AppSettingsProviderController.Loading
    }
    Loader {
        id: scope
        objectName: "appSettingsScope"
        readonly property bool ready: provider.controller.status === AppSettingsProviderController.Ready
        anchors.fill: parent
        visible: scope.ready
        onReadyChanged: scope.fill()
        Component.onCompleted: scope.fill()
        // Made once per load: a ready signal with an unchanged value keeps it.
        function fill() {
            if (!scope.ready)
                scope.source = "";
            else if (scope.status === Loader.Null && String(provider.source) !== "")
                scope.setSource(provider.source, provider.properties);
        }
    }
    CommonErrorWidget {
        objectName: "appSettingsError"
        anchors.fill: parent
        visible: provider.controller.status === AppSettingsProviderController.Failed
        message: provider.controller.errorText !== "" ? provider.controller.errorText
                                                      : L10n.tr.format("unknownError")
        reloadAction: () => provider.controller.retry()
    }
}
