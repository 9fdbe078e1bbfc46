pragma ComponentBehavior: Bound
import QtQuick
import QtQuick.Controls
import Velmar.UiKit
import Velmar.Display.Settings

// The general section: one row per setting of the workplace the general
// settings machine holds, a progress indicator while it is not completed,
// and the page's snack bar.
Item {
    id: page

    required property GeneralSettingsController controller

    Component.onCompleted: page.controller.start()

    // A label and the current value, which opens the row's dialog.
    component ValueRow: Item {
        id: row
        property string label
        property string value
        signal opened()
        width: parent ? parent.width : 0
        height: 48
        Text {
            anchors { left: parent.left; leftMargin: 16; verticalCenter: parent.verticalCenter }
            textFormat: Text.PlainText
            text: row.label
            color: KitTheme.colors.onSurface
        }
        Text {
            objectName: row.objectName + "Value"
            anchors { right: parent.right; rightMargin: 16; verticalCenter: parent.verticalCenter }
            textFormat: Text.PlainText
            text: row.value
            font.bold: true
            color: KitTheme.colors.primary
            TapHandler {
                onTapped: row.opened()
            }
        }
    }

    component SwitchRow: Item {
        id: switchRow
        property string label
        property bool value
        signal toggledTo(bool on)
        width: parent ? parent.width : 0
        height: 52
        Text {
            anchors { left: parent.left; leftMargin: 16; right: toggle.left; verticalCenter: parent.verticalCenter }
            textFormat: Text.PlainText
            text: switchRow.label
            wrapMode: Text.Wrap
            maximumLineCount: 2
            elide: Text.ElideRight
            color: KitTheme.colors.onSurface
        }
        Switch {
            id: toggle
            objectName: switchRow.objectName + "Switch"
            anchors { right: parent.right; rightMargin: 8; verticalCenter: parent.verticalCenter }
            checked: switchRow.value
            onToggled: {
                const wanted = toggle.checked;
                toggle.checked = Qt.binding(() => switchRow.value);
                switchRow.toggledTo(wanted);
            }
        }
    }

    component PrimaryButton: Rectangle {
        id: button
        property string title
        signal tapped()
        width: parent ? parent.width - 32 : 0
        x: 16
        height: 44
        radius: 8
        color: KitTheme.colors.primary
        Text {
            anchors.centerIn: parent
            textFormat: Text.PlainText
            text: button.title
            font.bold: true
            color: KitTheme.colors.onPrimary
        }
        TapHandler {
            onTapped: button.tapped()
        }
    }

    CustomLoadingIndicator {
        objectName: "generalSettingsProgress"
        anchors.centerIn: parent
        visible: page.controller.status !== GeneralSettingsController.Completed
    }

    Flickable {
        objectName: "generalSettingsList"
        anchors.fill: parent
        visible: page.controller.status === GeneralSettingsController.Completed
        contentHeight: rows.implicitHeight + 32
        clip: true

        Column {
            id: rows
            width: parent.width
            spacing: 8
            topPadding: 8

            GeneralSettingsDropdownFormField {
                objectName: "dateFormatPicker"
                label: L10n.tr.format("settingsGeneralSettingsDateFormat")
                options: page.controller.dateOptions
                current: page.controller.dateIndex
                onChosen: (index) => page.controller.chooseDate(index)
            }
            GeneralSettingsDropdownFormField {
                objectName: "timeFormatPicker"
                label: L10n.tr.format("settingsGeneralSettingsTimeFormat")
                options: page.controller.timeOptions
                current: page.controller.timeIndex
                onChosen: (index) => page.controller.chooseTime(index)
            }
            GeneralSettingsDropdownFormField {
                objectName: "editionPicker"
                label: L10n.tr.format("settingsGeneralSettingsTheme")
                options: page.controller.editionOptions
                current: page.controller.editionIndex
                onChosen: (index) => page.controller.chooseEdition(index)
            }
            GeneralSettingsDropdownFormField {
                objectName: "brightnessPicker"
                visible: page.controller.brightnessKnown
                label: L10n.tr.format("settingsGeneralSettingsBrightnessTitle")
                options: page.controller.brightnessOptions
                current: page.controller.brightnessIndex
                onChosen: (index) => page.controller.chooseBrightness(index)
            }
            GeneralSettingsDropdownFormField {
                objectName: "languagePicker"
                label: L10n.tr.format("settingsGeneralSettingsLanguage")
                options: page.controller.languageOptions
                current: page.controller.languageIndex
                onChosen: (index) => page.controller.chooseLanguage(index)
            }
            ValueRow {
                objectName: "phoneFormatRow"
                label: L10n.tr.format("settingsGeneralSettingsPhoneFormat")
                value: page.controller.phoneText
                onOpened: page.controller.openPhoneFormat()
            }
            ValueRow {
                objectName: "currencySymbolRow"
                label: L10n.tr.format("settingsGeneralSettingsCurrencySymbol")
                value: page.controller.symbolText
                onOpened: page.controller.openSymbol()
            }
            ValueRow {
                objectName: "secondCurrencyRow"
                label: L10n.tr.format("settingsGeneralSettingsSecondCurrency")
                value: page.controller.secondCurrencyText
                onOpened: page.controller.openSecondCurrency()
            }
            SwitchRow {
                objectName: "symbolPositionRow"
                label: L10n.tr.format("settingsGeneralSettingsSymbolPosition")
                value: page.controller.symbolAtEnd
                onToggledTo: (on) => page.controller.setSymbolAtEnd(on)
            }
            Item {
                objectName: "taxesAndFeesRow"
                width: rows.width
                height: 48
                Text {
                    anchors { left: parent.left; leftMargin: 16; verticalCenter: parent.verticalCenter }
                    textFormat: Text.PlainText
                    text: L10n.tr.format("settingsGeneralSettingsTaxAndFeesTitle")
                    color: KitTheme.colors.onSurface
                }
                VelmarIconButton {
                    objectName: "taxesAndFeesEdit"
                    anchors { right: parent.right; rightMargin: 8; verticalCenter: parent.verticalCenter }
                    iconCodePoint: 0xE907
                    tapAction: () => page.controller.openTaxesAndFees()
                }
            }
            ValueRow {
                objectName: "serverPingRow"
                label: L10n.tr.format("settingsGeneralSettingsServerPing")
                value: page.controller.pingText
                onOpened: page.controller.openPing()
            }
            SwitchRow {
                objectName: "exitToPinRow"
                label: L10n.tr.format("settingsGeneralSettingsExitToPin")
                value: page.controller.exitToPin
                onToggledTo: (on) => page.controller.setExitToPin(on)
            }
            ValueRow {
                objectName: "inactivityRow"
                label: L10n.tr.format("settingsGeneralSettingsInactivityTimer")
                value: page.controller.inactivityText
                onOpened: page.controller.openInactivity()
            }
            SwitchRow {
                objectName: "codePushRow"
                label: L10n.tr.format("settingsGeneralSettingsAutoUpdate")
                value: page.controller.autoUpdate
                onToggledTo: (on) => page.controller.setAutoUpdate(on)
            }
            Flow {
                objectName: "codePushManualRow"
                width: rows.width - 32
                x: 16
                spacing: 12
                Row {
                    spacing: 8
                    height: 40
                    Text {
                        anchors.verticalCenter: parent.verticalCenter
                        textFormat: Text.PlainText
                        text: L10n.tr.format("settingsGeneralSettingsManuallyUpdate")
                        color: KitTheme.colors.onSurface
                    }
                    Rectangle {
                        objectName: "codePushMark"
                        anchors.verticalCenter: parent.verticalCenter
                        width: 10
                        height: 10
                        radius: 5
                        color: page.controller.patchAvailable ? KitTheme.screenColors.confirm
                                                              : KitTheme.screenColors.attention
                    }
                    Text {
                        objectName: "codePushPatch"
                        anchors.verticalCenter: parent.verticalCenter
                        visible: page.controller.patchAvailable
                        textFormat: Text.PlainText
                        text: page.controller.patchText
                        color: KitTheme.colors.onSurface
                    }
                }
                Button {
                    id: checkUpdate
                    objectName: "codePushCheck"
                    // As tall as the row beside it: the flow lines its
                    // items up at the top, so the two texts share a line.
                    height: 40
                    flat: true
                    // A flat button writes in the window's text colour: the
                    // page's own, so that it reads on a dark page too.
                    palette.windowText: KitTheme.colors.onSurface
                    palette.buttonText: KitTheme.colors.onSurface
                    text: L10n.tr.format("settingsGeneralSettingsCheckUpdate")
                    onClicked: tracks.open()
                    KitMenu {
                        id: tracks
                        y: 0
                        MenuItem {
                            objectName: "codePushStable"
                            text: L10n.tr.format("settingsGeneralSettingsTrackStable")
                            onTriggered: page.controller.checkUpdate("stable")
                        }
                        MenuItem {
                            objectName: "codePushBeta"
                            text: L10n.tr.format("settingsGeneralSettingsTrackBeta")
                            onTriggered: page.controller.checkUpdate("beta")
                        }
                    }
                }
            }
            PrimaryButton {
                objectName: "logsButton"
                title: L10n.tr.format("settingsGeneralSettingsLogs")
                onTapped: page.controller.openLogs()
            }
            PrimaryButton {
                objectName: "diagnosticsButton"
                title: L10n.tr.format("settingsGeneralSettingsDiagnosticsTitle")
                onTapped: page.controller.openDiagnostics()
            }
        }
    }

    Rectangle {
        objectName: "generalSettingsMessage"
        anchors { left: parent.left; right: parent.right; bottom: parent.bottom; margins: 16 }
        height: 48
        radius: 8
        visible: page.controller.message !== ""
        color: KitTheme.screenColors.darkFrame
        Text {
            anchors.centerIn: parent
            textFormat: Text.PlainText
            text: page.controller.message
            color: KitTheme.screenColors.onDarkGround
        }
    }
}
