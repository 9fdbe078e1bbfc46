pragma ComponentBehavior: Bound
import QtQuick
import Velmar.UiKit
import Velmar.Display.Settings

// The printer editor: Cancel, "Add Device" and Search; name, kind, print
// type and paper; the text row for text printing; the connection row of
// the kind; the system name of a print-bridge printer; the footer's save.
HardwareSettingsDraggableScrollableSheet {
    id: sheet

    readonly property HardwarePrinterEditor editor: sheet.dialog as HardwarePrinterEditor

    objectName: "hardwarePrinterEditor"
    contentHeight: fields.implicitHeight

    // A titled text field whose text is the editor's, with the editor's
    // message under it.
    component EditorField: VelmarTextField {
        id: field
        property string value
        property string error
        signal edited(string text)
        hint: field.title
        text: field.value
        errorText: field.error
        changeAction: (text) => field.edited(text)
    }
    // A titled drop-down of the editor's options, chosen by position.
    component EditorPicker: VelmarDropdownButtonFormField {
        id: picker
        property var options: []
        property int current: -1
        signal chosen(int index)
        items: picker.options
        value: picker.current
        hint: picker.title
        changeAction: (index) => picker.chosen(index)
    }

    Column {
        id: fields
        width: parent.width
        spacing: 12

        Item {
            width: fields.width
            height: 40
            VelmarTextButton {
                objectName: "printerEditorCancel"
                anchors { left: parent.left; verticalCenter: parent.verticalCenter }
                text: L10n.tr.format("buttonCancel")
                tapAction: () => sheet.editor.cancel()
            }
            Text {
                anchors.centerIn: parent
                textFormat: Text.PlainText
                text: L10n.tr.format("settingsHardwareSettingsButtonsAddNewDevice")
                font.bold: true
                color: KitTheme.colors.onSurface
            }
            VelmarTextButton {
                objectName: "printerEditorSearch"
                anchors { right: parent.right; verticalCenter: parent.verticalCenter }
                text: L10n.tr.format("settingsHardwareSettingsButtonsSearch")
                tapAction: () => sheet.editor.search()
            }
        }

        EditorField {
            objectName: "printerName"
            width: fields.width
            title: L10n.tr.format("settingsHardwareSettingsLabelsPrinterName")
            value: sheet.editor.texts.name
            onEdited: (text) => sheet.editor.setName(text)
        }
        EditorPicker {
            objectName: "printerKind"
            width: fields.width
            title: L10n.tr.format("settingsHardwareSettingsLabelsPrinterType")
            options: sheet.editor.kinds
            current: sheet.editor.kindIndex
            onChosen: (index) => sheet.editor.chooseKind(index)
        }
        EditorPicker {
            objectName: "printerPrintType"
            width: fields.width
            title: L10n.tr.format("settingsHardwareSettingsLabelsPrintType")
            options: sheet.editor.printTypes
            current: sheet.editor.printTypeIndex
            onChosen: (index) => sheet.editor.choosePrintType(index)
        }
        EditorPicker {
            objectName: "printerPaper"
            width: fields.width
            title: L10n.tr.format("settingsHardwareSettingsLabelsPaperSize")
            options: sheet.editor.paperSizes
            current: sheet.editor.paperIndex
            onChosen: (index) => sheet.editor.choosePaper(index)
        }

        Row {
            objectName: "printerTextRow"
            visible: sheet.editor.showsTextRow
            width: fields.width
            spacing: 8
            readonly property int cells: sheet.editor.showsCodePage ? 3 : 2
            EditorField {
                objectName: "printerCodePage"
                visible: sheet.editor.showsCodePage
                width: (fields.width - 16) / parent.cells
                title: L10n.tr.format("settingsHardwareSettingsLabelsCodePage")
                value: sheet.editor.texts.codePage
                onEdited: (text) => sheet.editor.setCodePage(text)
            }
            EditorField {
                objectName: "printerCharacters"
                width: (fields.width - 16) / parent.cells
                title: L10n.tr.format("settingsHardwareSettingsLabelsTextSize")
                value: sheet.editor.texts.characters
                onEdited: (text) => sheet.editor.setCharacters(text)
            }
            EditorField {
                objectName: "printerFontSize"
                width: (fields.width - 16) / parent.cells
                title: sheet.editor.fontSizeTitle
                hint: L10n.tr.format("settingsHardwareSettingsLabelsFontSize")
                value: sheet.editor.texts.fontSize
                onEdited: (text) => sheet.editor.setFontSize(text)
            }
        }

        Row {
            objectName: "printerConnection"
            width: fields.width
            spacing: 8
            readonly property bool address: sheet.editor.connection === HardwarePrinterEditor.AddressPort
                || sheet.editor.connection === HardwarePrinterEditor.AddressPortRefresh
                || sheet.editor.connection === HardwarePrinterEditor.AddressMac
            readonly property bool port: sheet.editor.connection === HardwarePrinterEditor.AddressPort
                || sheet.editor.connection === HardwarePrinterEditor.AddressPortRefresh
            readonly property bool refresh: sheet.editor.connection === HardwarePrinterEditor.AddressPortRefresh
            readonly property bool ids: sheet.editor.connection === HardwarePrinterEditor.VendorProduct
            readonly property real cell: (fields.width - 8 - (refresh ? 56 : 0)) / 2
            visible: sheet.editor.connection !== HardwarePrinterEditor.None
            EditorField {
                objectName: "printerAddress"
                visible: parent.address
                width: parent.cell
                title: sheet.editor.addressLabel
                value: sheet.editor.texts.address
                error: sheet.editor.texts.addressError
                onEdited: (text) => sheet.editor.setAddress(text)
            }
            EditorField {
                objectName: "printerPort"
                visible: parent.port
                width: parent.cell
                title: L10n.tr.format("settingsHardwareSettingsLabelsPort")
                value: sheet.editor.texts.port
                error: sheet.editor.texts.portError
                onEdited: (text) => sheet.editor.setPort(text)
            }
            EditorField {
                objectName: "printerMac"
                visible: sheet.editor.connection === HardwarePrinterEditor.AddressMac
                width: parent.cell
                title: L10n.tr.format("settingsHardwareSettingsLabelsAddressMac")
                value: sheet.editor.texts.mac
                error: sheet.editor.texts.macError
                onEdited: (text) => sheet.editor.setMac(text)
            }
            EditorField {
                objectName: "printerVendorId"
                visible: parent.ids
                width: parent.cell
                title: L10n.tr.format("settingsHardwareSettingsLabelsVendorId")
                value: sheet.editor.texts.vendorId
                onEdited: (text) => sheet.editor.setVendorId(text)
            }
            EditorField {
                objectName: "printerProductId"
                visible: parent.ids
                width: parent.cell
                title: L10n.tr.format("settingsHardwareSettingsLabelsProductId")
                value: sheet.editor.texts.productId
                onEdited: (text) => sheet.editor.setProductId(text)
            }
            VelmarIconButton {
                objectName: "printerBridgeRefresh"
                visible: parent.refresh
                anchors.verticalCenter: parent.verticalCenter
                iconCodePoint: 0xE802
                tapAction: () => sheet.editor.refreshSysNames()
            }
        }

        EditorPicker {
            objectName: "printerSysNameChoice"
            visible: sheet.editor.showsSysName && sheet.editor.sysNameChoice
            width: fields.width
            title: L10n.tr.format("settingsHardwareSettingsLabelsPrinterType")
            options: sheet.editor.sysNames
            onChosen: (index) => sheet.editor.chooseSysName(index)
        }
        EditorField {
            objectName: "printerSysName"
            visible: sheet.editor.showsSysName && !sheet.editor.sysNameChoice
            width: fields.width
            title: L10n.tr.format("settingsHardwareSettingsLabelsPrinterSysName")
            value: sheet.editor.texts.sysName
            onEdited: (text) => sheet.editor.setSysName(text)
        }

        HardwareSettingsPrimaryButton {
            objectName: "printerEditorSave"
            width: fields.width
            label: sheet.editor.editing ? L10n.tr.format("settingsHardwareSettingsButtonsSave")
                                        : L10n.tr.format("settingsHardwareSettingsButtonsAddNewDevice")
            onTapped: sheet.editor.save()
        }
    }

    CustomLoadingIndicator {
        objectName: "printerEditorProgress"
        anchors.centerIn: parent
        visible: sheet.editor.loading
    }
}
