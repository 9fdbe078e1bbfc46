# Shared compile settings of every target of the terminal.

set(VELMAR_PCH_HEADERS
  <QString>
  <QStringList>
  <QByteArray>
  <QDateTime>
  <QObject>
  <QHash>
  <QList>
  <QVariant>
  <memory>
  <optional>
  <functional>
  <vector>
  <string>
  <variant>
)

function(velmar_target_defaults target)
  target_compile_options(${target} PRIVATE -Wall -Wextra -Wno-unused-parameter)
  target_compile_definitions(${target} PRIVATE
    QT_NO_CAST_FROM_BYTEARRAY
    QT_NO_URL_CAST_FROM_STRING)
  target_precompile_headers(${target} PRIVATE ${VELMAR_PCH_HEADERS})
endfunction()

# Collects the sources of the given folders (relative to CMAKE_CURRENT_SOURCE_DIR).
# Globbing keeps feature folders self-contained: a new file needs no list edit.
function(velmar_collect_sources out_var)
  set(result)
  foreach(dir IN LISTS ARGN)
    file(GLOB_RECURSE found CONFIGURE_DEPENDS
      "${CMAKE_CURRENT_SOURCE_DIR}/${dir}/*.cpp"
      "${CMAKE_CURRENT_SOURCE_DIR}/${dir}/*.h")
    list(APPEND result ${found})
  endforeach()
  set(${out_var} ${result} PARENT_SCOPE)
endfunction()
