pragma ComponentBehavior: Bound
import QtQuick
import Velmar.UiKit
import Velmar.Display.TableService

// The Vantor floor plan of the shown room, fitted with a 32-unit margin:
// the decor, then each table as a diamond, a disc or its painted shape in
// the status colour with its caption (guests, time since opening, name,
// total, the waiter's initials). A tap goes to the tap rules.
Item {
    id: area

    required property TablesScreenController controller

    readonly property bool completed: area.controller.status === TablesScreenController.Completed
    readonly property real fit: area.controller.planWidth > 0 && area.controller.planHeight > 0
        ? Math.max(0, Math.min((area.width - 64) / area.controller.planWidth,
                               (area.height - 64) / area.controller.planHeight)) : 1

    objectName: "vantorArea"

    Item {
        id: room
        objectName: "vantorPlan"
        visible: area.completed
        width: area.controller.planWidth
        height: area.controller.planHeight
        x: (area.width - width * area.fit) / 2
        y: (area.height - height * area.fit) / 2
        scale: area.fit
        transformOrigin: Item.TopLeft

        Repeater {
            model: area.completed && area.visible ? area.controller.decor : null
            delegate: FloorPlanDecor {
                id: decor
                objectName: "vantorDecor" + decor.index
                // A thin object (a barrier) keeps most of its thickness: a
                // fixed 20-unit inset left it nothing to draw.
                inset: Math.min(20, Math.min(decor.planWidth, decor.planHeight) / 4)
                // The plan lies on the dark ground: a label reads in the
                // colour opposite to its object's body, and a dark object (a
                // barrier) is outlined in the ground's text colour so that it
                // shows at all.
                readonly property bool darkBody: KitTheme.darkFace(decor.bodyFill)
                labelColour: KitTheme.inkOnDarkGround(decor.bodyFill)
                outlineColour: decor.darkBody ? KitTheme.screenColors.onDarkGround : decor.bodyOutline
                labelSize: 20
            }
        }
        Repeater {
            model: area.completed && area.visible ? area.controller.tables : null
            delegate: Item {
                id: table

                required property int index
                required property string name
                required property bool placed
                required property real planX
                required property real planY
                required property real planWidth
                required property real planHeight
                required property int objectType
                required property int shape
                required property real cornerRadius
                required property color vantorColour
                required property color vantorFill
                required property color vantorOutline
                required property string vantorGuests
                required property string vantorElapsed
                required property string vantorTotal
                required property string vantorInitials

                objectName: "vantorTable" + table.index
                visible: table.placed
                x: table.planX
                y: table.planY
                width: table.planWidth
                height: table.planHeight

                Item {
                    id: shapeBox
                    anchors.fill: parent
                    anchors.margins: 20

                    // A square table: a box in the colour turned by an eighth of a turn.
                    Rectangle {
                        objectName: "vantorTableBody"
                        visible: table.objectType === 0 || table.objectType === 1
                        anchors.fill: parent
                        anchors.margins: table.objectType === 0 ? 16 : 0
                        rotation: table.objectType === 0 ? 45 : 0
                        radius: table.objectType === 1 ? Math.min(width, height) / 2 : 0
                        color: table.vantorColour
                    }
                    IObject {
                        visible: table.objectType > 1
                        anchors.fill: parent
                        kind: table.shape
                        fill: table.vantorFill
                        outline: table.vantorOutline
                        cornerRadius: table.cornerRadius
                    }
                }

                // The caption over the whole table, on a shade of its own so
                // that it reads over the body and the floor alike: shrunk into
                // the shape's inner margins it came out a few pixels high. A
                // table too small for any caption shows none (a negative scale
                // would mirror it, and the software renderer fails on it).
                Rectangle {
                    objectName: "vantorTableCaptionShade"
                    anchors.centerIn: caption
                    visible: caption.visible && (table.vantorElapsed !== "" || table.vantorTotal !== "")
                    width: (caption.implicitWidth + 12) * caption.scale
                    height: (caption.implicitHeight + 8) * caption.scale
                    radius: 8
                    color: KitTheme.screenColors.captionShade
                }
                Column {
                    id: caption
                    objectName: "vantorTableCaption"
                    anchors.centerIn: parent
                    visible: caption.scale > 0
                    scale: Math.max(0, Math.min(1, (table.width - 8) / Math.max(1, caption.implicitWidth),
                                                (table.height - 8) / Math.max(1, caption.implicitHeight)))
                    spacing: 2

                    Row {
                        anchors.horizontalCenter: parent.horizontalCenter
                        spacing: 4
                        TablePersonIcon {
                            anchors.verticalCenter: parent.verticalCenter
                            size: 18
                            tint: "white"
                            outlined: true
                        }
                        Text {
                            objectName: "vantorTableGuests"
                            textFormat: Text.PlainText
                            font.pixelSize: 20
                            color: "white"
                            text: table.vantorGuests
                        }
                    }
                    Rectangle {
                        visible: table.vantorElapsed !== ""
                        anchors.horizontalCenter: parent.horizontalCenter
                        width: elapsed.implicitWidth + 5
                        height: elapsed.implicitHeight + 5
                        radius: 8
                        color: KitTheme.screenColors.captionShade
                        Text {
                            id: elapsed
                            objectName: "vantorTableElapsed"
                            anchors.centerIn: parent
                            textFormat: Text.PlainText
                            font.pixelSize: 20
                            color: "white"
                            text: table.vantorElapsed
                        }
                    }
                    Text {
                        anchors.horizontalCenter: parent.horizontalCenter
                        textFormat: Text.PlainText
                        font.pixelSize: 20
                        color: "white"
                        text: table.name
                    }
                    Text {
                        objectName: "vantorTableTotal"
                        visible: table.vantorTotal !== ""
                        anchors.horizontalCenter: parent.horizontalCenter
                        textFormat: Text.PlainText
                        font.pixelSize: 20
                        color: "white"
                        text: table.vantorTotal
                    }
                    Row {
                        visible: table.vantorInitials !== ""
                        anchors.horizontalCenter: parent.horizontalCenter
                        spacing: 4
                        TablePersonIcon {
                            anchors.verticalCenter: parent.verticalCenter
                            size: 16
                            tint: "white"
                            outlined: true
                        }
                        Text {
                            objectName: "vantorTableInitials"
                            textFormat: Text.PlainText
                            font.pixelSize: 20
                            color: "white"
                            text: table.vantorInitials
                        }
                    }
                }

                TapHandler {
                    id: vantorTaps
                    // A double tap is one tap: its second touch would act twice.
                    onTapped: if (vantorTaps.tapCount === 1) area.controller.tapVantorTable(table.index)
                }
            }
        }
    }
}
