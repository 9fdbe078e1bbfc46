import QtQuick

// The setup wizard's page wrapper: its page, and going back stays allowed.
Item {
    default property alias page: holder.data

    implicitWidth: holder.childrenRect.width
    implicitHeight: holder.childrenRect.height

    Item {
        id: holder
        anchors.fill: parent
    }
}
