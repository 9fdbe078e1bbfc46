pragma ComponentBehavior: Bound
import QtQuick
import Velmar.UiKit
import Velmar.Display.Order

// The Dravon layout's waiter picker: a progress ring while it loads, then
// the employees as buttons with the chosen one marked (or "No employee"),
// and Cancel and Apply.
Item {
    id: picker

    required property YorvEmployeePickerDialog dialog

    implicitHeight: picker.dialog.loading ? 120 : content.implicitHeight

    Rectangle {
        objectName: "yorvEmployeePickerLoading"
        visible: picker.dialog.loading
        anchors.fill: parent
        radius: 8
        color: KitTheme.screenColors.selected
        VelmarCircularLoadingIndicator { anchors.centerIn: parent }
    }

    Column {
        id: content
        visible: !picker.dialog.loading
        width: parent.width
        spacing: 16

        Text {
            objectName: "yorvEmployeePickerEmpty"
            visible: picker.dialog.empty
            width: parent.width
            horizontalAlignment: Text.AlignHCenter
            textFormat: Text.PlainText
            text: L10n.tr.format("employeePickerNoEmployee")
            font.pixelSize: 16
            color: KitTheme.colors.onSurface
        }
        Flow {
            objectName: "yorvEmployeePickerButtons"
            visible: !picker.dialog.empty
            width: parent.width
            spacing: 12
            Repeater {
                model: picker.dialog.employees
                delegate: Rectangle {
                    id: employeeButton

                    required property int index
                    required property string name
                    required property bool selected

                    readonly property color marked: KitTheme.screenColors.selected

                    objectName: "yorvEmployeePickerButton" + employeeButton.index
                    width: nameText.implicitWidth + 32
                    height: 48
                    radius: 8
                    border.width: 1
                    border.color: KitTheme.colors.outlineVariant
                    color: employeeButton.selected ? Qt.rgba(employeeButton.marked.r, employeeButton.marked.g, employeeButton.marked.b, 0.5)
                                                   : KitTheme.colors.surface

                    Text {
                        id: nameText
                        anchors.centerIn: parent
                        textFormat: Text.PlainText
                        text: employeeButton.name
                        font.pixelSize: 18
                        color: KitTheme.colors.onSurface
                    }
                    MouseArea {
                        anchors.fill: parent
                        onClicked: picker.dialog.tap(employeeButton.index)
                    }
                }
            }
        }
        Row {
            anchors.right: parent.right
            spacing: 12
            VelmarOutlinedButton {
                objectName: "yorvEmployeePickerCancel"
                buttonHeight: 44
                text: L10n.tr.format("orderListHintsCancel")
                tapAction: () => picker.dialog.close()
            }
            Rectangle {
                objectName: "yorvEmployeePickerApply"
                width: applyText.implicitWidth + 48
                height: 44
                radius: 8
                color: KitTheme.screenColors.positive
                Text {
                    id: applyText
                    anchors.centerIn: parent
                    textFormat: Text.PlainText
                    text: L10n.tr.format("orderListHintsApply")
                    font.pixelSize: 16
                    color: KitTheme.screenColors.onAction
                }
                MouseArea {
                    anchors.fill: parent
                    onClicked: picker.dialog.apply()
                }
            }
        }
    }
}
