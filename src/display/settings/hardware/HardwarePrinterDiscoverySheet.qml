import QtQuick
import Velmar.Display.Settings

// The printer search opened from the printer editor's "Search": its
// `dialog` is a HardwareSettingsSheet, `dialog.controller` the page's
// HardwareSettingsController.
HardwareSettingsDraggableScrollableSheet {
    id: sheet

    objectName: "hardwarePrinterDiscoverySheet"
}
