pragma ComponentBehavior: Bound
import QtQuick
import Velmar.UiKit
import Velmar.Display.TableService
import Velmar.Display.AreaConstructor

// The floor-plan editor: the chosen room's plan on grid paper at the left,
// the control panel at the right. A tap on the workspace deselects, a
// double tap fits the plan to the window; in that mode the first touch
// anywhere only leaves it.
Rectangle {
    id: screen

    required property AreaConstructorController controller

    readonly property bool editable: !screen.controller.loading && !screen.controller.fitToScreen

    color: KitTheme.colors.surface
    Component.onCompleted: screen.controller.start()

    Rectangle {
        id: bar
        anchors { left: parent.left; right: parent.right; top: parent.top }
        height: 56
        color: KitTheme.colors.surface

        VelmarIconButton {
            objectName: "areaConstructorBack"
            anchors { left: parent.left; leftMargin: 8; verticalCenter: parent.verticalCenter }
            width: 48
            height: 48
            label: VelmarText {
                text: "\u2190"
                color: KitTheme.colors.onSurface
                textStyle: KitTheme.text.titleLarge
            }
            tapAction: () => screen.controller.back()
        }
        Text {
            anchors.centerIn: parent
            textFormat: Text.PlainText
            text: L10n.tr.format("areaConstructorTitle")
            font.pixelSize: 20
            font.weight: Font.DemiBold
            color: KitTheme.colors.onSurface
        }
        VelmarTextButton {
            objectName: "areaConstructorSave"
            anchors { right: parent.right; rightMargin: 8; verticalCenter: parent.verticalCenter }
            text: L10n.tr.format("buttonSave")
            disabled: screen.controller.loading
            tapAction: () => screen.controller.save()
        }
        Rectangle {
            anchors { left: parent.left; right: parent.right; bottom: parent.bottom }
            height: 1
            color: KitTheme.screenColors.unselected
        }
    }

    Item {
        id: workspace
        objectName: "areaConstructorWorkspace"
        anchors { left: parent.left; top: bar.bottom; bottom: parent.bottom; right: panel.left; margins: 8 }

        function measure() {
            const top = workspace.mapToItem(null, 0, 0);
            screen.controller.setWorkspace(workspace.width + 16, workspace.height + 16, top.y);
        }
        onWidthChanged: workspace.measure()
        onHeightChanged: workspace.measure()

        MouseArea {
            anchors.fill: parent
            onClicked: screen.controller.tapWorkspace()
            onDoubleClicked: screen.controller.doubleTapWorkspace()
        }

        VelmarCircularLoadingIndicator {
            anchors.centerIn: parent
            visible: screen.controller.loading
        }

        Column {
            objectName: "areaConstructorEmpty"
            anchors.centerIn: parent
            width: Math.min(parent.width - 32, 480)
            spacing: 16
            visible: screen.controller.emptyText !== "" && !screen.controller.fitToScreen
            z: 1

            Text {
                objectName: "areaConstructorEmptyText"
                width: parent.width
                horizontalAlignment: Text.AlignHCenter
                wrapMode: Text.Wrap
                textFormat: Text.PlainText
                text: screen.controller.emptyText
                font.pixelSize: KitTheme.text.titleMedium.pixelSize
                color: KitTheme.colors.onSurfaceVariant
            }
            VelmarOutlinedButton {
                objectName: "areaConstructorEmptyPick"
                anchors.horizontalCenter: parent.horizontalCenter
                width: 240
                buttonHeight: 44
                visible: screen.controller.roomCount > 0
                text: L10n.tr.format("areaConstructorButtonsSelectLocation")
                tapAction: () => screen.controller.pickRoom()
            }
        }

        Flickable {
            id: flick
            objectName: "areaConstructorFlick"
            anchors.fill: parent
            visible: !screen.controller.loading
            clip: true
            interactive: !screen.controller.fitToScreen
            contentWidth: canvas.width * canvas.scale
            contentHeight: canvas.height * canvas.scale

            MouseArea {
                width: Math.max(flick.width, flick.contentWidth)
                height: Math.max(flick.height, flick.contentHeight)
                onClicked: screen.controller.tapWorkspace()
                onDoubleClicked: screen.controller.doubleTapWorkspace()
            }

            ICustomGridPaper {
                id: canvas
                objectName: "areaConstructorCanvas"
                readonly property real fit: screen.controller.planWidth > 0 && screen.controller.planHeight > 0
                    ? Math.min(flick.width / screen.controller.planWidth, flick.height / screen.controller.planHeight) : 1
                width: screen.controller.planWidth
                height: screen.controller.planHeight
                transformOrigin: Item.TopLeft
                scale: screen.controller.fitToScreen ? canvas.fit : 1
                editing: true
                gridColor: KitTheme.screenColors.planGrid
                borderColor: KitTheme.screenColors.planGridBorder
                backgroundSetting: screen.controller.background

                Repeater {
                    model: screen.controller.objects
                    delegate: AreaConstructorObject {
                        id: placed
                        interactive: screen.editable
                        onTapped: (entry) => screen.controller.selectObject(entry)
                        onDoubleTapped: (entry) => screen.controller.removeObject(entry)
                        onDropped: (entry, px, py) => {
                            // The plan's origin in the window with the canvas scrolled to its start.
                            const viewport = flick.mapToItem(null, 0, 0);
                            const inner = placed.parent.mapToItem(flick.contentItem, 0, 0);
                            screen.controller.dropObject(entry, px, py, flick.contentX, flick.contentY,
                                                         viewport.x + inner.x, viewport.y + inner.y);
                        }
                    }
                }
            }
        }
    }

    Rectangle {
        id: panel
        objectName: "areaConstructorPanel"
        anchors { right: parent.right; top: bar.bottom; bottom: parent.bottom }
        width: Math.min(360, screen.width * 0.4)
        color: KitTheme.colors.surface
        enabled: screen.editable

        Rectangle {
            anchors { left: parent.left; top: parent.top; bottom: parent.bottom }
            width: 1
            color: KitTheme.screenColors.unselected
        }

        Flickable {
            anchors.fill: parent
            anchors.margins: 12
            contentHeight: controls.implicitHeight
            clip: true

            Column {
                id: controls
                width: parent.width
                spacing: 14

                CustomSwitch {
                    id: activeSwitch
                    objectName: "areaConstructorActive"
                    value: screen.controller.active
                    offText: L10n.tr.format("areaConstructorSwitchesInactive")
                    changeAction: (next) => screen.controller.changeActive(next)
                }
                // A property named onText reads as a signal handler when set
                // in place, so it is bound from outside.
                Binding {
                    target: activeSwitch
                    property: "onText"
                    value: L10n.tr.format("areaConstructorSwitchesActive")
                }
                VelmarOutlinedButton {
                    objectName: "areaConstructorRoom"
                    width: controls.width
                    buttonHeight: 44
                    text: screen.controller.roomName !== "" ? screen.controller.roomName
                        : L10n.tr.format("areaConstructorButtonsSelectLocation")
                    tapAction: () => screen.controller.pickRoom()
                }
                ICustomLabel {
                    objectName: "areaConstructorCaption"
                    visible: screen.controller.binding === AreaConstructorController.Caption
                    caption: L10n.tr.format("areaConstructorButtonsLabel")
                    fieldWidth: controls.width - 80
                    text: screen.controller.caption
                    submitAction: (text) => screen.controller.submitCaption(text)
                }
                Row {
                    visible: screen.controller.binding === AreaConstructorController.Table
                    spacing: 8
                    VelmarOutlinedButton {
                        objectName: "areaConstructorAttach"
                        buttonHeight: 44
                        text: screen.controller.selectedLabel !== "" ? screen.controller.selectedLabel
                            : L10n.tr.format("areaConstructorButtonsAttachTable")
                        tapAction: () => screen.controller.pickTable()
                    }
                    VelmarTextButton {
                        objectName: "areaConstructorDetach"
                        visible: screen.controller.selectedLabel !== ""
                        buttonHeight: 44
                        text: L10n.tr.format("areaConstructorButtonsDetachTable")
                        tapAction: () => screen.controller.detach()
                    }
                }

                // The add buttons; a rhombus is never added from here.
                Flow {
                    width: controls.width
                    spacing: 10
                    Repeater {
                        model: [
                            { type: AreaObjectType.Square, shape: FloorPlanShape.RoundedBox, w: 24, h: 24, text: "" },
                            { type: AreaObjectType.Circle, shape: FloorPlanShape.Circle, w: 24, h: 24, text: "" },
                            { type: AreaObjectType.Barrier, shape: FloorPlanShape.RoundedBox, w: 72, h: 24, text: "" },
                            { type: AreaObjectType.Area, shape: FloorPlanShape.RoundedBox, w: 72, h: 36, text: "" },
                            { type: AreaObjectType.LabeledArea, shape: FloorPlanShape.RoundedBox, w: 72, h: 36,
                              text: L10n.tr.format("areaConstructorButtonsLabel") }
                        ]
                        delegate: Rectangle {
                            id: addKey
                            required property var modelData
                            objectName: "areaConstructorAdd" + addKey.modelData.type
                            width: Math.max(48, addKey.modelData.w + 16)
                            height: 52
                            radius: 8
                            color: "transparent"
                            border.width: 1
                            border.color: KitTheme.screenColors.unselected
                            IObject {
                                anchors.centerIn: parent
                                width: addKey.modelData.w
                                height: addKey.modelData.h
                                kind: addKey.modelData.shape
                                fill: addKey.modelData.type === AreaObjectType.Barrier ? "black" : "white"
                                outline: "black"
                                cornerRadius: addKey.modelData.type < AreaObjectType.Barrier ? 8 : 4
                            }
                            Text {
                                anchors.centerIn: parent
                                textFormat: Text.PlainText
                                font.pixelSize: 10
                                text: addKey.modelData.text
                            }
                            TapHandler { onTapped: screen.controller.addObject(addKey.modelData.type) }
                        }
                    }
                }

                Repeater {
                    model: 3
                    delegate: ICustomPlusMinusButton {
                        id: sizeKey
                        required property int index
                        objectName: "areaConstructorSize" + sizeKey.index
                        caption: L10n.tr.format("areaConstructorButtonsSize")
                            + [" \u2194\u2195", " \u2194", " \u2195"][sizeKey.index]
                        action: (side) => screen.controller.resize(sizeKey.index, side)
                    }
                }
                VelmarTextButton {
                    objectName: "areaConstructorRemove"
                    buttonHeight: 44
                    text: "\u2296 " + L10n.tr.format("buttonRemove")
                    tapAction: () => screen.controller.removeSelected()
                }

                Row {
                    spacing: 6
                    VelmarTextField {
                        id: widthField
                        objectName: "areaConstructorWidth"
                        width: 64
                        inputMethodHints: Qt.ImhDigitsOnly
                        Component.onCompleted: widthField.effectiveController.text = screen.controller.widthText
                        changeAction: (text) => screen.controller.typeSize(text, heightField.effectiveController.text)
                    }
                    Text {
                        anchors.verticalCenter: parent.verticalCenter
                        textFormat: Text.PlainText
                        text: "x"
                        color: KitTheme.colors.onSurface
                    }
                    VelmarTextField {
                        id: heightField
                        objectName: "areaConstructorHeight"
                        width: 64
                        inputMethodHints: Qt.ImhDigitsOnly
                        Component.onCompleted: heightField.effectiveController.text = screen.controller.heightText
                        changeAction: (text) => screen.controller.typeSize(widthField.effectiveController.text, text)
                    }
                    Text {
                        anchors.verticalCenter: parent.verticalCenter
                        textFormat: Text.PlainText
                        text: " px"
                        color: KitTheme.colors.onSurface
                    }
                    VelmarTextButton {
                        objectName: "areaConstructorSizeOk"
                        buttonHeight: 44
                        text: "\u2713 Ok"
                        tapAction: () => screen.controller.applySize()
                    }
                }
                VelmarTextButton {
                    objectName: "areaConstructorClear"
                    buttonHeight: 44
                    text: L10n.tr.format("buttonClear")
                    tapAction: () => screen.controller.clear()
                }
                Connections {
                    target: screen.controller
                    function onSizeTextChanged() {
                        if (widthField.effectiveController.text !== screen.controller.widthText)
                            widthField.effectiveController.text = screen.controller.widthText;
                        if (heightField.effectiveController.text !== screen.controller.heightText)
                            heightField.effectiveController.text = screen.controller.heightText;
                    }
                }

                VelmarOutlinedButton {
                    objectName: "areaConstructorBackground"
                    width: controls.width
                    buttonHeight: 44
                    text: L10n.tr.format("areaConstructorButtonsSelectBackgroundImage")
                    tapAction: () => screen.controller.pickBackground()
                }

                CustomDropDownTextField {
                    objectName: "areaConstructorType"
                    visible: screen.controller.selectedIndex >= 0
                    maxWidth: 250
                    label: L10n.tr.format("areaConstructorSelectObjectType")
                    value: screen.controller.selectedType
                    items: {
                        const names = screen.controller.typeNames;
                        const out = [];
                        for (let i = 0; i < names.length; ++i)
                            out.push({ value: i, text: names[i] });
                        return out;
                    }
                    changeAction: (type) => screen.controller.changeType(type)
                }
            }
        }
    }

    // Fit to screen: the first touch anywhere only leaves the mode.
    MouseArea {
        objectName: "areaConstructorFitLayer"
        anchors { left: parent.left; right: parent.right; top: bar.bottom; bottom: parent.bottom }
        visible: screen.controller.fitToScreen
        onPressed: screen.controller.leaveFitToScreen()
    }
}
