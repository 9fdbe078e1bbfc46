pragma ComponentBehavior: Bound
import QtQuick
import Velmar.UiKit
import Velmar.Display.Order

// The waiter picker from the bottom of the window: "Select", the employees
// at work with the chosen one marked, Cancel and Apply; a progress ring
// while it loads. A tap above it closes it.
Rectangle {
    id: frame

    required property EmployeePickerSheet dialog

    width: parent ? parent.width : 0
    height: parent ? parent.height : 0
    color: KitTheme.screenColors.scrim
    visible: frame.dialog.open

    MouseArea {
        anchors.fill: parent
        onClicked: frame.dialog.close()
    }

    Rectangle {
        objectName: "employeePickerSheet"
        anchors { left: parent.left; right: parent.right; bottom: parent.bottom }
        height: Math.min(parent.height * 0.8, Math.max(content.implicitHeight + 32, 160))
        radius: 16
        color: KitTheme.colors.surface

        MouseArea { anchors.fill: parent }

        VelmarCircularLoadingIndicator {
            objectName: "employeePickerLoading"
            visible: frame.dialog.loading
            anchors.centerIn: parent
        }

        Column {
            id: content
            visible: !frame.dialog.loading
            anchors { fill: parent; margins: 16 }
            spacing: 8

            Text {
                width: parent.width
                horizontalAlignment: Text.AlignHCenter
                textFormat: Text.PlainText
                text: L10n.tr.format("employeePickerSelect")
                font.pixelSize: 20
                font.weight: Font.DemiBold
                color: KitTheme.colors.onSurface
            }
            Text {
                objectName: "employeePickerEmpty"
                visible: frame.dialog.empty
                width: parent.width
                horizontalAlignment: Text.AlignHCenter
                textFormat: Text.PlainText
                text: L10n.tr.format("employeePickerNoEmployee")
                font.pixelSize: 16
                color: KitTheme.colors.onSurfaceVariant
            }
            Flickable {
                id: list
                objectName: "employeePickerList"
                visible: !frame.dialog.empty
                width: parent.width
                height: Math.min(rows.implicitHeight, frame.height * 0.8 - 140)
                contentHeight: rows.implicitHeight
                clip: true

                Column {
                    id: rows
                    width: list.width
                    spacing: 8
                    Repeater {
                        model: frame.dialog.employees
                        delegate: Rectangle {
                            id: employeeRow

                            required property int index
                            required property string name
                            required property bool selected

                            objectName: "employeePickerRow" + employeeRow.index
                            width: list.width
                            height: 48
                            radius: 8
                            color: employeeRow.selected ? KitTheme.colors.primary : "transparent"

                            Text {
                                anchors { fill: parent; leftMargin: 16; rightMargin: 16 }
                                verticalAlignment: Text.AlignVCenter
                                elide: Text.ElideRight
                                textFormat: Text.PlainText
                                text: employeeRow.name
                                font.pixelSize: 19
                                color: employeeRow.selected ? KitTheme.colors.onPrimary : KitTheme.colors.onSurface
                            }
                            MouseArea {
                                anchors.fill: parent
                                onClicked: frame.dialog.tap(employeeRow.index)
                            }
                        }
                    }
                }
            }
            Row {
                anchors.right: parent.right
                spacing: 12

                VelmarTextButton {
                    objectName: "employeePickerCancel"
                    text: L10n.tr.format("orderListHintsCancel")
                    tapAction: () => frame.dialog.close()
                }
                VelmarFilledButton {
                    objectName: "employeePickerApply"
                    buttonHeight: 44
                    text: L10n.tr.format("orderListHintsApply")
                    tapAction: () => frame.dialog.apply()
                }
            }
        }
    }
}
