pragma ComponentBehavior: Bound
import QtQuick
import Velmar.UiKit
import Velmar.Display.TableService

// The side menu of the album layout: the terminal's sign-in identity, the
// entries by rights and duty, and the three counters.
Flickable {
    id: side

    required property QuendaTablesMenus menus

    objectName: "quendaSideMenu"
    contentHeight: column.implicitHeight
    clip: true

    Column {
        id: column
        width: side.width
        spacing: 0

        Rectangle {
            objectName: "quendaWorkplaceBox"
            width: parent.width
            height: 56
            color: "white"

            Column {
                anchors.centerIn: parent
                width: parent.width - 8
                Text {
                    width: parent.width
                    horizontalAlignment: Text.AlignHCenter
                    elide: Text.ElideRight
                    textFormat: Text.PlainText
                    text: side.menus.accountLogin
                    color: KitTheme.screenColors.barDark
                    font.pixelSize: 18
                }
                Text {
                    width: parent.width
                    horizontalAlignment: Text.AlignHCenter
                    elide: Text.ElideRight
                    textFormat: Text.PlainText
                    text: side.menus.workplaceName
                    color: KitTheme.screenColors.barDark
                    font.pixelSize: 18
                }
            }
        }

        Repeater {
            model: side.menus.sideMenu
            delegate: Item {
                id: entry

                required property int index
                required property string label
                required property double entryOpacity

                objectName: "quendaSideEntry" + entry.index
                width: column.width
                height: 52

                Text {
                    anchors { left: parent.left; leftMargin: 12; right: parent.right; verticalCenter: parent.verticalCenter }
                    elide: Text.ElideRight
                    textFormat: Text.PlainText
                    text: entry.label
                    color: "white"
                    opacity: entry.entryOpacity
                    font.pixelSize: 18
                }
                Rectangle {
                    anchors { left: parent.left; right: parent.right; bottom: parent.bottom; leftMargin: 8; rightMargin: 8 }
                    height: 1
                    color: KitTheme.screenColors.backdrop
                    opacity: 0.4
                }
                TapHandler {
                    onTapped: side.menus.tapSideMenu(entry.index)
                }
            }
        }

        Item { width: 1; height: 12 }

        Repeater {
            model: side.menus.counters
            delegate: Item {
                id: counter

                required property int index
                required property string label
                required property color colour
                required property int count
                required property double counterOpacity

                objectName: "quendaCounter" + counter.index
                width: column.width
                height: 52

                Rectangle {
                    anchors { fill: parent; topMargin: 6; bottomMargin: 0 }
                    color: counter.colour
                    opacity: counter.counterOpacity

                    Row {
                        anchors { left: parent.left; leftMargin: 10; right: parent.right; verticalCenter: parent.verticalCenter }
                        spacing: 10
                        Text {
                            textFormat: Text.PlainText
                            text: String(counter.count)
                            color: "white"
                            font.pixelSize: 16
                        }
                        Text {
                            width: parent.width - 40
                            elide: Text.ElideRight
                            textFormat: Text.PlainText
                            text: counter.label
                            color: "white"
                            font.pixelSize: 16
                        }
                    }
                }
                TapHandler {
                    onTapped: side.menus.tapCounter(counter.index)
                }
            }
        }
    }
}
