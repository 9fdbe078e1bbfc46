pragma ComponentBehavior: Bound
import QtQuick
import QtQuick.Dialogs
import Velmar.UiKit
import Velmar.Display.Inventory

// The import's body: the attach and template buttons with the progress bar
// on top, then the preview, the progress card or the error view of the
// state, at most 700 units wide. A passing message shows at the bottom.
Item {
    id: layout

    required property InventoryImportController controller

    readonly property color accent: KitTheme.screenColors.primary
    readonly property color failed: KitTheme.screenColors.danger
    readonly property color tone: layout.controller.failedLook ? layout.failed : layout.accent
    readonly property bool busy: layout.controller.status === InventoryImportController.Parsing
                                 || layout.controller.status === InventoryImportController.Importing

    component ImportButton: Rectangle {
        id: button
        property string label
        property string icon
        property color tone: layout.accent
        property bool outlined: false
        signal tapped()
        implicitWidth: buttonRow.implicitWidth + 32
        implicitHeight: 44
        radius: 8
        color: button.outlined ? "transparent" : (area.pressed ? Qt.darker(button.tone, 1.15) : button.tone)
        border.width: button.outlined ? 1 : 0
        border.color: button.tone
        Row {
            id: buttonRow
            anchors.centerIn: parent
            spacing: 8
            KitIcon {
                anchors.verticalCenter: parent.verticalCenter
                visible: button.icon !== ""
                size: 20
                name: button.icon
                color: button.outlined ? button.tone : "white"
            }
            Text {
                anchors.verticalCenter: parent.verticalCenter
                textFormat: Text.PlainText
                text: button.label
                color: button.outlined ? button.tone : "white"
                font.pixelSize: 15
                font.bold: true
            }
        }
        MouseArea {
            id: area
            anchors.fill: parent
            onClicked: button.tapped()
        }
    }

    component Frame: Rectangle {
        property color tone: layout.accent
        width: parent ? parent.width : 0
        radius: 8
        border.width: 1
        border.color: tone
        color: Qt.rgba(tone.r, tone.g, tone.b, 0.24)
    }

    FileDialog {
        id: picker
        objectName: "inventoryImportPicker"
        nameFilters: ["Excel (*.xlsx *.xls)"]
        currentFolder: layout.controller.pickerFolder
        onAccepted: layout.controller.pickFile(picker.selectedFile)
    }

    // The top bar.
    Item {
        id: top
        anchors { left: parent.left; right: parent.right; top: parent.top; margins: 16 }
        height: 48
        Row {
            id: actions
            anchors.verticalCenter: parent.verticalCenter
            spacing: 12
            visible: layout.controller.actionsShown
            ImportButton {
                objectName: "inventoryImportAttach"
                label: L10n.tr.format(layout.controller.attachLabelKey)
                icon: "attach_file"
                tone: layout.tone
                onTapped: picker.open()
            }
            ImportButton {
                objectName: "inventoryImportTemplate"
                label: layout.controller.templateName
                icon: "download"
                tone: layout.tone
                outlined: true
                onTapped: layout.controller.openTemplate()
            }
        }
        // The progress of the parse or the import.
        Rectangle {
            id: track
            objectName: "inventoryImportProgress"
            visible: layout.busy
            anchors {
                left: actions.visible ? actions.right : parent.left
                leftMargin: actions.visible ? 16 : 0
                right: parent.right
                verticalCenter: parent.verticalCenter
            }
            height: 16
            radius: 8
            color: Qt.rgba(layout.accent.r, layout.accent.g, layout.accent.b, 0.24)
            Rectangle {
                objectName: "inventoryImportProgressFill"
                anchors { left: parent.left; top: parent.top; bottom: parent.bottom }
                radius: 8
                width: track.width * Math.max(0, Math.min(1, layout.controller.progress))
                color: layout.accent
                Behavior on width { NumberAnimation { duration: 300 } }
            }
        }
    }

    Flickable {
        id: scroller
        objectName: "inventoryImportContent"
        anchors { left: parent.left; right: parent.right; top: top.bottom; bottom: parent.bottom; margins: 16 }
        clip: true
        contentHeight: content.implicitHeight
        boundsBehavior: Flickable.StopAtBounds

        Column {
            id: content
            width: Math.min(scroller.width, 700)
            spacing: 16

            // The preview.
            Frame {
                objectName: "inventoryImportPreview"
                visible: layout.controller.status === InventoryImportController.Preview
                height: tiles.implicitHeight + 32
                Column {
                    id: tiles
                    x: 16
                    y: 16
                    width: parent.width - 32
                    spacing: 16
                    Repeater {
                        model: layout.controller.previewTiles
                        delegate: Column {
                            id: tile
                            required property int index
                            required property string labelKey
                            required property int creates
                            required property int updates
                            objectName: "inventoryImportTile" + tile.index
                            spacing: 4
                            Text {
                                objectName: "inventoryImportTileTitle" + tile.index
                                textFormat: Text.PlainText
                                text: L10n.tr.format(tile.labelKey) + ": " + (tile.creates + tile.updates)
                                font.pixelSize: 16
                                font.bold: true
                                color: KitTheme.colors.onSurface
                            }
                            Text {
                                objectName: "inventoryImportTileCreates" + tile.index
                                visible: tile.creates > 0
                                textFormat: Text.PlainText
                                text: L10n.tr.format("inventoryImportCreateCandidatesLabel", {count: tile.creates})
                                font.pixelSize: 14
                                color: KitTheme.colors.onSurface
                            }
                            Text {
                                objectName: "inventoryImportTileUpdates" + tile.index
                                visible: tile.updates > 0
                                textFormat: Text.PlainText
                                text: L10n.tr.format("inventoryImportModifyCandidatesLabel", {count: tile.updates})
                                font.pixelSize: 14
                                color: KitTheme.colors.onSurface
                            }
                        }
                    }
                }
            }
            Row {
                visible: layout.controller.status === InventoryImportController.Preview
                spacing: 12
                ImportButton {
                    objectName: "inventoryImportCancel"
                    label: L10n.tr.format("accessTypesDialogCancel")
                    tone: layout.failed
                    onTapped: layout.controller.cancel()
                }
                ImportButton {
                    objectName: "inventoryImportContinue"
                    label: L10n.tr.format("inventoryImportContinueLabel")
                    onTapped: layout.controller.continueImport()
                }
            }

            // The progress card.
            Frame {
                objectName: "inventoryImportCard"
                visible: layout.controller.status === InventoryImportController.Importing
                         || layout.controller.status === InventoryImportController.Success
                height: card.implicitHeight + 32
                Column {
                    id: card
                    x: 16
                    y: 16
                    width: parent.width - 32
                    spacing: 12
                    Repeater {
                        model: layout.controller.progressRows
                        delegate: Row {
                            id: progressLine
                            required property int index
                            required property string labelKey
                            required property int count
                            required property int total
                            required property bool done
                            spacing: 8
                            Text {
                                objectName: "inventoryImportProgressLine" + progressLine.index
                                anchors.verticalCenter: parent.verticalCenter
                                textFormat: Text.PlainText
                                text: L10n.tr.format("inventoryImportProgressTotal", {
                                    label: L10n.tr.format(progressLine.labelKey),
                                    count: progressLine.count,
                                    total: progressLine.total
                                })
                                font.pixelSize: 16
                                font.bold: true
                                color: KitTheme.colors.onSurface
                            }
                            KitIcon {
                                objectName: "inventoryImportProgressDone" + progressLine.index
                                anchors.verticalCenter: parent.verticalCenter
                                visible: progressLine.done
                                size: 22
                                name: progressLine.index === 0 ? "check_circle" : "check"
                                color: KitTheme.screenColors.positive
                            }
                        }
                    }
                }
            }
            ImportButton {
                objectName: "inventoryImportNavigateToItems"
                visible: layout.controller.status === InventoryImportController.Success
                label: L10n.tr.format("inventoryImportNavigateToItems")
                onTapped: layout.controller.navigateToItems()
            }

            // The error view.
            Frame {
                objectName: "inventoryImportError"
                visible: layout.controller.status === InventoryImportController.Error
                tone: layout.failed
                height: failure.implicitHeight + 32
                Column {
                    id: failure
                    x: 16
                    y: 16
                    width: parent.width - 32
                    spacing: 16
                    Repeater {
                        model: layout.controller.errorRows
                        delegate: Flow {
                            id: errorLine
                            required property int index
                            required property int kind
                            required property var segments
                            objectName: "inventoryImportErrorLine" + errorLine.index
                            width: failure.width
                            Repeater {
                                model: errorLine.segments
                                delegate: Text {
                                    id: segment
                                    required property int index
                                    required property string modelData
                                    width: layout.controller.errorOneLine ? failure.width : implicitWidth
                                    elide: layout.controller.errorOneLine ? Text.ElideRight : Text.ElideNone
                                    textFormat: Text.PlainText
                                    text: segment.modelData
                                    font.pixelSize: errorLine.kind === InventoryImportErrorLine.Heading ? 16 : 14
                                    font.bold: errorLine.kind === InventoryImportErrorLine.Heading || segment.index % 2 === 1
                                    color: KitTheme.colors.onSurface
                                }
                            }
                        }
                    }
                }
            }
            ImportButton {
                objectName: "inventoryImportResume"
                visible: layout.controller.canContinueImport
                label: L10n.tr.format("inventoryImportContinueImport")
                onTapped: layout.controller.continueImport()
            }
        }
    }

    Rectangle {
        objectName: "inventoryImportMessage"
        visible: layout.controller.message !== ""
        anchors { horizontalCenter: parent.horizontalCenter; bottom: parent.bottom; bottomMargin: 24 }
        width: Math.min(parent.width - 32, messageText.implicitWidth + 32)
        height: messageText.implicitHeight + 24
        radius: 8
        color: KitTheme.screenColors.darkGround
        Text {
            id: messageText
            anchors.centerIn: parent
            width: parent.width - 32
            wrapMode: Text.Wrap
            horizontalAlignment: Text.AlignHCenter
            textFormat: Text.PlainText
            text: layout.controller.message
            color: KitTheme.screenColors.onDarkGround
            font.pixelSize: 15
        }
    }
}
