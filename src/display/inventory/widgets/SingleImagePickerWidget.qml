import QtQuick
import Velmar.UiKit
import Velmar.Display.Inventory

// One picture of an editor, 200 by 150: the grey "Upload photo" box while
// there is none, else the picture with a red delete icon. A tap anywhere
// picks a file or a typed address.
Rectangle {
    id: picker

    property var image
    property var pickedAction: null
    property var deleteAction: null
    readonly property bool empty: InventoryWidgets.pictureAbsent(picker.image)

    implicitWidth: 200
    implicitHeight: 150
    radius: 12
    clip: true
    color: KitTheme.screenColors.muted

    MouseArea {
        objectName: "singlePickerArea"
        anchors.fill: parent
        onClicked: CoreBase.pickImageWithTextField(picker, picked => KitFields.call(picker.pickedAction, picked))
    }
    VelmarText {
        objectName: "singlePickerUpload"
        visible: picker.empty
        anchors.centerIn: parent
        text: L10n.tr.format("reportsContentUploadPhoto")
    }
    Image {
        objectName: "singlePickerImage"
        visible: !picker.empty
        anchors.fill: parent
        fillMode: Image.PreserveAspectCrop
        source: InventoryWidgets.pictureSource(picker.image)
        asynchronous: true
    }
    KitIcon {
        objectName: "singlePickerDelete"
        visible: !picker.empty
        anchors { top: parent.top; right: parent.right; margins: 6 }
        name: "delete"
        color: KitTheme.colors.error
        MouseArea {
            anchors.fill: parent
            anchors.margins: -8
            onClicked: KitFields.call(picker.deleteAction)
        }
    }
}
