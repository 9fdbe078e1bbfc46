import QtQuick
import Velmar.Display.Settings

// The sheet of a tab that has none.
HardwareSettingsDraggableScrollableSheet {
    id: sheet

    objectName: "hardwareEmptySheet"
}
