import QtQuick

// Empty space of 8 below a component in a column.
Item {
    implicitWidth: 0
    implicitHeight: 8
}
