pragma ComponentBehavior: Bound
import QtQuick
import Velmar.UiKit
import Velmar.Display.Settings

// The reports section: the three report switches, then one row per print
// template, each opening the template editor.
Item {
    id: page

    required property ReportsSectionController controller

    Component.onCompleted: page.controller.start()

    CustomLoadingIndicator {
        objectName: "settingsReportsLoading"
        anchors.centerIn: parent
        visible: page.controller.loading
    }

    Flickable {
        objectName: "settingsReportsList"
        anchors.fill: parent
        visible: !page.controller.loading
        contentHeight: rows.height
        clip: true

        Column {
            id: rows
            x: 16
            width: page.width - 32
            SettingsCuppertinoSwitchTile {
                objectName: "SettingsAppearanceReportUseDUrvTransactions"
                width: rows.width
                title: L10n.tr.format("useRestaurantShiftToFormReports")
                value: page.controller.useShift
                onToggledTo: (on) => page.controller.setUseShift(on)
            }
            Rectangle { width: rows.width; height: 1; color: KitTheme.screenColors.divider }
            SettingsCuppertinoSwitchTile {
                objectName: "SettingsAppearanceEmailWaiterClockTimeStamp"
                width: rows.width
                title: L10n.tr.format("sendEmailClockTimeStamp")
                value: page.controller.sendStamp
                onToggledTo: (on) => page.controller.setSendStamp(on)
            }
            Rectangle { width: rows.width; height: 1; color: KitTheme.screenColors.divider }
            SettingsCuppertinoSwitchTile {
                objectName: "SettingsAppearancePrintWaiterClockTimeStamp"
                width: rows.width
                title: L10n.tr.format("printClockTimeStamp")
                value: page.controller.printStamp
                onToggledTo: (on) => page.controller.setPrintStamp(on)
            }
            Repeater {
                model: page.controller.templates
                delegate: Column {
                    id: row
                    required property int index
                    required property string key
                    width: rows.width
                    Rectangle { width: rows.width; height: 1; color: KitTheme.screenColors.divider }
                    SettingsActionTile {
                        objectName: "settingsTemplate_" + row.key
                        width: rows.width
                        title: row.key
                        onActivated: page.controller.openTemplate(row.index)
                    }
                }
            }
        }
    }
}
