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

    component Caption: Text {
        textFormat: Text.PlainText
        font.pixelSize: 12
        color: KitTheme.colors.onSurfaceVariant
        leftPadding: 16
        rightPadding: 16
    }

    // A caption over a drop-down of the option model; the hint is the label.
    component OptionPicker: Column {
        id: picker
        property string label
        property var options
        property int current: -1
        property var chooseAction: null
        width: parent ? parent.width : 0
        spacing: 4
        Caption {
            text: picker.label
        }
        ComboBox {
            id: box
            objectName: picker.objectName + "Box"
            width: picker.width
            model: picker.options
            textRole: "label"
            valueRole: "value"
            currentIndex: picker.current
            displayText: picker.current < 0 ? picker.label : currentText
            onActivated: (index) => {
                if (picker.chooseAction)
                    picker.chooseAction(index);
            }
            delegate: ItemDelegate {
                id: choice
                required property int index
                required property string label
                width: box.width
                contentItem: Text {
                    textFormat: Text.PlainText
                    text: choice.label
                    color: KitTheme.colors.onSurface
                }
            }
        }
    }

    // A label and the current value, which opens the row's dialog.
    component ValueRow: Item {
        id: row
        property string label
        property string value
        property var openAction: null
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
                onTapped: {
                    if (row.openAction)
                        row.openAction();
                }
            }
        }
    }

    component SwitchRow: Item {
        id: switchRow
        property string label
        property bool value
        property var changeAction: null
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
                if (switchRow.changeAction)
                    switchRow.changeAction(wanted);
            }
        }
    }

    component PrimaryButton: Rectangle {
        id: button
        property string title
        property var tapAction: null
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
            onTapped: {
                if (button.tapAction)
                    button.tapAction();
            }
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

            OptionPicker {
                objectName: "dateFormatPicker"
                label: L10n.tr.format("settingsGeneralSettingsDateFormat")
                options: page.controller.dateOptions
                current: page.controller.dateIndex
                chooseAction: (index) => page.controller.chooseDate(index)
            }
            OptionPicker {
                objectName: "timeFormatPicker"
                label: L10n.tr.format("settingsGeneralSettingsTimeFormat")
                options: page.controller.timeOptions
                current: page.controller.timeIndex
                chooseAction: (index) => page.controller.chooseTime(index)
            }
            OptionPicker {
                objectName: "editionPicker"
                label: L10n.tr.format("settingsGeneralSettingsTheme")
                options: page.controller.editionOptions
                current: page.controller.editionIndex
                chooseAction: (index) => page.controller.chooseEdition(index)
            }
            OptionPicker {
                objectName: "brightnessPicker"
                visible: page.controller.brightnessKnown
                label: L10n.tr.format("settingsGeneralSettingsBrightnessTitle")
                options: page.controller.brightnessOptions
                current: page.controller.brightnessIndex
                chooseAction: (index) => page.controller.chooseBrightness(index)
            }
            OptionPicker {
                objectName: "languagePicker"
                label: L10n.tr.format("settingsGeneralSettingsLanguage")
                options: page.controller.languageOptions
                current: page.controller.languageIndex
                chooseAction: (index) => page.controller.chooseLanguage(index)
            }
            ValueRow {
                objectName: "phoneFormatRow"
                label: L10n.tr.format("settingsGeneralSettingsPhoneFormat")
                value: page.controller.phoneText
                openAction: () => page.controller.openPhoneFormat()
            }
            ValueRow {
                objectName: "currencySymbolRow"
                label: L10n.tr.format("settingsGeneralSettingsCurrencySymbol")
                value: page.controller.symbolText
                openAction: () => page.controller.openSymbol()
            }
            ValueRow {
                objectName: "secondCurrencyRow"
                label: L10n.tr.format("settingsGeneralSettingsSecondCurrency")
                value: page.controller.secondCurrencyText
                openAction: () => page.controller.openSecondCurrency()
            }
            SwitchRow {
                objectName: "symbolPositionRow"
                label: L10n.tr.format("settingsGeneralSettingsSymbolPosition")
                value: page.controller.symbolAtEnd
                changeAction: (on) => page.controller.setSymbolAtEnd(on)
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
                openAction: () => page.controller.openPing()
            }
            SwitchRow {
                objectName: "exitToPinRow"
                label: L10n.tr.format("settingsGeneralSettingsExitToPin")
                value: page.controller.exitToPin
                changeAction: (on) => page.controller.setExitToPin(on)
            }
            ValueRow {
                objectName: "inactivityRow"
                label: L10n.tr.format("settingsGeneralSettingsInactivityTimer")
                value: page.controller.inactivityText
                openAction: () => page.controller.openInactivity()
            }
            SwitchRow {
                objectName: "codePushRow"
                label: L10n.tr.format("settingsGeneralSettingsAutoUpdate")
                value: page.controller.autoUpdate
                changeAction: (on) => page.controller.setAutoUpdate(on)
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
                        color: page.controller.patchAvailable ? KitTheme.screenColors.accept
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
                    flat: true
                    text: L10n.tr.format("settingsGeneralSettingsCheckUpdate")
                    onClicked: tracks.open()
                    Menu {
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
                tapAction: () => page.controller.openLogs()
            }
            PrimaryButton {
                objectName: "diagnosticsButton"
                title: L10n.tr.format("settingsGeneralSettingsDiagnosticsTitle")
                tapAction: () => page.controller.openDiagnostics()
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
            color: KitTheme.screenColors.onDarkFrame
        }
    }
}
