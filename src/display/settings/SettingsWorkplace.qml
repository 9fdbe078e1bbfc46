pragma ComponentBehavior: Bound
import QtQuick
import Velmar.Display.AppSettings
import Velmar.Display.Settings

// The settings of the workplace the frame holds, around the frame's current
// section page.
AppSettingsProvider {
    id: workplace

    required property SettingsScreenController frame

    controller: AppSettingsProviderController {
        salesPointId: workplace.frame.apid
        workplaceId: workplace.frame.wpid
    }
    source: Qt.resolvedUrl("SettingsWorkplacePage.qml")
    properties: ({frame: workplace.frame})
}
