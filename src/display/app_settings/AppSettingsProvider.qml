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
    // Made only inside the scope, so every view of it finds its settings.
    property Component content: null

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
        objectName: "appSettingsScope"
        anchors.fill: parent
        active: provider.controller.status === AppSettingsProviderController.Ready
        visible: active
        sourceComponent: provider.content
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
